#include "vstgui/residentlibraries.h"

#include <pango/pangocairo.h>

#include <dlfcn.h>

namespace VSTGUI
{

namespace
{
// Marks the loaded library that holds the code at `address` never to be
// unloaded; the libraries it needs stay with it.
bool pinLibraryOf(const void* address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname) return false;
    void* handle = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    if (!handle) return false;
    // The flag, not this reference, keeps it.
    dlclose(handle);
    return true;
}
} // namespace

bool keepTextLibrariesResident()
{
    const bool cairoText = pinLibraryOf(reinterpret_cast<const void*>(&pango_cairo_font_map_new));
    const bool layouts = pinLibraryOf(reinterpret_cast<const void*>(&pango_layout_new));
    return cairoText && layouts;
}

} // namespace VSTGUI
