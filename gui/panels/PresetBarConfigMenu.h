#pragma once
// The settings panel below the bar: the page tabs, the hover hints switch,
// the user manual button and the version line, over an exit area that closes
// the panel. The bar owns the panel; the controls belong to the views of the
// overlay they are added to.

#include "QorGuiTypes.h"

#include <cstdint>

class QorPresetBarEditor;
class QorViewContainer;
class QorBaseControl;
class QorConfigMenuGroupSwitch;
class QorConfigMenuExitButton;
class QorConfigMenuKickButton;
class QorConfigMenu2waySwitch;
class QorConfigPluginInfoText;

class PresetBarConfigMenu
{
public:
    static constexpr int kVersionTextSize = 64;

    explicit PresetBarConfigMenu(QorPresetBarEditor* owner) : owner(owner) {}
    // Forgets the container and the controls; their views delete them.
    virtual ~PresetBarConfigMenu();

    // Rectangles for an overlay of that size; existing controls follow.
    virtual void layout(const QorRect& rect);
    // Makes the controls and adds them to the overlay; nothing without one.
    virtual void build(QorViewContainer* overlay);
    // Tags 102 (manual), 104 (hints) and 109 (tabs).
    virtual void controlValueChanged(int tag, double value);
    // Notifications 104 (hints), 140 (about page) and 141 (front page).
    virtual void parameterChanged(int index, double value);

    QorBaseControl* getHintsSwitch() const;
    // Set while a page notification comes from the panel's own tab row.
    bool hasTabSwitched() const { return tabSwitched; }
    void setTabSwitched(bool state) { tabSwitched = state; }
    QorPresetBarEditor* getOwner() const { return owner; }
    int getTab() const { return tab; }

    const QorRect& getFullRect() const { return fullRect; }
    const QorRect& getCollapsedRect() const { return collapsedRect; }
    QorConfigMenuGroupSwitch* getTabSwitch() const { return tabSwitch; }
    QorConfigMenuExitButton* getExitButton() const { return exitButton; }
    QorConfigMenuKickButton* getManualButton() const { return manualButton; }
    QorConfigMenu2waySwitch* getHintsRow() const { return hintsRow; }
    QorConfigPluginInfoText* getVersionRow() const { return versionRow; }

private:
    void openManual();

    QorRect fullRect{};
    QorRect collapsedRect{};
    QorRect tabSwitchRect{};
    QorRect exitRect{};
    QorRect manualRect{};
    QorRect hintsRect{};
    QorRect versionRect{};
    QorConfigMenuGroupSwitch* tabSwitch = nullptr;
    QorConfigMenuExitButton* exitButton = nullptr;
    QorConfigMenuKickButton* manualButton = nullptr;
    QorConfigMenu2waySwitch* hintsRow = nullptr;
    QorConfigPluginInfoText* versionRow = nullptr;
    QorViewContainer* container = nullptr;
    QorPresetBarEditor* owner;
    std::int32_t tab = 0;
    bool tabSwitched = false;
};
