#include "PrivateHome.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ftw.h>
#include <string>
#include <sys/stat.h>

namespace
{
// No destructor: a host may still write into the folder from a static
// object's destructor, and remove it afterwards.
char homeFolder[PATH_MAX];

int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return std::remove(path);
}

void removeHome()
{
    if (homeFolder[0]) nftw(homeFolder, removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}
} // namespace

void usePrivateHome()
{
    if (homeFolder[0]) return;
    // The system's temporary folder, which honours TMPDIR.
    std::string pattern = (std::filesystem::temp_directory_path() / "qor-test-home-XXXXXX").string();
    if (pattern.size() >= sizeof homeFolder || !mkdtemp(&pattern[0]))
    {
        std::perror("mkdtemp");
        std::exit(1);
    }
    std::memcpy(homeFolder, pattern.c_str(), pattern.size() + 1);
    const std::string config = pattern + "/.config";
    const std::string documents = pattern + "/Documents";
    mkdir(config.c_str(), 0700);
    mkdir(documents.c_str(), 0700);
    setenv("HOME", pattern.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    std::atexit(removeHome);
}

void removePrivateHome()
{
    removeHome();
}

const char* privateHomeFolder()
{
    return homeFolder;
}
