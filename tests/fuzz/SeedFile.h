#pragma once
// One file of a fuzz target's seed corpus: the folder is made when missing.

#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

inline bool writeSeed(const std::string& folder, const char* name, const std::vector<uint8_t>& bytes)
{
    mkdir(folder.c_str(), 0755);
    const std::string path = folder + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// The binding fuzzers take a first byte that picks where the rest goes.
inline std::vector<uint8_t> withSelector(uint8_t selector, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> seed{selector};
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    return seed;
}
