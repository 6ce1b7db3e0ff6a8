#pragma once
// What the analyzer panel's switches and knob show, by parameter: the
// settings a host load or a plug-in edit must leave on screen.

#include "ParameterTable.h"
#include "QorAnimKnob.h"
#include "QorHorizontalSwitch.h"
#include "QorKestrinEditor.h"

#include <map>

// Empty when the editor is not the analyzer panel (or there is none).
inline std::map<int, double> shownSettings(const QorBaseEditor* editor)
{
    const auto* panel = dynamic_cast<const QorKestrinEditor*>(editor);
    if (!panel) return {};
    const AnalyzerPanelControls& c = panel->getControls();
    return {{kParamPeak, c.peakSwitch->getValue()},
            {kParamRms, c.rmsSwitch->getValue()},
            {kParamZeroDbRef, c.zeroDbRefKnob->getValue()},
            {kParamRange, c.rangeSwitch->getValue()},
            {kParamPeakHold, c.peakHoldSwitch->getValue()}};
}
