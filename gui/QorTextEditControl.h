#pragma once

#include "QorBaseControl.h"

class QorFont;

// The control a text-edit view (type 11) shows. No panel of the product builds
// one; it completes the GUI engine's contract.
class QorTextEditControl : public QorBaseControl
{
public:
    static constexpr int TextSize = 256;

    QorTextEditControl(const QorRect& rect, std::int32_t tag);
    ~QorTextEditControl() override;

    // The edited text reaches the control here when an edit ends: the old text
    // becomes the previous one. Both keep at most 255 characters.
    void setText(const char* text);
    const char* getText() const { return currentText; }
    const char* getPreviousText() const { return previousText; }

    std::int32_t style = 0;
    SkinColor textColor = makeSkinColor(255, 255, 255, 255);
    QorFont* font = nullptr;
    std::int32_t alignment = 1;
    const SkinColor* optionalColors[4] = {};
    float size = -1.0f;
    QorPoint point{0, 0};

private:
    char* currentText;
    char* previousText;
    std::uint8_t reentry = 0;
};
