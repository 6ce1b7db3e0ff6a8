#pragma once
// Indices above the 76 product parameters that travel the same (index, value)
// paths as parameter changes and carry notifications between the controller,
// the preset model, the panels, the editor wrappers and the bindings. The
// value is 1.0 unless noted.

namespace GuiNotification
{
enum : int
{
    Bypass = 76,        // loaded bypass state, 0.0 or 1.0
    HintsChanged = 104, // 1.0 on, 0.0 off
    ZoomChanged = 106,  // loaded zoom factor
    RefreshAll = 116,
    BeginEditGroup = 117,
    EndEditGroup = 118,
    ProcessingStopped = 119,
    BrowserOpened = 136,
    BrowserClosed = 137,
    ConfigOpened = 138,
    ConfigClosed = 139,
    ShowAboutPage = 140,
    ShowFrontPage = 141,
    // An editor's user grabs a control and lets it go again (a drag or a
    // reset): only from the editor to its host binding, with the parameter's
    // index as value.
    BeginGesture = 142,
    EndGesture = 143,
};
} // namespace GuiNotification

// The VST3 binding's heartbeat parameter; not a notification of these paths.
constexpr int kHeartbeatParameter = 120;
