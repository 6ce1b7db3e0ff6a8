#pragma once
// The settings panel below the bar: what the bar needs of it.

#include "QorGuiTypes.h"

class QorPresetBarEditor;
class QorViewContainer;
class QorBaseControl;

class PresetBarConfigMenu
{
public:
    explicit PresetBarConfigMenu(QorPresetBarEditor* owner) : owner(owner) {}
    virtual ~PresetBarConfigMenu() = default;

    virtual void layout(const QorRect& rect) { area = rect; }
    virtual void build(QorViewContainer* overlay) { container = overlay; }
    virtual void controlValueChanged(int, double) {}
    virtual void parameterChanged(int, double) {}

    QorBaseControl* getHintsSwitch() const { return hintsSwitch; }
    // Set while a page notification comes from the panel's own tab row.
    bool hasTabSwitched() const { return tabSwitched; }
    void setTabSwitched(bool state) { tabSwitched = state; }
    QorPresetBarEditor* getOwner() const { return owner; }

protected:
    QorPresetBarEditor* owner;
    QorRect area{};
    QorViewContainer* container = nullptr;
    QorBaseControl* hintsSwitch = nullptr;
    bool tabSwitched = false;
};
