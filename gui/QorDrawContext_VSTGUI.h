#pragma once

#include "DrawContextOnVSTGUI.h"

namespace Brelvik
{
// The draw context a control view hands to its control: valid only while the
// view draws, when the view has set the toolkit's context as current. Outside
// a draw every operation draws nothing, yet the pen still follows moveTo,
// lineTo and drawLine by points.
class QorDrawContext_VSTGUI : public DrawContextOnVSTGUI<QorDrawContext>
{
public:
    // The pen starts at the control's top-left corner.
    explicit QorDrawContext_VSTGUI(const QorPoint& pen = QorPoint{0, 0}) : DrawContextOnVSTGUI(pen)
    {
    }

    void setCurrentContext(VSTGUI::CDrawContext* context) { current = context; }
    VSTGUI::CDrawContext* getCurrentContext() const { return current; }

protected:
    VSTGUI::CDrawContext* target() const override { return current; }

private:
    VSTGUI::CDrawContext* current = nullptr;
};
} // namespace Brelvik
