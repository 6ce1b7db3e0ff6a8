// The VST 2.4 deliverable held until exit: two effects switched on that
// process, the first one's editor opened, its bank and program chunks saved
// and the bank loaded into the second. An editor still open at exit is
// closed before its effect (after effEditIdle has had it paint its window
// again, when idled), or closed with it by effClose.

#include "ExitHost.h"
#include "ReloadHost.h"

#include "StereoBlock.h"

#include <dlfcn.h>

#include <vector>

namespace QorExitHost
{
namespace
{
// Two instances are needed: the first gives its editor and chunks, and the second receives the
// saved bank.
constexpr int kInstances = 2;
constexpr int kBlock = 512;

// Zero and null fill the dispatcher arguments an opcode does not read, so callers name only the
// ones it does.
VstIntPtr dispatch(AEffect* effect, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                   void* ptr = nullptr, float opt = 0.0f)
{
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

class HeldVst2 : public HeldPlugin
{
public:
    HeldVst2(const Vst2Module& module, EditorAtExit editorAtExit)
        : module(module), editorAtExit(editorAtExit)
    {
    }
    // Release clears every piece of state it handles, so calling it again after an explicit
    // release does nothing and returns true.
    ~HeldVst2() override
    {
        std::string ignored;
        release(ignored);
    }

    bool start(XTestDisplay& display, std::string& error)
    {
        QorTestSupport::StereoBlock<float> block(kBlock);
        for (AEffect*& effect : effects)
        {
            effect = module.pluginMain(&QorReloadHost::vst2HostCallback);
            if (!effect)
            {
                error = "VSTPluginMain gave no effect";
                return false;
            }
            dispatch(effect, effOpen);
            dispatch(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
            dispatch(effect, effSetBlockSize, 0, kBlock);
            dispatch(effect, effMainsChanged, 0, 1);
            // Twenty blocks of 512 frames, 10240 frames in all, are processed by each effect
            // before its editor or state is touched.
            for (int k = 0; k < 20; ++k)
                effect->processReplacing(effect, block.in, block.out, kBlock);
        }
        // Shut opens the editor and closes it at once. Closing and Idled leave it open, and its
        // window id is kept for the repaint at exit.
        if (editorAtExit == EditorAtExit::Shut
                ? !QorReloadHost::openAndCloseVst2Editor(effects[0], display, error)
                : !QorReloadHost::openVst2Editor(effects[0], display, error, &window))
            return false;
        // This is set only once the editor is up; release dereferences shownOn only while
        // editorOpen is true, so it is never null there.
        shownOn = &display;
        editorOpen = editorAtExit != EditorAtExit::Shut;
        void* program = nullptr;
        void* bank = nullptr;
        // Index 1 asks for the current program's chunk and index 0 for the whole bank. Only the
        // bank is passed on; the program chunk just has to exist.
        const VstIntPtr programSize = dispatch(effects[0], effGetChunk, 1, 0, &program);
        const VstIntPtr bankSize = dispatch(effects[0], effGetChunk, 0, 0, &bank);
        if (programSize <= 0 || !program || bankSize <= 0 || !bank)
        {
            error = "the chunks could not be saved";
            return false;
        }
        // The host keeps its own copy: the plug-in's buffer is the plug-in's.
        std::vector<char> saved(static_cast<const char*>(bank),
                                static_cast<const char*>(bank) + bankSize);
        // Only a negative reply counts as a refusal; a reply of zero is accepted.
        if (dispatch(effects[1], effSetChunk, 0, bankSize, saved.data()) < 0)
        {
            error = "the saved bank was refused";
            return false;
        }
        return true;
    }

    bool release(std::string& error) override
    {
        bool ok = true;
        // Idled first covers the editor's window and idles the editor through effEditIdle until it
        // paints again, before it is closed below.
        if (editorOpen && editorAtExit == EditorAtExit::Idled &&
            !QorReloadHost::repaintAfterCover(*shownOn, window,
                                              [this] { dispatch(effects[0], effEditIdle); }))
        {
            error = "the editor never painted its window again";
            ok = false;
        }
        // Closing and Idled close the editor before its effect. Any other value that left it open
        // leaves it to be closed by effClose below.
        if (editorOpen &&
            (editorAtExit == EditorAtExit::Closing || editorAtExit == EditorAtExit::Idled))
            dispatch(effects[0], effEditClose);
        editorOpen = false;
        // Entries never made by a failed start are still null and are skipped; each effect is
        // switched off before it is closed.
        for (AEffect*& effect : effects)
            if (effect)
            {
                dispatch(effect, effMainsChanged, 0, 0);
                dispatch(effect, effClose);
                effect = nullptr;
            }
        // The library goes last, after every effect is closed, since their dispatchers run code
        // inside it.
        if (module.library) dlclose(module.library);
        module.library = nullptr;
        return ok;
    }

private:
    Vst2Module module;
    EditorAtExit editorAtExit;
    bool editorOpen = false;
    XTestDisplay* shownOn = nullptr;
    xcb_window_t window = 0;
    AEffect* effects[kInstances] = {};
};
} // namespace

// On a failed start, the held object is destroyed here; its destructor releases whatever start
// made and closes the library.
std::unique_ptr<HeldPlugin> holdVst2(const Vst2Module& module, XTestDisplay& display,
                                     EditorAtExit editor, std::string& error)
{
    auto held = std::make_unique<HeldVst2>(module, editor);
    if (!held->start(display, error)) return nullptr;
    return held;
}

} // namespace QorExitHost
