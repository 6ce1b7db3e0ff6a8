/*
 * Loads a VST3 bundle's Linux module and hands out its plug-in factory. moduleFileOfBundle maps
 * the bundle path to the shared object; open loads it, calls ModuleEntry, then takes the factory
 * from GetPluginFactory, undoing each step on failure. close reverses this: it releases the
 * factory, calls ModuleExit if the module exports it, and unloads the library, so it must run
 * after every object made from the factory is gone.
 */
#include "HostModule.h"

#include <dlfcn.h>

namespace QorTestHost
{

std::string moduleFileOfBundle(const std::string& bundlePath)
{
    std::string path = bundlePath;
    // Trailing slashes are dropped, but a lone "/" is kept.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    // With no slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole path is the
    // name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    const std::string extension = ".vst3";
    // The suffix is stripped only when something precedes it: "/x/Foo.vst3/" gives
    // "/x/Foo.vst3/Contents/x86_64-linux/Foo.so", while a name of exactly ".vst3" stays unchanged.
    if (name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
        name.resize(name.size() - extension.size());
    return path + "/Contents/x86_64-linux/" + name + ".so";
}

bool HostModule::open(const std::string& bundlePath, std::string& error)
{
    // Opening again first releases whatever this object already holds.
    close();
    const std::string file = moduleFileOfBundle(bundlePath);
    library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
    {
        const char* reason = dlerror();
        error = std::string("cannot load ") + file + ": " + (reason ? reason : "unknown");
        return false;
    }
    using EntryFunction = bool (*)(void*);
    using FactoryFunction = Steinberg::IPluginFactory* (*)();
    auto entry = reinterpret_cast<EntryFunction>(dlsym(library, "ModuleEntry"));
    auto getFactory = reinterpret_cast<FactoryFunction>(dlsym(library, "GetPluginFactory"));
    if (!entry || !getFactory)
    {
        error = "module lacks ModuleEntry or GetPluginFactory";
        close();
        return false;
    }
    if (!entry(library))
    {
        error = "ModuleEntry failed";
        // ModuleEntry did not succeed, so the library is unloaded directly and ModuleExit is not
        // called, unlike in close().
        dlclose(library);
        library = nullptr;
        return false;
    }
    pluginFactory = getFactory();
    if (!pluginFactory)
    {
        error = "GetPluginFactory returned no factory";
        close();
        return false;
    }
    return true;
}

void HostModule::close()
{
    if (pluginFactory)
    {
        // The factory is released before ModuleExit and dlclose, while its code is still mapped.
        pluginFactory->release();
        pluginFactory = nullptr;
    }
    if (library)
    {
        if (auto exitFunction = reinterpret_cast<bool (*)()>(dlsym(library, "ModuleExit")))
            exitFunction();
        dlclose(library);
        library = nullptr;
    }
}

void* HostModule::symbol(const char* name) const
{
    return library ? dlsym(library, name) : nullptr;
}

} // namespace QorTestHost
