/*
 * Keeps an optional format tag that overrides the one taken from the GUI deliverable, and writes
 * the version line that ends in that tag.
 */
#include "PluginVersionText.h"

#include "BuildStamp.h"
#include "GuiDeliverable.h"

#include <cstdio>

namespace
{
const char* explicitTag = nullptr;
}

const char* getPluginFormatTag()
{
    if (explicitTag) return explicitTag;
    return getGuiDeliverable() == GuiDeliverable::Aax ? "aax" : "vst3";
}

void setPluginFormatTag(const char* tag)
{
    explicitTag = tag;
}

void buildPluginVersionText(char* out, size_t size)
{
    if (!out || size == 0) return;
    std::snprintf(out, size, "%s%s%s%s build:%s%s.x64 ", "1.0.1", " (sh.", "8.1.2", ")",
                  kPluginBuildStamp, getPluginFormatTag());
}
