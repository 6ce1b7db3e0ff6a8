#pragma once
// Message boxes with an OK button. Every message goes to standard error; on a
// desktop (DISPLAY or WAYLAND_DISPLAY set) it also appears in a zenity error
// dialog that runs on its own, so the caller never waits for the user.
// Setting QOR_MESSAGE_BOXES_TO_STDERR to a non-empty value keeps messages on
// standard error only: the test suites set it so that no test can leave a
// dialog behind on a shared display.

using MessageBoxHandler = void (*)(const char* text, const char* caption);

void showMessageBox(const char* text, const char* caption);

// Reaps dialogs the user has closed, without waiting. Cheap when none is open;
// meant for the user-interface thread's idle (showing a message also does it).
void collectMessageBoxes();

// Dialogs started and not yet collected.
int openMessageBoxes();

// Null restores the dialog.
void setMessageBoxHandler(MessageBoxHandler handler);
