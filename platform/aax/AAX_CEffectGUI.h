/*
 * Holds the three pointers the host gives a GUI object and leaves building the view to subclasses
 * through three hooks. Initialize stores the controller and effect-parameters object.
 * SetViewContainer calls DeleteViewContainer on any old container, then CreateViewContainer and
 * CreateViewContents on a new one. Parameter updates and timer wakeups succeed and do nothing.
 */
#pragma once
// The base of a plug-in's GUI object: keeps the host's controller, the
// instance's effect-parameters object and the current view container.

#include "AAX_IEffectGUI.h"

class AAX_CEffectGUI : public AAX_IEffectGUI
{
public:
    AAX_Result Initialize(AAX_IController* controller,
                          AAX_IEffectParameters* effectParameters) override;
    AAX_Result Uninitialize() override;
    AAX_Result SetViewContainer(AAX_IViewContainer* container) override;
    AAX_Result ParameterUpdated(AAX_CParamID) override { return AAX_SUCCESS; }
    AAX_Result TimerWakeup() override { return AAX_SUCCESS; }

    AAX_IController* GetController() const { return mController; }
    AAX_IEffectParameters* GetEffectParameters() const { return mEffectParameters; }
    AAX_IViewContainer* GetViewContainer() const { return mViewContainer; }
    int32_t GetViewContainerType() const;
    void* GetViewContainerPtr() const;

protected:
    // Called after the new container is stored, so GetViewContainer already returns it here.
    virtual void CreateViewContainer() {}
    virtual void CreateViewContents() {}
    virtual void DeleteViewContainer() {}

private:
    AAX_IController* mController = nullptr;
    AAX_IEffectParameters* mEffectParameters = nullptr;
    AAX_IViewContainer* mViewContainer = nullptr;
};
