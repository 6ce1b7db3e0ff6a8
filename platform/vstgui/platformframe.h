#pragma once
// The seams between the toolkit and the machine it runs on: the native
// window behind a CFrame, and the clock behind CVSTGUITimer.

#include "vstgui/cbuttonstate.h"
#include "vstgui/cdrawdefs.h"
#include "vstgui/crect.h"

#include <cstddef>
#include <cstdint>

typedef struct _cairo cairo_t;

namespace VSTGUI
{

// What a native window tells its frame. Points and rectangles are window
// pixels (the frame maps them through its zoom transform).
class IPlatformFrameCallback
{
public:
    virtual ~IPlatformFrameCallback() = default;
    // Paint the dirty rectangles; cr has window pixels as user space and must
    // be left in the state it was given.
    virtual void platformDrawRects(cairo_t* cr, const CRect* dirtyRects, size_t count) = 0;
    virtual CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons) = 0;
    virtual CMouseEventResult platformOnMouseUp(CPoint& where, const CButtonState& buttons) = 0;
    virtual CMouseEventResult platformOnMouseMoved(CPoint& where, const CButtonState& buttons) = 0;
    virtual CMouseEventResult platformOnMouseExited(CPoint& where, const CButtonState& buttons) = 0;
    // The window lost the mouse while a button may be held: it stopped being
    // viewable, or its grab was taken. No release of a press before comes.
    virtual void platformOnMouseCancel() = 0;
    virtual bool platformOnMouseWheel(const CPoint& where, const CMouseWheelAxis& axis,
                                      const float& distance, const CButtonState& buttons) = 0;
    // Answer -1 when the key was not used (the host may then take it).
    virtual int32_t platformOnKeyDown(VstKeyCode& keyCode) = 0;
    virtual int32_t platformOnKeyUp(VstKeyCode& keyCode) = 0;
    virtual void platformOnActivate(bool state) = 0;
    // The window's size changed from outside (window pixels).
    virtual void platformOnSizeChanged(const CPoint& newSize) = 0;

    // The pop-up window (IPlatformFrame::openPopup) shows `area`, in the window's pixels but
    // free to lie beyond the window; cr has the pop-up's pixels as user space.
    virtual void platformDrawPopup(cairo_t* cr, const CRect& area)
    {
        (void)cr;
        (void)area;
    }
    // Input that the pop-up window takes while it holds the pointer and the keyboard. Points
    // are the frame window's pixels, anywhere on the screen.
    virtual void platformOnPopupMouseDown(CPoint& where, const CButtonState& buttons)
    {
        (void)where;
        (void)buttons;
    }
    virtual void platformOnPopupMouseUp(CPoint& where, const CButtonState& buttons)
    {
        (void)where;
        (void)buttons;
    }
    virtual void platformOnPopupMouseMoved(CPoint& where, const CButtonState& buttons)
    {
        (void)where;
        (void)buttons;
    }
    virtual void platformOnPopupKeyDown(VstKeyCode& keyCode) { (void)keyCode; }
};

// What a frame asks of its native window. Coordinates are window pixels.
class IPlatformFrame
{
public:
    virtual ~IPlatformFrame() = default;
    // Queue a region for painting; painting happens later, never from inside
    // this call.
    virtual void invalidRect(const CRect& rect) = 0;
    // Position inside the parent window and size.
    virtual bool setSize(const CRect& newSize) = 0;
    virtual bool getSize(CRect& size) const = 0;
    // Top left corner in screen coordinates.
    virtual bool getGlobalPosition(CPoint& pos) const = 0;
    virtual bool getCurrentMousePosition(CPoint& mousePosition) const = 0;
    virtual bool getCurrentMouseButtons(CButtonState& buttons) const = 0;
    virtual bool showTooltip(const CRect& rect, const char* utf8Text) = 0;
    virtual bool hideTooltip() = 0;
    // The primary screen, in pixels.
    virtual bool getScreenSize(CRect& size) const = 0;
    // A window of its own above everything on the screen, showing `area` of the frame (the
    // window's pixels; it may reach beyond the window), moved as little as it takes to fit
    // the screen's work area, with `area` updated to where it went. It holds the pointer and
    // keyboard and reports their input through the platformOnPopup calls. False where the
    // platform has no such windows; the frame then shows the pop-up inside itself.
    virtual bool openPopup(CRect& area)
    {
        (void)area;
        return false;
    }
    virtual void closePopup() {}
    // The pop-up window is painted again soon.
    virtual void invalidPopup() {}
    // False while nothing of the window can show (it or a window around it is hidden): the
    // window then paints nothing, keeps its damage and paints all of itself at once when it
    // shows again, and the editor spares the work that only serves what is seen.
    virtual bool isViewable() const { return true; }

    // The native handle (the X11 window id for kX11EmbedWindowID).
    virtual void* getPlatformRepresentation() const = 0;
    // Destroy the native window; the frame deletes the object afterwards.
    virtual void close() = 0;
};

using CreatePlatformFrameFunc = IPlatformFrame* (*)(IPlatformFrameCallback* frame,
                                                    const CRect& size, void* parent,
                                                    PlatformType type);

// The window factory CFrame::open uses. When set it wins (tests open
// offscreen frames through it); when null the X11 factory is used where the
// library was built with it, and open fails otherwise.
extern CreatePlatformFrameFunc gCreatePlatformFrame;

// Defined by the X11 part of the library.
IPlatformFrame* createX11PlatformFrame(IPlatformFrameCallback* frame, const CRect& size,
                                       void* parent, PlatformType type);

// The factory that CFrame::open will use right now (null: none).
CreatePlatformFrameFunc getPlatformFrameFactory();

// Timer clients are told when their interval has passed.
class ITimerClient
{
public:
    virtual ~ITimerClient() = default;
    virtual void onTimerFired() = 0;
};

// The clock behind CVSTGUITimer: a manual pump (tests, and the VST 2.4
// editor idle) or the host's run loop.
class ITimerBackend
{
public:
    using TimerId = uint64_t; // 0 means no timer
    virtual ~ITimerBackend() = default;
    virtual TimerId startTimer(uint32_t intervalMs, ITimerClient* client) = 0;
    virtual void stopTimer(TimerId id) = 0;
};

// A backend driven by explicit calls: advance() moves its clock and fires
// every timer that came due, in order of due time.
class ManualTimerBackend : public ITimerBackend
{
public:
    ManualTimerBackend();
    ~ManualTimerBackend() override;
    TimerId startTimer(uint32_t intervalMs, ITimerClient* client) override;
    void stopTimer(TimerId id) override;

    void advance(uint64_t ms);
    // Sets the clock to nowMs (never backwards) and fires what is due.
    void fireDue(uint64_t nowMs);
    uint64_t now() const { return clockMs; }
    size_t activeTimers() const;

private:
    struct Entry;
    struct Impl;
    Impl* impl;
    uint64_t clockMs = 0;
};

// The process-wide backend; the default is a ManualTimerBackend that
// nothing pumps until someone does. Setting null restores the default.
ITimerBackend* getTimerBackend();
void setTimerBackend(ITimerBackend* backend);
ManualTimerBackend& getDefaultTimerBackend();

} // namespace VSTGUI
