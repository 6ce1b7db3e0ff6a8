/*
 * Shared setup for the model tests: main moves the process into a private home before Google Test
 * starts, so every path helper here resolves below that folder. The file helpers build, empty,
 * write and read files in it. ManualClock installs a tick source that returns a counter that moves
 * only through advance; the counter starts at 100000 and is shared by every clock, so it is never
 * reset between tests. RecordingMaster stands in for the controller, logging every parameter value
 * and processor message it gets, and destroys the model it made when it goes.
 */
#include "TestHome.h"

#include "PrivateHome.h"

#include "TickClock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string gHome;
unsigned gNow = 100000;

int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    // nftw stops the walk as soon as this returns non-zero, so one failed removal leaves the rest
    // of the tree in place.
    return std::remove(path);
}

void removeTree(const std::string& path)
{
    // FTW_DEPTH visits children before their folder, so each folder is empty when removed;
    // FTW_PHYS removes symbolic links without following them.
    nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

unsigned manualTick()
{
    return gNow;
}
} // namespace

const std::string& testHome()
{
    return gHome;
}

std::string testPresetRoot()
{
    return gHome + "/Documents/Brelvik/User Presets/Qor Kestrin";
}

std::string testSettingsFolder()
{
    return gHome + "/.config/Brelvik/Qor_Kestrin";
}

void resetFolder(const std::string& path)
{
    removeTree(path);
    std::string partial;
    // Creates each prefix in turn, e.g. "/t/h/a" makes "/t", "/t/h" and "/t/h/a"; i > 0 skips the
    // empty prefix of a leading slash, and mkdir failing on an existing folder is ignored.
    for (size_t i = 0; i <= path.size(); ++i)
        if (i == path.size() || (path[i] == '/' && i > 0))
        {
            partial = path.substr(0, i);
            mkdir(partial.c_str(), 0755);
        }
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing file yields an empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

ManualClock::ManualClock()
{
    setTickCountSource(manualTick);
}
ManualClock::~ManualClock()
{
    setTickCountSource(nullptr);
}
void ManualClock::advance(unsigned ms)
{
    gNow += ms;
}

RecordingMaster::~RecordingMaster()
{
    if (model) destroyPresetBarModel(model);
}

bool RecordingMaster::sendMessageToProcessor(const void* data, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    messages.emplace_back(bytes, bytes + size);
    return true;
}

PresetBarModel* RecordingMaster::makeModel()
{
    model = createPresetBarModel(this);
    return model;
}

double RecordingMaster::lastSent(int index) const
{
    // Searches from the end so the latest value wins: with (3, 0.2) then (3, 0.7) sent, index 3
    // gives 0.7.
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
        if (it->first == index) return it->second;
    return -1.0;
}

int main(int argc, char** argv)
{
    // Runs before InitGoogleTest so gHome is set before any test reads it.
    usePrivateHome();
    gHome = privateHomeFolder();
    // The Documents folder is found the way a user's is, below HOME.
    unsetenv("XDG_DOCUMENTS_DIR");
    unsetenv("QOR_DEBUG_OUTPUT");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
