#pragma once
// Control tags of the preset bar, the preset browser and the settings panel.

namespace PresetBarTag
{
enum : int
{
    PresetName = 77,
    PresetNudge = 79,
    SavePreset = 83,
    CopyPreset = 96,
    PastePreset = 98,
    OpenManual = 102,
    Hints = 104,
    Zoom = 107,
    ConfigPage = 109,
    ConfigMenu = 110,
    PresetGroup = 122,
    PresetFolder = 123,
    PresetList = 124,
    PresetInfo = 125,
    UndoRedo = 128,
    ABSwitch = 129,
    ABCopy = 130,
    ClosePanels = 134,
    DesignerPhoto = 135,
};
} // namespace PresetBarTag
