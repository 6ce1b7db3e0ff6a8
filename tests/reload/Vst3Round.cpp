// A VST3 round: the bundle loaded as Linux hosts load it, one instance, its
// view attached to a host window with the host's run loop until it paints.

#include "ReloadHost.h"

#include "HostInstance.h"
#include "HostModule.h"
#include "testrunloop.h"

#include "base/source/fobject.h"
#include "pluginterfaces/gui/iplugview.h"

namespace QorReloadHost
{
using namespace Steinberg;

// The host's frame for the view, with the run loop that serves its
// connections and timers whenever the host turns it.
class Vst3PlugFrame : public FObject, public IPlugFrame, public TestRunLoop
{
public:
    // Every resize request is passed straight back to the view's onSize, so the view gets any size
    // it asks for.
    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override
    {
        return view->onSize(newSize);
    }
    // Serves whatever connections and timers the view has registered in this run loop.
    void turn() { TestRunLoop::turn(20); }

    OBJ_METHODS(Vst3PlugFrame, FObject)
    DEFINE_INTERFACES
    DEF_INTERFACE(IPlugFrame)
    DEF_INTERFACE(Linux::IRunLoop)
    END_DEFINE_INTERFACES(FObject)
    REFCOUNT_METHODS(FObject)
};

Vst3OpenEditor::~Vst3OpenEditor()
{
    std::string ignored;
    close(ignored);
}

bool Vst3OpenEditor::open(Vst::IEditController* controller, XTestDisplay& display,
                          std::string& error)
{
    // A view left over from an earlier open is released first, so one Vst3OpenEditor holds at most
    // one view.
    close(error);
    view = controller->createView(Vst::ViewType::kEditor);
    if (!view)
    {
        error = "the controller made no editor view";
        return false;
    }
    ViewRect size;
    view->getSize(&size);
    // The host window takes the size the view reports for itself.
    window = display.createHostWindow(size.getWidth(), size.getHeight());
    frame = new Vst3PlugFrame;
    view->setFrame(frame);
    // The X11 window id is passed in place of a pointer; attached records whether the view must
    // later be removed.
    attached = view->attached(reinterpret_cast<void*>(static_cast<uintptr_t>(window)),
                              kPlatformTypeX11EmbedWindowID) == kResultOk;
    if (!attached)
        error = "the view refused the host's window";
    else if (!waitUntilPainted(display, window, size.getWidth(), size.getHeight(),
                               [this] { frame->turn(); }))
        error = "the editor never painted its window";
    else
        return true;
    // On either failure, close detaches and releases the view. The error already set is kept,
    // because close writes its own only into an empty error.
    close(error);
    return false;
}

// Does nothing and returns true when no view is held. Otherwise the view is removed if attached,
// loses its frame and is released, and only then is the frame checked for handlers the view left
// behind.
bool Vst3OpenEditor::close(std::string& error)
{
    if (!view) return true;
    const char* failure = nullptr;
    if (attached && view->removed() != kResultOk) failure = "the view would not close";
    attached = false;
    view->setFrame(nullptr);
    view->release();
    view = nullptr;
    if (!frame->empty() && !failure) failure = "the view left handlers in the host's loop";
    frame->release();
    frame = nullptr;
    // Only the first failure is reported: a reason already in error is never overwritten.
    if (failure && error.empty()) error = failure;
    return !failure;
}

bool Vst3OpenEditor::repaint(XTestDisplay& display, std::string& error)
{
    // Returns true without doing anything when no view is attached.
    if (!view || !attached) return true;
    if (repaintAfterCover(display, window, [this] { frame->turn(); })) return true;
    if (error.empty()) error = "the editor never painted its window again";
    return false;
}

bool openAndCloseVst3Editor(Vst::IEditController* controller, XTestDisplay& display,
                            std::string& error)
{
    Vst3OpenEditor editor;
    // Close runs only after a successful open, since open already closes the view when it fails.
    return editor.open(controller, display, error) && editor.close(error);
}

bool vst3Round(const std::string& bundlePath, XTestDisplay& display, std::string& error)
{
    QorTestHost::HostModule module;
    if (!module.open(bundlePath, error)) return false;
    bool ok = false;
    {
        // The instance lives in its own scope, so it is destroyed before the module closes.
        QorTestHost::HostInstance instance;
        if (instance.create(module.factory(), error))
            ok = openAndCloseVst3Editor(instance.controller, display, error);
        instance.destroy();
    }
    module.close();
    return ok;
}

} // namespace QorReloadHost
