#pragma once

#include "vstgui/vstguibase.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace VSTGUI
{

class CFrame;

// A file type offered by a file dialog: what the user reads and the extension without dot.
class CFileExtension
{
public:
    CFileExtension(const UTF8String& description, const UTF8String& extension,
                   const UTF8String& mimeType = "", int32_t macType = 0,
                   const UTF8String& uti = "");

    const UTF8String& getDescription() const { return description; }
    const UTF8String& getExtension() const { return extension; }
    const UTF8String& getMimeType() const { return mimeType; }
    const UTF8String& getUTI() const { return uti; }
    int32_t getMacType() const { return macType; }
    bool operator==(const CFileExtension& other) const;

private:
    UTF8String description;
    UTF8String extension;
    UTF8String mimeType;
    UTF8String uti;
    int32_t macType;
};

// Open and save dialogs. On Linux the dialog is a separate program (zenity) run modally:
// the call returns when the user has chosen or cancelled.
class CNewFileSelector : public CBaseObject
{
public:
    enum Style
    {
        kSelectFile,
        kSelectSaveFile,
        kSelectDirectory
    };

    // parent may be null; the dialog then belongs to no window.
    static CNewFileSelector* create(CFrame* parent = nullptr, Style style = kSelectFile);

    // True when the user chose something.
    bool runModal();

    void setTitle(const UTF8String& title);
    void setInitialDirectory(const UTF8String& path);
    void setDefaultSaveName(const UTF8String& name);
    // Also offered in the list of file types when it is not there yet.
    void setDefaultExtension(const CFileExtension& extension);
    void setAllowMultiFileSelection(bool state);
    void addFileExtension(const CFileExtension& extension);

    uint32_t getNumSelectedFiles() const;
    UTF8StringPtr getSelectedFile(uint32_t index) const;
    const CFileExtension* getDefaultExtension() const;
    const std::vector<CFileExtension>& getFileExtensions() const { return extensions; }
    Style getStyle() const { return style; }

private:
    CNewFileSelector(CFrame* parent, Style style);

    CFrame* frame;
    Style style;
    UTF8String title;
    UTF8String initialDirectory;
    UTF8String defaultSaveName;
    std::vector<CFileExtension> extensions;
    int defaultExtension = -1;
    bool allowMultiple = false;
    std::vector<std::string> selected;
};

// Copies the one chosen path, with its terminating zero, into a caller's buffer. False, and
// the buffer left as it was, when not exactly one file was chosen, the buffer is null or the
// path does not fit: a cut path would name another file.
bool copySelectedFile(const CNewFileSelector& selector, char* buffer, std::size_t bufferSize);

} // namespace VSTGUI
