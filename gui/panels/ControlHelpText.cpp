/*
 * Builds the hover help of an analyzer control from its tag. It picks a fixed text by tag, formats
 * the web link's text at call time, and puts the parameter name in front when the parameter table
 * gives one. Both results live in static buffers, so each call overwrites the text that the
 * previous call returned.
 */
#include "ControlHelpText.h"

#include "EditorTag.h"
#include "MakerInfo.h"
#include "ParameterTable.h"

#include <cstdio>
#include <cstring>

namespace
{
// Tags with no case of their own, Label among them, get "...".
const char* helpTextOf(int tag)
{
    switch (tag)
    {
    case EditorTag::In:
        return "Set On to engage all the filters and processing or to its Off position to "
               "disengage all filters and processing.";
    case EditorTag::Channel:
        return "Selects processed channel set: mid, left, stereo, right or side.";
    case EditorTag::Peak:
        return "Selects the peaks display mode.\nIt can be set to off, peak marks or a line.";
    case EditorTag::Rms:
        return "Selects the RMS display mode.\nIt can be set to off, RMS bars or a line.";
    case EditorTag::ZeroDbRef:
        return "Adjusts the reference gain for the analyzer's display.";
    case EditorTag::Range:
        return "Selects the graphs dB range.";
    case EditorTag::PeakHold:
        return "Selects the peak hold's time.";
    case EditorTag::Display:
        return "Displays the equalization curve and the spectrum.";
    case EditorTag::AboutLabel:
        return "Click on the label to open the About Box.";
    case EditorTag::FrontPanelLabel:
        return "Click on the label to open the Front Panel.";
    default:
        return "...";
    }
}
} // namespace

const char* getControlHelpText(int tag)
{
    static char text[1024];
    static char webLinkHelp[256];
    const char* help = helpTextOf(tag);
    // The web link's text has the maker's web address inserted, so it is formatted into its own
    // buffer instead of being returned as a literal.
    if (tag == EditorTag::WebLink)
    {
        std::snprintf(webLinkHelp, sizeof webLinkHelp, "Click to open the %s site.",
                      kMakerWebAddress);
        help = webLinkHelp;
    }
    char name[64];
    getParameterName(tag, name, sizeof name);
    // A name of "-" leaves the help text alone; any other name goes in front with a colon, and the
    // text then ends in a line break.
    if (std::strcmp(name, "-") == 0)
        std::snprintf(text, sizeof text, "%s", help);
    else
        std::snprintf(text, sizeof text, "%s:\n%s\n", name, help);
    return text;
}
