// Instances driven as Linux hosts drive VST 2.4 plug-ins: an audio thread
// that processes and automates, a GUI thread that only idles the editor, and
// a main thread that saves and loads states, edits, names and reopens the
// editor; an engine that switches the plug-in off and on with a new rate
// while two threads save; and the blocks that follow a state load. Run under
// ThreadSanitizer, every report here is a fault of ours.

#include "ControllerSideLock.h"
#include "OffscreenWindows.h"
#include "OpenedWrapper.h"
#include "PresetBarModel.h"
#include "QorKestrinEffect.h"
#include "QorVST24EditorWrapper.h"
#include "QorViewWrapper.h"
#include "SavedStates.h"

#include <gtest/gtest.h>

#include "StereoBlock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Brelvik::QorVST24EditorWrapper;
using QorTestSupport::StereoBlock;

// A host that may be called on any of its threads at once.
struct ThreadedHost
{
    std::mutex mutex;
    VstTimeInfo time = {};
    std::atomic<int> automated{0};
    std::atomic<int> sizeRequests{0};
};
ThreadedHost& threadedHost()
{
    static ThreadedHost host;
    return host;
}

VstIntPtr threadedHostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    ThreadedHost& host = threadedHost();
    switch (opcode)
    {
    case audioMasterVersion:
        return kVstVersion;
    case audioMasterGetTime:
    {
        std::lock_guard<std::mutex> hold(host.mutex);
        host.time.sampleRate = 48000.0;
        return reinterpret_cast<VstIntPtr>(&host.time);
    }
    case audioMasterAutomate:
        ++host.automated;
        return 0;
    case audioMasterSizeWindow:
        ++host.sizeRequests;
        return 0;
    default:
        return 0;
    }
}

struct Instance : QorVst2Test::OpenedWrapper
{
    Instance() : OpenedWrapper(threadedHostCallback) {}
    QorKestrinEffect* processor()
    {
        return static_cast<QorKestrinEffect*>(object->getProductProcessor());
    }
    QorVST24EditorWrapper* adapter()
    {
        return static_cast<QorVST24EditorWrapper*>(object->getEditor());
    }
    // Opens the editor in a window that stands for the host's.
    bool openEditor()
    {
        static int parent = 0;
        return dispatch(effEditOpen, 0, 0, &parent) == 1;
    }
    std::string programName()
    {
        char name[kVstMaxProgNameLen + 1] = {};
        dispatch(effGetProgramName, 0, 0, name);
        return name;
    }
    // A block without audio: the processor takes what waits for it.
    void emptyBlock()
    {
        float* none[2] = {nullptr, nullptr};
        object->processReplacing(none, none, 0);
    }
};

// IN, Channel, 0 dB reference and peak hold: the values a state sets, by hand.
std::vector<uint8_t> stateWith(float in, float channel, float reference, float hold)
{
    Instance source;
    source.object->setParameter(0, in);
    source.object->setParameter(1, channel);
    source.object->setParameter(4, reference);
    source.object->setParameter(9, hold);
    return source.chunk();
}

// What the processor runs with, as it shows between blocks.
struct ProcessorSetting
{
    int in, channel, hold;
    double reference;
    bool operator==(const ProcessorSetting& o) const
    {
        return in == o.in && channel == o.channel && hold == o.hold && reference == o.reference;
    }
};
ProcessorSetting settingOf(QorKestrinEffect& effect)
{
    return {effect.inState(), effect.channelMode(), effect.holdMode(), effect.referenceGain()};
}

class ThreadingTest : public ::testing::Test
{
protected:
    qortest::OffscreenWindows windows;
};

TEST_F(ThreadingTest, AudioIdleAndMainThreadsDriveTheInstancesAtOnce)
{
    const std::vector<uint8_t> first = stateWith(0.0f, 0.25f, 0.2f, 0.0f);
    const std::vector<uint8_t> second = stateWith(1.0f, 1.0f, 0.9f, 1.0f);
    Instance plugin;
    ASSERT_TRUE(plugin.openEditor());
    // A second instance with an open editor that nobody idles: its editor's
    // timer runs inside the first one's idle, while the main thread loads
    // states into it.
    Instance other;
    ASSERT_TRUE(other.openEditor());

    std::atomic<bool> stop{false};
    std::atomic<long> blocks{0}, idles{0}, changedSamples{0};
    std::thread audio(
        [&]
        {
            StereoBlock<float> block(64);
            StereoBlock<double> wide(64);
            for (long n = 0; !stop.load(); ++n)
            {
                for (int i = 0; i < 64; ++i)
                {
                    block.inLeft[i] = wide.inLeft[i] = 0.25f * static_cast<float>((n + i) % 7);
                    block.inRight[i] = wide.inRight[i] = -0.5f * static_cast<float>(i % 3);
                }
                plugin.object->processReplacing(block.in, block.out, 64);
                plugin.object->processDoubleReplacing(wide.in, wide.out, 64);
                for (int i = 0; i < 64; ++i)
                    if (block.outLeft[i] != block.inLeft[i] ||
                        wide.outRight[i] != wide.inRight[i])
                        ++changedSamples;
                // Automation played back from the audio thread.
                plugin.object->setParameter(4, static_cast<float>(n % 10) / 10.0f);
                plugin.object->getParameter(2);
                ++blocks;
            }
        });
    std::thread gui(
        [&]
        {
            for (long n = 0; !stop.load(); ++n)
            {
                plugin.dispatch(effEditIdle);
                ERect* rect = nullptr;
                if (n % 16 == 0) plugin.dispatch(effEditGetRect, 0, 0, &rect);
                if (n % 8 == 0)
                {
                    // An edit in the editor, as the window's events run it:
                    // under the controller side's lock, like the idle.
                    Brelvik::ControllerSideLock lock(plugin.object);
                    if (Brelvik::QorViewWrapper* view = plugin.adapter()->getView())
                        view->notifyHost(3, (n / 8) % 2 ? 1.0 : 0.0);
                }
                ++idles;
                std::this_thread::yield();
            }
        });

    char name[kVstMaxProgNameLen + 1] = {};
    for (int n = 0; n < 3000; ++n)
    {
        EXPECT_EQ(plugin.load(n % 2 ? second : first), 0) << n;
        EXPECT_EQ(plugin.chunk().size(), 1737u);
        plugin.object->setParameter(2, static_cast<float>(n % 3) / 2.0f);
        plugin.object->setParameter(5, 0.5f);
        plugin.dispatch(effGetProgramName, 0, 0, name);
        if (n % 4 == 0)
        {
            EXPECT_EQ(other.load(n % 8 ? first : second), 0);
            other.object->setParameter(3, static_cast<float>(n % 2));
        }
        if (n % 50 == 0)
        {
            char renamed[] = "Threads";
            plugin.dispatch(effSetProgramName, 0, 0, renamed);
        }
        if (n % 500 == 250)
        {
            // The editor closed and opened from the main thread while the GUI
            // thread keeps idling it.
            plugin.dispatch(effEditClose);
            EXPECT_TRUE(plugin.openEditor());
        }
    }
    // Let the other two run a while after the last load.
    while (blocks.load() < 100 || idles.load() < 100)
        std::this_thread::yield();
    stop.store(true);
    audio.join();
    gui.join();

    EXPECT_EQ(changedSamples.load(), 0) << "audio passes through untouched";
    EXPECT_GT(threadedHost().automated.load(), 0) << "loads and edits reached the host";
    // Whatever ran, the instance still saves a state that loads.
    const std::vector<uint8_t> last = plugin.chunk();
    ASSERT_EQ(last.size(), 1737u);
    EXPECT_EQ(plugin.load(last), 0);
    plugin.dispatch(effEditClose);
    other.dispatch(effEditClose);
}

TEST_F(ThreadingTest, StatesLoadWhileAnotherThreadProcesses)
{
    Instance plugin;
    const std::vector<uint8_t> saved = stateWith(1.0f, 0.0f, 0.5f, 0.5f);

    std::atomic<bool> stop{false};
    std::thread audio(
        [&]
        {
            StereoBlock<float> block(64);
            for (int i = 0; i < 64; ++i)
                block.inLeft[i] = block.inRight[i] = 0.25f;
            for (int n = 0; n < 20000 && !stop.load(); ++n)
            {
                plugin.object->processReplacing(block.in, block.out, 64);
                plugin.object->setParameter(4, (n % 10) / 10.0f);
            }
        });
    for (int n = 0; n < 200; ++n)
    {
        EXPECT_EQ(plugin.load(saved), 0);
        plugin.dispatch(effEditIdle);
    }
    stop.store(true);
    audio.join();
    float* none[2] = {nullptr, nullptr};
    plugin.object->processReplacing(none, none, 0);
    EXPECT_EQ(plugin.processor()->channelMode(), 0);
}

TEST_F(ThreadingTest, ALoadedStateReachesTheProcessorInOneBlock)
{
    const std::vector<uint8_t> first = stateWith(0.0f, 0.0f, 0.2f, 0.0f);
    const std::vector<uint8_t> second = stateWith(1.0f, 1.0f, 0.9f, 1.0f);
    // What each state looks like in a processor once it is whole.
    ProcessorSetting expected[3];
    {
        Instance reference;
        expected[0] = settingOf(*reference.processor());
        ASSERT_EQ(reference.load(first), 0);
        reference.emptyBlock();
        expected[1] = settingOf(*reference.processor());
        ASSERT_EQ(reference.load(second), 0);
        reference.emptyBlock();
        expected[2] = settingOf(*reference.processor());
    }
    ASSERT_FALSE(expected[1] == expected[2]);

    Instance plugin;
    std::atomic<bool> stop{false};
    std::atomic<long> blocks{0};
    long mixed = 0, seen[3] = {0, 0, 0};
    std::thread audio(
        [&]
        {
            StereoBlock<float> block(16);
            while (!stop.load())
            {
                plugin.object->processReplacing(block.in, block.out, 16);
                ++blocks;
                const ProcessorSetting now = settingOf(*plugin.processor());
                int which = -1;
                for (int k = 0; k < 3; ++k)
                    if (now == expected[k]) which = k;
                if (which < 0)
                    ++mixed;
                else
                    ++seen[which];
            }
        });
    while (blocks.load() == 0)
        std::this_thread::yield();
    for (int n = 0; n < 4000; ++n)
        EXPECT_EQ(plugin.load(n % 2 ? second : first), 0) << n;
    // The last state reaches a block.
    for (const long after = blocks.load() + 2; blocks.load() < after;)
        std::this_thread::yield();
    stop.store(true);
    audio.join();

    EXPECT_EQ(mixed, 0) << "blocks that ran with part of a state";
    EXPECT_GT(seen[1] + seen[2], 0);
}

// A host's engine that switches the plug-in off, sets a new rate and block
// size and switches it on again, with an audio thread that processes only
// while the engine lets it; a backup timer and the user both saving; a
// loader setting states, names and values; and the UI thread idling and
// asking for the program name, all at once.
TEST_F(ThreadingTest, EngineSwitchesWhileTwoThreadsSaveAndALoaderEdits)
{
    const std::vector<uint8_t> first = stateWith(0.0f, 0.25f, 0.2f, 0.0f);
    const std::vector<uint8_t> second = stateWith(1.0f, 1.0f, 0.9f, 1.0f);
    Instance plugin;
    ASSERT_TRUE(plugin.openEditor());
    const char* const names[] = {"Backup", "Switch", "A much longer name to cut"};
    // Those names, cut as a preset's name is (23 characters), and the names
    // the states bring.
    std::set<std::string> shownNames;
    for (const char* name : names)
        shownNames.insert(std::string(name).substr(0, 23));
    for (const std::vector<uint8_t>* state : {&first, &second})
    {
        Instance probe;
        ASSERT_EQ(probe.load(*state), 0);
        shownNames.insert(probe.programName());
    }
    // Room for the longest of the names: the plug-in, not the host, cuts it.
    char name[64] = {};
    std::strcpy(name, names[0]);
    plugin.dispatch(effSetProgramName, 0, 0, name);

    std::atomic<bool> stop{false};
    // Held by the audio thread for each block and by the engine for each
    // switch: the host never processes while it switches.
    std::mutex engineGate;
    int blockSize = 64;
    std::atomic<long> blocks{0}, switches{0}, saves{0}, torn{0}, idles{0}, oddNames{0};
    std::atomic<long> changedSamples{0};

    std::thread engine(
        [&]
        {
            const float rates[] = {44100.0f, 96000.0f, 48000.0f};
            const int sizes[] = {32, 256, 64};
            for (int n = 0; !stop.load(); ++n)
            {
                {
                    std::lock_guard<std::mutex> hold(engineGate);
                    plugin.dispatch(effMainsChanged, 0, 0);
                    plugin.dispatch(effSetSampleRate, 0, 0, nullptr, rates[n % 3]);
                    plugin.dispatch(effSetBlockSize, 0, sizes[n % 3]);
                    blockSize = sizes[n % 3];
                    plugin.dispatch(effMainsChanged, 0, 1);
                }
                ++switches;
                std::this_thread::yield();
            }
        });
    std::thread audio(
        [&]
        {
            StereoBlock<float> block(256);
            for (long n = 0; !stop.load(); ++n)
            {
                std::lock_guard<std::mutex> hold(engineGate);
                for (int i = 0; i < blockSize; ++i)
                    block.inLeft[i] = block.inRight[i] = 0.125f * static_cast<float>((n + i) % 5);
                plugin.object->processReplacing(block.in, block.out, blockSize);
                for (int i = 0; i < blockSize; ++i)
                    if (block.outLeft[i] != block.inLeft[i]) ++changedSamples;
                plugin.object->setParameter(4, static_cast<float>(n % 10) / 10.0f);
                ++blocks;
            }
        });
    // Each saver copies what it was handed bit by bit, as a host writing it
    // to a file would, and checks that it did not change meanwhile.
    auto saver = [&]
    {
        std::vector<uint8_t> copy;
        while (!stop.load())
        {
            void* data = nullptr;
            const VstIntPtr size = plugin.dispatch(effGetChunk, 0, 0, &data);
            if (size != 1737 || !data)
            {
                ++torn;
                continue;
            }
            const auto* bytes = static_cast<const uint8_t*>(data);
            copy.assign(bytes, bytes + 64);
            for (VstIntPtr at = 64; at < size; at += 64)
            {
                std::this_thread::yield();
                copy.insert(copy.end(), bytes + at, bytes + std::min<VstIntPtr>(at + 64, size));
            }
            std::this_thread::yield();
            if (std::memcmp(copy.data(), bytes, static_cast<size_t>(size)) != 0) ++torn;
            ++saves;
        }
    };
    std::thread backup(saver);
    std::thread user(saver);
    std::thread ui(
        [&]
        {
            char indexed[kVstMaxProgNameLen + 1] = {};
            while (!stop.load())
            {
                plugin.dispatch(effEditIdle);
                const std::string name = plugin.programName();
                if (!shownNames.count(name)) ++oddNames;
                plugin.dispatch(effGetProgramNameIndexed, static_cast<VstInt32>(idles % 16), 0,
                                indexed);
                ++idles;
                std::this_thread::yield();
            }
        });

    // Loads go on until both savers have saved a good many times meanwhile.
    for (int n = 0; n < 1500 || saves.load() < 300; ++n)
    {
        EXPECT_EQ(plugin.load(n % 2 ? second : first), 0) << n;
        plugin.object->setParameter(2, static_cast<float>(n % 3) / 2.0f);
        plugin.object->setParameter(9, static_cast<float>(n % 2));
        std::strcpy(name, names[n % 3]);
        plugin.dispatch(effSetProgramName, 0, 0, name);
    }
    while (blocks.load() < 100 || switches.load() < 100 || idles.load() < 100)
        std::this_thread::yield();
    stop.store(true);
    for (std::thread* t : {&engine, &audio, &backup, &user, &ui})
        t->join();

    EXPECT_EQ(changedSamples.load(), 0) << "audio passes through untouched";
    EXPECT_EQ(torn.load(), 0) << "saved states that changed while being copied";
    EXPECT_EQ(oddNames.load(), 0) << "program names that were none of those set";

    // The last state and edits reach the processor with the next switch.
    ASSERT_EQ(plugin.load(second), 0);
    plugin.dispatch(effMainsChanged, 0, 0);
    plugin.dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    plugin.dispatch(effMainsChanged, 0, 1);
    EXPECT_EQ(plugin.processor()->channelMode(), 4);
    EXPECT_EQ(plugin.processor()->holdMode(), 2);
    EXPECT_EQ(plugin.processor()->sampleRate(), 44100.0);
    plugin.dispatch(effEditClose);
}

// A modal dialog holds the controller-side lock while it is open; the host
// still gets the program name, as it stood when the lock was last let go.
TEST_F(ThreadingTest, TheProgramNameNeverWaitsForTheControllerSide)
{
    Instance plugin;
    char name[] = "Before";
    plugin.dispatch(effSetProgramName, 0, 0, name);

    std::promise<void> held, release;
    std::thread dialog(
        [&]
        {
            Brelvik::ControllerSideLock lock(plugin.object);
            char renamed[] = "During";
            plugin.object->setProgramName(renamed);
            held.set_value();
            release.get_future().wait();
        });
    held.get_future().wait();
    auto asked = std::async(std::launch::async,
                            [&]
                            {
                                char indexed[kVstMaxProgNameLen + 1] = {};
                                plugin.dispatch(effGetProgramNameIndexed, 0, 0, indexed);
                                return plugin.programName() + "|" + indexed;
                            });
    // Bounds only the failing case: a busy machine may need a good part of it.
    const bool answered = asked.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    release.set_value();
    dialog.join();
    ASSERT_TRUE(answered) << "the program name waited for the lock";
    EXPECT_EQ(asked.get(), "Before|Default");
    EXPECT_EQ(plugin.programName(), "During");
}

// A state handed to one thread stays as it was while other threads save,
// however often; only that thread's next save replaces it.
TEST_F(ThreadingTest, ASavedStateLastsUntilItsThreadSavesAgain)
{
    Instance plugin;
    auto save = [&plugin]
    {
        void* data = nullptr;
        EXPECT_EQ(plugin.dispatch(effGetChunk, 0, 0, &data), 1737);
        return static_cast<const uint8_t*>(data);
    };
    const uint8_t* mine = save();
    const std::vector<uint8_t> asSaved(mine, mine + 1737);

    plugin.object->setParameter(1, 1.0f);
    std::thread backup([&] { save(), save(); });
    backup.join();
    std::thread user([&] { save(); });
    user.join();
    EXPECT_EQ(std::vector<uint8_t>(mine, mine + 1737), asSaved);
    const uint8_t* next = save();
    EXPECT_NE(std::vector<uint8_t>(next, next + 1737), asSaved);
}

// More threads than there are buffers, all alive, save one after another,
// each a state of its own: a thread beyond the limit takes the buffer saved
// longest ago, and the newest states stay as they were saved.
TEST_F(ThreadingTest, SaversBeyondTheLimitTakeTheBufferSavedLongestAgo)
{
    constexpr int kBuffers = Brelvik::SavedStates::kBuffers;
    constexpr int kSavers = kBuffers + 4;
    Instance plugin;
    const uint8_t* handed[kSavers] = {};
    std::vector<uint8_t> asSaved[kSavers];
    std::atomic<int> turn{0};
    std::atomic<bool> release{false};
    std::vector<std::thread> savers;
    for (int k = 0; k < kSavers; ++k)
        savers.emplace_back(
            [&, k]
            {
                while (turn.load() != k)
                    std::this_thread::yield();
                plugin.object->setParameter(4, static_cast<float>(k) / kSavers);
                void* data = nullptr;
                const VstIntPtr size = plugin.dispatch(effGetChunk, 0, 0, &data);
                EXPECT_EQ(size, 1737);
                handed[k] = static_cast<const uint8_t*>(data);
                if (size == 1737 && data) asSaved[k].assign(handed[k], handed[k] + size);
                turn.store(k + 1);
                // Alive until every thread has saved: no thread id comes twice.
                while (!release.load())
                    std::this_thread::yield();
            });
    while (turn.load() != kSavers)
        std::this_thread::yield();
    release.store(true);
    for (std::thread& saver : savers)
        saver.join();

    std::set<const uint8_t*> buffers(handed, handed + kSavers);
    EXPECT_EQ(buffers.size(), static_cast<size_t>(kBuffers));
    for (int k = 1; k < kSavers; ++k)
        ASSERT_FALSE(asSaved[k] == asSaved[k - 1]) << "each thread saves a state of its own";
    for (int k = kBuffers; k < kSavers; ++k)
        EXPECT_EQ(handed[k], handed[k - kBuffers]) << k;
    for (int k = kSavers - kBuffers; k < kSavers; ++k)
        EXPECT_TRUE(std::equal(asSaved[k].begin(), asSaved[k].end(), handed[k]))
            << "the state saved by thread " << k << " changed";
}

} // namespace
