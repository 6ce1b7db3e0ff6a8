#pragma once

// The build's date and time (UTC, yymmddHHMM), written into a source of its
// own whenever the module is built.
extern const char kPluginBuildStamp[];
