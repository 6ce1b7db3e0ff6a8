#pragma once
// Opening a document, folder or web link with the desktop's default
// application. Results follow the Windows shell: above 32 means started,
// 32 or less means failure.

constexpr int kShellOpenStarted = 42;
constexpr int kShellOpenFailed = 0;
constexpr int kShellOpenFileNotFound = 2;
constexpr int kShellOpenNoAssociation = 31;

using ShellOpenHandler = int (*)(const char* target);
// Told how an open ended, on the thread that collects (the user-interface
// thread's idle).
using ShellOpenOutcome = void (*)(int result);

// Starts "xdg-open target" directly (no shell), without waiting for it; the
// child is reaped on a later call. A target beginning with '-' is refused so
// it can never be read as an option. kShellOpenStarted means only that the
// opener runs.
int shellOpen(const char* target);

// As shellOpen, and outcome (when not null) learns how the open ended: at
// once when it failed to start or a handler answered, else from the
// collectShellOpens call that finds the opener finished. xdg-open's exit
// status becomes the shell's result: 0 started, 2 kShellOpenFileNotFound,
// 3 and 4 kShellOpenNoAssociation (nothing on the desktop opens that
// target), anything else kShellOpenFailed. An opener whose status someone
// else collected counts as started.
int shellOpenReporting(const char* target, ShellOpenOutcome outcome);

// Reaps finished openers without waiting and reports their outcomes. Cheap
// when nothing is pending; meant for the user-interface thread's idle.
void collectShellOpens();

// Openers started with an outcome or not, still to be collected.
int pendingShellOpens();

// Null restores xdg-open.
void setShellOpenHandler(ShellOpenHandler handler);
