#include "vstgui/vstguiinit.h"

#include <vector>

namespace VSTGUI
{

namespace
{
struct InitState
{
    void* instance = nullptr;
    bool initialized = false;
    std::vector<void (*)()> exitHandlers;
};

// Never destroyed: a host may unload the module (and so run exit) from its own
// static destructors, after the module's statics are gone.
InitState& initState()
{
    static InitState* s = new InitState;
    return *s;
}
} // namespace

void init(void* instance)
{
    initState().instance = instance;
    initState().initialized = true;
}

void exit()
{
    auto& s = initState();
    while (!s.exitHandlers.empty())
    {
        auto handler = s.exitHandlers.back();
        s.exitHandlers.pop_back();
        handler();
    }
    s.initialized = false;
    s.instance = nullptr;
}

bool isInitialized()
{
    return initState().initialized;
}

void* getInstanceHandle()
{
    return initState().instance;
}

void addExitHandler(void (*handler)())
{
    if (handler) initState().exitHandlers.push_back(handler);
}

} // namespace VSTGUI
