#pragma once
// Message boxes with an OK button. The GUI installs the real dialog; until it
// does, the text goes to standard error.

using MessageBoxHandler = void (*)(const char* text, const char* caption);

void showMessageBox(const char* text, const char* caption);
// Null restores the standard-error fallback.
void setMessageBoxHandler(MessageBoxHandler handler);
