/*
 * Declares the style bits and two text views. CParamDisplay holds the appearance state shared by
 * its subclasses, and CTextLabel adds a text with an optional shortened copy for narrow views.
 * Drawing passes through the protected drawBack, drawText and drawPlatformText hooks, so a
 * subclass can replace any one stage.
 */
#pragma once

#include "vstgui/ccontrol.h"

namespace VSTGUI
{

// Style bits of the text views.
enum CParamDisplayStyle : int32_t
{
    // The bits combine with |. drawBack reads k3DIn, k3DOut, kNoDrawStyle and kNoFrame, drawText
    // reads kNoTextStyle, and CTextEdit reads kDoubleClickStyle.
    kShadowText = 1 << 2,
    k3DIn = 1 << 3,
    k3DOut = 1 << 4,
    kPopupStyle = 1 << 5,
    kCheckStyle = 1 << 6,
    kMultipleCheckStyle = 1 << 7,
    kDoubleClickStyle = 1 << 8,
    kNoTextStyle = 1 << 11,
    kNoDrawStyle = 1 << 12,
    kRoundRectStyle = 1 << 13,
    kNoFrame = 1 << 14
};

// A control that shows text: background colour, optional frame, text in a
// font, colour and alignment.
class CParamDisplay : public CControl
{
public:
    CParamDisplay(const CRect& size, CBitmap* background = nullptr, int32_t style = 0);
    ~CParamDisplay() override;

    virtual void setFont(CFontRef fontID);
    CFontRef getFont() const { return font; }
    virtual void setFontColor(const CColor& color);
    CColor getFontColor() const { return fontColor; }
    virtual void setBackColor(const CColor& color);
    CColor getBackColor() const { return backColor; }
    virtual void setFrameColor(const CColor& color);
    CColor getFrameColor() const { return frameColor; }
    virtual void setHoriAlign(CHoriTxtAlign align);
    CHoriTxtAlign getHoriAlign() const { return horiTxtAlign; }
    virtual void setStyle(int32_t val);
    int32_t getStyle() const { return style; }
    // Unlike the other setters, this one neither marks the view dirty nor recomputes truncation.
    virtual void setTextInset(const CPoint& inset) { textInset = inset; }
    CPoint getTextInset() const { return textInset; }

    void draw(CDrawContext* context) override;

protected:
    virtual void drawBack(CDrawContext* context);
    virtual void drawPlatformText(CDrawContext* context, UTF8StringPtr string);
    virtual void drawText(CDrawContext* context, UTF8StringPtr string);

    // One reference is held, taken in the constructor or setFont and released on replacement or
    // destruction.
    CFontRef font;
    CColor fontColor = kWhiteCColor;
    CColor backColor = kBlackCColor;
    CColor frameColor = kBlackCColor;
    CHoriTxtAlign horiTxtAlign = kCenterText;
    // Bits from CParamDisplayStyle; setStyle replaces the whole value.
    int32_t style;
    // Zero by default. It is applied to each side of the view, so the text area shrinks by twice
    // each component.
    CPoint textInset;
};

class CTextLabel : public CParamDisplay
{
public:
    enum TextTruncateMode
    {
        kTruncateNone = 0,
        kTruncateHead,
        kTruncateTail
    };

    CTextLabel(const CRect& size, UTF8StringPtr txt = nullptr, CBitmap* background = nullptr,
               int32_t style = 0);

    virtual void setText(const UTF8String& txt);
    const UTF8String& getText() const { return text; }
    virtual void setTextTruncateMode(TextTruncateMode mode);
    TextTruncateMode getTextTruncateMode() const { return textTruncateMode; }
    // The text shortened with "..." to fit, empty when it fits as it is.
    const UTF8String& getTruncatedText() const { return truncatedText; }

    void draw(CDrawContext* context) override;
    void setViewSize(const CRect& rect, bool invalidate = true) override;

protected:
    // The context is ignored; widths come from measureStringWidth with the current font.
    void calculateTruncatedText(CDrawContext* context);

    UTF8String text;
    // Empty when truncation is off, the text fits, the text is empty or measuring failed.
    UTF8String truncatedText;
    TextTruncateMode textTruncateMode = kTruncateNone;
    // Every change that can alter truncation sets this. calculateTruncatedText does nothing while
    // it is false.
    bool truncationDirty = true;
};

} // namespace VSTGUI
