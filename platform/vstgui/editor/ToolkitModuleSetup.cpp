// The toolkit's platform set-up follows the module's users: the first user
// (InitDll, or the AAX GUI object that opens the first window) brings it up,
// the last one to leave takes it down.

#include "ModuleInit.h"

#include "vstgui/vstguiinit.h"

namespace
{
void setUpToolkit()
{
    VSTGUI::init(Qor::moduleHandle());
}

void tearDownToolkit()
{
    VSTGUI::exit();
}

const bool registered = Qor::registerModuleInitializer(&setUpToolkit) &&
                        Qor::registerModuleTerminator(&tearDownToolkit);
} // namespace
