#include "ModuleInit.h"

#include <dlfcn.h>
#include <mutex>
#include <type_traits>

namespace Qor
{
namespace
{
constexpr int kMaxFunctions = 16;

struct FunctionTable
{
    ModuleFunction functions[kMaxFunctions] = {};
    int count = 0;

    bool add(ModuleFunction function)
    {
        if (!function || count >= kMaxFunctions) return false;
        functions[count++] = function;
        return true;
    }
};

// Function-local so that registration from other static initialisers finds
// the tables built whatever the order of initialisation.
struct ModuleState
{
    // Recursive: a set-up step may ask for the module handle while the steps run.
    std::recursive_mutex mutex;
    FunctionTable initializers;
    FunctionTable terminators;
    int users = 0;
    void* handle = nullptr;
};

// Never destroyed: the last user may leave from a host's exit handler, after
// the module's static objects are gone.
static_assert(std::is_trivially_destructible<ModuleState>::value, "a state that outlives exit");

ModuleState& state()
{
    static ModuleState instance;
    return instance;
}
} // namespace

bool registerModuleInitializer(ModuleFunction function)
{
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    return state().initializers.add(function);
}

bool registerModuleTerminator(ModuleFunction function)
{
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    return state().terminators.add(function);
}

bool enterModule(void* handle)
{
    ModuleState& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (++s.users == 1)
    {
        s.handle = handle;
        for (int i = 0; i < s.initializers.count; ++i)
            s.initializers.functions[i]();
    }
    return true;
}

bool leaveModule()
{
    ModuleState& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (s.users <= 0) return false;
    if (--s.users == 0)
    {
        for (int i = s.terminators.count - 1; i >= 0; --i)
            s.terminators.functions[i]();
        s.handle = nullptr;
    }
    return true;
}

int moduleUserCount()
{
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    return state().users;
}

void* moduleHandle()
{
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    return state().handle;
}

void* loadedModuleHandle()
{
    Dl_info self{};
    if (!dladdr(reinterpret_cast<void*>(&loadedModuleHandle), &self)) return nullptr;
    return self.dli_fbase;
}

} // namespace Qor
