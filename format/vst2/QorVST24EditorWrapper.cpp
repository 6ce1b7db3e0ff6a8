#include "QorVST24EditorWrapper.h"

#include "ControllerSideLock.h"
#include "ModuleInit.h"
#include "ParameterTable.h"
#include "PluginVersionText.h"
#include "QorKestrinController.h"
#include "QorVST24EffectWrapper.h"
#include "QorVST24MasterController.h"
#include "QorViewWrapper.h"

#include "vstgui/cframe.h"
#include "vstgui/x11/runloop.h"
#include "vstgui/x11/x11frame.h"

#include <cstring>

namespace Brelvik
{
using namespace Steinberg;

namespace
{
int16 clampToRect(int32 value)
{
    if (value < 0) return 0;
    return value > 32767 ? 32767 : static_cast<int16>(value);
}
} // namespace

char16 characterOfVirtualKey(unsigned char virtualKey)
{
    if (virtualKey >= 128) return static_cast<char16>(virtualKey - 80);
    if (virtualKey == 7) return static_cast<char16>(' ');
    return 0;
}

QorVST24EditorWrapper::QorVST24EditorWrapper(QorVST24EffectWrapper* plugin)
    : AEffEditor(plugin), plugin(plugin)
{
    // The GUI tells only AAX from VST; the settings panel's version line
    // names this module by its own format.
    setPluginFormatTag("vst");
    // Each editor adapter is one more user of the module: the first sets the
    // toolkit up, the last one to go tears it down.
    void* handle = Qor::moduleHandle();
    Qor::enterModule(handle ? handle : Qor::loadedModuleHandle());
}

QorVST24EditorWrapper::~QorVST24EditorWrapper()
{
    if (view) close();
    Qor::leaveModule();
}

tresult PLUGIN_API QorVST24EditorWrapper::queryInterface(const TUID iid, void** obj)
{
    if (!obj) return kInvalidArgument;
    if (FUnknownPrivate::iidEqual(iid, FUnknown::iid) ||
        FUnknownPrivate::iidEqual(iid, IPlugFrame::iid))
    {
        *obj = static_cast<IPlugFrame*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

void QorVST24EditorWrapper::createView()
{
    if (view || !plugin) return;
    QorVST24MasterController* master = plugin->getMasterController();
    auto* made = new QorViewWrapper(master);
    if (master)
    {
        made->setPresetBarModel(master->getPresetBarModel());
        made->setController(master->getParametersController());
        master->productEditor = made->getEditor();
    }
    viewWrapper = made;
    view = made;
    view->setFrame(this);
    if (cachedWidth > 0 && cachedHeight > 0) return;
    // The view's own size, not its answer to getSize: that is the size its
    // open will make, which the host has not been told yet.
    const ViewRect& own = made->getRect();
    cachedWidth = own.right - own.left;
    cachedHeight = own.bottom - own.top;
}

void QorVST24EditorWrapper::resizeHostWindow(int width, int height)
{
    // A later request may have overtaken this one.
    if (!window || width != cachedWidth || height != cachedHeight) return;
    VSTGUI::CFrame* frame = viewWrapper ? viewWrapper->getFrame() : nullptr;
    auto* x11 = frame ? dynamic_cast<VSTGUI::X11::X11Frame*>(frame->getPlatformFrame()) : nullptr;
    if (x11) x11->resizeParent(width, height);
}

bool QorVST24EditorWrapper::getRect(ERect** out)
{
    createView();
    ViewRect size;
    if (!view || view->getSize(&size) != kResultOk)
    {
        if (out) *out = nullptr;
        return false;
    }
    if (viewWrapper && !viewWrapper->getFrame())
    {
        // Before the open the view answers the size its open will make: the
        // host makes its window from it, so the open asks for nothing more.
        cachedWidth = size.right - size.left;
        cachedHeight = size.bottom - size.top;
    }
    int heldWidth = 0;
    int heldHeight = 0;
    if (viewWrapper && viewWrapper->getHeldSize(heldWidth, heldHeight))
        rect = {0, 0, clampToRect(heldHeight), clampToRect(heldWidth)};
    else if (cachedWidth > 0 && cachedHeight > 0)
        rect = {0, 0, clampToRect(cachedHeight), clampToRect(cachedWidth)};
    else
        rect = {clampToRect(size.top), clampToRect(size.left), clampToRect(size.bottom),
                clampToRect(size.right)};
    if (rect.bottom - rect.top > 0 && rect.right - rect.left > 0)
    {
        if (out) *out = &rect;
        return true;
    }
    if (out) *out = nullptr;
    return false;
}

bool QorVST24EditorWrapper::open(void* parent)
{
    window = parent;
    systemWindow = parent;
    createView();
    bool result = false;
    if (view) result = view->attached(parent, kPlatformTypeX11EmbedWindowID) == kResultOk;
    if (viewWrapper && plugin)
        for (int index = 0; index < kParameterCount; ++index)
            viewWrapper->parameterChanged(index, plugin->getParameter(index));
    return result;
}

void QorVST24EditorWrapper::close()
{
    window = nullptr;
    // A size a loaded state brought, still held by the view, is not asked
    // for any more: the next window opens at it.
    int heldWidth = 0;
    int heldHeight = 0;
    if (viewWrapper && viewWrapper->getHeldSize(heldWidth, heldHeight))
    {
        cachedWidth = heldWidth;
        cachedHeight = heldHeight;
    }
    if (view)
    {
        // The product editor goes with the view: nobody may reach it after.
        if (plugin && plugin->getMasterController())
            plugin->getMasterController()->productEditor = nullptr;
        IPlugView* closing = view;
        view = nullptr;
        viewWrapper = nullptr;
        closing->setFrame(nullptr);
        closing->removed();
        closing->release();
    }
    systemWindow = nullptr;
}

void QorVST24EditorWrapper::idle()
{
    if (plugin) plugin->updateEditor();
    {
        ControllerSideLock lock(plugin);
        // Not from an idle the host runs inside its own state load.
        if (viewWrapper && plugin && !plugin->isInHostStateCall()) viewWrapper->sendHeldSize();
    }
    // A VST 2.4 host on Linux offers no run loop: the editor's timers and
    // its window's events run from the host's idle calls.
    VSTGUI::X11::RunLoop::get().pump();
}

bool QorVST24EditorWrapper::onKeyDown(VstKeyCode& key)
{
    if (!view) return false;
    return view->onKeyDown(characterOfVirtualKey(key.virt), key.virt, key.modifier) == kResultOk;
}

bool QorVST24EditorWrapper::onKeyUp(VstKeyCode& key)
{
    if (!view) return false;
    return view->onKeyUp(characterOfVirtualKey(key.virt), key.virt, key.modifier) == kResultOk;
}

bool QorVST24EditorWrapper::onWheel(float distance)
{
    if (!view) return false;
    return view->onWheel(distance) == kResultOk;
}

tresult PLUGIN_API QorVST24EditorWrapper::resizeView(IPlugView* requester, ViewRect* newSize)
{
    if (!requester || !newSize) return kResultFalse;
    ControllerSideLock lock(plugin);
    const int width = newSize->right - newSize->left;
    const int height = newSize->bottom - newSize->top;
    if (width == cachedWidth && height == cachedHeight) return kResultOk;
    askHostForSize(width, height);
    return kResultFalse;
}

void QorVST24EditorWrapper::askHostForSize(int width, int height)
{
    cachedWidth = width;
    cachedHeight = height;
    // The host sizes the window it gave us. Resizing that window here as
    // well would defeat Ardour, whose GTK socket takes the change as a
    // request of its own and whose window then keeps its old width. Hosts
    // that leave the request unanswered (their answer is 0) get the window
    // resized once the answer is in.
    if (plugin) plugin->tellHost(audioMasterSizeWindow, width, height);
}

} // namespace Brelvik
