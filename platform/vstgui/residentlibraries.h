#pragma once

namespace VSTGUI
{

// Keeps the text libraries (pango with its cairo and fontconfig back ends, and
// what they load) in the process once the module has brought them in: glib's
// type system never unloads and keeps pointers into each library that
// registered types with it, so after an unload the next layout of a module
// loaded again would follow them into unmapped memory. The module itself
// still unloads. False when a library could not be pinned.
bool keepTextLibrariesResident();

} // namespace VSTGUI
