/*
 * Draws a container's children, then its overlay colour over the part of the update area inside
 * the view, and while the global flag is set it marks itself dirty again after each draw.
 */
#include "CQorViewContainer.h"

bool ContinuousContainerRedraw = false;

namespace Brelvik
{
CQorViewContainer::CQorViewContainer(const VSTGUI::CRect& size) : CViewContainer(size) {}

void CQorViewContainer::drawRect(VSTGUI::CDrawContext* context, const VSTGUI::CRect& updateRect)
{
    if (!context) return;
    CViewContainer::drawRect(context, updateRect);
    // An overlay with zero alpha is skipped.
    if (overlayColor.alpha > 0)
    {
        VSTGUI::CRect area(updateRect);
        area.bound(getViewSize());
        if (!area.isEmpty())
        {
            // Saving and restoring keeps the overlay fill colour out of later drawing.
            context->saveGlobalState();
            context->setFillColor(overlayColor);
            context->drawRect(area, VSTGUI::kDrawFilled);
            context->restoreGlobalState();
        }
    }
    // Dirtying again after drawing asks for another draw on the next update.
    if (ContinuousContainerRedraw) setDirty(true);
}
} // namespace Brelvik
