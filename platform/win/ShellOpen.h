#pragma once
// Opening a document, folder or web link with the desktop's default
// application. Results follow the Windows shell: above 32 means started,
// 32 or less means failure.

constexpr int kShellOpenStarted = 42;
constexpr int kShellOpenFileNotFound = 2;
constexpr int kShellOpenNoAssociation = 31;

using ShellOpenHandler = int (*)(const char* target);

// Starts "xdg-open target" directly (no shell), without waiting for it; the
// child is reaped on a later call. A target beginning with '-' is refused so
// it can never be read as an option.
int shellOpen(const char* target);
// Null restores xdg-open.
void setShellOpenHandler(ShellOpenHandler handler);
