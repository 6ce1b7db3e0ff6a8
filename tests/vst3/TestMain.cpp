/*
 * Calls usePrivateHome before gtest initialises, then runs every registered test and returns its
 * result.
 */
#include "PrivateHome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    usePrivateHome();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
