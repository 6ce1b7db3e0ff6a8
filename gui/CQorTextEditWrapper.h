#pragma once

#include "QorEngineView.h"

#include "vstgui/ctextedit.h"

namespace Brelvik
{
// A toolkit text edit that can be made read-only and draws its back colour
// and text only.
class CQorTextEdit2 : public VSTGUI::CTextEdit
{
public:
    CQorTextEdit2(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, std::int32_t tag)
        : CTextEdit(size, listener, tag)
    {
    }

    virtual void setEditable(bool state) { editable = state; }
    virtual void setTooltipText(const char* text);
    bool isEditable() const { return editable; }

    void draw(VSTGUI::CDrawContext* context) override;
    bool wantsFocus() const override;

private:
    bool editable = true;
};

// The view of a text-edit control (type 11); owns the control.
class CQorTextEditWrapper : public CQorTextEdit2, public QorEngineTextEdit
{
public:
    CQorTextEditWrapper(QorBaseControl* control, VSTGUI::IControlListener* listener,
                        std::int32_t tag);

    // QorEngineView. valueChanged is also the toolkit's: the edited text goes
    // to the control, the listener hears it, the control's edit ends.
    void invalidate() override;
    void valueChanged() override;
    void setTooltipText(const char* text) override;
    void setBackColor(const SkinColor* color) override;
    void setValue(double value) override;
    void setViewSize(const QorRect& rect) override;
    bool isVisible() override;
    QorOffscreenContext* createOffscreenContext(double, double, double) override { return nullptr; }
    void setTag(std::int32_t tag) override;
    std::int32_t getTag() override;
    void setMouseableArea(const QorRect&) override {}

    // QorEngineTextEdit
    void setText(const char* text) override;
    const char* getText() override;
    void setFont(QorFont* font) override;
    void setFontColor(const SkinColor* color) override;
    // Also the toolkit's: the frame calls it when it gives this view the focus.
    void takeFocus() override;
    void setStyle(std::uint32_t style) override;
    void setEditable(bool editable) override;
    void setMouseEnabled(bool enabled) override;

    // CView
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
    void looseFocus() override;

    using CQorTextEdit2::setBackColor;
    using CQorTextEdit2::setFont;
    using CQorTextEdit2::setFontColor;
    using CQorTextEdit2::setMouseableArea;
    using CQorTextEdit2::setStyle;
    using CQorTextEdit2::setText;
    using CQorTextEdit2::setValue;
    using CQorTextEdit2::setViewSize;

private:
    void invalidateEditorFrame();

    bool focusing = false;
    bool editBegun = false;
    int notifications = 0;
};
} // namespace Brelvik
