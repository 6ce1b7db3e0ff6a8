#pragma once

#include "vstgui/cviewcontainer.h"

// While set, every container of every open editor redraws on every update.
extern bool ContinuousContainerRedraw;

namespace Brelvik
{
// The toolkit container behind each QorViewContainer: draws its children, then
// its overlay colour over the redrawn area.
class CQorViewContainer : public VSTGUI::CViewContainer
{
public:
    explicit CQorViewContainer(const VSTGUI::CRect& size);

    void setOverlayColor(const VSTGUI::CColor& color) { overlayColor = color; }
    VSTGUI::CColor getOverlayColor() const { return overlayColor; }

    void drawRect(VSTGUI::CDrawContext* context, const VSTGUI::CRect& updateRect) override;

private:
    VSTGUI::CColor overlayColor{0, 0, 0, 0};
};
} // namespace Brelvik
