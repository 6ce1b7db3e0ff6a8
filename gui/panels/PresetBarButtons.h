#pragma once
// The preset bar's self-drawn buttons besides the zoom controls and the text
// buttons. Each tells the bar of a click only through valueChanged with its
// tag; the value says which half was hit where a button has two.

#include "PresetBarBasicControl.h"

// Previous and next arrows left and right of the centre (value 0 or 1).
class PresetBarNudgeControl : public PresetBarBasicControl
{
public:
    PresetBarNudgeControl(const QorRect& rect, std::int32_t tag);

    void setViewSize(const QorRect& rect) override;
    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
    int onMouseMoved(const QorPoint& where, QorButtonState buttons) override;
    int onMouseUp(const QorPoint& where, QorButtonState buttons) override;
    int onMouseEntered(const QorPoint& where, QorButtonState buttons) override;
    int onMouseExited(const QorPoint& where, QorButtonState buttons) override;

    void layoutArrows();

    const QorRect& getLeftArea() const { return leftArea; }
    const QorRect& getRightArea() const { return rightArea; }
    const QorPoint* getLeftArrow() const { return leftArrow; }
    const QorPoint* getRightArrow() const { return rightArrow; }
    bool isLeftHovered() const { return hoverLeft != 0; }
    bool isRightHovered() const { return hoverRight != 0; }

private:
    void hoverFrom(const QorPoint& where);

    std::uint8_t pressedLeft = 0, pressedRight = 0, hoverLeft = 0, hoverRight = 0;
    QorRect leftArea{}, rightArea{};
    QorPoint leftArrow[8] = {}, rightArrow[8] = {};
};

// The preset name with the browser's triangle (down while the browser is
// closed). The stored name is shortened by each draw that needs it.
class PresetBarNameControl : public PresetBarBasicControl
{
public:
    static constexpr int kNameSize = 32;

    PresetBarNameControl(const QorRect& rect, std::int32_t tag);

    void setViewSize(const QorRect& rect) override;
    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;

    void layoutText();

    // Copied and cut to the name buffer.
    void setName(const char* text);
    const char* getName() const { return name; }
    void setModified(bool state) { modified = state ? 1 : 0; }
    bool isModified() const { return modified != 0; }
    const QorRect& getTextRect() const { return textRect; }

private:
    char name[kNameSize] = {};
    std::uint8_t modified = 0;
    QorRect textRect{};
    QorPoint downTriangle[4] = {}, upTriangle[4] = {};
};

// Undo on the left, redo on the right (value 0 or 1).
class PresetBarUndoRedoControl : public PresetBarBasicControl
{
public:
    PresetBarUndoRedoControl(const QorRect& rect, std::int32_t tag);

    void setViewSize(const QorRect& rect) override;
    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
    int onMouseMoved(const QorPoint& where, QorButtonState buttons) override;
    int onMouseUp(const QorPoint& where, QorButtonState buttons) override;
    int onMouseEntered(const QorPoint& where, QorButtonState buttons) override;
    int onMouseExited(const QorPoint& where, QorButtonState buttons) override;

    void layoutHalves();

    const QorRect& getUndoArea() const { return undoArea; }
    const QorRect& getRedoArea() const { return redoArea; }
    const QorRect& getUndoIconBox() const { return undoIconBox; }
    const QorRect& getRedoIconBox() const { return redoIconBox; }
    bool isLeftHovered() const { return hoverLeft != 0; }
    bool isRightHovered() const { return hoverRight != 0; }

private:
    void hoverFrom(const QorPoint& where);

    std::uint8_t hoverLeft = 0, hoverRight = 0;
    QorRect redoIconBox{}, undoIconBox{}, undoArea{}, redoArea{};
};

// A circular arrow with a gap on the head's side, for undo or redo.
void drawUndoRedoArrow(QorDrawContext* context, const QorRect& box, bool redo);

// "A / B" with the active setup's letter bright (value below 0.5: A).
class ABCompPresetBarControl : public PresetBarBasicControl
{
public:
    ABCompPresetBarControl(const QorRect& rect, std::int32_t tag);

    void setViewSize(const QorRect& rect) override;
    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;

    void layoutLetters();

private:
    QorRect box{}, letterA{}, slash{}, letterB{};
};

// Copies the active setup into the other one; the letters show the direction.
class ABCopyPresetBarControl : public PresetBarBasicControl
{
public:
    ABCopyPresetBarControl(const QorRect& rect, std::int32_t tag);

    void setViewSize(const QorRect& rect) override;
    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;

    void layoutArrow();

    void setDirectionAToB(bool aToB) { direction = aToB ? 1 : 0; }
    bool isDirectionAToB() const { return direction != 0; }

private:
    QorPoint arrow[8] = {};
    std::uint8_t direction = 1;
    QorRect box{};
};

// Three lines; bright while the settings panel is open (value above 0.5).
class PresetBarConfigMenuButton : public PresetBarBasicControl
{
public:
    using PresetBarBasicControl::PresetBarBasicControl;

    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
};

// A transparent click area over the settings panel's exit mark.
class QorConfigMenuExitButton : public PresetBarBasicControl
{
public:
    using PresetBarBasicControl::PresetBarBasicControl;

    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
};
