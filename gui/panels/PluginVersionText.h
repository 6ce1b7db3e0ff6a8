#pragma once
// The version line of the settings panel: version, shell version, the build's
// date and time, and which deliverable this module is.

#include <cstddef>

// "aax", "vst3" or "vst". A binding whose module cannot be told apart by the
// GUI deliverable names itself at load; otherwise the AAX module is "aax" and
// every other one "vst3".
const char* getPluginFormatTag();
// Null returns to the default.
void setPluginFormatTag(const char* tag);

// "1.0.1 (sh.8.1.2) build:YYMMDDHHMM<tag>.x64 " into out, cut to size.
void buildPluginVersionText(char* out, size_t size);
