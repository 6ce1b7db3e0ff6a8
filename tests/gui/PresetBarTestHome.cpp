// The preset bar's tests run in a temporary home: copy buffer, settings and
// user presets never touch the user's own.

#include "PrivateHome.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    usePrivateHome();
    unsetenv("XDG_DOCUMENTS_DIR");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
