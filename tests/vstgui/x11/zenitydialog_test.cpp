/*
 * Tests the zenity file dialog in three layers. zenityArguments turns a FileDialogRequest into an
 * argv vector. zenitySelectedPaths turns a ChildProcessResult into the chosen paths.
 * runChildProcess really runs a program, with a cap on how much output it keeps. runFileDialog
 * ties these together through a replaceable runner, which one test swaps out and then restores.
 * answered builds started results so that answer parsing can be tested without any child process.
 */
#include "vstgui/x11/zenitydialog.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

using namespace VSTGUI::X11;

namespace
{

std::vector<std::string> argsFor(const FileDialogRequest& r)
{
    return zenityArguments(r);
}

bool contains(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

// A result of a child that started, with the given exit code, output and truncation flag.
ChildProcessResult answered(int exitCode, std::string output, bool truncated = false)
{
    ChildProcessResult r;
    r.started = true;
    r.exitCode = exitCode;
    r.output = std::move(output);
    r.outputTruncated = truncated;
    return r;
}

} // namespace

TEST(ZenityArguments, OpenDialogStartsInTheFolderWithOneFilter)
{
    FileDialogRequest r;
    r.title = "Load preset";
    r.initialDirectory = "/home/u/Brelvik/User Presets";
    r.filters = {{"Qor Preset", "qor"}};
    std::vector<std::string> a = argsFor(r);
    ASSERT_GE(a.size(), 2u);
    EXPECT_EQ(a[0], "zenity");
    EXPECT_EQ(a[1], "--file-selection");
    EXPECT_TRUE(contains(a, "--title=Load preset"));
    // A trailing slash makes zenity open the folder instead of preselecting a file in it.
    EXPECT_TRUE(contains(a, "--filename=/home/u/Brelvik/User Presets/"));
    EXPECT_TRUE(contains(a, "--file-filter=Qor Preset | *.qor"));
    EXPECT_FALSE(contains(a, "--save"));
    EXPECT_FALSE(contains(a, "--multiple"));
}

TEST(ZenityArguments, SaveDialogProposesTheDefaultNameInTheFolder)
{
    FileDialogRequest r;
    r.save = true;
    r.title = "Save preset";
    r.initialDirectory = "/p/";
    // The proposed name holds characters a shell would interpret.
    r.defaultSaveName = "My; rm -rf ~ $(x).qor";
    r.filters = {{"Qor Preset", "qor"}};
    std::vector<std::string> a = argsFor(r);
    EXPECT_TRUE(contains(a, "--save"));
    // Shell characters stay literal: the vector goes to the program without a shell.
    EXPECT_TRUE(contains(a, "--filename=/p/My; rm -rf ~ $(x).qor"));
    // A slash in the proposed name cannot lead into another folder.
    r.defaultSaveName = "../A/B.qor";
    // Each slash in the name becomes '_', so "../A/B.qor" becomes ".._A_B.qor" and stays in /p/.
    EXPECT_TRUE(contains(zenityArguments(r), "--filename=/p/.._A_B.qor"));
}

TEST(ZenityArguments, FilterTextCannotBreakZenitysFilterSyntax)
{
    FileDialogRequest r;
    // A '|' in a name becomes '/', and spaces and '|' are dropped from an extension: "q o|r"
    // becomes "qor". An empty name falls back to the extension, and an empty extension drops the
    // filter.
    r.filters = {{"A | B", "q o|r"}, {"", "wav"}, {"Empty", ""}};
    std::vector<std::string> a = argsFor(r);
    EXPECT_TRUE(contains(a, "--file-filter=A / B | *.qor"));
    EXPECT_TRUE(contains(a, "--file-filter=wav | *.wav"));
    for (const std::string& s : a)
        EXPECT_NE(s, "--file-filter=Empty | *.");
}

TEST(ZenityArguments, NoTitleOrFolderGivesNoEmptyOptions)
{
    // A default request gives only the program name and the dialog mode.
    std::vector<std::string> a = argsFor(FileDialogRequest{});
    EXPECT_EQ(a, (std::vector<std::string>{"zenity", "--file-selection"}));
}

TEST(ZenityAnswer, OnlyASuccessfulCompleteAnswerSelectsFiles)
{
    struct Case
    {
        const char* name;
        ChildProcessResult result;
        std::vector<std::string> paths;
    };
    // A default-constructed result is the "no zenity" case.
    ChildProcessResult notStarted;
    // Only exit code 0, or kExitStatusUnknown with non-empty output, yields paths. Truncated
    // output, or output that is only a newline, yields none.
    const Case cases[] = {
        {"chosen", answered(0, "/a/b c.qor\n"), {"/a/b c.qor"}},
        {"no newline", answered(0, "/a/b.qor"), {"/a/b.qor"}},
        {"cancelled", answered(1, ""), {}},
        {"cancelled with text", answered(1, "/a/b.qor\n"), {}},
        {"error", answered(255, "/a/b.qor\n"), {}},
        {"empty answer", answered(0, "\n"), {}},
        {"cut off", answered(0, "/a/very/long", true), {}},
        {"no zenity", notStarted, {}},
        {"reaped by the host", answered(kExitStatusUnknown, "/a/b.qor\n"), {"/a/b.qor"}},
        {"reaped, cancelled", answered(kExitStatusUnknown, ""), {}},
    };
    // false asks for a single selection.
    for (const Case& c : cases)
        EXPECT_EQ(zenitySelectedPaths(c.result, false), c.paths) << c.name;
}

TEST(ZenityAnswer, MultipleSelectionSplitsOnNewlines)
{
    // Splits only on newlines, so a '|' inside a path is kept.
    EXPECT_EQ(zenitySelectedPaths(answered(0, "/a|1\n/b\n"), true),
              (std::vector<std::string>{"/a|1", "/b"}));
}

TEST(FileDialogRunner, SeamReceivesTheVectorAndRestores)
{
    std::vector<std::string> seen;
    // Returns the previous runner, which is put back at the end so later tests use the real one
    // again.
    FileDialogRunner old = setFileDialogRunner(
        [&](const std::vector<std::string>& argv)
        {
            seen = argv;
            return answered(0, "/x/y.qor\n");
        });
    FileDialogRequest r;
    r.title = "T";
    EXPECT_EQ(runFileDialog(r), (std::vector<std::string>{"/x/y.qor"}));
    EXPECT_EQ(seen, zenityArguments(r));
    setFileDialogRunner(old);
}

TEST(ChildProcess, CollectsOutputAndExitCode)
{
    // The cap of 100 bytes is far above the 3 bytes printed, so nothing is truncated.
    ChildProcessResult r = runChildProcess({"sh", "-c", "printf 'x y'; exit 3"}, 100);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.output, "x y");
    EXPECT_FALSE(r.outputTruncated);
}

TEST(ChildProcess, BoundsTheOutputWithoutBlockingTheChild)
{
    // Far more than a pipe holds: the child must still run to its end.
    ChildProcessResult r = runChildProcess({"head", "-c", "1000000", "/dev/zero"}, 16);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output.size(), 16u);
    EXPECT_TRUE(r.outputTruncated);
}

TEST(ChildProcess, AChildReapedByTheHostStillGivesItsOutput)
{
    // With SIGCHLD ignored, the system reaps children itself, so their exit status cannot be
    // collected.
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGCHLD, &ignore, &previous);
    ChildProcessResult r = runChildProcess({"sh", "-c", "printf /x"}, 100);
    ::sigaction(SIGCHLD, &previous, nullptr);
    EXPECT_EQ(r.exitCode, kExitStatusUnknown);
    EXPECT_EQ(r.output, "/x");
}

TEST(ChildProcess, TheDialogGetsNoneOfTheHostsOtherDescriptors)
{
    // A descriptor the host left open across exec, as hosts' devices and
    // sockets often are.
    const int hostFile = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(hostFile, 0);
    // Inside sh, $$ is the shell's own process id, so the probe checks the shell's own descriptor
    // table.
    const std::string probe = "/proc/$$/fd/" + std::to_string(hostFile);
    ChildProcessResult r = runChildProcess(
        {"sh", "-c", "if [ -e " + probe + " ]; then echo open; else echo closed; fi"}, 200);
    ::close(hostFile);
    EXPECT_EQ(r.output, "closed\n");
}

TEST(ChildProcess, MissingProgramIsNotStarted)
{
    // Both an unknown program and an empty argument vector must report that nothing started.
    EXPECT_FALSE(runChildProcess({"qor-no-such-program-here"}, 16).started);
    EXPECT_FALSE(runChildProcess({}, 16).started);
}
