// The toolkit's platform set-up follows the module's users: done when the
// first comes through InitDll, undone when the last leaves through ExitDll.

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
