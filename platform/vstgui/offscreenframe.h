#pragma once
// A window without a screen: renders a CFrame into a cairo image surface and
// feeds it events through the same path a native window uses. For tests and
// benchmarks.

#include "vstgui/cframe.h"
#include "vstgui/platformframe.h"

#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI
{

class OffscreenPlatformFrame : public IPlatformFrame
{
public:
    OffscreenPlatformFrame(IPlatformFrameCallback* callback, const CRect& size);
    ~OffscreenPlatformFrame() override;

    // IPlatformFrame
    void invalidRect(const CRect& rect) override;
    bool setSize(const CRect& newSize) override;
    bool getSize(CRect& size) const override;
    bool getGlobalPosition(CPoint& pos) const override;
    bool getCurrentMousePosition(CPoint& mousePosition) const override;
    bool getCurrentMouseButtons(CButtonState& buttons) const override;
    bool showTooltip(const CRect& rect, const char* utf8Text) override;
    bool hideTooltip() override;
    bool getScreenSize(CRect& size) const override;
    void* getPlatformRepresentation() const override { return nullptr; }
    void close() override { closed = true; }

    // The window's pixels (ARGB32, premultiplied), the size of the window.
    cairo_surface_t* getSurface() const { return surface; }
    // Paints the damage collected since the last paint; answers whether
    // there was any.
    bool paintDirty();
    // Paints the whole window.
    void paintAll();
    // Pixel of the last paint at window coordinates; alpha in the top byte.
    uint32_t pixel(int x, int y) const;

    const std::vector<CRect>& getDirtyRegion() const { return dirty; }
    void clearDirtyRegion() { dirty.clear(); }

    // Fake platform state.
    void setMouseState(const CPoint& where, const CButtonState& buttons);
    void setGlobalPosition(const CPoint& pos) { globalPos = pos; }
    void setScreenSize(const CRect& r) { screen = r; }
    bool isTooltipShown() const { return tooltipShown; }
    const std::string& getTooltipText() const { return tooltipText; }
    bool isClosed() const { return closed; }
    // A window that a host hid: as a native window, it loses the mouse.
    void setViewable(bool state);
    bool isViewable() const override { return viewable; }

    // Event injection through the frame's normal dispatch; each also updates
    // the fake mouse state.
    CMouseEventResult mouseDown(const CPoint& where, const CButtonState& buttons);
    CMouseEventResult mouseUp(const CPoint& where, const CButtonState& buttons);
    CMouseEventResult mouseMoved(const CPoint& where, const CButtonState& buttons);
    CMouseEventResult mouseExited();
    // Another client took the pointer from the window's grab.
    void loseGrab();
    bool wheel(const CPoint& where, float distance, CMouseWheelAxis axis = kMouseWheelAxisY,
               const CButtonState& buttons = 0);
    int32_t keyDown(VstKeyCode key);
    int32_t keyUp(VstKeyCode key);

private:
    void resizeSurface(int width, int height);

    IPlatformFrameCallback* callback;
    cairo_surface_t* surface = nullptr;
    CRect frameSize;
    CRect screen{0, 0, 1920, 1080};
    CPoint globalPos;
    CPoint mouse{-1, -1};
    CButtonState buttons;
    std::vector<CRect> dirty;
    std::string tooltipText;
    bool tooltipShown = false;
    bool viewable = true;
    bool closed = false;
};

// Opens frame on an offscreen window; answers the window (owned by the
// frame) or null.
OffscreenPlatformFrame* openOffscreen(CFrame* frame);

} // namespace VSTGUI
