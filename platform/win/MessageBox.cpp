#include "MessageBox.h"

#include <cstdio>

namespace
{
MessageBoxHandler gHandler = nullptr;
}

void showMessageBox(const char* text, const char* caption)
{
    if (!text) text = "";
    if (!caption) caption = "";
    if (gHandler)
    {
        gHandler(text, caption);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", caption, text);
}

void setMessageBoxHandler(MessageBoxHandler handler)
{
    gHandler = handler;
}
