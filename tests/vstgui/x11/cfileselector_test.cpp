/*
 * Tests the Linux file selector by swapping the dialog program for a function that records each
 * argument vector and returns a chosen exit code and output. It checks which arguments open and
 * save dialogs pass, how the printed paths become selected files, and how a save settles the final
 * name and asks before overwriting. It also checks how copySelectedFile copies a single chosen
 * path into a fixed buffer. The runner is process-wide, so each test restores the previous one
 * before the next test installs its own.
 */
#include "vstgui/cfileselector.h"
#include "vstgui/x11/zenitydialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <unistd.h>

using namespace VSTGUI;
using X11::ChildProcessResult;

namespace
{

// Replaces the dialog program for one test: records the vector, answers as told.
class FakeDialog
{
public:
    // Installs a runner that starts successfully every time, records argv and answers with the
    // same exit code and output. The runner holds this object's address, so the object must stay
    // where it is for as long as the selector runs.
    explicit FakeDialog(int exitCode, std::string output)
    {
        previous = X11::setFileDialogRunner(
            [this, exitCode, output](const auto& argv)
            {
                calls.push_back(argv);
                ChildProcessResult r;
                r.started = true;
                r.exitCode = exitCode;
                r.output = output;
                return r;
            });
    }
    // Putting the saved runner back on destruction means nested or consecutive fakes unwind in
    // order.
    ~FakeDialog() { X11::setFileDialogRunner(previous); }

    std::vector<std::vector<std::string>> calls;

    // Looks only at the most recent call and needs an exact match of the whole argument.
    bool passed(const std::string& arg) const
    {
        return !calls.empty() &&
               std::find(calls.back().begin(), calls.back().end(), arg) != calls.back().end();
    }

private:
    X11::FileDialogRunner previous;
};

// owned adopts the reference that create returns, so the selector is freed when the pointer goes.
SharedPointer<CNewFileSelector> selector(CNewFileSelector::Style style)
{
    return owned(CNewFileSelector::create(nullptr, style));
}

} // namespace

TEST(CNewFileSelector, OpenDialogReturnsTheOneChosenFile)
{
    // The dialog prints the path followed by a newline, and the selector must strip it.
    FakeDialog dialog(0, "/home/u/presets/Warm.qor\n");
    auto s = selector(CNewFileSelector::kSelectFile);
    s->setTitle("Load preset");
    s->setInitialDirectory("/home/u/presets");
    s->addFileExtension(CFileExtension("Qor Preset", "qor"));
    s->setAllowMultiFileSelection(false);
    ASSERT_TRUE(s->runModal());
    ASSERT_EQ(dialog.calls.size(), 1u);
    EXPECT_TRUE(dialog.passed("--title=Load preset"));
    // The initial directory is passed with a trailing slash, so the dialog opens inside it.
    EXPECT_TRUE(dialog.passed("--filename=/home/u/presets/"));
    // Each extension becomes one filter argument of the form "description | *.extension".
    EXPECT_TRUE(dialog.passed("--file-filter=Qor Preset | *.qor"));
    EXPECT_FALSE(dialog.passed("--save"));
    ASSERT_EQ(s->getNumSelectedFiles(), 1u);
    EXPECT_STREQ(s->getSelectedFile(0), "/home/u/presets/Warm.qor");
    // Asking past the number of selected files returns nullptr.
    EXPECT_EQ(s->getSelectedFile(1), nullptr);
}

TEST(CNewFileSelector, SaveDialogOffersTheDefaultExtensionOnce)
{
    FakeDialog dialog(0, "/p/x.qor\n");
    auto s = selector(CNewFileSelector::kSelectSaveFile);
    s->addFileExtension(CFileExtension("Text", "txt"));
    s->setDefaultSaveName("current.qor");
    s->setInitialDirectory("/p");
    s->setDefaultExtension(CFileExtension("Qor Preset", "qor"));
    // Setting the same default extension twice adds it only once. The list holds the added "txt"
    // and "qor", so its size is 2.
    s->setDefaultExtension(CFileExtension("Qor Preset", "qor"));
    ASSERT_EQ(s->getFileExtensions().size(), 2u);
    ASSERT_NE(s->getDefaultExtension(), nullptr);
    EXPECT_EQ(s->getDefaultExtension()->getExtension(), "qor");
    ASSERT_TRUE(s->runModal());
    EXPECT_TRUE(dialog.passed("--save"));
    // The save name is joined to the initial directory with a slash.
    EXPECT_TRUE(dialog.passed("--filename=/p/current.qor"));
    // The default type comes first, so the dialog starts on it.
    const auto& argv = dialog.calls.back();
    auto qor = std::find(argv.begin(), argv.end(), "--file-filter=Qor Preset | *.qor");
    auto txt = std::find(argv.begin(), argv.end(), "--file-filter=Text | *.txt");
    ASSERT_TRUE(qor != argv.end() && txt != argv.end());
    // The default "qor" filter comes before "txt" even though "txt" was added first.
    EXPECT_LT(qor, txt);
}

// The save dialog decides the final name (one default extension) before it
// asks, and asks about that name when it exists: the dialog program itself is
// never told to confirm, since it would ask about the name as typed.
TEST(CNewFileSelector, SaveAsksAboutTheFileThatWillReallyBeWritten)
{
    std::string folderTemplate = ::testing::TempDir() + "qor-save-XXXXXX";
    // mkdtemp replaces the XXXXXX in place and needs a writable buffer, hence &folderTemplate[0].
    ASSERT_NE(mkdtemp(&folderTemplate[0]), nullptr);
    const std::string folder = folderTemplate;
    for (const char* name : {"Warm.qor", "Bright.qor"})
        std::fclose(std::fopen((folder + "/" + name).c_str(), "w"));

    struct Answer
    {
        int exitCode;
        std::string output;
    };
    // Each dialog or question call takes the next answer. Once they run out, the call reports that
    // it could not start.
    std::deque<Answer> answers;
    std::vector<std::vector<std::string>> calls;
    X11::FileDialogRunner previous = X11::setFileDialogRunner(
        [&](const std::vector<std::string>& argv)
        {
            calls.push_back(argv);
            ChildProcessResult r;
            r.started = !answers.empty();
            if (r.started)
            {
                r.exitCode = answers.front().exitCode;
                r.output = answers.front().output;
                answers.pop_front();
            }
            return r;
        });
    auto has = [](const std::vector<std::string>& argv, const std::string& arg)
    { return std::find(argv.begin(), argv.end(), arg) != argv.end(); };
    // Builds a fresh save selector for each run and turns a cancelled run into the marker string.
    auto save = [&]() -> std::string
    {
        calls.clear();
        auto s = selector(CNewFileSelector::kSelectSaveFile);
        s->setInitialDirectory(folder.c_str());
        s->setDefaultSaveName("current.qor");
        s->setDefaultExtension(CFileExtension("Qor Preset", "qor"));
        return s->runModal() ? s->getSelectedFile(0) : "(cancelled)";
    };
    // The question names only the file, not the folder, and --no-markup, checked below, shows it
    // literally.
    const std::string question = "--text=A file named \"Warm.qor\" already exists. Do you want "
                                 "to replace it?";

    // "Warm" means Warm.qor: asked about; "no" goes back to the dialog on that name.
    answers = {{0, folder + "/Warm\n"}, {1, ""}, {0, folder + "/Cool\n"}};
    EXPECT_EQ(save(), folder + "/Cool.qor");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FALSE(has(calls[0], "--confirm-overwrite"));
    EXPECT_TRUE(has(calls[1], "--question"));
    EXPECT_TRUE(has(calls[1], "--no-markup"));
    EXPECT_TRUE(has(calls[1], question));
    EXPECT_TRUE(has(calls[2], "--filename=" + folder + "/Warm.qor"));

    // "Bright.qor.qor" means Bright.qor: "yes" writes that one.
    answers = {{0, folder + "/Bright.qor.qor\n"}, {0, ""}};
    EXPECT_EQ(save(), folder + "/Bright.qor");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(has(calls[1], "--question"));

    // A new name is not asked about; a question that cannot be asked cancels.
    answers = {{0, folder + "/Fresh\n"}};
    EXPECT_EQ(save(), folder + "/Fresh.qor");
    EXPECT_EQ(calls.size(), 1u);
    // Only the dialog answer is queued, so the question call cannot start and the save is
    // cancelled after 2 calls.
    answers = {{0, folder + "/Warm.qor\n"}};
    EXPECT_EQ(save(), "(cancelled)");
    EXPECT_EQ(calls.size(), 2u);
    // An exit code of 5 from the question is neither yes nor no and also cancels.
    answers = {{0, folder + "/Warm.qor\n"}, {5, ""}};
    EXPECT_EQ(save(), "(cancelled)");

    X11::setFileDialogRunner(previous);
    // Removes the temporary folder and the two files made in it.
    EXPECT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
}

TEST(CNewFileSelector, CancelSelectsNothingAndAnotherRunForgetsTheLast)
{
    auto s = selector(CNewFileSelector::kSelectFile);
    {
        FakeDialog dialog(0, "/a.qor\n");
        ASSERT_TRUE(s->runModal());
    }
    FakeDialog dialog(1, "");
    // Exit code 1 means cancel: runModal fails, and the file chosen by the previous run is
    // cleared.
    EXPECT_FALSE(s->runModal());
    EXPECT_EQ(s->getNumSelectedFiles(), 0u);
    char buffer[16] = "untouched";
    EXPECT_FALSE(copySelectedFile(*s, buffer, sizeof(buffer)));
    // A failed copy leaves the buffer untouched.
    EXPECT_STREQ(buffer, "untouched");
}

TEST(CopySelectedFile, OnlyAWholePathThatFitsIsCopied)
{
    FakeDialog dialog(0, "/abc/def\n"); // 8 characters
    auto s = selector(CNewFileSelector::kSelectFile);
    ASSERT_TRUE(s->runModal());

    // Eight characters plus the terminating null need exactly 9 bytes.
    char exact[9];
    EXPECT_TRUE(copySelectedFile(*s, exact, sizeof(exact)));
    EXPECT_STREQ(exact, "/abc/def");

    char small[8];
    std::memset(small, 'x', sizeof(small));
    // With one byte too few, nothing is written at all, not even a shortened path.
    EXPECT_FALSE(copySelectedFile(*s, small, sizeof(small)));
    EXPECT_EQ(std::string(small, sizeof(small)), std::string(8, 'x'));
    // A null buffer is refused whatever size is given.
    EXPECT_FALSE(copySelectedFile(*s, nullptr, 100));
}

TEST(CopySelectedFile, MoreThanOneChosenFileIsNotOne)
{
    // Each output line is one path, so two lines give two selected files.
    FakeDialog dialog(0, "/a\n/b\n");
    auto s = selector(CNewFileSelector::kSelectFile);
    s->setAllowMultiFileSelection(true);
    ASSERT_TRUE(s->runModal());
    EXPECT_EQ(s->getNumSelectedFiles(), 2u);
    char buffer[64] = "";
    // copySelectedFile needs exactly one selected file.
    EXPECT_FALSE(copySelectedFile(*s, buffer, sizeof(buffer)));
}
