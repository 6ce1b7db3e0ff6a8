// Runs three load/open/close/unload rounds of one deliverable:
//   qor_module_reload_host vst3|vst2|aax <bundle or module>
// Exit 0 when every round passed, 77 without an X server, 1 otherwise.

#include "ReloadHost.h"

#include "PrivateHome.h"
#include "xvfbserver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace
{
// Whether the process holds a shared object of this name or path, without loading it.
bool isLoaded(const char* name)
{
    void* handle = dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
    if (!handle) return false;
    dlclose(handle);
    return true;
}

// The module file that a round loads from the path it is given.
std::string moduleFile(const std::string& kind, const std::string& path)
{
    std::string bundle = path;
    while (bundle.size() > 1 && bundle.back() == '/')
        bundle.pop_back();
    std::string name = bundle.substr(bundle.find_last_of('/') + 1);
    if (kind == "vst3") name = name.substr(0, name.size() - std::strlen(".vst3")) + ".so";
    if (kind == "vst2") return path;
    return bundle + "/Contents/x86_64-linux/" + name;
}

const char* const kGraphicsLibraries[] = {"libpangocairo-1.0.so.0", "libpango-1.0.so.0",
                                          "libcairo.so.2", "libglib-2.0.so.0"};
} // namespace

int main(int argc, char** argv)
{
    using namespace QorReloadHost;
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s vst3|vst2|aax <bundle or module>\n", argv[0]);
        return 2;
    }
    const std::string kind = argv[1];
    const std::string path = argv[2];
    Round round = kind == "vst3" ? &vst3Round : kind == "vst2" ? &vst2Round
                : kind == "aax"  ? &aaxRound : nullptr;
    if (!round)
    {
        std::fprintf(stderr, "unknown deliverable kind %s\n", kind.c_str());
        return 2;
    }
    // The fault shows only when the module brings the graphics libraries in.
    for (const char* library : kGraphicsLibraries)
        if (isLoaded(library))
        {
            std::fprintf(stderr, "this host must not link %s\n", library);
            return 1;
        }
    usePrivateHome();
    XvfbServer server(1400, 800);
    if (!server.available())
    {
        std::fprintf(stderr, "skipped: no X server: %s\n", server.failure().c_str());
        return 77;
    }
    ::setenv("DISPLAY", server.displayName().c_str(), 1);
    XTestDisplay display(server);
    if (!display.ok())
    {
        std::fprintf(stderr, "cannot connect to the private X server\n");
        return 1;
    }

    const std::string module = moduleFile(kind, path);
    for (int n = 1; n <= 3; ++n)
    {
        std::string error;
        if (!round(path, display, error))
        {
            std::fprintf(stderr, "%s round %d: %s\n", kind.c_str(), n, error.c_str());
            return 1;
        }
        // The module leaves with the host's last reference; the text stack it
        // brought stays, as glib's type system keeps pointers into it.
        if (isLoaded(module.c_str()))
        {
            std::fprintf(stderr, "%s round %d: the module stayed loaded\n", kind.c_str(), n);
            return 1;
        }
        if (!isLoaded("libpango-1.0.so.0"))
        {
            std::fprintf(stderr, "%s round %d: pango left with the module\n", kind.c_str(), n);
            return 1;
        }
        std::printf("%s round %d: passed\n", kind.c_str(), n);
    }
    return 0;
}
