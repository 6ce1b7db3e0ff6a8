#pragma once
// The GUI object of one AAX plug-in instance: makes the instance's editor
// when the host creates it, opens it in each view container the host hands
// over, reports its size, and passes host parameter changes and the custom
// meters to it. Every call comes from the host's user-interface thread.

#include "AAX_CEffectGUI.h"
#include "AaxIdentifiers.h"

class Qor_AAX_EditorWrapper;
class Qor_AAX_ControllerWrapper;

class Qor_Qokn_0x010001_Qor_AAXWrapper_GUI : public AAX_CEffectGUI
{
public:
    Qor_Qokn_0x010001_Qor_AAXWrapper_GUI();
    ~Qor_Qokn_0x010001_Qor_AAXWrapper_GUI() override;
    Qor_Qokn_0x010001_Qor_AAXWrapper_GUI(const Qor_Qokn_0x010001_Qor_AAXWrapper_GUI&) = delete;
    Qor_Qokn_0x010001_Qor_AAXWrapper_GUI&
    operator=(const Qor_Qokn_0x010001_Qor_AAXWrapper_GUI&) = delete;

    static AAX_IEffectGUI* createInstance();

    AAX_Result GetViewSize(AAX_Point* size) const override;
    AAX_Result ParameterUpdated(AAX_CParamID id) override;
    AAX_Result TimerWakeup() override;

    // The editor's requests to the host's view container.
    void requestViewSize(double height, double width);
    void parameterMouseDown(AAX_CParamID id, uint32_t modifiers);

    Qor_AAX_EditorWrapper* getEditor() const { return editor; }
    void* getNativeView() const { return nativeView; }

protected:
    void CreateViewContainer() override;
    void CreateViewContents() override {}
    void DeleteViewContainer() override;

private:
    Qor_AAX_ControllerWrapper* controllerAdapter() const;

    void* nativeView = nullptr;
    Qor_AAX_EditorWrapper* editor = nullptr;
    int meterIndices[kCustomMeterCount];
    // True while this object counts as one of VSTGUI's users.
    bool usingVstgui = false;
};
