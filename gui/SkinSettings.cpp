#include "RegistrySettings.h"

// The hints switch and the default zoom are read once, when the library is
// loaded, before any host call; every instance writes them back as it ends.
namespace
{
const bool settingsLoaded = (loadModuleSettings(), true);
}
