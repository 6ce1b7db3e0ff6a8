#include "DebugOutput.h"
#include "GoldenBlocks.h"
#include "MakerInfo.h"
#include "MessageBox.h"
#include "PresetClipboard.h"
#include "PresetLibrary.h"
#include "RegistrySettings.h"
#include "ShellOpen.h"
#include "TestHome.h"
#include "UserFolders.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetFolder(testSettingsFolder());
        resetFolder(testPresetRoot());
    }
    // FailuresAreReported points XDG_CONFIG_HOME at a plain file and other tests change the two
    // globals, so each is put back here even when an assertion ended the test early.
    void TearDown() override
    {
        setenv("XDG_CONFIG_HOME", (testHome() + "/.config").c_str(), 1);
        HintsEnabledSetting = 1;
        DefaultZoomPercent = 100;
    }
    std::string valuePath(const std::string& name) { return testSettingsFolder() + "/" + name; }
    // Writes the float's four bytes in host order under the same file name that readSetting(index)
    // reads.
    void storeFloat(int index, float value)
    {
        std::vector<uint8_t> bytes(4);
        std::memcpy(bytes.data(), &value, 4);
        writeBytes(valuePath("Qor_Kestrin: " + std::to_string(index)), bytes);
    }
};

std::vector<std::string> gOpened;
// Records the target instead of starting a program; with a result of 2, openUserPresetFolder
// treats the open as failed and shows its message box.
int recordOpen(const char* target)
{
    gOpened.push_back(target);
    return 2; // could not start
}

std::vector<std::string> gBoxes;
// Stores caption and text joined by "|", so one string shows both in a comparison.
void recordBox(const char* text, const char* caption)
{
    gBoxes.push_back(std::string(caption) + "|" + text);
}
} // namespace

// writeSetting stores 0.125 as exactly four bytes that readSetting returns unchanged. A stored
// 1.5, a NaN, eight bytes or two bytes at index 104 leave the caller's 0.75 as it was. A missing
// index in an existing folder still returns 0.
TEST_F(SettingsTest, NumericValuesAreFourByteFloats)
{
    ASSERT_EQ(writeSetting(106, 0.125), 0);
    std::vector<uint8_t> stored = readBytes(valuePath("Qor_Kestrin: 106"));
    ASSERT_EQ(stored.size(), 4u);
    float value;
    std::memcpy(&value, stored.data(), 4);
    EXPECT_EQ(value, 0.125f);
    double read = -1.0;
    EXPECT_EQ(readSetting(106, &read), 0);
    EXPECT_EQ(read, 0.125);

    struct Case
    {
        std::vector<uint8_t> bytes;
        const char* what;
    };
    float outOfRange = 1.5f, nan = NAN;
    std::vector<uint8_t> big(4), notANumber(4);
    std::memcpy(big.data(), &outOfRange, 4);
    std::memcpy(notANumber.data(), &nan, 4);
    for (const Case& c : {Case{big, "1.5"}, Case{notANumber, "NaN"},
                          Case{{0, 0, 0, 0, 0, 0, 0, 0}, "eight bytes"}, Case{{0, 0}, "two bytes"}})
    {
        writeBytes(valuePath("Qor_Kestrin: 104"), c.bytes);
        double kept = 0.75;
        readSetting(104, &kept);
        EXPECT_EQ(kept, 0.75) << c.what;
    }
    double kept = 0.75;
    EXPECT_EQ(readSetting(999, &kept), 0); // no such value in an existing key
    EXPECT_EQ(kept, 0.75);
}

TEST_F(SettingsTest, FailuresAreReported)
{
    writeBytes(testHome() + "/blocked", {0});
    // A file named blocked stands where the configuration folder would be, so the settings folder
    // under it cannot exist; both calls return non-zero and the out value stays at 0.25.
    setenv("XDG_CONFIG_HOME", (testHome() + "/blocked").c_str(), 1);
    EXPECT_NE(writeSetting(104, 1.0), 0);
    double kept = 0.25;
    EXPECT_NE(readSetting(104, &kept), 0);
    EXPECT_EQ(kept, 0.25);
}

TEST_F(SettingsTest, ModuleSettingsAtLoad)
{
    loadModuleSettings();
    EXPECT_EQ(HintsEnabledSetting, 1);
    EXPECT_EQ(DefaultZoomPercent, 100);

    struct Case
    {
        float stored;
        int percent;
    };
    // 0.001 gives a factor of 0.01 plus rounding, above the 0.01 cut: 70 %.
    for (Case c : {Case{0.25f, 250}, Case{0.001f, 70}, Case{0.05f, 70}, Case{0.0f, 100},
                   Case{0.125f, 125}, Case{0.5f, 400}, Case{1.5f, 100}})
    {
        storeFloat(106, c.stored);
        loadModuleSettings();
        EXPECT_EQ(DefaultZoomPercent, c.percent) << c.stored;
    }
    for (Case c : {Case{0.5f, 0}, Case{1.0f, 1}, Case{0.0f, 0}, Case{2.0f, 1}})
    {
        storeFloat(104, c.stored);
        loadModuleSettings();
        EXPECT_EQ(HintsEnabledSetting, c.percent) << c.stored;
    }
}

// Leaving the block destroys the master and its model, which writes the globals back: hints 0 is
// stored as 0.0 and 250 percent as 0.25.
TEST_F(SettingsTest, AnInstanceEndingWritesHintsAndZoomBack)
{
    {
        RecordingMaster master;
        master.makeModel();
        HintsEnabledSetting = 0;
        DefaultZoomPercent = 250;
    }
    double hints = -1, zoom = -1;
    readSetting(104, &hints);
    readSetting(106, &zoom);
    EXPECT_EQ(hints, 0.0);
    EXPECT_FLOAT_EQ(zoom, 0.25);
}

// Copying writes a 433-byte block to MemoA and leaves the source on entry 0 with its name. Pasting
// into a second instance replaces the whole active setup, so the Rms edit reverts to 0.5. The
// pasted setup is named "clipboard " plus eight more characters, ZeroDbRef 0.75 is sent, and the
// setup is unmodified with entry -1.
TEST_F(SettingsTest, CopyAndPasteBetweenTwoInstances)
{
    RecordingMaster first, second;
    PresetBarModel* from = first.makeModel();
    PresetBarModel* to = second.makeModel();
    from->parameterChanged(kParamPeak, 1.0);
    from->parameterChanged(kParamZeroDbRef, 0.75);
    ASSERT_TRUE(copyActiveSetupToClipboard(from));
    EXPECT_EQ(from->entry, 0);
    EXPECT_STREQ(from->activeSetup->name, "Default");
    EXPECT_EQ(readBytes(valuePath("MemoA")).size(), 433u);

    to->parameterChanged(kParamRms, 1.0);
    ASSERT_TRUE(pasteClipboardIntoActiveSetup(to));
    EXPECT_EQ(std::string(to->activeSetup->name).rfind("clipboard ", 0), 0u);
    EXPECT_EQ(std::strlen(to->activeSetup->name), 18u);
    EXPECT_EQ(to->activeSetup->values[kParamPeak], 1.0f);
    EXPECT_EQ(to->activeSetup->values[kParamRms], 0.5f);
    EXPECT_EQ(second.lastSent(kParamZeroDbRef), 0.75);
    EXPECT_FALSE(*to->activeModified);
    EXPECT_EQ(to->entry, -1);

    // Previous then steps to the first entry of the folder.
    to->selectEntry(to->entry <= 0 ? 0 : to->entry - 1);
    EXPECT_STREQ(to->activeSetup->name, "Default");
}

// Each stored value is refused: a block with a value of 1.5 at offset 41 + 168 + 2 * 32 + 24, a
// block with byte 4 changed, a 5000-byte value, a block cut to 300 bytes, and two short headers. A
// refusal leaves the active setup and copyBuffer unchanged and sends nothing.
TEST_F(SettingsTest, PasteRefusesWhatIsNotASoundPresetBlock)
{
    RecordingMaster master;
    PresetBarModel* model = master.makeModel();
    model->parameterChanged(kParamPeak, 1.0);
    const PresetSetup before = *model->activeSetup;
    const PresetSetup copyBefore = model->copyBuffer;

    std::vector<uint8_t> outOfRange = goldenDefaultPresetBlock(false);
    GoldenWriter{outOfRange, false}.f32(41 + 168 + 2 * 32 + 24, 1.5f);
    std::vector<uint8_t> stateKind = goldenDefaultPresetBlock(false);
    stateKind[4] = 56;
    std::vector<uint8_t> oversized(5000, 0);
    std::memcpy(oversized.data(), goldenDefaultPresetBlock(false).data(), 433);
    std::vector<uint8_t> truncated = goldenDefaultPresetBlock(false);
    truncated.resize(300);
    const std::vector<std::vector<uint8_t>> stored = {{'n', 'k', 'o', 'Q'},
                                                      {'x', 'k', 'o', 'Q', 34},
                                                      outOfRange,
                                                      stateKind,
                                                      oversized,
                                                      truncated};
    for (const auto& bytes : stored)
    {
        writeBytes(valuePath("MemoA"), bytes);
        master.sent.clear();
        EXPECT_FALSE(pasteClipboardIntoActiveSetup(model)) << bytes.size();
        EXPECT_EQ(0, std::memcmp(model->activeSetup, &before, sizeof before));
        EXPECT_EQ(0, std::memcmp(&model->copyBuffer, &copyBefore, sizeof copyBefore));
        EXPECT_TRUE(master.sent.empty());
    }
    // With no MemoA value at all, paste is refused as well.
    std::remove(valuePath("MemoA").c_str());
    EXPECT_FALSE(pasteClipboardIntoActiveSetup(model));
    // A pipe in the value's place is refused at once instead of waiting for a writer.
    ASSERT_EQ(0, mkfifo(valuePath("MemoA").c_str(), 0600));
    EXPECT_FALSE(pasteClipboardIntoActiveSetup(model));
    std::remove(valuePath("MemoA").c_str());

    // Another deliverable's copy in the other byte order pastes fine.
    writeBytes(valuePath("MemoA"), goldenDefaultPresetBlock(true));
    EXPECT_TRUE(pasteClipboardIntoActiveSetup(model));
    EXPECT_EQ(model->activeSetup->values[kParamPeak], 0.5f);
}

// A null URL opens kMakerWebSite. A target starting with "--" and a 600-character target return
// kShellOpenFileNotFound without reaching the handler. openUserPresetFolder sees the handler's
// failure and shows a box captioned with the preset root.
TEST_F(SettingsTest, ShellLinksAndTheMessageBoxSeam)
{
    gOpened.clear();
    gBoxes.clear();
    setShellOpenHandler(recordOpen);
    setMessageBoxHandler(recordBox);
    openUrl(nullptr);
    openUrl("https://example.org/manual.pdf");
    EXPECT_EQ(openUrl("--help"), kShellOpenFileNotFound);
    EXPECT_EQ(openUrl(std::string(600, 'a').c_str()), kShellOpenFileNotFound);
    EXPECT_EQ(gOpened, (std::vector<std::string>{kMakerWebSite, "https://example.org/manual.pdf"}));

    {
        RecordingMaster master;
        master.makeModel();
        gOpened.clear();
        // Results of 32 or less count as a failed open here; the xdg-open tests expect more than
        // 32 for one that started.
        EXPECT_LE(openUserPresetFolder(), 32);
        ASSERT_EQ(gOpened.size(), 1u);
        EXPECT_EQ(gOpened[0], testPresetRoot());
        ASSERT_EQ(gBoxes.size(), 1u);
        EXPECT_EQ(gBoxes[0], testPresetRoot() + "|Could not open user's preset folder");
    }
    setShellOpenHandler(nullptr);
    setMessageBoxHandler(nullptr);

    // Without the seam: a program that cannot be started maps to a shell failure.
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // PATH names a folder with no programs, so no opener can be found and shellOpen returns
    // kShellOpenFailed; the saved PATH is put back after.
    setenv("PATH", (testHome() + "/empty-bin").c_str(), 1);
    EXPECT_EQ(shellOpen("https://example.org"), kShellOpenFailed);
    setenv("PATH", path.c_str(), 1);
}

namespace
{
// A stand-in for xdg-open, first on PATH while it lives: a shell script with
// the given body, told where its log goes by QOR_OPENER_LOG.
struct FakeOpener
{
    // path is declared after bin and log and is initialised from the current PATH before the
    // constructor prepends bin. If the script cannot be created, PATH is left alone and installed
    // stays false, which each test asserts first.
    FakeOpener(const std::string& name, const char* body)
        : bin(testHome() + "/" + name + "-bin"), log(testHome() + "/" + name + ".log"),
          path(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        resetFolder(bin);
        std::remove(log.c_str());
        std::FILE* script = std::fopen((bin + "/xdg-open").c_str(), "w");
        if (!script) return;
        std::fputs("#!/bin/sh\n", script);
        std::fputs(body, script);
        std::fclose(script);
        // installed is true only if the script became executable; PATH and the log variable are
        // set either way once the file exists.
        installed = chmod((bin + "/xdg-open").c_str(), 0755) == 0;
        setenv("PATH", (bin + ":" + path).c_str(), 1);
        setenv("QOR_OPENER_LOG", log.c_str(), 1);
    }
    ~FakeOpener()
    {
        setenv("PATH", path.c_str(), 1);
        unsetenv("QOR_OPENER_LOG");
    }
    const std::string bin, log, path;
    bool installed = false;
};
} // namespace

// The desktop opener gets the target as its one argument, never through a
// shell, and a finished opener is reaped by the next call without waiting.
TEST_F(SettingsTest, XdgOpenGetsOneArgumentAndIsReapedLater)
{
    // The script appends its process id, its argument count and its first argument, separated by
    // "|", one line per run.
    FakeOpener opener("opener", "printf '%s|%s|%s\\n' \"$$\" \"$#\" \"$1\" >> \"$QOR_OPENER_LOG\"\n");
    ASSERT_TRUE(opener.installed);
    const std::string& log = opener.log;

    auto loggedLines = [&](size_t lines)
    {
        std::vector<std::string> read;
        qortest::waitUntil(
            [&]
            {
                read.clear();
                std::vector<uint8_t> bytes = readBytes(log);
                std::string text(bytes.begin(), bytes.end());
                for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos;
                     at = end + 1)
                    read.push_back(text.substr(at, end - at));
                return read.size() >= lines;
            });
        return read;
    };
    // The target holds spaces, a semicolon, quotes and backquotes. A logged count of 1 with the
    // exact text, and no pwned file, show that nothing interpreted it as shell syntax.
    const std::string tricky = testHome() + "/a b; touch \"$HOME/pwned\" `id`";
    EXPECT_GT(shellOpen(tricky.c_str()), 32);
    std::vector<std::string> lines = loggedLines(1);
    ASSERT_EQ(lines.size(), 1u);
    const pid_t first = std::atoi(lines[0].c_str());
    EXPECT_EQ(lines[0].substr(lines[0].find('|')), "|1|" + tricky);
    EXPECT_NE(access((testHome() + "/pwned").c_str(), F_OK), 0);

    // Wait until the first opener has ended and is a zombie.
    auto isZombie = [](pid_t pid)
    {
        // The state letter follows ") " after the command name, and that name may itself contain
        // parentheses, so the last ')' is searched for.
        std::vector<uint8_t> stat = readBytes("/proc/" + std::to_string(pid) + "/stat");
        std::string text(stat.begin(), stat.end());
        size_t close = text.rfind(')');
        return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
    };
    ASSERT_TRUE(qortest::waitUntil([&] { return isZombie(first); }));

    // The next open reaps the earlier opener, so waitpid finds no such child and returns -1.
    EXPECT_GT(openUrl("https://example.org"), 32);
    int status = 0;
    EXPECT_EQ(waitpid(first, &status, WNOHANG), -1); // already reaped
    ASSERT_EQ(loggedLines(2).size(), 2u);
}

// The opener starts a viewer that may outlive the host: it gets none of the
// host's descriptors (audio devices, sockets, files), and its standard
// streams go to /dev/null, as a message box's do.
TEST_F(SettingsTest, XdgOpenInheritsNothingOfTheHost)
{
    // ls lists its own descriptors, the one it reads the listing through (3)
    // among them; readlink shows where the opener's streams lead before the
    // script redirects any.
    FakeOpener opener("fd-opener",
                      "streams=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\n"
                      "ls /proc/self/fd > \"$QOR_OPENER_LOG.part\"\n"
                      "printf '%s\\n' \"$streams\" >> \"$QOR_OPENER_LOG.part\"\n"
                      "mv \"$QOR_OPENER_LOG.part\" \"$QOR_OPENER_LOG\"\n");
    ASSERT_TRUE(opener.installed);
    // A descriptor of the host's that would pass on to a child.
    const int hostFile = open("/dev/zero", O_RDONLY);
    ASSERT_GE(hostFile, 0);
    // The descriptor lacks FD_CLOEXEC, so if the child still does not see it, the opener's start
    // must have closed it.
    ASSERT_EQ(fcntl(hostFile, F_GETFD) & FD_CLOEXEC, 0);

    EXPECT_GT(shellOpen(testHome().c_str()), 32);
    std::string seen;
    qortest::waitUntil(
        [&]
        {
            std::vector<uint8_t> bytes = readBytes(opener.log);
            seen.assign(bytes.begin(), bytes.end());
            return !seen.empty();
        });
    // ls sees only 0 to 3, 3 being the folder it lists, and all three standard streams lead to
    // /dev/null; the host's /dev/zero descriptor would otherwise be listed.
    EXPECT_EQ(seen, "0\n1\n2\n3\n/dev/null\n/dev/null\n/dev/null\n");
    // Collecting between checks reaps the opener, so no child of this test is left for the next
    // one.
    qortest::waitUntil([] { return pendingShellOpens() == 0; }, [] { collectShellOpens(); });

    close(hostFile);
}

namespace
{
// Puts the named environment variables back as they were.
class EnvironmentKeeper
{
public:
    // Records each named variable's value, or its absence as nullopt, in the same order as names.
    explicit EnvironmentKeeper(std::vector<std::string> keptNames) : names(std::move(keptNames))
    {
        for (const std::string& name : names)
        {
            const char* value = std::getenv(name.c_str());
            values.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // Puts each variable back as recorded, unsetting those that were absent, so the test's setenv
    // calls do not outlast it.
    ~EnvironmentKeeper()
    {
        for (size_t i = 0; i < names.size(); ++i)
            if (values[i])
                setenv(names[i].c_str(), values[i]->c_str(), 1);
            else
                unsetenv(names[i].c_str());
    }

private:
    std::vector<std::string> names;
    std::vector<std::optional<std::string>> values;
};

// A null value means the variable is to be absent, not empty; the empty-name case sets "".
void setOrUnset(const char* name, const char* value)
{
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

} // namespace

// On a desktop a message starts zenity with the texts as plain data and
// returns while the dialog is open; the dialog is reaped once it has closed.
// Without a display, without zenity or when told so, standard error is all.
TEST_F(SettingsTest, MessageBoxShowsADialogWithoutWaitingForIt)
{
    // The six variables this test sets or unsets are restored when keeper goes out of scope.
    EnvironmentKeeper keeper({"PATH", "DISPLAY", "WAYLAND_DISPLAY", "QOR_MESSAGE_BOXES_TO_STDERR",
                              "QOR_ZENITY_LOG", "QOR_ZENITY_CLOSE"});
    const std::string bin = testHome() + "/zenity-bin";
    resetFolder(bin);
    const std::string log = testHome() + "/zenity.args";
    const std::string closeFile = testHome() + "/zenity.close";
    {
        // A stand-in that records its process id and arguments (NUL after
        // each) and stays open until the test closes it, a minute at most.
        std::FILE* script = std::fopen((bin + "/zenity").c_str(), "w");
        ASSERT_NE(script, nullptr);
        std::fputs("#!/bin/sh\n"
                   "printf '%s\\0' \"$$\" \"$@\" > \"$QOR_ZENITY_LOG.part\"\n"
                   "mv \"$QOR_ZENITY_LOG.part\" \"$QOR_ZENITY_LOG\"\n"
                   "i=0\n"
                   "while [ ! -e \"$QOR_ZENITY_CLOSE\" ] && [ $i -lt 3000 ]; do\n"
                   "  sleep 0.02; i=$((i + 1))\n"
                   "done\n",
                   script);
        std::fclose(script);
        ASSERT_EQ(chmod((bin + "/zenity").c_str(), 0755), 0);
    }
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    const std::string withZenity = bin + ":" + path;
    const std::string withoutZenity = testHome() + "/empty-bin";
    setenv("QOR_ZENITY_LOG", log.c_str(), 1);
    setenv("QOR_ZENITY_CLOSE", closeFile.c_str(), 1);

    // The stand-in's process id and arguments, once it has written them.
    auto startedDialog = [&]()
    {
        // Splits the NUL-separated log into strings; the first is the process id and the rest are
        // the arguments in order.
        std::vector<std::string> seen;
        qortest::waitUntil(
            [&]
            {
                const std::vector<uint8_t> bytes = readBytes(log);
                for (size_t at = 0, end; at < bytes.size(); at = end + 1)
                {
                    end = at;
                    while (end < bytes.size() && bytes[end] != 0)
                        ++end;
                    seen.emplace_back(bytes.begin() + at, bytes.begin() + end);
                }
                return !seen.empty();
            });
        return seen;
    };
    // The user closes the dialog; the following collects reap it.
    auto closeAndCollect = [&](pid_t pid)
    {
        writeBytes(closeFile, {});
        qortest::waitUntil([] { return openMessageBoxes() == 0; }, [] { collectMessageBoxes(); });
        EXPECT_EQ(openMessageBoxes(), 0);
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, WNOHANG), -1); // already reaped
    };

    setenv("PATH", withZenity.c_str(), 1);
    setenv("DISPLAY", ":qor-no-such-display", 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QOR_MESSAGE_BOXES_TO_STDERR");
    const std::string tricky =
        "Say \"hi\" & 'bye' <b>bold</b> $(touch \"$HOME/pwned\") `id` \\n %s";
    // 1401 bytes: the cut at 1024 falls inside a two-byte character.
    std::string longText = "a";
    for (int i = 0; i < 700; ++i)
        longText += "\xc3\xa9";
    // Every dialog gets --error and --no-markup, --title appears only for a non-empty caption, and
    // the text travels as one "--text=" argument, so "-x --help" is not read as options. The long
    // text is cut to 1023 bytes: index 0 is 'a' and the odd indices are lead bytes, so a 1024-byte
    // cut would end on a lone lead byte at index 1023.
    const struct
    {
        std::string text, caption;
        std::vector<std::string> args;
    } dialogs[] = {
        {tricky,
         "Could not open <i>it</i>",
         {"--error", "--no-markup", "--title=Could not open <i>it</i>", "--text=" + tricky}},
        {"-x --help", "", {"--error", "--no-markup", "--text=-x --help"}},
        {longText, "", {"--error", "--no-markup", "--text=" + longText.substr(0, 1023)}},
    };
    for (const auto& d : dialogs)
    {
        SCOPED_TRACE(d.text.substr(0, 12));
        std::remove(log.c_str());
        std::remove(closeFile.c_str());
        showMessageBox(d.text.c_str(), d.caption.c_str());
        // Back while the dialog is open; collecting does not wait for it.
        EXPECT_EQ(openMessageBoxes(), 1);
        std::vector<std::string> seen = startedDialog();
        ASSERT_FALSE(seen.empty());
        const pid_t pid = std::atoi(seen[0].c_str());
        seen.erase(seen.begin());
        EXPECT_EQ(seen, d.args);
        // Collecting while the dialog is still open leaves it counted and does not wait for it.
        collectMessageBoxes();
        EXPECT_EQ(openMessageBoxes(), 1);
        closeAndCollect(pid);
    }
    EXPECT_NE(access((testHome() + "/pwned").c_str(), F_OK), 0);

    // The message goes to standard error in every case. Of these five environments only the
    // Wayland one starts a dialog: empty display names count as none, and a missing zenity or
    // QOR_MESSAGE_BOXES_TO_STDERR set to 1 keeps to standard error.
    const struct
    {
        const char *what, *toStderr, *display, *wayland;
        const std::string& path;
        bool dialog;
    } environments[] = {
        {"told to keep to standard error", "1", ":qor-no-such-display", nullptr, withZenity, false},
        {"no display", nullptr, nullptr, nullptr, withZenity, false},
        {"empty display names", nullptr, "", "", withZenity, false},
        {"no zenity", nullptr, ":qor-no-such-display", nullptr, withoutZenity, false},
        {"Wayland", nullptr, nullptr, "wayland-qor-test", withZenity, true},
    };
    for (const auto& e : environments)
    {
        SCOPED_TRACE(e.what);
        std::remove(log.c_str());
        std::remove(closeFile.c_str());
        setOrUnset("QOR_MESSAGE_BOXES_TO_STDERR", e.toStderr);
        setOrUnset("DISPLAY", e.display);
        setOrUnset("WAYLAND_DISPLAY", e.wayland);
        setenv("PATH", e.path.c_str(), 1);
        ::testing::internal::CaptureStderr();
        showMessageBox("text", "caption");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "caption: text\n");
        EXPECT_EQ(openMessageBoxes(), e.dialog ? 1 : 0);
        if (!e.dialog) continue;
        const std::vector<std::string> seen = startedDialog();
        ASSERT_FALSE(seen.empty());
        closeAndCollect(std::atoi(seen[0].c_str()));
    }
}

// Without user-dirs.dirs the folder is $HOME/Documents. A XDG_DOCUMENTS_DIR line with $HOME
// expanded replaces it, and a pipe in the file's place falls back to the default.
TEST_F(SettingsTest, DocumentsFolderAndManualPath)
{
    char folder[1024];
    ASSERT_TRUE(getDocumentsFolder(folder, sizeof folder));
    EXPECT_EQ(std::string(folder), testHome() + "/Documents");

    writeBytes(testHome() + "/.config/user-dirs.dirs",
               {'#', '\n', 'X', 'D', 'G', '_', 'D', 'O', 'C', 'U', 'M', 'E',
                'N', 'T',  'S', '_', 'D', 'I', 'R', '=', '"', '$', 'H', 'O',
                'M', 'E',  '/', 'P', 'a', 'p', 'e', 'r', 's', '"', '\n'});
    ASSERT_TRUE(getDocumentsFolder(folder, sizeof folder));
    EXPECT_EQ(std::string(folder), testHome() + "/Papers");
    // A pipe in place of the file is passed over rather than waited on.
    std::remove((testHome() + "/.config/user-dirs.dirs").c_str());
    ASSERT_EQ(0, mkfifo((testHome() + "/.config/user-dirs.dirs").c_str(), 0600));
    ASSERT_TRUE(getDocumentsFolder(folder, sizeof folder));
    EXPECT_EQ(std::string(folder), testHome() + "/Documents");
    std::remove((testHome() + "/.config/user-dirs.dirs").c_str());

    // Only the head of the file is read: a line there counts, a line past an
    // 8 GB hole does not, and the hole itself costs nothing.
    const std::string dirs = testHome() + "/.config/user-dirs.dirs";
    const struct
    {
        const char* head;
        const char* tail;
        const char* expected;
    } huge[] = {{"XDG_DOCUMENTS_DIR=\"$HOME/Head\"\n", nullptr, "/Head"},
                {"", "XDG_DOCUMENTS_DIR=\"$HOME/Tail\"\n", "/Documents"},
                {"XDG_DOCUMENTS_DIR=\"$HOME/Cut", nullptr, "/Documents"}};
    // Each case writes the head, extends the file with a hole to 8 GiB and may append a tail after
    // it. A whole line in the head counts, while a line after the hole and a head line without its
    // closing quote and newline leave the default.
    for (const auto& c : huge)
    {
        SCOPED_TRACE(c.head);
        const std::string head(c.head);
        writeBytes(dirs, std::vector<uint8_t>(head.begin(), head.end()));
        // off_t(8) << 30 is 8 GiB; truncate extends the file with a hole, so no data blocks are
        // written.
        const off_t size = off_t(8) << 30;
        ASSERT_EQ(truncate(dirs.c_str(), size), 0);
        if (c.tail)
        {
            std::FILE* f = std::fopen(dirs.c_str(), "ab");
            ASSERT_NE(f, nullptr);
            std::fputs(c.tail, f);
            std::fclose(f);
        }
        ASSERT_TRUE(getDocumentsFolder(folder, sizeof folder));
        EXPECT_EQ(std::string(folder), testHome() + c.expected);
        std::remove(dirs.c_str());
    }

    // The environment variable wins over the file. "/srv/docs" needs 10 bytes with its NUL, so a
    // 4-byte buffer makes the call fail.
    setenv("XDG_DOCUMENTS_DIR", "/srv/docs", 1);
    ASSERT_TRUE(getDocumentsFolder(folder, sizeof folder));
    EXPECT_STREQ(folder, "/srv/docs");
    EXPECT_FALSE(getDocumentsFolder(folder, 4));
    unsetenv("XDG_DOCUMENTS_DIR");
    std::remove((testHome() + "/.config/user-dirs.dirs").c_str());

    char manual[2050];
    // With no ManualPath value the call fails. A 3000-byte value does not fit the 2050-byte buffer
    // and fails too.
    EXPECT_FALSE(readManualPath(manual, sizeof manual));
    std::string path = "/opt/brelvik/Qor Kestrin Manual.pdf";
    writeBytes(valuePath("ManualPath"), std::vector<uint8_t>(path.begin(), path.end()));
    ASSERT_TRUE(readManualPath(manual, sizeof manual));
    EXPECT_EQ(manual, path);
    writeBytes(valuePath("ManualPath"), std::vector<uint8_t>(3000, 'x'));
    EXPECT_FALSE(readManualPath(manual, sizeof manual));

    // UTF-8 text as an editor saves it; a UTF-16 value or broken UTF-8 is no path.
    const struct
    {
        std::string stored;
        const char* read;
    } texts[] = {{"/opt/Qor H\xC3\xA5ndbok.pdf\n", "/opt/Qor H\xC3\xA5ndbok.pdf"},
                 {"/opt/manual.pdf\r\n", "/opt/manual.pdf"},
                 {std::string("/\0o\0p\0t\0", 8), nullptr},
                 {"/opt/\xC3(.pdf", nullptr},
                 {"/opt/\xE2\x82.pdf", nullptr},
                 {"\n", nullptr}};
    // One trailing "\n" or "\r\n" is dropped. UTF-16 text, a lead byte followed by '(' , a
    // three-byte sequence cut after two bytes, and a lone newline give no path.
    for (const auto& t : texts)
    {
        SCOPED_TRACE(t.stored);
        writeBytes(valuePath("ManualPath"), std::vector<uint8_t>(t.stored.begin(), t.stored.end()));
        EXPECT_EQ(readManualPath(manual, sizeof manual), t.read != nullptr);
        if (t.read)
        {
            EXPECT_STREQ(manual, t.read);
        }
    }
}

// Only QOR_DEBUG_OUTPUT set to "1" lets a message through; unset and "0" stay silent. The message
// is written as given, with no newline added.
TEST(DebugOutput, OnlyWhenAsked)
{
    ::testing::internal::CaptureStderr();
    debugOutput("quiet");
    setenv("QOR_DEBUG_OUTPUT", "1", 1);
    debugOutput("loud");
    setenv("QOR_DEBUG_OUTPUT", "0", 1);
    debugOutput("quiet");
    unsetenv("QOR_DEBUG_OUTPUT");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "loud");
}
