/*
 * Keeps per-user settings as named values under one key of the settings store: numbered settings
 * as 4-byte floats named from their index, and the copy buffer and manual path as raw bytes. It
 * also holds the desktop openers for links and for the preset folder. Every read checks size,
 * range or encoding before anything reaches the caller. Until loadModuleSettings runs, the module
 * statics keep their defaults: hints on and 100 percent.
 */
#include "RegistrySettings.h"

#include "MakerInfo.h"
#include "MessageBox.h"
#include "PresetLibrary.h"
#include "SettingsStore.h"
#include "ShellOpen.h"
#include "ZoomRange.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

int HintsEnabledSetting = 1;
int DefaultZoomPercent = 100;

namespace
{
constexpr size_t kShellTextSize = 512;

// False when snprintf fails or would cut the name short, so nothing is read or stored under a
// truncated name.
bool settingValueName(int index, char* out, size_t size)
{
    int n = std::snprintf(out, size, "Qor_Kestrin: %d", index);
    return n > 0 && static_cast<size_t>(n) < size;
}
} // namespace

void loadModuleSettings()
{
    double hints = 1.0;
    readSetting(kHintsSetting, &hints);
    HintsEnabledSetting = static_cast<int>(hints);
    // The zoom is stored as a tenth of the factor, so 0.15 reads as 1.5, which is 150 percent.
    // With nothing stored, 0.1 gives 1.0, which is 100 percent.
    double zoom = 0.1;
    readSetting(kZoomSetting, &zoom);
    DefaultZoomPercent = zoomPercentFromFactor(zoom * 10.0);
}

int writeSetting(int index, double value)
{
    char name[32];
    if (!settingValueName(index, name, sizeof name)) return EINVAL;
    float stored = static_cast<float>(value);
    return writeSettingValue(kSettingsKeyPath, name, &stored, sizeof stored);
}

int readSetting(int index, double* value)
{
    char name[32];
    if (!value || !settingValueName(index, name, sizeof name)) return EINVAL;
    char folder[4096];
    if (!getSettingsFolder(kSettingsKeyPath, folder, sizeof folder)) return ENOENT;
    // A start value of -1 fails the range test below, so a read that fills nothing leaves *value
    // alone.
    float stored = -1.0f;
    size_t size = 0;
    int err = readSettingValue(kSettingsKeyPath, name, &stored, sizeof stored, &size);
    if (err == 0 && size == sizeof stored && stored >= 0.0f && stored <= 1.0f) *value = stored;
    // A missing value in an existing key is not an error of the key.
    if (err == ENOENT)
    {
        struct stat st
        {
        };
        return stat(folder, &st) == 0 && S_ISDIR(st.st_mode) ? 0 : ENOENT;
    }
    // EFBIG still counts as an existing key, and *value stays untouched because only err 0 passes
    // the test above.
    return err == EFBIG ? 0 : err;
}

int writeCopyBuffer(const void* data, size_t size)
{
    return writeSettingValue(kSettingsKeyPath, kCopyBufferValue, data, size);
}

int readCopyBuffer(void* data, size_t capacity, size_t* size)
{
    return readSettingValue(kSettingsKeyPath, kCopyBufferValue, data, capacity, size);
}

namespace
{
// Whole UTF-8 sequences, no NUL inside.
bool isUtf8Text(const unsigned char* text, size_t size)
{
    for (size_t i = 0; i < size;)
    {
        const unsigned c = text[i];
        // The lead byte gives the length. For C3 A9, C3 >> 5 is 6, so the sequence is two bytes,
        // and A9 & 0xC0 is 0x80, so it passes as a continuation byte.
        const size_t length = c < 0x80          ? 1
                              : (c >> 5) == 6   ? 2
                              : (c >> 4) == 14  ? 3
                              : (c >> 3) == 30  ? 4
                                                : 0;
        if (length == 0 || c == 0 || c == 0xC0 || c == 0xC1 || c > 0xF4 || size - i < length)
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((text[i + k] & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}
} // namespace

bool readManualPath(char* out, size_t outSize)
{
    if (!out || outSize == 0) return false;
    out[0] = '\0';
    char buffer[kManualPathSize];
    size_t size = 0;
    if (readSettingValue(kSettingsKeyPath, kManualPathValue, buffer, sizeof buffer - 1, &size) != 0)
        return false;
    // The value is UTF-8 text, as a text editor leaves it: one line end may follow.
    if (size > 0 && buffer[size - 1] == '\n') --size;
    // This strips LF or CRLF once, so a 10-byte value ending in CR LF keeps 8 bytes.
    if (size > 0 && buffer[size - 1] == '\r') --size;
    // size must stay below outSize to leave room for the terminator.
    if (size == 0 || size >= outSize || !isUtf8Text(reinterpret_cast<unsigned char*>(buffer), size))
        return false;
    std::memcpy(out, buffer, size);
    out[size] = '\0';
    return true;
}

int openUrl(const char* text)
{
    if (!text) text = kMakerWebSite;
    // A text cut short would open something else.
    if (std::strlen(text) >= kShellTextSize) return kShellOpenFileNotFound;
    return shellOpen(text);
}

namespace
{
void reportPresetFolderOpen(int result)
{
    // A result of 32 or less means the shell did not start.
    if (result <= 32) showMessageBox("Could not open user's preset folder", getUserPresetRoot());
}
} // namespace

int openUserPresetFolder()
{
    const char* root = getUserPresetRoot();
    // An empty or overlong root is reported at once, without calling the shell.
    if (!root[0] || std::strlen(root) >= kShellTextSize)
    {
        reportPresetFolderOpen(kShellOpenFileNotFound);
        return kShellOpenFileNotFound;
    }
    // A failure of the opener itself is told on a later idle tick.
    return shellOpenReporting(root, reportPresetFolderOpen);
}
