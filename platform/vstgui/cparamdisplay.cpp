/*
 * Draws text views. CParamDisplay keeps the font, colours, alignment, inset and style bits, and
 * marks itself dirty when a setter changes one; its own draw paints only the background.
 * CTextLabel adds a text string and a cached shortened copy. Changes to the text, the truncation
 * mode or the width rebuild that copy at once. Drawing runs drawBack, then drawText, which checks
 * kNoTextStyle before handing the string to drawPlatformText.
 */
#include "vstgui/cparamdisplay.h"
#include "vstgui/platformfont.h"

namespace VSTGUI
{

CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, int32_t s)
    : CControl(size, nullptr, -1, background), font(kNormalFont), style(s)
{
    // The display holds one reference to its font from construction onward, and the destructor and
    // setFont release it.
    font->remember();
}

CParamDisplay::~CParamDisplay()
{
    if (font) font->forget();
}

void CParamDisplay::setFont(CFontRef f)
{
    // A null font is ignored. Passing the current font again changes no reference count and does
    // not mark the view dirty.
    if (!f || f == font) return;
    f->remember();
    font->forget();
    font = f;
    setDirty(true);
}

void CParamDisplay::setFontColor(const CColor& c)
{
    if (c != fontColor)
    {
        fontColor = c;
        setDirty(true);
    }
}

void CParamDisplay::setBackColor(const CColor& c)
{
    if (c != backColor)
    {
        backColor = c;
        setDirty(true);
    }
}

void CParamDisplay::setFrameColor(const CColor& c)
{
    if (c != frameColor)
    {
        frameColor = c;
        setDirty(true);
    }
}

void CParamDisplay::setHoriAlign(CHoriTxtAlign a)
{
    if (a != horiTxtAlign)
    {
        horiTxtAlign = a;
        setDirty(true);
    }
}

void CParamDisplay::setStyle(int32_t val)
{
    if (val != style)
    {
        style = val;
        setDirty(true);
    }
}

void CParamDisplay::drawBack(CDrawContext* context)
{
    // kNoDrawStyle suppresses background and frame together. A background bitmap replaces both the
    // colour fill and the frame.
    if (style & kNoDrawStyle) return;
    if (CBitmap* b = getBackground())
    {
        b->draw(context, size);
        return;
    }
    context->setFillColor(backColor);
    context->drawRect(size, kDrawFilled);
    // The frame is stroked only when a 3D bit is set and kNoFrame is clear: style k3DIn draws it,
    // k3DIn | kNoFrame does not.
    if (!(style & kNoFrame) && (style & (k3DIn | k3DOut)))
    {
        context->setLineWidth(1.);
        context->setFrameColor(frameColor);
        context->drawRect(size, kDrawStroked);
    }
}

void CParamDisplay::drawPlatformText(CDrawContext* context, UTF8StringPtr string)
{
    // A null or empty string draws nothing.
    if (!string || !*string) return;
    CRect r(size);
    // The inset is taken from both sides, so an x inset of 2 leaves 96 of a 100-wide view for
    // text.
    r.inset(textInset.x, textInset.y);
    context->setFont(font);
    context->setFontColor(fontColor);
    context->drawString(string, r, horiTxtAlign, true);
}

void CParamDisplay::drawText(CDrawContext* context, UTF8StringPtr string)
{
    if (style & kNoTextStyle) return;
    drawPlatformText(context, string);
}

void CParamDisplay::draw(CDrawContext* context)
{
    // Only the background is drawn here; CTextLabel overrides draw to add its text.
    if (!context) return;
    drawBack(context);
    setDirty(false);
}

CTextLabel::CTextLabel(const CRect& size, UTF8StringPtr txt, CBitmap* background, int32_t style)
    : CParamDisplay(size, background, style), text(txt)
{
}

void CTextLabel::setText(const UTF8String& txt)
{
    if (txt == text) return;
    text = txt;
    truncationDirty = true;
    // Truncation is recomputed right away without a draw context, because measuring goes through
    // the font directly.
    calculateTruncatedText(nullptr);
    setDirty(true);
}

void CTextLabel::setTextTruncateMode(TextTruncateMode mode)
{
    if (mode == textTruncateMode) return;
    textTruncateMode = mode;
    truncationDirty = true;
    calculateTruncatedText(nullptr);
    setDirty(true);
}

void CTextLabel::setViewSize(const CRect& rect, bool invalidate)
{
    // Width is compared before the base call replaces size. A move or a height change cannot alter
    // truncation, so it triggers no recomputation.
    const bool widthChanged = rect.getWidth() != size.getWidth();
    CParamDisplay::setViewSize(rect, invalidate);
    if (widthChanged)
    {
        truncationDirty = true;
        calculateTruncatedText(nullptr);
    }
}

void CTextLabel::calculateTruncatedText(CDrawContext*)
{
    if (!truncationDirty) return;
    truncationDirty = false;
    // The cache is cleared before any early return, so every exit below leaves it empty, meaning
    // "draw the full text". That includes a negative (failed) measurement.
    truncatedText = UTF8String();
    if (textTruncateMode == kTruncateNone || text.empty()) return;
    const CCoord available = size.getWidth() - 2. * textInset.x;
    const CCoord width = measureStringWidth(font, text.get());
    if (width < 0. || width <= available) return;
    // Drop whole UTF-8 characters from one end until the rest with ".."
    // fits.
    const std::string full = sanitizeUTF8(text.get());
    std::string candidate;
    size_t keep = full.size();
    // Each pass drops one character. The inner loop steps keep past UTF-8 continuation bytes (top
    // bits 10) so the cut lands on a character start; keep counts bytes from the front in tail
    // mode and from the back in head mode. Tail mode on "abcd" tries "abc..", then "ab..", and so
    // on. If nothing fits, keep reaches 0 and the candidate is the marker alone.
    while (keep > 0)
    {
        do
            --keep;
        while (keep > 0 &&
               (static_cast<unsigned char>(
                    full[textTruncateMode == kTruncateTail ? keep : full.size() - keep]) &
                0xC0) == 0x80);
        candidate = textTruncateMode == kTruncateTail ? full.substr(0, keep) + ".."
                                                      : ".." + full.substr(full.size() - keep);
        if (measureStringWidth(font, candidate.c_str()) <= available) break;
    }
    truncatedText = UTF8String(candidate);
}

void CTextLabel::draw(CDrawContext* context)
{
    if (!context) return;
    drawBack(context);
    // The shortened copy is used only when it is non-empty; otherwise the full text is drawn.
    drawText(context, truncatedText.empty() ? text.get() : truncatedText.get());
    setDirty(false);
}

} // namespace VSTGUI
