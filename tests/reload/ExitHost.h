#pragma once
// A host that keeps its plug-ins until the process exits: it makes two
// instances of a deliverable, runs audio through them, opens the first one's
// editor and saves their states, and releases them, and then the module, only
// from an exit handler, or a static object's destructor, set up before the
// module made anything. So every static object of the module made after it is
// gone by the time its instances are destroyed, and, if the editor is still
// open then, by the time it closes.

#include "Vst2Abi.h"
#include "xtestdisplay.h"

#include <memory>
#include <string>

namespace Steinberg
{
class IPluginFactory;
}
namespace AaxTestHost
{
class Module;
}

namespace QorExitHost
{

// What the host holds until its exit handler runs.
class HeldPlugin
{
public:
    virtual ~HeldPlugin() = default;
    // Releases the instances, then the module, as a host's exit handler does.
    // False with a reason.
    virtual bool release(std::string& error) = 0;
};

// Where the first instance's editor is when the host exits.
enum class EditorAtExit
{
    Shut,    // opened and closed while the program ran
    Closing, // still open: the exit handler closes it, then releases the instance
    Open,    // still open while the exit handler releases the instance
    Idled,   // still open: the exit handler idles it until it has painted its window again,
             // then closes it and releases the instance
};

// How the host reaches a module: loaded (library set) or linked in (null).
struct Vst3Module
{
    void* library;
    bool (*moduleEntry)(void*);
    Steinberg::IPluginFactory* (*getFactory)();
    bool (*moduleExit)();
};

struct Vst2Module
{
    void* library;
    AEffect* (*pluginMain)(audioMasterCallback);
};

// Made and used; null with a reason.
std::unique_ptr<HeldPlugin> holdVst3(const Vst3Module& module, XTestDisplay& display,
                                     EditorAtExit editor, std::string& error);
std::unique_ptr<HeldPlugin> holdVst2(const Vst2Module& module, XTestDisplay& display,
                                     EditorAtExit editor, std::string& error);
// The module registered, loaded or linked in; the held plug-in owns it.
std::unique_ptr<HeldPlugin> holdAax(std::unique_ptr<AaxTestHost::Module> module,
                                    XTestDisplay& display, EditorAtExit editor, std::string& error);

// The deliverable of a kind, as this program reaches it (see ExitLoaded.cpp
// and ExitLinked.cpp).
std::unique_ptr<HeldPlugin> holdPlugin(const std::string& kind, const std::string& path,
                                       XTestDisplay& display, EditorAtExit editor,
                                       std::string& error);

} // namespace QorExitHost
