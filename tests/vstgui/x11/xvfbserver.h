#pragma once

#include <string>
#include <sys/types.h>

// A private X server for one test binary: Xvfb on a display number it picks itself.
// `available()` is false when Xvfb is not installed or did not come up; tests then skip.
class XvfbServer
{
public:
    XvfbServer(int width, int height);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool available() const { return !display.empty(); }
    // ":N", for xcb_connect and the DISPLAY variable.
    const std::string& displayName() const { return display; }
    const std::string& failure() const { return why; }

private:
    pid_t pid = -1;
    std::string display;
    std::string why;
};
