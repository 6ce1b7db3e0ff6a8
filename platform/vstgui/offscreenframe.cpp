/*
 * Implements a platform frame with no window that renders into an in-memory cairo ARGB32 image.
 * Invalidations only collect rectangles; painting happens when a caller runs paintDirty or
 * paintAll, after which pixels can be read back. The input methods record the mouse position and
 * buttons that the query methods report, then forward each event to the frame callback.
 * openOffscreen swaps the global platform-frame factory for the length of one open, so a CFrame
 * opens onto this class instead of a real window.
 */
#include "vstgui/offscreenframe.h"

#include <cairo.h>

#include <cmath>

namespace VSTGUI
{

OffscreenPlatformFrame::OffscreenPlatformFrame(IPlatformFrameCallback* cb, const CRect& size)
    : callback(cb), frameSize(size)
{
    // Fractional sizes round up: a width of 100.5 gives a 101-pixel surface.
    resizeSurface(int(std::ceil(size.getWidth())), int(std::ceil(size.getHeight())));
}

OffscreenPlatformFrame::~OffscreenPlatformFrame()
{
    if (surface) cairo_surface_destroy(surface);
}

void OffscreenPlatformFrame::resizeSurface(int width, int height)
{
    if (surface) cairo_surface_destroy(surface);
    // Sizes below 1 are raised to 1, so a 0×0 frame still asks cairo for a 1×1 image.
    surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1));
}

void OffscreenPlatformFrame::invalidRect(const CRect& rect)
{
    // Rects accumulate, overlaps and duplicates included, until the next paintDirty.
    dirty.push_back(rect);
}

bool OffscreenPlatformFrame::setSize(const CRect& newSize)
{
    // Only a change of width or height rebuilds the surface, dropping its pixels; a move alone
    // keeps it.
    const bool resized =
        newSize.getWidth() != frameSize.getWidth() || newSize.getHeight() != frameSize.getHeight();
    frameSize = newSize;
    if (resized)
        resizeSurface(int(std::ceil(newSize.getWidth())), int(std::ceil(newSize.getHeight())));
    return true;
}

bool OffscreenPlatformFrame::getSize(CRect& size) const
{
    size = frameSize;
    return true;
}

bool OffscreenPlatformFrame::getGlobalPosition(CPoint& pos) const
{
    pos = globalPos;
    return true;
}

bool OffscreenPlatformFrame::getCurrentMousePosition(CPoint& mousePosition) const
{
    mousePosition = mouse;
    return true;
}

bool OffscreenPlatformFrame::getCurrentMouseButtons(CButtonState& b) const
{
    b = buttons;
    return true;
}

bool OffscreenPlatformFrame::showTooltip(const CRect&, const char* utf8Text)
{
    tooltipText = utf8Text ? utf8Text : "";
    tooltipShown = true;
    return true;
}

bool OffscreenPlatformFrame::hideTooltip()
{
    tooltipShown = false;
    return true;
}

bool OffscreenPlatformFrame::getScreenSize(CRect& size) const
{
    size = screen;
    return true;
}

bool OffscreenPlatformFrame::paintDirty()
{
    // Nothing pending means no drawing and a false result.
    if (dirty.empty()) return false;
    std::vector<CRect> rects;
    // Swapping empties dirty before drawing, so invalidations made during drawing wait for the
    // next call.
    rects.swap(dirty);
    cairo_t* cr = cairo_create(surface);
    // Clip to the damage, as a window's expose would.
    for (const CRect& r : rects)
        cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
    // The clip is the union of all pending rects.
    cairo_clip(cr);
    cairo_save(cr);
    // The damaged area is cleared to transparent so the frame draws onto empty pixels rather than
    // the previous image; save and restore put the default operator back before drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_restore(cr);
    callback->platformDrawRects(cr, rects.data(), rects.size());
    cairo_destroy(cr);
    // Flushed so pixel reads see everything cairo drew.
    cairo_surface_flush(surface);
    return true;
}

void OffscreenPlatformFrame::paintAll()
{
    dirty.clear();
    // One rect covering the whole frame, in frame-local coordinates from the origin.
    dirty.push_back(CRect(0, 0, frameSize.getWidth(), frameSize.getHeight()));
    paintDirty();
}

uint32_t OffscreenPlatformFrame::pixel(int x, int y) const
{
    // Points outside the surface read as 0.
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) ||
        y >= cairo_image_surface_get_height(surface))
        return 0;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Rows lie stride bytes apart and pixels 4 bytes apart: (2,3) with a stride of 400 reads at
    // byte 3·400+2·4 = 1208.
    return *reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride) + size_t(x) * 4);
}

void OffscreenPlatformFrame::setMouseState(const CPoint& where, const CButtonState& b)
{
    mouse = where;
    buttons = b;
}

CMouseEventResult OffscreenPlatformFrame::mouseDown(const CPoint& where, const CButtonState& b)
{
    setMouseState(where, b);
    CPoint p(where);
    return callback->platformOnMouseDown(p, b);
}

CMouseEventResult OffscreenPlatformFrame::mouseUp(const CPoint& where, const CButtonState& b)
{
    // After a release the stored buttons keep only the modifiers, while the callback still gets
    // the full state.
    setMouseState(where, b.getModifierState());
    CPoint p(where);
    return callback->platformOnMouseUp(p, b);
}

CMouseEventResult OffscreenPlatformFrame::mouseMoved(const CPoint& where, const CButtonState& b)
{
    setMouseState(where, b);
    CPoint p(where);
    return callback->platformOnMouseMoved(p, b);
}

CMouseEventResult OffscreenPlatformFrame::mouseExited()
{
    CPoint p(mouse);
    // The exit goes out with no buttons, and the stored buttons are cleared to match.
    buttons = 0;
    return callback->platformOnMouseExited(p, 0);
}

void OffscreenPlatformFrame::setViewable(bool state)
{
    // Only a change from viewable to hidden cancels the mouse; showing again or repeating a state
    // does not.
    const bool hidden = viewable && !state;
    viewable = state;
    if (hidden) loseGrab();
}

void OffscreenPlatformFrame::loseGrab()
{
    buttons = 0;
    callback->platformOnMouseCancel();
}

bool OffscreenPlatformFrame::wheel(const CPoint& where, float distance, CMouseWheelAxis axis,
                                   const CButtonState& b)
{
    mouse = where;
    // A wheel event moves the stored position but leaves the stored buttons alone.
    return callback->platformOnMouseWheel(where, axis, distance, b);
}

int32_t OffscreenPlatformFrame::keyDown(VstKeyCode key)
{
    return callback->platformOnKeyDown(key);
}

int32_t OffscreenPlatformFrame::keyUp(VstKeyCode key)
{
    return callback->platformOnKeyUp(key);
}

namespace
{
IPlatformFrame* createOffscreen(IPlatformFrameCallback* cb, const CRect& size, void*, PlatformType)
{
    return new OffscreenPlatformFrame(cb, size);
}
} // namespace

OffscreenPlatformFrame* openOffscreen(CFrame* frame)
{
    if (!frame) return nullptr;
    // The global factory is swapped only for this one open and restored afterwards whether or not
    // the open succeeds.
    CreatePlatformFrameFunc saved = gCreatePlatformFrame;
    gCreatePlatformFrame = &createOffscreen;
    const bool ok = frame->open(nullptr, PlatformType::kDefaultNative);
    gCreatePlatformFrame = saved;
    // On success the frame's platform frame is the one createOffscreen made, which is what makes
    // the cast hold; a failed open answers null.
    return ok ? static_cast<OffscreenPlatformFrame*>(frame->getPlatformFrame()) : nullptr;
}

} // namespace VSTGUI
