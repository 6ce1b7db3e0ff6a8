#pragma once
// A host that brings none of the graphics libraries itself: it loads a
// deliverable, opens its editor on a window of a private X server, closes
// everything and unloads the module, round after round, as hosts that scan,
// reload or replace plug-ins do.

#include "Vst2Abi.h"
#include "xtestdisplay.h"

#include <functional>
#include <memory>
#include <string>

class AAX_IEffectGUI;
namespace AaxTestHost
{
class HostViewContainer;
}
namespace Steinberg
{
class IPlugView;
namespace Vst
{
class IEditController;
}
} // namespace Steinberg

namespace QorReloadHost
{

// One load/open/close/unload round of one deliverable. The module must be
// unloaded when it returns. False with a reason.
using Round = bool (*)(const std::string& modulePath, XTestDisplay& display, std::string& error);

bool vst3Round(const std::string& bundlePath, XTestDisplay& display, std::string& error);
bool vst2Round(const std::string& modulePath, XTestDisplay& display, std::string& error);
bool aaxRound(const std::string& bundlePath, XTestDisplay& display, std::string& error);

// Each opens the editor of one instance on a new host window, waits until it
// paints and closes it again (the AAX GUI object stays, initialised). False
// with a reason.
bool openAndCloseVst3Editor(Steinberg::Vst::IEditController* controller, XTestDisplay& display,
                            std::string& error);
bool openAndCloseVst2Editor(AEffect* effect, XTestDisplay& display, std::string& error);

class Vst3PlugFrame;
// A VST3 editor the host keeps open on a window of its own.
class Vst3OpenEditor
{
public:
    Vst3OpenEditor() = default;
    Vst3OpenEditor(const Vst3OpenEditor&) = delete;
    Vst3OpenEditor& operator=(const Vst3OpenEditor&) = delete;
    ~Vst3OpenEditor();
    // The controller's view attached to a new host window and painted. False
    // with a reason; the view is then closed again.
    bool open(Steinberg::Vst::IEditController* controller, XTestDisplay& display,
              std::string& error);
    // Removed from its window and released, as hosts close an editor; nothing
    // when none is open. False with a reason.
    bool close(std::string& error);
    // The host's loop turned until the view has painted its window again after
    // a window of the host covered it; nothing when none is open. False with a
    // reason.
    bool repaint(XTestDisplay& display, std::string& error);

private:
    Steinberg::IPlugView* view = nullptr;
    Vst3PlugFrame* frame = nullptr;
    xcb_window_t window = 0;
    bool attached = false;
};

// The VST 2.4 editor opened on a new host window (given back in window when
// asked) and idled until it paints; false with a reason, the editor then
// closed again.
bool openVst2Editor(AEffect* effect, XTestDisplay& display, std::string& error,
                    xcb_window_t* window = nullptr);
// A VST 2.4 host callback that gives its version and a 48 kHz rate, nothing else.
VstIntPtr vst2HostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                           void* ptr, float opt);
bool openAndCloseAaxEditor(AAX_IEffectGUI& gui, XTestDisplay& display, std::string& error);
// The GUI object given a new host window and woken until it paints; the host's
// container, which must outlive the view, or null with a reason (the GUI then
// has no window again).
std::unique_ptr<AaxTestHost::HostViewContainer>
openAaxEditor(AAX_IEffectGUI& gui, XTestDisplay& display, std::string& error);

// Turns the host's loop until the window shows more than a few colours, or
// the time runs out. False on time-out.
bool waitUntilPainted(XTestDisplay& display, xcb_window_t window, int width, int height,
                      const std::function<void()>& turn);

// Covers the editor on the host's window with a plain window of the host's
// own and takes it away again, as a host's dialog that closes does, then turns
// the host's loop until the editor has painted what was covered. False on
// time-out.
bool repaintAfterCover(XTestDisplay& display, xcb_window_t window,
                       const std::function<void()>& turn);

// Whether any child window lives under the window.
bool hasChildWindow(XTestDisplay& display, xcb_window_t window);

} // namespace QorReloadHost
