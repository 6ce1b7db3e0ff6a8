#pragma once

#include "QorEngineView.h"

#include "vstgui/cparamdisplay.h"

namespace Brelvik
{
// A toolkit text label that draws its text only: no background, no frame.
class CQorTextLabel : public VSTGUI::CTextLabel
{
public:
    explicit CQorTextLabel(const VSTGUI::CRect& size) : CTextLabel(size) {}

    void draw(VSTGUI::CDrawContext* context) override;
};

// Draws the label's text (its truncated form when there is one) in the view
// rectangle with the label's font, colour and alignment.
void drawLabelText(VSTGUI::CTextLabel* label, VSTGUI::CDrawContext* context);

// The style rule of the text views: bit 0x80 stays as it is, the other bits
// come from `style`.
std::int32_t mergedTextStyle(std::int32_t current, std::uint32_t style);

// The view of every QorTextLabel; owns the label.
class CQorTextLabelWrapper : public CQorTextLabel, public QorEngineTextEdit
{
public:
    explicit CQorTextLabelWrapper(QorBaseControl* control);

    // QorEngineView
    void invalidate() override;
    void valueChanged() override {}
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
    void takeFocus() override {}
    void setStyle(std::uint32_t style) override;
    void setEditable(bool) override {}
    void setMouseEnabled(bool) override {}

    using CQorTextLabel::setBackColor;
    using CQorTextLabel::setFont;
    using CQorTextLabel::setFontColor;
    using CQorTextLabel::setMouseableArea;
    using CQorTextLabel::setStyle;
    using CQorTextLabel::setText;
    using CQorTextLabel::setValue;
    using CQorTextLabel::setViewSize;
};
} // namespace Brelvik
