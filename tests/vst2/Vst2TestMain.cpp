// Every test process runs in a fresh temporary HOME, so the plug-in's
// settings and preset folders never touch the real user's.

#include "PrivateHome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    usePrivateHome();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
