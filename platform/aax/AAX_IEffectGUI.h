#pragma once
// The GUI side of a plug-in instance: the host's view container (its window
// for the plug-in) and the plug-in's GUI object that fills it.

#include "AAX.h"
#include "AAX_HostInterfaces.h"

class AAX_IEffectParameters;

// Sizes are given height first, as the host does.
struct AAX_Point
{
    float vert;
    float horz;
};

enum AAX_EViewContainer_Type : int32_t
{
    AAX_eViewContainer_Type_NULL = 0,
    AAX_eViewContainer_Type_NSView = 1,
    AAX_eViewContainer_Type_UIView = 2,
    AAX_eViewContainer_Type_HWND = 3,
};

// Modifier bits of a parameter mouse-down.
enum AAX_EModifiers : uint32_t
{
    AAX_eModifiers_None = 0,
    AAX_eModifiers_Command = 2,
    AAX_eModifiers_Option = 4,
    AAX_eModifiers_Control = 8,
    AAX_eModifiers_SecondaryButton = 16,
};

class AAX_IViewContainer
{
public:
    virtual ~AAX_IViewContainer() = default;
    virtual int32_t GetType() = 0;
    virtual void* GetPtr() = 0;
    virtual AAX_Result SetViewSize(AAX_Point& size) = 0;
    virtual AAX_Result HandleParameterMouseDown(AAX_CParamID id, uint32_t modifiers) = 0;
};

class AAX_IEffectGUI
{
public:
    virtual ~AAX_IEffectGUI() = default;
    virtual AAX_Result Initialize(AAX_IController* controller,
                                  AAX_IEffectParameters* effectParameters) = 0;
    // Removes the view container, if any, before the host deletes the object.
    virtual AAX_Result Uninitialize() = 0;
    // A container opens the GUI in it; null closes it.
    virtual AAX_Result SetViewContainer(AAX_IViewContainer* container) = 0;
    virtual AAX_Result GetViewSize(AAX_Point* size) const = 0;
    virtual AAX_Result ParameterUpdated(AAX_CParamID id) = 0;
    // The host's GUI timer.
    virtual AAX_Result TimerWakeup() = 0;
};

typedef AAX_IEffectGUI* (*AAX_CCreateEffectGUIProc)();
