#pragma once

#include "QorDrawContext_VSTGUI.h"
#include "QorEngineView.h"

#include "vstgui/ccontrol.h"

namespace Brelvik
{
// The view of every control that draws itself: forwards the toolkit's drawing
// and mouse events to the control, offers itself as the control's draw
// context while it draws, and owns the control.
class CQorBaseControlWrapper : public VSTGUI::CControl,
                               public QorDrawContext_VSTGUI,
                               public QorEngineView
{
public:
    CQorBaseControlWrapper(QorBaseControl* control, VSTGUI::IControlListener* listener);

    // QorEngineView
    void invalidate() override;
    void valueChanged() override;
    void setTooltipText(const char* text) override;
    void setBackColor(const SkinColor* color) override;
    void setValue(double value) override;
    void setViewSize(const QorRect& rect) override;
    bool isVisible() override;
    QorOffscreenContext* createOffscreenContext(double width, double height, double scale) override;
    void setTag(std::int32_t tag) override;
    std::int32_t getTag() override;
    void setMouseableArea(const QorRect& rect) override;
    void beginEdit() override;
    void endEdit() override;

    // CView
    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                           const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where,
                                             const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                            const VSTGUI::CButtonState& buttons) override;
    // The press's release will not come: the control's grab ends where the drag left it.
    VSTGUI::CMouseEventResult onMouseCancel() override;
    bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis& axis,
                 const float& distance, const VSTGUI::CButtonState& buttons) override;
    using VSTGUI::CControl::setMouseableArea;
    using VSTGUI::CControl::setValue;
    using VSTGUI::CControl::setViewSize;
};

// The editor window's toolkit frame seen from a view's listener: null when the
// listener is not an editor with an open frame.
VSTGUI::CFrame* openFrameOfListener(VSTGUI::IControlListener* listener);

// What the text and menu views share with the control view.
void setTooltipAttribute(VSTGUI::CView* view, const char* text);
} // namespace Brelvik
