// Makes instances of one deliverable and releases them only at exit:
//   qor_exit_release_host vst3|vst2|aax atexit|destructor shut|closing|open|idled
//                         [<bundle or module>]
// atexit: from an exit handler registered before the module is loaded;
// destructor: from the destructor of the program's first static object, as
// a host that keeps its plug-ins in a global does when it calls exit().
// shut: the editor was closed before; closing: the release closes it first;
// open: the instances are released with their editor open; idled: the release
// first has the editor paint what a window of the host covered, then closes it.
// Hosts with a binding linked in take no path. Exit 0 when everything was
// made and released, 77 without an X server, 1 otherwise; the sanitizers
// report what the release touched after it was gone.

#include "ExitHost.h"

#include "PrivateHome.h"
#include "xvfbserver.h"

#include <cstdio>
#include <cstdlib>

namespace
{
using QorExitHost::HeldPlugin;

struct Held
{
    std::unique_ptr<XvfbServer> server;
    std::unique_ptr<XTestDisplay> display;
    std::unique_ptr<HeldPlugin> plugin;
};

// A plain pointer: nothing at exit destroys it before the release.
Held* held = nullptr;

void releaseHeld()
{
    Held* releasing = held;
    held = nullptr;
    if (!releasing) return;
    std::string error;
    const bool released = !releasing->plugin || releasing->plugin->release(error);
    releasing->plugin.reset();
    delete releasing;
    // The instances wrote their settings as they ended, perhaps after the
    // private home's own exit handler.
    removePrivateHome();
    if (!released)
    {
        std::fprintf(stderr, "release at exit: %s\n", error.c_str());
        std::_Exit(1);
    }
    std::printf("released at exit\n");
    std::fflush(stdout);
}

// Made before every other static object of the program, so destroyed after
// all of them, those of a binding linked in too.
struct ReleasedLast
{
    ~ReleasedLast() { releaseHeld(); }
} releasedLast __attribute__((init_priority(101)));
} // namespace

int main(int argc, char** argv)
{
    using QorExitHost::EditorAtExit;
    if (argc < 4 || argc > 5)
    {
        std::fprintf(stderr,
                     "usage: %s vst3|vst2|aax atexit|destructor shut|closing|open|idled "
                     "[<bundle or module>]\n",
                     argv[0]);
        return 2;
    }
    const std::string kind = argv[1];
    const std::string from = argv[2];
    const std::string editorName = argv[3];
    const std::string path = argc == 5 ? argv[4] : "";
    if (from != "atexit" && from != "destructor")
    {
        std::fprintf(stderr, "release from atexit or destructor, not %s\n", from.c_str());
        return 2;
    }
    EditorAtExit editor = EditorAtExit::Shut;
    if (editorName == "closing")
        editor = EditorAtExit::Closing;
    else if (editorName == "open")
        editor = EditorAtExit::Open;
    else if (editorName == "idled")
        editor = EditorAtExit::Idled;
    else if (editorName != "shut")
    {
        std::fprintf(stderr, "the editor at exit is shut, closing, open or idled, not %s\n",
                     editorName.c_str());
        return 2;
    }
    usePrivateHome();
    if (from == "atexit") std::atexit(&releaseHeld);

    held = new Held;
    held->server = std::make_unique<XvfbServer>(1400, 800);
    if (!held->server->available())
    {
        std::fprintf(stderr, "skipped: no X server: %s\n", held->server->failure().c_str());
        return 77;
    }
    ::setenv("DISPLAY", held->server->displayName().c_str(), 1);
    held->display = std::make_unique<XTestDisplay>(*held->server);
    if (!held->display->ok())
    {
        std::fprintf(stderr, "cannot connect to the private X server\n");
        return 1;
    }
    std::string error;
    held->plugin = QorExitHost::holdPlugin(kind, path, *held->display, editor, error);
    if (!held->plugin)
    {
        std::fprintf(stderr, "%s: %s\n", kind.c_str(), error.c_str());
        return 1;
    }
    std::printf("%s: instances made, editor opened%s, states saved\n", kind.c_str(),
                editor == EditorAtExit::Shut ? " and closed" : "");
    return 0;
}
