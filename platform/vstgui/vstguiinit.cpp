#include "vstgui/vstguiinit.h"
#include "vstgui/residentlibraries.h"

#include <algorithm>

namespace VSTGUI
{

namespace
{
struct InitState
{
    void* instance = nullptr;
    bool initialized = false;
    void (*exitHandlers[kMaxExitHandlers])() = {};
    int handlerCount = 0;
};

// Constant-initialised and trivially destructible: a host may unload the module (and so run
// exit) from its own static destructors, after the module's other statics are gone, and a
// module unloaded again and again leaves nothing allocated behind.
InitState gState;
} // namespace

void init(void* instance)
{
    // Before any text is laid out, so that no type of the text libraries can
    // outlive them.
    keepTextLibrariesResident();
    gState.instance = instance;
    gState.initialized = true;
}

void exit()
{
    while (gState.handlerCount > 0)
    {
        auto handler = gState.exitHandlers[--gState.handlerCount];
        gState.exitHandlers[gState.handlerCount] = nullptr;
        handler();
    }
    gState.initialized = false;
    gState.instance = nullptr;
}

bool isInitialized()
{
    return gState.initialized;
}

void* getInstanceHandle()
{
    return gState.instance;
}

bool addExitHandler(void (*handler)())
{
    if (!handler) return false;
    auto* begin = gState.exitHandlers;
    auto* end = begin + gState.handlerCount;
    // Added again, it moves to the end: it runs once, in its latest place.
    end = std::remove(begin, end, handler);
    gState.handlerCount = static_cast<int>(end - begin);
    if (gState.handlerCount == kMaxExitHandlers) return false;
    gState.exitHandlers[gState.handlerCount++] = handler;
    return true;
}

} // namespace VSTGUI
