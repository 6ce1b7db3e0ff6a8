// The preset bar's tests run in a temporary home: copy buffer, settings and
// user presets never touch the user's own.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <string>

namespace
{
int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return std::remove(path);
}
} // namespace

int main(int argc, char** argv)
{
    char pattern[] = "/tmp/qor-preset-bar-test-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string home = pattern;
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    nftw(home.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    return result;
}
