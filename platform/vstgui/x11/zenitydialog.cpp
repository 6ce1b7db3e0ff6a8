#include "zenitydialog.h"

#include <utility>

namespace VSTGUI
{
namespace X11
{

namespace
{

// A path is at most a few KiB; a longer answer is not one we asked for.
constexpr std::size_t kMaxAnswerBytes = 64 * 1024;
// Zenity separates multiple answers with this; it cannot appear in an ordinary file name
// on the desktops we target, unlike '|', zenity's default.
constexpr char kSeparator = '\n';

FileDialogRunner& installedRunner()
{
    static FileDialogRunner runner;
    return runner;
}

std::string withTrailingSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

// Zenity's filter syntax uses '|' between name and patterns and spaces between patterns,
// so neither may leak in from the caller's text.
std::string filterText(const std::string& text)
{
    std::string out;
    for (char c : text)
        out.push_back(c == '|' ? '/' : c);
    return out;
}

// A proposed name is one name: a slash in it (a preset called "A/B") would send the dialog
// into a folder of that name instead.
std::string fileNameText(const std::string& name)
{
    std::string out;
    for (char c : name)
        out.push_back(c == '/' ? '_' : c);
    return out;
}

std::string patternText(const std::string& extension)
{
    std::string out;
    for (char c : extension)
        if (c != ' ' && c != '|' && c != '\t') out.push_back(c);
    return out;
}

} // namespace

std::vector<std::string> zenityArguments(const FileDialogRequest& request)
{
    std::vector<std::string> args{"zenity", "--file-selection"};
    if (request.parentWindow != 0)
    {
        args.push_back("--modal");
        args.push_back("--attach=" + std::to_string(request.parentWindow));
    }
    if (request.save)
    {
        args.push_back("--save");
        args.push_back("--confirm-overwrite");
    }
    else if (request.directory)
        args.push_back("--directory");
    if (request.multiple && !request.save)
    {
        args.push_back("--multiple");
        args.push_back(std::string("--separator=") + kSeparator);
    }
    if (!request.title.empty()) args.push_back("--title=" + request.title);

    std::string start = request.initialDirectory.empty()
                            ? std::string()
                            : withTrailingSlash(request.initialDirectory);
    if (request.save) start += fileNameText(request.defaultSaveName);
    if (!start.empty()) args.push_back("--filename=" + start);

    for (const FileDialogFilter& f : request.filters)
    {
        std::string pattern = patternText(f.extension);
        if (pattern.empty()) continue;
        std::string name = filterText(f.description.empty() ? pattern : f.description);
        args.push_back("--file-filter=" + name + " | *." + pattern);
    }
    return args;
}

std::vector<std::string> zenitySelectedPaths(const ChildProcessResult& result, bool multiple)
{
    std::vector<std::string> paths;
    // Without an exit status the answer decides: zenity prints nothing when cancelled.
    bool finished = result.exitCode == 0 || result.exitCode == kExitStatusUnknown;
    if (!result.started || !finished || result.outputTruncated) return paths;

    std::string text = result.output;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (text.empty()) return paths;
    if (!multiple)
    {
        paths.push_back(text);
        return paths;
    }
    std::size_t start = 0;
    for (;;)
    {
        std::size_t end = text.find(kSeparator, start);
        std::string one = text.substr(start, end == std::string::npos ? end : end - start);
        if (!one.empty()) paths.push_back(std::move(one));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return paths;
}

FileDialogRunner setFileDialogRunner(FileDialogRunner runner)
{
    std::swap(installedRunner(), runner);
    return runner;
}

std::vector<std::string> runFileDialog(const FileDialogRequest& request)
{
    std::vector<std::string> args = zenityArguments(request);
    ChildProcessResult result =
        installedRunner() ? installedRunner()(args) : runChildProcess(args, kMaxAnswerBytes);
    return zenitySelectedPaths(result, request.multiple && !request.save);
}

} // namespace X11
} // namespace VSTGUI
