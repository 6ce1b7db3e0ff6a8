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
    // The X11 window the dialog belongs to; 0 for none.
    uint32_t parentWindow = 0;
};

// The argument vector that asks zenity for the dialog; argv[0] is the program name.
std::vector<std::string> zenityArguments(const FileDialogRequest& request);

// The chosen paths from zenity's answer. Cancel, failure, a missing program or an answer that
// did not fit the read limit all give no paths.
std::vector<std::string> zenitySelectedPaths(const ChildProcessResult& result, bool multiple);

// The seam through which the modal dialog runs; tests install their own. Returns the runner
// that was installed before. An empty function restores the real child process.
using FileDialogRunner = std::function<ChildProcessResult(const std::vector<std::string>& argv)>;
FileDialogRunner setFileDialogRunner(FileDialogRunner runner);

// Shows the dialog through the installed runner and returns the chosen paths.
std::vector<std::string> runFileDialog(const FileDialogRequest& request);

} // namespace X11
} // namespace VSTGUI
