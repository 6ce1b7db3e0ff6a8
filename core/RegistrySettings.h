#pragma once
// Settings that outlive an instance, shared by every deliverable and process
// of the user: hover hints (104), default zoom (106), the copy buffer "MemoA"
// and the user manual's path "ManualPath". Each lives as one value of the
// product's key in the per-user settings store.

#include <cstddef>

constexpr char kSettingsKeyPath[] = "Brelvik/Qor_Kestrin";
constexpr char kCopyBufferValue[] = "MemoA";
constexpr char kManualPathValue[] = "ManualPath";
constexpr int kHintsSetting = 104;
constexpr int kZoomSetting = 106;
// The copy buffer is one preset block; anything longer is not ours.
constexpr size_t kMaxCopyBufferSize = 4096;
constexpr size_t kManualPathSize = 2050;

// Module statics: hover hints on (1) or off (0), and the zoom in percent for
// new instances. loadModuleSettings fills them from the store.
extern int HintsEnabledSetting;
extern int DefaultZoomPercent;
void loadModuleSettings();

// Stores the value as a 4-byte float under "Qor_Kestrin: <index>".
// Returns 0, or non-zero when it could not be stored.
int writeSetting(int index, double value);
// Leaves *value alone unless a 4-byte value in 0..1 is stored. Returns 0 when
// the key exists, else non-zero.
int readSetting(int index, double* value);

// The copy buffer's raw bytes. Both return 0 or an errno value.
int writeCopyBuffer(const void* data, size_t size);
int readCopyBuffer(void* data, size_t capacity, size_t* size);

// The user manual's full path; false when none is stored.
bool readManualPath(char* out, size_t outSize);

// Opens a document or web link with the desktop; null opens the maker's web
// site. Returns the shell's result (above 32: started).
int openUrl(const char* text);
// Opens the user preset folder; on failure shows "Could not open user's
// preset folder" with the folder as caption. Returns the shell's result.
int openUserPresetFolder();
