// The VST3 deliverable held until exit: two connected instances that process,
// the first one's editor opened, its states saved and loaded into the second,
// as a host duplicating a track does. An editor still open at exit is
// removed from its window and released either before the instances (after
// the host's loop has had it paint its window again, when idled), or after
// the host has terminated and released its controller.

#include "ExitHost.h"
#include "ReloadHost.h"

#include "HostInstance.h"
#include "StereoBlock.h"

#include "public.sdk/source/common/memorystream.h"

#include <dlfcn.h>

namespace QorExitHost
{
using namespace Steinberg;

namespace
{
// The first instance gives its editor and states, and the second receives them.
constexpr int kInstances = 2;
constexpr int32 kBlock = 512;

class HeldVst3 : public HeldPlugin
{
public:
    HeldVst3(const Vst3Module& module, EditorAtExit editorAtExit)
        : module(module), editorAtExit(editorAtExit)
    {
    }
    ~HeldVst3() override
    {
        std::string ignored;
        release(ignored);
    }

    bool start(XTestDisplay& display, std::string& error)
    {
        // This is set before anything can fail, because release dereferences shownOn for Idled
        // even when start stopped early.
        shownOn = &display;
        if (!module.moduleEntry(module.library))
        {
            error = "ModuleEntry failed";
            return false;
        }
        // This is recorded so that release calls ModuleExit only after a ModuleEntry that
        // succeeded.
        entered = true;
        factory = module.getFactory();
        if (!factory)
        {
            error = "no factory";
            return false;
        }
        QorTestSupport::StereoBlock<float> block(kBlock);
        for (QorTestHost::HostInstance& instance : instances)
        {
            // Each instance is created from the factory and started at 48 kHz with 512-frame
            // blocks, then processes twenty blocks.
            if (!instance.create(factory, error)) return false;
            if (!instance.start(48000.0, kBlock))
            {
                error = "an instance would not start processing";
                return false;
            }
            for (int k = 0; k < 20; ++k)
                instance.processBlock(block.in, block.out, kBlock);
        }
        // Shut opens and closes an editor of its own. Any other value keeps the view open in
        // editor until release.
        if (editorAtExit == EditorAtExit::Shut
                ? !QorReloadHost::openAndCloseVst3Editor(instances[0].controller, display, error)
                : !editor.open(instances[0].controller, display, error))
            return false;
        return copyStates(instances[0], instances[1], error);
    }

    bool release(std::string& error) override
    {
        // Only Idled repaints; the other values count as success at this step. Closing and Idled
        // then close the editor before the instances are destroyed.
        bool ok = editorAtExit != EditorAtExit::Idled || editor.repaint(*shownOn, error);
        if (editorAtExit == EditorAtExit::Closing || editorAtExit == EditorAtExit::Idled)
            ok = editor.close(error) && ok;
        for (QorTestHost::HostInstance& instance : instances)
            instance.destroy();
        // Any other value reaches this point with the editor still open, so it is closed only
        // after the instances are gone. When it is already closed, close does nothing and returns
        // true.
        if (!editor.close(error)) ok = false;
        // The factory is released before ModuleExit and dlclose, while its code is still loaded.
        if (factory) factory->release();
        factory = nullptr;
        if (entered && !module.moduleExit())
        {
            error = "ModuleExit failed";
            ok = false;
        }
        entered = false;
        if (module.library) dlclose(module.library);
        module.library = nullptr;
        return ok;
    }

private:
    // Copies the states in the order a host restores them: processor state into the component, the
    // same processor state into the controller through setComponentState, then the controller's
    // own state.
    static bool copyStates(QorTestHost::HostInstance& from, QorTestHost::HostInstance& to,
                           std::string& error)
    {
        MemoryStream processorState, controllerState;
        if (from.component->getState(&processorState) != kResultOk ||
            from.controller->getState(&controllerState) != kResultOk)
        {
            error = "the states could not be saved";
            return false;
        }
        // Both streams are rewound because getState leaves each stream's position at its end.
        processorState.seek(0, IBStream::kIBSeekSet, nullptr);
        controllerState.seek(0, IBStream::kIBSeekSet, nullptr);
        if (to.component->setState(&processorState) != kResultOk)
        {
            error = "the saved processor state was refused";
            return false;
        }
        // The stream is rewound again because setState read it to the end.
        processorState.seek(0, IBStream::kIBSeekSet, nullptr);
        if (to.controller->setComponentState(&processorState) != kResultOk ||
            to.controller->setState(&controllerState) != kResultOk)
        {
            error = "the saved controller states were refused";
            return false;
        }
        return true;
    }

    Vst3Module module;
    EditorAtExit editorAtExit;
    XTestDisplay* shownOn = nullptr;
    QorReloadHost::Vst3OpenEditor editor;
    bool entered = false;
    IPluginFactory* factory = nullptr;
    QorTestHost::HostInstance instances[kInstances];
};
} // namespace

// On a failed start, the held object's destructor releases what was made and closes the library.
std::unique_ptr<HeldPlugin> holdVst3(const Vst3Module& module, XTestDisplay& display,
                                     EditorAtExit editor, std::string& error)
{
    auto held = std::make_unique<HeldVst3>(module, editor);
    if (!held->start(display, error)) return nullptr;
    return held;
}

} // namespace QorExitHost
