#include "PrivateHome.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ftw.h>
#include <string>
#include <sys/stat.h>

namespace
{
std::string& homeFolder()
{
    static std::string folder;
    return folder;
}

int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return std::remove(path);
}

void removeHome()
{
    if (!homeFolder().empty()) nftw(homeFolder().c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}
} // namespace

void usePrivateHome()
{
    if (!homeFolder().empty()) return;
    // The system's temporary folder, which honours TMPDIR.
    std::string pattern = (std::filesystem::temp_directory_path() / "qor-test-home-XXXXXX").string();
    if (!mkdtemp(&pattern[0]))
    {
        std::perror("mkdtemp");
        std::exit(1);
    }
    homeFolder() = pattern;
    const std::string config = pattern + "/.config";
    const std::string documents = pattern + "/Documents";
    mkdir(config.c_str(), 0700);
    mkdir(documents.c_str(), 0700);
    setenv("HOME", pattern.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    std::atexit(removeHome);
}

const char* privateHomeFolder()
{
    return homeFolder().c_str();
}
