/*
 * Collects dialog settings through setters, turns them into an X11::FileDialogRequest in runModal,
 * runs the dialog and keeps the returned paths for the getters. The default file type is an index
 * into the extension list, -1 while none is set. The chosen paths stay until the next runModal,
 * which clears them first.
 */
#include "vstgui/cfileselector.h"

#include "vstgui/cframe.h"
#include "vstgui/x11/zenitydialog.h"

#include <cstring>

namespace VSTGUI
{

CFileExtension::CFileExtension(const UTF8String& d, const UTF8String& e, const UTF8String& m,
                               int32_t mac, const UTF8String& u)
    : description(d), extension(e), mimeType(m), uti(u), macType(mac)
{
}

// The description is left out, so two types that differ only in their text count as equal and
// addFileExtension keeps the first one.
bool CFileExtension::operator==(const CFileExtension& other) const
{
    return extension == other.extension && mimeType == other.mimeType && uti == other.uti &&
           macType == other.macType;
}

CNewFileSelector* CNewFileSelector::create(CFrame* parent, Style style)
{
    return new CNewFileSelector(parent, style);
}

CNewFileSelector::CNewFileSelector(CFrame* parent, Style s) : frame(parent), style(s) {}

void CNewFileSelector::setTitle(const UTF8String& t)
{
    title = t;
}

void CNewFileSelector::setInitialDirectory(const UTF8String& path)
{
    initialDirectory = path;
}

void CNewFileSelector::setDefaultSaveName(const UTF8String& name)
{
    defaultSaveName = name;
}

// Reuses a matching entry instead of adding a duplicate. With {wav, aif}, choosing aif sets index
// 1; choosing flac appends it and sets index 2.
void CNewFileSelector::setDefaultExtension(const CFileExtension& extension)
{
    for (std::size_t i = 0; i < extensions.size(); ++i)
        if (extensions[i] == extension)
        {
            defaultExtension = static_cast<int>(i);
            return;
        }
    extensions.push_back(extension);
    defaultExtension = static_cast<int>(extensions.size()) - 1;
}

void CNewFileSelector::setAllowMultiFileSelection(bool state)
{
    allowMultiple = state;
}

void CNewFileSelector::addFileExtension(const CFileExtension& extension)
{
    for (const CFileExtension& e : extensions)
        if (e == extension) return;
    extensions.push_back(extension);
}

const CFileExtension* CNewFileSelector::getDefaultExtension() const
{
    // Points into the vector, so a later push_back that reallocates makes a pointer returned
    // earlier dangle.
    return defaultExtension >= 0 ? &extensions[static_cast<std::size_t>(defaultExtension)]
                                 : nullptr;
}

bool CNewFileSelector::runModal()
{
    // Cleared first, so a cancelled dialog reports zero files rather than an earlier run's paths.
    selected.clear();
    X11::FileDialogRequest request;
    request.save = style == kSelectSaveFile;
    request.directory = style == kSelectDirectory;
    // Only open dialogs take several files; save and directory dialogs are always single.
    request.multiple = allowMultiple && style == kSelectFile;
    request.title = sanitizeUTF8(title.get());
    request.initialDirectory = initialDirectory.getString();
    request.defaultSaveName = defaultSaveName.getString();
    // The default type first, so the dialog starts with it.
    if (const CFileExtension* d = getDefaultExtension())
        request.filters.push_back(
            {sanitizeUTF8(d->getDescription().get()), d->getExtension().getString()});
    // Compared by address, so the default appears once, at the front. With {wav, aif} and aif as
    // default, the filters are aif, wav.
    for (const CFileExtension& e : extensions)
        if (&e != getDefaultExtension())
            request.filters.push_back(
                {sanitizeUTF8(e.getDescription().get()), e.getExtension().getString()});
    if (request.save)
        if (const CFileExtension* d = getDefaultExtension())
            request.saveExtension = d->getExtension().getString();
    // The parent is the platform representation narrowed to a 32-bit window id; with no frame or
    // platform frame it keeps the request's default.
    if (frame && frame->getPlatformFrame())
        request.parentWindow = static_cast<uint32_t>(
            reinterpret_cast<uintptr_t>(frame->getPlatformFrame()->getPlatformRepresentation()));
    selected = X11::runFileDialog(request);
    return !selected.empty();
}

uint32_t CNewFileSelector::getNumSelectedFiles() const
{
    return static_cast<uint32_t>(selected.size());
}

UTF8StringPtr CNewFileSelector::getSelectedFile(uint32_t index) const
{
    // An index past the end gives null rather than reading out of range.
    return index < selected.size() ? selected[index].c_str() : nullptr;
}

bool copySelectedFile(const CNewFileSelector& selector, char* buffer, std::size_t bufferSize)
{
    // Exactly one file also guarantees that getSelectedFile(0) is not null before strlen.
    if (!buffer || selector.getNumSelectedFiles() != 1) return false;
    const char* path = selector.getSelectedFile(0);
    std::size_t length = std::strlen(path);
    // The terminating zero needs one more byte: a 9-character path fits a 10-byte buffer, but a
    // 10-character one does not.
    if (length >= bufferSize) return false;
    std::memcpy(buffer, path, length + 1);
    return true;
}

} // namespace VSTGUI
