// Preloaded into Ardour's headless Lua session tool by the Ardour scripts'
// runner (run.sh --dirty-probe): Ardour marks a session as modified only
// through Session::set_dirty, which its Lua bindings cannot ask about. This
// stands in for it, appends a line to the file QOR_ARDOUR_DIRTY_LOG names,
// and calls Ardour's own. The calls made while a session loads change
// nothing (Ardour ignores them then); any call after a session has loaded
// leaves it modified.

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace ARDOUR
{
class Session
{
public:
    void set_dirty();
};

void Session::set_dirty()
{
    using SetDirty = void (*)(Session*);
    static const SetDirty ardours =
        reinterpret_cast<SetDirty>(dlsym(RTLD_NEXT, "_ZN6ARDOUR7Session9set_dirtyEv"));
    if (const char* log = std::getenv("QOR_ARDOUR_DIRTY_LOG"))
    {
        if (std::FILE* file = std::fopen(log, "a"))
        {
            std::fputs("set_dirty\n", file);
            std::fclose(file);
        }
    }
    if (ardours) ardours(this);
}
} // namespace ARDOUR
