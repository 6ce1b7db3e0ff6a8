/*
 * Provides the X11 platform frame. The factory accepts the embed-window-ID, default-native and
 * window-ref types, moves timers onto the run loop and builds an X11Frame. The X11Frame is a thin
 * handle whose state lives in a shared FrameCore. That core is both the run loop's handler for the
 * window's connection and the window's event listener. On each run-loop call it dispatches queued
 * X events into callback calls, paints the collected damage through a BackBuffer, and then
 * repaints a dirty pop-up. The closed, dispatching and painting flags let any callback close the
 * frame: close only marks and unregisters, and the outermost dispatch or paint tears down once it
 * returns.
 */
#include "x11frame.h"

#include "backbuffer.h"
#include "runlooptimers.h"
#include "x11popup.h"
#include "x11screen.h"
#include "x11workarea.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace VSTGUI
{

IPlatformFrame* createX11PlatformFrame(IPlatformFrameCallback* frame, const CRect& size,
                                       void* parent, PlatformType type)
{
    // A host's window reference (what an AAX host hands over, whose plug-in opens with
    // kWindowRef) is, on this platform, the X11 window to embed into, as it is for the
    // explicit X11 type.
    if (type != PlatformType::kX11EmbedWindowID && type != PlatformType::kDefaultNative &&
        type != PlatformType::kWindowRef)
        return nullptr;
    // The switch is made before the frame exists, so timers it starts tick on the run loop; it has
    // no effect if another timer backend is installed.
    X11::useRunLoopTimers();
    return X11::X11Frame::create(frame, size, parent);
}

namespace X11
{

// Everything the window needs, kept alive by a shared pointer while an event is being
// dispatched: the frame may close (and delete its X11Frame) from inside a mouse handler.
class FrameCore final : public IWindowListener,
                        public IEventHandler,
                        public std::enable_shared_from_this<FrameCore>
{
public:
    // Set to null on close; every use is guarded by the closed flag.
    IPlatformFrameCallback* callback = nullptr;
    std::unique_ptr<X11Window> window;
    std::unique_ptr<X11Tooltip> tooltip;
    std::unique_ptr<X11Popup> popup;
    // Where the pop-up sits, in window pixels.
    CRect popupArea;     // window pixels
    // Turns the root coordinates of pop-up events into window coordinates.
    int popupOriginX = 0; // the window's screen position when the pop-up opened
    int popupOriginY = 0;
    // Set when the pop-up needs repainting at the end of the next run-loop call.
    bool popupDirty = false;
    DamageRegion damage;
    std::unique_ptr<BackBuffer> backBuffer;
    // Re-entrancy guards: while either one is set, close defers release.
    bool dispatching = false;
    // Set when a wake has been requested, and cleared at the start of onEvent, so at most one wake
    // is outstanding.
    bool wakePending = false;
    bool painting = false;
    bool closed = false;

    ~FrameCore() { release(); }

    // The event handler is removed before the window, whose descriptor it watches, is destroyed.
    // The helpers are destroyed before the window: the back buffer keeps a reference to it, and
    // the tooltip and pop-up were made with its connection.
    void release()
    {
        RunLoop::get().removeEventHandler(this);
        tooltip.reset();
        popup.reset();
        backBuffer.reset();
        window.reset();
    }

    // The callback is cleared at once, so events still queued reach nobody. When called from
    // inside a dispatch or paint, release is left to that outer call.
    void close()
    {
        closed = true;
        callback = nullptr;
        RunLoop::get().removeEventHandler(this);
        if (!dispatching && !painting) release();
    }

    PixelRect bounds() const { return {0, 0, window->width(), window->height()}; }

    void addDamage(const CRect& r)
    {
        // Any NaN or infinite edge makes the whole window count as damaged.
        if (!std::isfinite(r.left) || !std::isfinite(r.top) || !std::isfinite(r.right) ||
            !std::isfinite(r.bottom))
        {
            damage.add(bounds(), bounds()); // cannot tell what changed: all of it
            return;
        }
        // Whole pixels that cover the rectangle; fractional edges round outwards.
        auto clampInt = [](double v) { return static_cast<int>(std::clamp(v, -1e6, 1e6)); };
        // Edges round outwards, so 10.5 to 20.2 covers pixels 10 to 21. The clamp to a million
        // keeps the conversion to int defined.
        damage.add({clampInt(std::floor(r.left)), clampInt(std::floor(r.top)),
                    clampInt(std::ceil(r.right)), clampInt(std::ceil(r.bottom))},
                   bounds());
    }

    void onEvent() override
    {
        if (closed || !window) return;
        // Keeps the core alive even if a callback deletes the X11Frame during dispatch.
        std::shared_ptr<FrameCore> keep = shared_from_this();
        wakePending = false;
        dispatching = true;
        // Returns false once the connection is dead.
        bool alive = window->dispatchPending(*this);
        dispatching = false;
        if (closed)
        {
            release();
            return;
        }
        if (!alive)
        {
            // A dead connection stays readable forever: stop watching it, or the run loop
            // would call us without end.
            RunLoop::get().removeEventHandler(this);
            return;
        }
        // Painting after the whole batch draws its exposes and invalidations together. The pop-up
        // comes second because painting the window marks it dirty.
        paint();
        paintPopup();
    }

    void paintPopup()
    {
        // The painting check stops a draw callback from starting a nested paint.
        if (!popupDirty || painting || closed || !popup || !popup->visible()) return;
        popupDirty = false;
        cairo_surface_t* canvas = popup->canvas();
        if (!canvas) return;
        cairo_t* cr = cairo_create(canvas);
        painting = true;
        std::shared_ptr<FrameCore> keep = shared_from_this();
        callback->platformDrawPopup(cr, popupArea);
        painting = false;
        cairo_destroy(cr);
        // If the draw callback closed the frame, release now unless a dispatch is running, which
        // releases once it returns.
        if (closed)
        {
            if (!dispatching) release();
            return;
        }
        popup->present();
    }

    void popupInput(const xcb_generic_event_t& event)
    {
        // Masking with 0x7f clears the bit that marks events sent by another client, so those are
        // handled the same way.
        const uint8_t type = event.response_type & 0x7f;
        if (type == XCB_KEY_PRESS)
        {
            const auto& e = reinterpret_cast<const xcb_key_press_event_t&>(event);
            // Escape is the only key that reaches the pop-up.
            if (!popup->isEscape(e.detail)) return;
            VstKeyCode key;
            key.virt = VKEY_ESCAPE;
            callback->platformOnPopupKeyDown(key);
            return;
        }
        if (type != XCB_BUTTON_PRESS && type != XCB_BUTTON_RELEASE && type != XCB_MOTION_NOTIFY)
            return;
        // Button and motion events share these fields. The pop-up holds the pointer, so its
        // events come from anywhere on the screen: root coordinates tell where.
        const auto& e = reinterpret_cast<const xcb_button_press_event_t&>(event);
        // For example, with the window at screen 100,50 when the pop-up opened, a press at root
        // 130,70 becomes 30,20.
        CPoint where(e.root_x - popupOriginX, e.root_y - popupOriginY);
        const int32_t modifiers = modifiersFromState(e.state);
        // Any pointer event marks the pop-up for repainting.
        popupDirty = true;
        if (type == XCB_MOTION_NOTIFY)
        {
            callback->platformOnPopupMouseMoved(where, CButtonState(buttonsFromState(e.state) |
                                                                    modifiers));
            return;
        }
        // Wheel steps arrive as button presses and are ignored here.
        if (wheelFromDetail(e.detail).isWheel) return;
        int32_t button = buttonFromDetail(e.detail);
        if (!button) return;
        if (type == XCB_BUTTON_RELEASE)
        {
            callback->platformOnPopupMouseUp(where, CButtonState(button | modifiers));
            return;
        }
        // Double clicks are judged by the window's own tracker, in window coordinates.
        if (window->pressIsDoubleClick(e.detail, static_cast<int>(where.x),
                                       static_cast<int>(where.y), e.time))
            button |= kBitDoubleClick;
        callback->platformOnPopupMouseDown(where, CButtonState(button | modifiers));
    }

    void paint()
    {
        // Damage waits while nothing can show: see windowViewableChanged.
        if (damage.empty() || painting || closed || !window->alive() || !window->viewable())
            return;
        // Made lazily on the first paint.
        if (!backBuffer) backBuffer = std::make_unique<BackBuffer>(*window);
        cairo_surface_t* target = backBuffer->prepare(window->width(), window->height());
        // The damage is kept, so the next call tries again.
        if (!target) return;
        // The damage is taken before drawing, so invalidations made during drawing collect for the
        // next paint.
        std::vector<PixelRect> areas = damage.take();
        std::vector<CRect> rects;
        rects.reserve(areas.size());
        for (const PixelRect& a : areas)
            rects.emplace_back(a.left, a.top, a.right, a.bottom);

        painting = true;
        cairo_t* cr = cairo_create(target);
        for (const CRect& r : rects)
            cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
        // The clip is the union of the damaged areas; the back buffer keeps the previous frame
        // everywhere else.
        cairo_clip(cr);
        std::shared_ptr<FrameCore> keep = shared_from_this();
        callback->platformDrawRects(cr, rects.data(), rects.size());
        cairo_destroy(cr);
        painting = false;
        if (closed)
        {
            if (!dispatching) release();
            return;
        }

        // Only the damaged areas are copied to the window.
        backBuffer->present(areas);
        // The pop-up shows part of the window too.
        if (popup && popup->visible()) popupDirty = true;
        window->keepQueuedEvents();
    }

    // IWindowListener: each call may close the frame; later events are then dropped.
    void windowExposed(const PixelRect& area) override
    {
        if (!closed) damage.add(area, bounds());
    }
    void windowMouseDown(int x, int y, int32_t buttons) override
    {
        if (closed) return;
        CPoint where(x, y);
        callback->platformOnMouseDown(where, CButtonState(buttons));
    }
    void windowMouseUp(int x, int y, int32_t buttons) override
    {
        if (closed) return;
        CPoint where(x, y);
        callback->platformOnMouseUp(where, CButtonState(buttons));
    }
    void windowMouseMoved(int x, int y, int32_t buttons) override
    {
        if (closed) return;
        CPoint where(x, y);
        callback->platformOnMouseMoved(where, CButtonState(buttons));
    }
    void windowMouseEntered(int x, int y, int32_t buttons) override
    {
        // The toolkit learns of an entry from the first move inside.
        windowMouseMoved(x, y, buttons);
    }
    void windowMouseExited(int x, int y, int32_t buttons) override
    {
        if (closed) return;
        CPoint where(x, y);
        callback->platformOnMouseExited(where, CButtonState(buttons));
    }
    void windowWheel(int x, int y, bool horizontal, double distance, int32_t buttons) override
    {
        if (closed) return;
        CPoint where(x, y);
        callback->platformOnMouseWheel(where, horizontal ? kMouseWheelAxisX : kMouseWheelAxisY,
                                       static_cast<float>(distance), CButtonState(buttons));
    }
    void windowResized(int width, int height) override
    {
        if (closed) return;
        // The whole window at its new size is damaged before the callback hears of the change.
        damage.add(bounds(), bounds());
        callback->platformOnSizeChanged(CPoint(width, height));
    }
    void windowViewableChanged(bool viewable) override
    {
        if (closed) return;
        // What was left unpainted while hidden, and everything that changed meanwhile, shows
        // at once: the paint after this batch of events draws the whole window anew.
        if (viewable) damage.add(bounds(), bounds());
        // A window that stops being viewable loses the server's grab with it.
        else
            callback->platformOnMouseCancel();
    }
    void windowGrabLost() override
    {
        if (!closed) callback->platformOnMouseCancel();
    }
    void otherWindowExposed(xcb_window_t id) override
    {
        // The tooltip repaints at once, while the pop-up waits until the end of onEvent.
        if (!closed && tooltip && tooltip->id() == id) tooltip->paint();
        if (!closed && popup && popup->id() == id) popupDirty = true;
    }
    void otherWindowInput(const xcb_generic_event_t& event) override
    {
        if (closed || !popup) return;
        xcb_window_t target = reinterpret_cast<const xcb_button_press_event_t&>(event).event;
        // Crossing events are never passed on to the pop-up.
        if ((event.response_type & 0x7f) == XCB_ENTER_NOTIFY ||
            (event.response_type & 0x7f) == XCB_LEAVE_NOTIFY)
            return;
        if (target == popup->id()) popupInput(event);
    }
};

X11Frame* X11Frame::create(IPlatformFrameCallback* frame, const CRect& size, void* parent,
                           const char* displayName)
{
    if (!frame) return nullptr;
    // The parent pointer's value is the X11 window ID to embed into.
    auto id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(parent));
    // The size is rounded to the nearest pixel; lround rounds halves away from zero, so 400.5
    // becomes 401.
    std::unique_ptr<X11Window> window =
        X11Window::create(id, static_cast<int>(std::lround(size.getWidth())),
                          static_cast<int>(std::lround(size.getHeight())), displayName);
    if (!window) return nullptr;
    auto core = std::make_shared<FrameCore>();
    core->callback = frame;
    core->window = std::move(window);
    // The position is applied only when the requested origin is not 0,0.
    if (size.left != 0 || size.top != 0)
        core->window->setBounds(static_cast<int>(std::lround(size.left)),
                                static_cast<int>(std::lround(size.top)), core->window->width(),
                                core->window->height());
    // From here on, the run loop calls onEvent whenever the connection may be readable.
    RunLoop::get().addEventHandler(core.get(), core->window->fileDescriptor());
    return new X11Frame(std::move(core));
}

X11Frame::X11Frame(std::shared_ptr<FrameCore> c) : core(std::move(c)) {}

X11Frame::~X11Frame()
{
    // Only closes the core, which may outlive this handle while a dispatch holds a shared pointer
    // to it.
    core->close();
}

void X11Frame::close()
{
    core->close();
}

void X11Frame::invalidRect(const CRect& rect)
{
    if (core->closed) return;
    core->addDamage(rect);
    // Outside our own event handling nobody would look at the damage before the next event:
    // wake the run loop, once until it has called us. Damage added while we dispatch or
    // paint waits for the next call; damage of a hidden window waits until it shows.
    if (!core->damage.empty() && !core->dispatching && !core->painting && !core->wakePending &&
        core->window->viewable())
    {
        core->wakePending = true;
        core->window->requestWake();
    }
}

bool X11Frame::setSize(const CRect& newSize)
{
    if (core->closed) return false;
    CRect r = newSize;
    // Fixes swapped edges before converting to pixels.
    r.normalize();
    if (!core->window->setBounds(static_cast<int>(std::lround(r.left)),
                                 static_cast<int>(std::lround(r.top)),
                                 static_cast<int>(std::lround(r.getWidth())),
                                 static_cast<int>(std::lround(r.getHeight()))))
        return false;
    // The whole window, at its new size, is repainted.
    invalidRect(CRect(0, 0, core->window->width(), core->window->height()));
    return true;
}

bool X11Frame::resizeParent(int width, int height)
{
    if (core->closed || !core->window) return false;
    return core->window->resizeParent(width, height);
}

bool X11Frame::getSize(CRect& size) const
{
    if (core->closed) return false;
    const X11Window& w = *core->window;
    // Reported as the window's origin plus its width and height.
    size = CRect(w.x(), w.y(), w.x() + w.width(), w.y() + w.height());
    return true;
}

bool X11Frame::getGlobalPosition(CPoint& pos) const
{
    int x = 0, y = 0;
    if (core->closed || !core->window->screenPosition(x, y)) return false;
    pos = CPoint(x, y);
    return true;
}

bool X11Frame::getCurrentMousePosition(CPoint& mousePosition) const
{
    int x = 0, y = 0;
    int32_t buttons = 0;
    // pointer also returns buttons, which are not used here.
    if (core->closed || !core->window->pointer(x, y, buttons)) return false;
    mousePosition = CPoint(x, y);
    return true;
}

bool X11Frame::getCurrentMouseButtons(CButtonState& buttons) const
{
    int x = 0, y = 0;
    int32_t state = 0;
    if (core->closed || !core->window->pointer(x, y, state)) return false;
    buttons = CButtonState(state);
    return true;
}

bool X11Frame::showTooltip(const CRect& rect, const char* utf8Text)
{
    if (core->closed || !utf8Text || !*utf8Text) return false;
    int x = 0, y = 0;
    if (!core->window->screenPosition(x, y)) return false;
    X11Window& w = *core->window;
    if (!core->tooltip)
        core->tooltip = std::make_unique<X11Tooltip>(w.connection(), w.screen(), w.visual());
    // The tooltip goes at the rectangle's top-left corner, converted to screen coordinates.
    core->tooltip->show(x + static_cast<int>(std::lround(rect.left)),
                        y + static_cast<int>(std::lround(rect.top)), utf8Text);
    w.keepQueuedEvents();
    return true;
}

bool X11Frame::openPopup(CRect& area)
{
    if (core->closed || !core->window->alive()) return false;
    X11Window& w = *core->window;
    int x = 0, y = 0;
    if (!w.screenPosition(x, y)) return false;
    // The clamp to ±30000 keeps values within the 16-bit coordinates that X uses.
    auto whole = [](double v) { return static_cast<int>(std::clamp(v, -30000.0, 30000.0)); };
    CRect r(area);
    r.normalize();
    // Rounds outwards in screen pixels. With the window at 100,50, the area 10.4,20.6,60.2,80
    // becomes {110,70,161,130}.
    const PixelRect wanted{x + whole(std::floor(r.left)), y + whole(std::floor(r.top)),
                           x + whole(std::ceil(r.right)), y + whole(std::ceil(r.bottom))};
    if (wanted.empty()) return false;
    // The wanted rectangle goes through placeInside, with the work area found at its top-left
    // corner, before it is shown.
    const PixelRect placed =
        placeInside(wanted, workAreaAt(w.connection(), w.screen(), wanted.left, wanted.top));
    if (!core->popup)
        core->popup = std::make_unique<X11Popup>(w.connection(), w.screen(), w.visual(), w.id());
    const bool shown = core->popup->show(placed, 0);
    w.keepQueuedEvents();
    if (!shown) return false;
    core->popupOriginX = x;
    core->popupOriginY = y;
    // The placed area goes back to window coordinates and is returned to the caller, so it may
    // differ from what was asked.
    core->popupArea = CRect(placed.left - x, placed.top - y, placed.right - x, placed.bottom - y);
    area = core->popupArea;
    // Schedules the pop-up's first paint.
    invalidPopup();
    return true;
}

void X11Frame::closePopup()
{
    if (!core->popup) return;
    core->popup->hide();
    // Any repaint still pending is dropped.
    core->popupDirty = false;
}

void X11Frame::invalidPopup()
{
    if (core->closed || !core->popup || !core->popup->visible()) return;
    core->popupDirty = true;
    // The same wake rule as invalidRect: only outside dispatch and paint, and only one wake
    // pending at a time.
    if (!core->dispatching && !core->painting && !core->wakePending)
    {
        core->wakePending = true;
        core->window->requestWake();
    }
}

bool X11Frame::isPopupVisible() const
{
    return core->popup && core->popup->visible();
}

bool X11Frame::isViewable() const
{
    return !core->closed && core->window && core->window->viewable();
}

bool X11Frame::hideTooltip()
{
    if (core->tooltip) core->tooltip->hide();
    return true;
}

bool X11Frame::isTooltipVisible() const
{
    return core->tooltip && core->tooltip->visible();
}

bool X11Frame::getScreenSize(CRect& size) const
{
    if (core->closed) return false;
    PixelRect r = primaryScreen(core->window->connection(), core->window->screen());
    core->window->keepQueuedEvents();
    size = CRect(r.left, r.top, r.right, r.bottom);
    return true;
}

void* X11Frame::getPlatformRepresentation() const
{
    if (core->closed) return nullptr;
    // The X11 window ID is carried in the pointer's value.
    return reinterpret_cast<void*>(static_cast<uintptr_t>(core->window->id()));
}

void X11Frame::pumpForTesting()
{
    // Runs one run-loop call directly, whether or not the connection is readable.
    core->onEvent();
}

void X11Frame::syncForTesting()
{
    if (!core->window || !core->window->alive()) return;
    xcb_connection_t* conn = core->window->connection();
    // This is a round trip: when the reply comes, the server has processed every request sent
    // before it.
    std::free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
    core->window->keepQueuedEvents();
}

} // namespace X11
} // namespace VSTGUI
