#include "PrivateHome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Instances write their settings when they end: never into the user's own.
    usePrivateHome();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
