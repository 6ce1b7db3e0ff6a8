#include "Qor_Qokn_0x010001_Qor_AAXWrapper_GUI.h"

#include "FactoryPresets.h"
#include "ModuleInit.h"
#include "QorBaseParametersController.h"
#include "Qor_AAX_EditorWrapper.h"
#include "Qor_Qokn_0x010001_AAX_Parameters_Wrapper.h"

#include "vstgui/x11/runloop.h"

#include <cstring>

namespace
{
constexpr float kLowestMeterValue = 0.1f;
constexpr float kHighestMeterValue = 1.1f;
constexpr float kSizeWithoutEditorWidth = 1024.0f;
constexpr float kSizeWithoutEditorHeight = 768.0f;

bool isEmpty(const QorRect& rect)
{
    return rect.right - rect.left <= 0.0 || rect.bottom - rect.top <= 0.0;
}
} // namespace

Qor_Qokn_0x010001_Qor_AAXWrapper_GUI::Qor_Qokn_0x010001_Qor_AAXWrapper_GUI()
{
    fillMeterParameterIndices(meterIndices);
    editor = new Qor_AAX_EditorWrapper();
}

Qor_Qokn_0x010001_Qor_AAXWrapper_GUI::~Qor_Qokn_0x010001_Qor_AAXWrapper_GUI()
{
    Uninitialize();
    // The editor goes with its GUI object; the adapter must not keep it.
    if (Qor_AAX_ControllerWrapper* adapter = controllerAdapter())
        if (adapter->getAttachedEditor() == editor) adapter->attachEditor(nullptr);
    if (editor) editor->release();
    editor = nullptr;
}

AAX_IEffectGUI* Qor_Qokn_0x010001_Qor_AAXWrapper_GUI::createInstance()
{
    return new Qor_Qokn_0x010001_Qor_AAXWrapper_GUI();
}

Qor_AAX_ControllerWrapper* Qor_Qokn_0x010001_Qor_AAXWrapper_GUI::controllerAdapter() const
{
    auto* parameters =
        dynamic_cast<Qor_Qokn_0x010001_AAX_Parameters_Wrapper*>(GetEffectParameters());
    return parameters ? &parameters->controllerWrapper() : nullptr;
}

void Qor_Qokn_0x010001_Qor_AAXWrapper_GUI::CreateViewContainer()
{
    const int32_t type = GetViewContainerType();
    if (type != AAX_eViewContainer_Type_HWND && type != AAX_eViewContainer_Type_NSView) return;
    nativeView = GetViewContainerPtr();
    if (!usingVstgui)
    {
        // AAX hosts call no InitDll: the first window may be the module's
        // first user and brings the module's handle itself.
        void* handle = Qor::moduleHandle();
        Qor::enterModule(handle ? handle : Qor::loadedModuleHandle());
        usingVstgui = true;
    }
    if (!editor) editor = new Qor_AAX_EditorWrapper();

    Qor_AAX_ControllerWrapper* adapter = controllerAdapter();
    if (adapter)
    {
        editor->setControllerAdapter(adapter);
        editor->setController(adapter->getParametersController());
        editor->setPresetBarModel(adapter->getPresetBarModel());
        adapter->attachEditor(editor);
    }
    editor->setGuiObject(this);
    editor->open(nativeView);

    // The new window shows the outputs and notifications seen so far.
    if (adapter && adapter->getAttachedEditor())
        for (int i = kFactoryValueCount; i < kParameterCount; ++i)
        {
            const double value = adapter->getValue(i);
            if (value != kNoPendingValue) editor->parameterChanged(i, value);
        }
}

void Qor_Qokn_0x010001_Qor_AAXWrapper_GUI::DeleteViewContainer()
{
    // Only an editor with a window has something to close: a product editor
    // that never opened is not closed either.
    if (editor && editor->getQorFrame()) editor->close();
    nativeView = nullptr;
    // Only a container this object opened counts as a VSTGUI user.
    if (usingVstgui)
    {
        Qor::leaveModule();
        usingVstgui = false;
    }
}

AAX_Result Qor_Qokn_0x010001_Qor_AAXWrapper_GUI::GetViewSize(AAX_Point* size) const
{
    if (!size) return AAX_ERROR_NULL_OBJECT;
    if (!editor)
    {
        size->vert = kSizeWithoutEditorHeight;
        size->horz = kSizeWithoutEditorWidth;
        return AAX_SUCCESS;
    }
    if (!editor->getQorFrame())
    {
        // Without a window: the size the next one opens at, with the model
        // that window will show. The host makes its window from this answer.
        Qor_AAX_ControllerWrapper* adapter = controllerAdapter();
        int width = 0;
        int height = 0;
        editor->openingWindowSize(
            adapter ? adapter->getPresetBarModel() : editor->getPresetBarModel(), width, height);
        editor->setHostViewRect(QorRect{0.0, 0.0, double(width), double(height)});
    }
    else if (isEmpty(editor->getHostViewRect()))
    {
        editor->setHostViewRect(editor->getEditorRect());
    }
    const QorRect& rect = editor->getHostViewRect();
    size->vert = static_cast<float>(rect.bottom - rect.top);
    size->horz = static_cast<float>(rect.right - rect.left);
    return AAX_SUCCESS;
}

AAX_Result Qor_Qokn_0x010001_Qor_AAXWrapper_GUI::ParameterUpdated(AAX_CParamID id)
{
    AAX_IEffectParameters* parameters = GetEffectParameters();
    if (!id || !editor || !parameters) return AAX_SUCCESS;
    for (int i = 0; i < kParameterCount; ++i)
    {
        if (std::strncmp(aaxParameterIds[i], id, kAaxParameterIdSize) != 0) continue;
        double value = 0.0;
        if (parameters->GetParameterNormalizedValue(id, &value) == AAX_SUCCESS)
            editor->parameterChanged(i, value);
    }
    return AAX_SUCCESS;
}

AAX_Result Qor_Qokn_0x010001_Qor_AAXWrapper_GUI::TimerWakeup()
{
    // An AAX host offers no run loop: the editor's window events, its
    // painting and the process-wide idle timer run on the host's GUI timer.
    if (editor && editor->getQorFrame()) VSTGUI::X11::RunLoop::get().pump();
    AAX_IController* controller = GetController();
    if (!editor || !controller) return AAX_SUCCESS;
    for (int k = 0; k < kCustomMeterCount && meterIndices[k] != -1; ++k)
    {
        float value = 0.0f;
        if (controller->GetCurrentMeterValue(aaxMeterIds[k + 2], &value) != AAX_SUCCESS) continue;
        // Values outside, such as the mark of a block without a value, are
        // not meter readings.
        if (value >= kLowestMeterValue && value <= kHighestMeterValue)
            editor->parameterChanged(meterIndices[k], value - kLowestMeterValue);
    }
    return AAX_SUCCESS;
}

void Qor_Qokn_0x010001_Qor_AAXWrapper_GUI::requestViewSize(double height, double width)
{
    if (AAX_IViewContainer* container = GetViewContainer())
    {
        AAX_Point size{static_cast<float>(height), static_cast<float>(width)};
        container->SetViewSize(size);
    }
}

void Qor_Qokn_0x010001_Qor_AAXWrapper_GUI::parameterMouseDown(AAX_CParamID id, uint32_t modifiers)
{
    if (AAX_IViewContainer* container = GetViewContainer())
        container->HandleParameterMouseDown(id, modifiers);
}
