#pragma once

#include "xtestdisplay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

// Tests against a real X server: one private Xvfb per test suite, a fresh host-like window
// per test, and $DISPLAY naming the server so that windows the code under test opens find it.
// Without Xvfb every test skips. Subclasses that set up more return early when this skipped.
class XDisplayTest : public ::testing::Test
{
protected:
    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;

    static std::unique_ptr<XvfbServer>& server()
    {
        static std::unique_ptr<XvfbServer> running;
        return running;
    }
    static void SetUpTestSuite()
    {
        server() = std::make_unique<XvfbServer>(kScreenWidth, kScreenHeight);
    }
    static void TearDownTestSuite() { server().reset(); }

    void SetUp() override
    {
        if (!server()->available())
            GTEST_SKIP() << "no X server for the test: " << server()->failure();
        ::setenv("DISPLAY", server()->displayName().c_str(), 1);
        display = std::make_unique<XTestDisplay>(*server());
        ASSERT_TRUE(display->ok());
        host = display->createHostWindow(400, 300);
    }
    bool setUpFailed() const { return IsSkipped() || HasFatalFailure(); }

    void* hostParent() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(host)); }

    std::unique_ptr<XTestDisplay> display;
    xcb_window_t host = 0;
};
