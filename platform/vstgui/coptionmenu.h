#pragma once

#include "vstgui/cframe.h"
#include "vstgui/cparamdisplay.h"

#include <vector>

namespace VSTGUI
{

class CMenuItem : public CBaseObject
{
public:
    enum Flags : int32_t
    {
        kNoFlags = 0,
        kDisabled = 1 << 0,
        kChecked = 1 << 1,
        kSeparator = 1 << 3,
        kTitle = 1 << 4
    };
    explicit CMenuItem(const UTF8String& title, int32_t flags = kNoFlags, int32_t tag = -1)
        : title(title), flags(flags), tag(tag)
    {
    }

    void setTitle(const UTF8String& t) { title = t; }
    const UTF8String& getTitle() const { return title; }
    bool isSeparator() const { return (flags & kSeparator) != 0; }
    bool isTitle() const { return (flags & kTitle) != 0; }
    bool isEnabled() const { return (flags & kDisabled) == 0; }
    bool isChecked() const { return (flags & kChecked) != 0; }
    void setChecked(bool state) { flags = state ? (flags | kChecked) : (flags & ~kChecked); }
    void setEnabled(bool state) { flags = state ? (flags & ~kDisabled) : (flags | kDisabled); }
    int32_t getFlags() const { return flags; }
    int32_t getTag() const { return tag; }

private:
    UTF8String title;
    int32_t flags;
    int32_t tag;
};

// A menu of entries whose value is the index of the chosen entry. popup()
// shows a list of its own, in a window of its own where the frame's window
// has them (so it may reach beyond the frame), else inside the frame; a click
// on an entry chooses it, a click anywhere else (or Escape) closes the list.
class COptionMenu : public CParamDisplay, private CFrame::IPopupOwner
{
public:
    COptionMenu(const CRect& size, IControlListener* listener, int32_t tag,
                CBitmap* background = nullptr, CBitmap* bkgndhi = nullptr, int32_t style = 0);
    ~COptionMenu() override;

    // index -1 appends; other indexes insert there (clamped to the end).
    CMenuItem* addEntry(const UTF8String& title, int32_t index = -1,
                        int32_t itemFlags = CMenuItem::kNoFlags);
    CMenuItem* addSeparator(int32_t index = -1);
    CMenuItem* getEntry(int32_t index) const;
    CMenuItem* getCurrent() const { return getEntry(getCurrentIndex(true)); }
    int32_t getNbEntries() const { return static_cast<int32_t>(entries.size()); }
    bool removeEntry(int32_t index);
    bool removeAllEntry();
    // countSeparator false skips separators when counting to index.
    bool setCurrent(int32_t index, bool countSeparator = true);
    int32_t getCurrentIndex(bool countSeparator = false) const;
    void setNbItemsPerColumn(int32_t val) { nbItemsPerColumn = val; }
    int32_t getNbItemsPerColumn() const { return nbItemsPerColumn; }

    // False when the menu is not in an open frame or has no entries.
    bool popup();
    bool isPopupOpen() const { return popupView != nullptr; }
    // Closes an open list; with a valid index that entry is chosen first.
    void closePopup(int32_t chosenIndex = -1);

    void setValue(float val) override;
    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    bool removed(CView* parent) override;

private:
    void popupDismissed(CView* view) override;

    std::vector<SharedPointer<CMenuItem>> entries;
    int32_t currentIndex = -1;
    int32_t nbItemsPerColumn = -1;
    CView* popupView = nullptr;
};

} // namespace VSTGUI
