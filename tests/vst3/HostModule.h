#pragma once
// A VST3 bundle loaded the way Linux hosts load it: dlopen of the module in
// Contents/x86_64-linux, ModuleEntry, GetPluginFactory; the reverse on close.

#include "pluginterfaces/base/ipluginbase.h"

#include <string>

namespace QorTestHost
{

class HostModule
{
public:
    HostModule() = default;
    ~HostModule() { close(); }
    HostModule(const HostModule&) = delete;
    HostModule& operator=(const HostModule&) = delete;

    // False with a reason in error.
    bool open(const std::string& bundlePath, std::string& error);
    void close();

    Steinberg::IPluginFactory* factory() const { return pluginFactory; }
    // An exported symbol of the module, or null.
    void* symbol(const char* name) const;

private:
    void* library = nullptr;
    Steinberg::IPluginFactory* pluginFactory = nullptr;
};

// The module file inside a bundle: Contents/x86_64-linux/<bundle name>.so.
std::string moduleFileOfBundle(const std::string& bundlePath);

} // namespace QorTestHost
