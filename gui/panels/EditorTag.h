#pragma once

// The control tags of the analyzer panel. Parameter controls carry their
// parameter's index as tag (0 to 5 and 9).
namespace EditorTag
{
enum : int
{
    In = 0,
    Channel = 1,
    Peak = 2,
    Rms = 3,
    ZeroDbRef = 4,
    Range = 5,
    PeakHold = 9,
    Display = 29,
    Label = 58,
    AboutLabel = 66,
    FrontPanelLabel = 67,
    WebLink = 68,
};
} // namespace EditorTag
