#pragma once
// The preset browser below the bar: what the bar needs of it.

#include "QorGuiTypes.h"

class QorPresetBarEditor;
class QorViewContainer;

class PresetBarPresetMenu
{
public:
    explicit PresetBarPresetMenu(QorPresetBarEditor* owner) : owner(owner) {}
    virtual ~PresetBarPresetMenu() = default;

    virtual void layout(const QorRect& rect) { area = rect; }
    virtual void build(QorViewContainer* overlay) { container = overlay; }
    virtual void controlValueChanged(int, double) {}
    // Shows the model's current tree, folder and entry.
    virtual void refresh() {}
    // Redraws the tabs, the folder column and the preset list.
    virtual void invalidateLists() {}

protected:
    QorPresetBarEditor* owner;
    QorRect area{};
    QorViewContainer* container = nullptr;
};
