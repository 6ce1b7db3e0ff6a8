#pragma once

#include "childprocess.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace VSTGUI
{
namespace X11
{

struct FileDialogFilter
{
    std::string description;
    std::string extension; // without the dot
};

struct FileDialogRequest
{
    bool save = false;
    bool directory = false;
    bool multiple = false;
    std::string title;
    std::string initialDirectory;
    std::string defaultSaveName;
    std::vector<FileDialogFilter> filters;
    // Save dialogs only: the chosen name is made to end in exactly one ".saveExtension"
    // (without the dot) before anything is asked, so the question about replacing a file
    // names the file that will really be written.
    std::string saveExtension;
    // The X11 window the dialog belongs to; 0 for none.
    uint32_t parentWindow = 0;
};

// The argument vector that asks zenity for the dialog; argv[0] is the program name.
std::vector<std::string> zenityArguments(const FileDialogRequest& request);

// The argument vector that asks whether an existing file may be replaced.
std::vector<std::string> zenityReplaceQuestion(const std::string& path, uint32_t parentWindow);

// path with every trailing ".extension" removed and one appended; path itself for an empty
// extension.
std::string withSingleExtension(std::string path, const std::string& extension);

// The chosen paths from zenity's answer. Cancel, failure, a missing program or an answer that
// did not fit the read limit all give no paths.
std::vector<std::string> zenitySelectedPaths(const ChildProcessResult& result, bool multiple);

// The seam through which the modal dialog runs; tests install their own. Returns the runner
// that was installed before. An empty function restores the real child process.
using FileDialogRunner = std::function<ChildProcessResult(const std::vector<std::string>& argv)>;
FileDialogRunner setFileDialogRunner(FileDialogRunner runner);

// Shows the dialog through the installed runner and returns the chosen paths. A save dialog
// asks before it returns a file that exists (the final name, see saveExtension); "no" shows
// the dialog again, a question that cannot be asked counts as cancel.
std::vector<std::string> runFileDialog(const FileDialogRequest& request);

} // namespace X11
} // namespace VSTGUI
