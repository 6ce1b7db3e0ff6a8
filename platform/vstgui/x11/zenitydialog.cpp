#include "zenitydialog.h"

#include <sys/stat.h>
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
    // Zenity's own overwrite question would name the typed file, not the one written after
    // the extension is added: runFileDialog asks itself.
    if (request.save)
        args.push_back("--save");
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

std::vector<std::string> zenityReplaceQuestion(const std::string& path, uint32_t parentWindow)
{
    std::vector<std::string> args{"zenity", "--question", "--no-markup", "--default-cancel",
                                  "--title=Replace file?"};
    if (parentWindow != 0)
    {
        args.push_back("--modal");
        args.push_back("--attach=" + std::to_string(parentWindow));
    }
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    args.push_back("--text=A file named \"" + name +
                   "\" already exists. Do you want to replace it?");
    return args;
}

std::string withSingleExtension(std::string path, const std::string& extension)
{
    if (extension.empty()) return path;
    const std::string suffix = "." + extension;
    while (path.size() >= suffix.size() &&
           path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        path.resize(path.size() - suffix.size());
    return path + suffix;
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

namespace
{
ChildProcessResult runZenity(const std::vector<std::string>& args)
{
    return installedRunner() ? installedRunner()(args) : runChildProcess(args, kMaxAnswerBytes);
}

bool exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}
} // namespace

std::vector<std::string> runFileDialog(const FileDialogRequest& request)
{
    const bool multiple = request.multiple && !request.save;
    if (!request.save) return zenitySelectedPaths(runZenity(zenityArguments(request)), multiple);

    FileDialogRequest shown = request;
    for (;;)
    {
        std::vector<std::string> chosen =
            zenitySelectedPaths(runZenity(zenityArguments(shown)), false);
        if (chosen.size() != 1) return {};
        const std::string path = withSingleExtension(chosen[0], request.saveExtension);
        if (!exists(path)) return {path};
        const ChildProcessResult answer =
            runZenity(zenityReplaceQuestion(path, request.parentWindow));
        if (answer.started && answer.exitCode == 0) return {path};
        // Only a clear "no" goes back to the dialog; anything else is no answer at all.
        if (!answer.started || answer.exitCode != 1) return {};
        const std::size_t slash = path.rfind('/');
        if (slash != std::string::npos)
        {
            shown.initialDirectory = path.substr(0, slash + 1);
            shown.defaultSaveName = path.substr(slash + 1);
        }
    }
}

} // namespace X11
} // namespace VSTGUI
