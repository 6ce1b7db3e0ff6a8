#pragma once

#include "QorBaseControl.h"

class QorFont;

// Labels keep their text in buffers of this size (terminator included).
constexpr int QorLabelTextSize = 256;
// Link addresses and link texts.
constexpr int QorLinkTextSize = 512;

// What the text controls share: their text, its colour, font and alignment,
// and the font zooming starts from.
class QorLabelLook
{
public:
    QorLabelLook();
    ~QorLabelLook();
    QorLabelLook(const QorLabelLook&) = delete;
    QorLabelLook& operator=(const QorLabelLook&) = delete;

    // At most 255 characters are kept; null empties the text.
    void setText(const char* newText);
    // The font is remembered while it is kept; null is ignored.
    void setFont(QorFont* newFont);
    // Makes the font for a zoom factor from the font in use at the first zoom:
    // its name, its size times the factor, plain. False, and the old font
    // kept, when no font can be made.
    bool zoomFont(double factor);

    char* text;
    SkinColor textColor = makeSkinColor(255, 255, 255, 255);
    QorFont* font;
    std::int32_t alignment = 1;
    QorFont* baseFont = nullptr;
};

// A text shown by its own toolkit text view; draws nothing itself. Write the
// text before the label is added to a container.
class QorTextLabel : public QorBaseControl
{
public:
    explicit QorTextLabel(const QorRect& rect);

    void setZoom(double factor) override;

    // Passed on to the view when there is one.
    void setText(const char* text);
    const char* getText() const { return look.text; }
    void setTextColor(const SkinColor& color);
    const SkinColor& getTextColor() const { return look.textColor; }
    void setFont(QorFont* font);
    QorFont* getFont() const { return look.font; }
    void setAlignment(std::int32_t alignment) { look.alignment = alignment; }
    std::int32_t getAlignment() const { return look.alignment; }

protected:
    QorLabelLook look;
};

// A label that draws itself over its background colour and tells the listener
// of a left click (value 1.0, then back to 0).
class QorTextLabelKick : public QorBaseControl
{
public:
    explicit QorTextLabelKick(const QorRect& rect);

    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
    void setZoom(double factor) override;

    void setText(const char* text);
    const char* getText() const { return look.text; }
    void setTextColor(const SkinColor& color) { look.textColor = color; }
    void setFont(QorFont* font) { look.setFont(font); }
    QorFont* getFont() const { return look.font; }
    void setAlignment(std::int32_t alignment) { look.alignment = alignment; }

protected:
    QorLabelLook look;
};

// An underlined text that opens a web address when clicked; the listener is
// not told.
class QorWebsiteLinkButton : public QorCustomControl
{
public:
    explicit QorWebsiteLinkButton(const QorRect& rect, std::int32_t tag = 68);
    ~QorWebsiteLinkButton() override;

    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
    int onMouseMoved(const QorPoint& where, QorButtonState buttons) override;
    int onMouseUp(const QorPoint& where, QorButtonState buttons) override;
    int onMouseEntered(const QorPoint& where, QorButtonState buttons) override;
    int onMouseExited(const QorPoint& where, QorButtonState buttons) override;
    void setZoom(double factor) override;

    // Both copied, at most 511 characters each.
    void setLinkAddress(const char* address);
    void setLinkText(const char* text);
    const char* getLinkAddress() const { return linkAddress; }
    const char* getLinkText() const { return linkText; }
    void setTextColor(const SkinColor& color) { textColor = color; }
    void setHoverColor(const SkinColor& color) { hoverColor = color; }
    QorFont* getFont() const { return font; }

protected:
    SkinColor textColor = makeSkinColor(200, 200, 200, 255);
    SkinColor hoverColor = makeSkinColor(54, 151, 207, 255);
    QorFont* font;
    char linkAddress[QorLinkTextSize] = {};
    char linkText[QorLinkTextSize] = {};
    QorFont* baseFont = nullptr;
    std::uint8_t hovered = 0;
};
