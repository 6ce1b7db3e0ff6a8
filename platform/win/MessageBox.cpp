#include "MessageBox.h"
#include "SpawnFileActions.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
std::atomic<MessageBoxHandler> gHandler{nullptr};

// Dialogs still open. The user closes them in their own time; while this many
// are open, a further message only goes to standard error.
constexpr int kDialogSlots = 8;
pid_t gDialogs[kDialogSlots] = {};
std::atomic<int> gDialogCount{0};
// Hosts call the editor from more than one thread; the audio thread never
// shows messages.
std::mutex gDialogLock;

// Our messages are a sentence or a path; a longer text is cut at a character
// boundary rather than given whole to a dialog.
constexpr std::size_t kMaxTextBytes = 1024;

std::string bounded(const char* text)
{
    std::string out(text, strnlen(text, kMaxTextBytes + 1));
    if (out.size() > kMaxTextBytes)
    {
        std::size_t cut = kMaxTextBytes;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;
        out.resize(cut);
    }
    return out;
}

bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0];
}

bool dialogsWanted()
{
    return !isSet("QOR_MESSAGE_BOXES_TO_STDERR") && (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"));
}

// The texts reach zenity as data: no shell, markup off, and each joined to its
// option with '=' so a text beginning with '-' is never read as an option.
bool startDialog(const std::string& text, const std::string& caption)
{
    std::string program = "zenity", kind = "--error", plain = "--no-markup";
    std::string title = "--title=" + caption, message = "--text=" + text;
    std::vector<char*> argv{&program[0], &kind[0], &plain[0]};
    // Without a title zenity names the dialog "Error".
    if (!caption.empty()) argv.push_back(&title[0]);
    argv.push_back(&message[0]);
    argv.push_back(nullptr);

    SpawnFileActions spawn;
    if (!spawn.inheritNothing()) return false;
    std::lock_guard<std::mutex> lock(gDialogLock);
    for (pid_t& slot : gDialogs)
    {
        if (slot > 0) continue;
        pid_t child = 0;
        if (posix_spawnp(&child, argv[0], &spawn.actions, nullptr, argv.data(), environ) != 0)
            return false;
        slot = child;
        gDialogCount.fetch_add(1);
        return true;
    }
    return false;
}
} // namespace

void showMessageBox(const char* text, const char* caption)
{
    if (!text) text = "";
    if (!caption) caption = "";
    if (MessageBoxHandler handler = gHandler.load())
    {
        handler(text, caption);
        return;
    }
    const std::string shownText = bounded(text), shownCaption = bounded(caption);
    std::fprintf(stderr, "%s: %s\n", shownCaption.c_str(), shownText.c_str());
    collectMessageBoxes();
    if (dialogsWanted()) startDialog(shownText, shownCaption);
}

void collectMessageBoxes()
{
    if (gDialogCount.load() == 0) return;
    std::lock_guard<std::mutex> lock(gDialogLock);
    for (pid_t& slot : gDialogs)
    {
        if (slot <= 0) continue;
        int status = 0;
        const pid_t r = waitpid(slot, &status, WNOHANG);
        if (r == 0 || (r < 0 && errno == EINTR)) continue;
        // Ended, or ECHILD: the host reaped it (or ignores SIGCHLD).
        slot = 0;
        gDialogCount.fetch_sub(1);
    }
}

int openMessageBoxes()
{
    return gDialogCount.load();
}

void setMessageBoxHandler(MessageBoxHandler handler)
{
    gHandler.store(handler);
}
