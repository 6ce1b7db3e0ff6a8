// The AAX deliverable held until exit: two stereo instances that process and
// run their timers, the first one's GUI object given a window (and then none,
// unless the editor stays open until exit; the object stays, as hosts keep it
// while the plug-in lives), its chunk saved and loaded into the second. An
// editor still open at exit is given no window before its GUI object goes
// (after the host's timer has had it paint its window again, when idled), or
// goes with it.

#include "ExitHost.h"
#include "ReloadHost.h"

#include "AAX_IEffectGUI.h"
#include "AaxHost.h"
#include "HostViewContainer.h"

#include <vector>

namespace QorExitHost
{
namespace
{
constexpr int kInstances = 2;
constexpr int32_t kBlock = 512;
constexpr AAX_CTypeID kStereo = AAX_FourCC("Qoks");
constexpr AAX_CTypeID kAllChunk = AAX_FourCC("All ");

class HeldAax : public HeldPlugin
{
public:
    HeldAax(std::unique_ptr<AaxTestHost::Module> module, EditorAtExit editorAtExit)
        : module(std::move(module)), editorAtExit(editorAtExit)
    {
    }
    ~HeldAax() override
    {
        std::string ignored;
        release(ignored);
    }

    bool start(XTestDisplay& display, std::string& error)
    {
        std::vector<float> silence(kBlock), left(kBlock), right(kBlock);
        for (std::unique_ptr<AaxTestHost::Instance>& instance : instances)
        {
            instance = std::make_unique<AaxTestHost::Instance>(*module, kStereo);
            if (!instance->ok())
            {
                error = "no stereo instance";
                return false;
            }
            for (int k = 0; k < 20; ++k)
            {
                instance->process({silence.data(), silence.data()}, {left.data(), right.data()},
                                  kBlock);
                instance->timer();
            }
        }
        auto createGui = reinterpret_cast<AAX_CCreateEffectGUIProc>(
            module->effect() ? module->effect()->GetProcPtr(kAAX_ProcPtrID_Create_EffectGUI)
                             : nullptr);
        if (!createGui)
        {
            error = "the effect has no GUI object";
            return false;
        }
        gui.reset(createGui());
        gui->Initialize(instances[0].get(), instances[0]->parameters);
        if (editorAtExit == EditorAtExit::Shut)
        {
            if (!QorReloadHost::openAndCloseAaxEditor(*gui, display, error)) return false;
        }
        else if (!(container = QorReloadHost::openAaxEditor(*gui, display, error)))
            return false;
        shownOn = &display;
        return copyChunk(*instances[0]->parameters, *instances[1]->parameters, error);
    }

    bool release(std::string& error) override
    {
        bool ok = true;
        if (gui && container && editorAtExit == EditorAtExit::Idled &&
            !QorReloadHost::repaintAfterCover(*shownOn, container->window,
                                              [this] { gui->TimerWakeup(); }))
        {
            error = "the editor never painted its window again";
            ok = false;
        }
        if (gui && container &&
            (editorAtExit == EditorAtExit::Closing || editorAtExit == EditorAtExit::Idled))
            gui->SetViewContainer(nullptr);
        if (gui) gui->Uninitialize();
        gui.reset();
        container.reset();
        for (std::unique_ptr<AaxTestHost::Instance>& instance : instances)
            instance.reset();
        module.reset();
        return ok;
    }

private:
    static bool copyChunk(AAX_IEffectParameters& from, AAX_IEffectParameters& to,
                          std::string& error)
    {
        uint32_t size = 0;
        if (from.GetChunkSize(kAllChunk, &size) != AAX_SUCCESS)
        {
            error = "no chunk size";
            return false;
        }
        std::vector<char> bytes(AAX_ChunkAllocationSize(size), 0);
        auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(bytes.data());
        if (from.GetChunk(kAllChunk, chunk) != AAX_SUCCESS)
        {
            error = "the chunk could not be saved";
            return false;
        }
        if (to.SetChunk(kAllChunk, chunk) != AAX_SUCCESS)
        {
            error = "the saved chunk was refused";
            return false;
        }
        return true;
    }

    std::unique_ptr<AaxTestHost::Module> module;
    std::unique_ptr<AaxTestHost::Instance> instances[kInstances];
    EditorAtExit editorAtExit;
    XTestDisplay* shownOn = nullptr;
    std::unique_ptr<AaxTestHost::HostViewContainer> container;
    std::unique_ptr<AAX_IEffectGUI> gui;
};
} // namespace

std::unique_ptr<HeldPlugin> holdAax(std::unique_ptr<AaxTestHost::Module> module,
                                    XTestDisplay& display, EditorAtExit editor, std::string& error)
{
    auto held = std::make_unique<HeldAax>(std::move(module), editor);
    if (!held->start(display, error)) return nullptr;
    return held;
}

} // namespace QorExitHost
