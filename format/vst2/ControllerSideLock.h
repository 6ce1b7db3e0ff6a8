#pragma once
// One lock for everything of the module that is not the audio path: every
// instance's product controller, preset model and editor, and the
// process-wide preset library, skin resources and the toolkit's run loop.
// Hosts call from several non-audio threads (the editor from a GUI thread,
// chunks and edits from a main thread or a worker), and one instance's
// editor idle runs the timers and window events of every open editor of the
// module, so a lock per instance would not cover what an idle touches.
//
// The audio thread never takes it. It is recursive, since entries nest (an
// idle runs an editor's edit, which reports to the host side). Calls to the
// host made while it is held wait in the instance's outbox; the outermost
// holder of the lock for an instance sends them after letting go, and
// leaves the instance's program name where the host reads it without the
// lock (a modal dialog holds the lock for as long as it is open). Calls
// waiting for another instance stay for that instance's next entry, which
// keeps every call to a host inside one of that host's calls on the same
// instance.

namespace Brelvik
{

class QorVST24EffectWrapper;

class ControllerSideLock
{
public:
    // plugin: whose waiting host calls go out when this is the outermost
    // hold; null for an instance that is being destroyed.
    explicit ControllerSideLock(QorVST24EffectWrapper* plugin);
    ~ControllerSideLock();

    ControllerSideLock(const ControllerSideLock&) = delete;
    ControllerSideLock& operator=(const ControllerSideLock&) = delete;

private:
    QorVST24EffectWrapper* plugin;
};

} // namespace Brelvik
