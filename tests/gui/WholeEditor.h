#pragma once

#include "QorVSTGUIEditorWrapperV4_PresetBar.h"

// The whole editor (preset bar above the analyzer panel) as a binding builds it, with a host
// that takes no edits and keeps no state.
class WholeEditor : public Brelvik::QorVSTGUIEditorWrapperV4_PresetBar
{
public:
    void markStateDirty() override {}
    void notifyHost(int, double) override {}
};
