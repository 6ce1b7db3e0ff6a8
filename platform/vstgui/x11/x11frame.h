#pragma once

#include "damageregion.h"
#include "runloop.h"
#include "x11tooltip.h"
#include "x11window.h"

#include "vstgui/platformframe.h"

#include <memory>

namespace VSTGUI
{
namespace X11
{

class FrameCore;

// The native window behind a CFrame on Linux: a child of the host's X11 window. Events are
// read whenever the run loop finds the connection readable (or pumps it), translated for the
// frame, and damage is painted after each batch through a back buffer, so a frame never
// paints from inside one of its own calls.
class X11Frame : public IPlatformFrame
{
public:
    // Null when the display cannot be opened or the parent window is not usable.
    static X11Frame* create(IPlatformFrameCallback* frame, const CRect& size, void* parent,
                            const char* displayName = nullptr);
    ~X11Frame() override;

    void invalidRect(const CRect& rect) override;
    bool setSize(const CRect& newSize) override;
    bool getSize(CRect& size) const override;
    bool getGlobalPosition(CPoint& pos) const override;
    bool getCurrentMousePosition(CPoint& mousePosition) const override;
    bool getCurrentMouseButtons(CButtonState& buttons) const override;
    bool showTooltip(const CRect& rect, const char* utf8Text) override;
    bool hideTooltip() override;
    bool getScreenSize(CRect& size) const override;
    bool openPopup(CRect& area) override;
    void closePopup() override;
    void invalidPopup() override;
    bool isViewable() const override;
    void* getPlatformRepresentation() const override;
    void close() override;

    // Resizes the host's window that the frame was opened in, for a host
    // that leaves its window's size to the plug-in.
    bool resizeParent(int width, int height);

    // Reads the connection and paints what is due, as the run loop would.
    void pumpForTesting();
    // Returns once the server has carried out every request sent so far, painting included,
    // so that another connection reads what this one drew.
    void syncForTesting();
    bool isTooltipVisible() const;
    bool isPopupVisible() const;

private:
    explicit X11Frame(std::shared_ptr<FrameCore> core);
    std::shared_ptr<FrameCore> core;
};

} // namespace X11
} // namespace VSTGUI
