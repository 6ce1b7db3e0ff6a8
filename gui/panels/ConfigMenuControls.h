#pragma once
// The rows and the tab row of the settings panel: a labelled button, the
// version line, a two-way switch and the two page tabs.

#include "PresetBarBasicControl.h"
#include "QorHorizontalSwitch.h"

#include <cstdint>

// A row with a label on the left and a button on its right half; only a click
// on the button reports the tag.
class QorConfigMenuKickButton : public PresetBarBasicControl
{
public:
    static constexpr int kTextSize = 65;

    QorConfigMenuKickButton(const QorRect& rect, std::int32_t tag, const char* label,
                            const char* button);

    void setViewSize(const QorRect& rect) override;
    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
    int onMouseMoved(const QorPoint& where, QorButtonState buttons) override;

    const QorRect& getLabelRect() const { return labelRect; }
    const QorRect& getButtonRect() const { return buttonRect; }
    const char* getLabel() const { return labelText; }
    const char* getButtonText() const { return buttonText; }

protected:
    // The row's background and its label.
    void drawRow(QorDrawContext* context);
    virtual void layoutRow();

    QorRect labelRect{};
    QorRect buttonRect{};
    char labelText[kTextSize] = {};
    char buttonText[kTextSize] = {};
};

// The version line: the version text right-aligned where the button would be.
class QorConfigPluginInfoText : public QorConfigMenuKickButton
{
public:
    using QorConfigMenuKickButton::QorConfigMenuKickButton;

    void draw(QorDrawContext* context) override;
};

// A row with two options, "Hide" (value 0) and "Show" (value 1).
class QorConfigMenu2waySwitch : public QorConfigMenuKickButton
{
public:
    QorConfigMenu2waySwitch(const QorRect& rect, std::int32_t tag, const char* label,
                            const char* left, const char* right);

    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
    int onMouseMoved(const QorPoint& where, QorButtonState buttons) override;

    const QorRect& getOptionRect(int option) const { return optionRects[option]; }
    // 0 none, 1 left, 2 right; -1 before the pointer came by.
    int getHoveredOption() const { return hoveredOption; }

protected:
    void layoutRow() override;

private:
    QorRect optionRects[2] = {};
    char optionTexts[2][kTextSize] = {};
    int hoveredOption = -1;
};

// "Global settings" and "Plugin settings": tab 0 at value 0, tab 1 at value 1.
class QorConfigMenuGroupSwitch : public QorHorizontalSwitch
{
public:
    QorConfigMenuGroupSwitch(const QorRect& rect, std::int32_t tag);

    void setViewSize(const QorRect& rect) override;
    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
    int onMouseMoved(const QorPoint& where, QorButtonState buttons) override;
    int onMouseEntered(const QorPoint& where, QorButtonState buttons) override;
    int onMouseExited(const QorPoint& where, QorButtonState buttons) override;
    bool onWheel(const QorPoint& where, float distance, QorButtonState buttons) override;

    const QorRect& getTabRect(int tab) const { return tabs[tab]; }
    const QorRect& getHitRect(int tab) const { return hits[tab]; }
    int getHoveredTab() const { return hoveredTab; }
    int getSelectedTab() const { return static_cast<int>(value + 0.5); }

private:
    void layoutTabs();
    int tabAt(const QorPoint& where) const;

    QorRect tabs[2] = {};
    QorRect hits[2] = {};
    int hoveredTab = -1;
};
