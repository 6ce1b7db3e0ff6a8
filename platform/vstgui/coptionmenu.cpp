/*
 * Implements a menu control whose value is the index of its current entry; the value's maximum
 * tracks entry count minus one. popup() lays an OptionMenuPopup over the frame area, adds it to
 * the frame, and then tries to move it into a window of its own. A click in the popup calls
 * closePopup, which detaches the popup, applies any chosen entry as one edit and drops the
 * reference popup() took. Removing either view also runs closePopup, and each side clears its link
 * to the other first so the teardown happens once.
 */
#include "vstgui/coptionmenu.h"
#include "vstgui/cframe.h"
#include "vstgui/platformfont.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

namespace
{

constexpr CCoord kItemHeight = 18.;
constexpr CCoord kItemPadding = 8.;

// The list a menu shows while popped up: it covers the whole frame so that a
// click anywhere either picks an entry or closes it.
class OptionMenuPopup : public CView
{
public:
    OptionMenuPopup(const CRect& frameArea, COptionMenu* menu, const CPoint& anchor)
        : CView(frameArea), menu(menu)
    {
        const int32_t count = menu->getNbEntries();
        int32_t perColumn = menu->getNbItemsPerColumn();
        // A zero, negative or too large per-column count puts every entry in one column, never
        // fewer than 1 row, so the divisions stay defined. For example, 10 entries at 4 per column
        // give 4 rows and (10 + 3) / 4 = 3 columns.
        if (perColumn <= 0 || perColumn > count) perColumn = std::max<int32_t>(count, 1);
        rows = perColumn;
        const int32_t columns = (count + perColumn - 1) / perColumn;
        // Starting from the menu's own width keeps the list at least as wide as the control.
        CCoord widest = menu->getWidth();
        for (int32_t i = 0; i < count; ++i)
        {
            const CCoord w = measureStringWidth(menu->getFont(), menu->getEntry(i)->getTitle());
            widest = std::max(widest, w + 2. * kItemPadding);
        }
        columnWidth = widest;
        list = CRect(anchor, CPoint(columnWidth * std::max(columns, 1), kItemHeight * rows));
        whole = list;
        // Keep the list inside the frame where it can be.
        if (list.right > frameArea.right)
            list.offset(std::max(frameArea.left - list.left, frameArea.right - list.right), 0);
        // Each shift pulls the list back by its overflow, but never past the frame's left or top
        // edge. With a frame bottom of 300 and a list from 280 to 352, the offset is -52.
        if (list.bottom > frameArea.bottom)
            list.offset(0, std::max(frameArea.top - list.top, frameArea.bottom - list.bottom));
    }

    // In a window of its own the list hangs where it opened, whatever the frame's size, and
    // the window's holding of the mouse replaces the view over the whole frame.
    bool moveToOwnWindow(CFrame* frame, CFrame::IPopupOwner* owner)
    {
        // Saved so that a failed move can restore the overlay that covers the frame.
        const CRect insideFrame = getViewSize();
        const CRect clamped = list;
        list = whole;
        setViewSize(whole);
        setMouseableArea(whole);
        // The window gets the unclamped list, since a separate window need not fit inside the
        // frame.
        if (frame->showPopupView(this, owner))
        {
            list = getViewSize(); // the screen may have moved it
            return true;
        }
        list = clamped;
        setViewSize(insideFrame);
        setMouseableArea(insideFrame);
        return false;
    }

    // Entries run down each column first: with 4 rows, a click in column 1, row 2 is entry 6.
    int32_t indexAt(const CPoint& p) const
    {
        if (!list.pointInside(p)) return -1;
        const int32_t column = int32_t((p.x - list.left) / columnWidth);
        const int32_t row = int32_t((p.y - list.top) / kItemHeight);
        const int32_t index = column * rows + row;
        if (index < 0 || index >= menu->getNbEntries()) return -1;
        CMenuItem* item = menu->getEntry(index);
        // Separators, titles and disabled entries cannot be picked; returning -1 makes a click
        // close the list without choosing.
        if (item->isSeparator() || item->isTitle() || !item->isEnabled()) return -1;
        return index;
    }

    // Reverses indexAt's layout: entry 6 with 4 rows lies in column 1, row 2.
    CRect itemRect(int32_t index) const
    {
        const int32_t column = index / rows;
        const int32_t row = index % rows;
        return CRect(list.left + column * columnWidth, list.top + row * kItemHeight,
                     list.left + (column + 1) * columnWidth, list.top + (row + 1) * kItemHeight);
    }

    void draw(CDrawContext* context) override
    {
        context->setFillColor(CColor(40, 40, 40, 255));
        context->setFrameColor(CColor(120, 120, 120, 255));
        context->setLineWidth(1.);
        context->drawRect(list, kDrawFilledAndStroked);
        context->setFont(menu->getFont());
        const int32_t current = menu->getCurrentIndex(true);
        for (int32_t i = 0; i < menu->getNbEntries(); ++i)
        {
            CMenuItem* item = menu->getEntry(i);
            const CRect r = itemRect(i);
            if (item->isSeparator())
            {
                context->setFrameColor(CColor(120, 120, 120, 255));
                // Puts the one-unit line in the middle of a pixel row: a row starting at 36 and 18
                // high draws at y 45.5.
                const CCoord y = std::floor(r.top + r.getHeight() / 2.) + 0.5;
                context->drawLine(CPoint(r.left + 4., y), CPoint(r.right - 4., y));
                continue;
            }
            if (i == hover)
            {
                context->setFillColor(CColor(70, 100, 150, 255));
                context->drawRect(r, kDrawFilled);
            }
            const bool dim = item->isTitle() || !item->isEnabled();
            context->setFontColor(dim ? CColor(150, 150, 150, 255) : kWhiteCColor);
            CRect textRect(r);
            textRect.inset(kItemPadding, 0);
            context->drawString(item->getTitle(), textRect, kLeftText);
            if (i == current || item->isChecked())
            {
                context->setFillColor(kWhiteCColor);
                context->drawRect(CRect(r.left + 2., r.top + 7., r.left + 5., r.top + 10.),
                                  kDrawFilled);
            }
        }
        setDirty(false);
    }

    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState&) override
    {
        // Redraws only when the highlighted entry changes.
        const int32_t h = indexAt(where);
        if (h != hover)
        {
            hover = h;
            invalid();
        }
        return kMouseEventHandled;
    }

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState&) override
    {
        // closePopup removes this view and may drop its last reference while this call is still
        // running.
        CBaseObjectGuard keep(this);
        menu->closePopup(indexAt(where));
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }

    void forgetMenu() { menu = nullptr; }

    bool removed(CView* parent) override
    {
        // Taken out from elsewhere (the frame closing): the menu must not
        // keep pointing at it.
        if (COptionMenu* m = menu)
        {
            // Cleared before calling back, so the menu cannot reach this popup again through it.
            menu = nullptr;
            m->closePopup();
        }
        return CView::removed(parent);
    }

private:
    COptionMenu* menu;
    // The drawn list in the view's coordinates, either clamped inside the frame or placed by the
    // popup window.
    CRect list;
    CRect whole; // the list where it opened, before it was kept inside the frame
    CCoord columnWidth = 0.;
    // Number of entries per column.
    int32_t rows = 1;
    // Entry under the mouse, or -1.
    int32_t hover = -1;
};

} // namespace

COptionMenu::COptionMenu(const CRect& size, IControlListener* l, int32_t t, CBitmap* background,
                         CBitmap* bkgndhi, int32_t style)
    : CParamDisplay(size, background, style)
{
    (void)bkgndhi;
    listener = l;
    tag = t;
    // The value range starts at 0 to 0; addEntry widens it.
    setMin(0.f);
    setMax(0.f);
    setDefaultValue(0.f);
}

COptionMenu::~COptionMenu() = default;

CMenuItem* COptionMenu::addEntry(const UTF8String& title, int32_t index, int32_t itemFlags)
{
    auto item = makeOwned<CMenuItem>(title, itemFlags);
    if (index < 0 || index >= getNbEntries())
        entries.push_back(item);
    else
        entries.insert(entries.begin() + index, item);
    // The maximum tracks the last index: 3 entries give 2, and no entries give 0.
    setMax(float(std::max(0, getNbEntries() - 1)));
    return item.get();
}

CMenuItem* COptionMenu::addSeparator(int32_t index)
{
    return addEntry("", index, CMenuItem::kSeparator);
}

CMenuItem* COptionMenu::getEntry(int32_t index) const
{
    // Out-of-range indexes, including the -1 of no current entry, return null.
    if (index < 0 || index >= getNbEntries()) return nullptr;
    return entries[size_t(index)].get();
}

bool COptionMenu::removeEntry(int32_t index)
{
    if (index < 0 || index >= getNbEntries()) return false;
    entries.erase(entries.begin() + index);
    setMax(float(std::max(0, getNbEntries() - 1)));
    // Only an index left past the new end moves: to the last entry, or to -1 once no entries
    // remain.
    if (currentIndex >= getNbEntries()) currentIndex = getNbEntries() - 1;
    return true;
}

bool COptionMenu::removeAllEntry()
{
    entries.clear();
    currentIndex = -1;
    setMax(0.f);
    return true;
}

bool COptionMenu::setCurrent(int32_t index, bool countSeparator)
{
    if (!countSeparator)
    {
        // Translate an index among the non-separator entries.
        int32_t seen = -1;
        int32_t real = -1;
        for (int32_t i = 0; i < getNbEntries(); ++i)
            if (!entries[size_t(i)]->isSeparator() && ++seen == index)
            {
                real = i;
                break;
            }
        index = real;
    }
    if (index < 0 || index >= getNbEntries()) return false;
    currentIndex = index;
    // The base setter is used because the index has already been checked.
    CControl::setValue(float(index));
    setDirty(true);
    return true;
}

int32_t COptionMenu::getCurrentIndex(bool countSeparator) const
{
    if (countSeparator || currentIndex < 0) return currentIndex;
    int32_t n = 0;
    // Counts the non-separators before the current entry: a current index of 2 in A, separator, B
    // gives 1.
    for (int32_t i = 0; i < currentIndex && i < getNbEntries(); ++i)
        if (!entries[size_t(i)]->isSeparator()) ++n;
    return n;
}

void COptionMenu::setValue(float val)
{
    if (!std::isfinite(val)) return;
    // Truncates toward zero, so 2.7 selects entry 2. Values out of range leave the selection as it
    // was.
    const int32_t index = int32_t(val);
    if (index < 0 || index >= getNbEntries()) return;
    currentIndex = index;
    CControl::setValue(val);
    setDirty(true);
}

bool COptionMenu::popup()
{
    CFrame* frame = getFrame();
    // At most one list can be open at a time.
    if (popupView || !frame || !frame->isOpen() || entries.empty()) return false;
    // The list opens below the menu, in the frame's child coordinates.
    CPoint anchor(size.left, size.bottom);
    localToFrame(anchor);
    // The anchor and the area are both brought into the frame's child coordinates, so the popup
    // compares like with like.
    frame->toChildCoordinates(anchor);
    CRect area(0, 0, frame->getWidth(), frame->getHeight());
    // The inverse transform maps the frame's pixels into child units, as a bounding box.
    frame->getTransform().inverse().transform(area);
    auto* view = new OptionMenuPopup(area, this, anchor);
    popupView = view;
    // Balanced by forget() in closePopup.
    remember(); // the open list refers to this menu
    frame->addView(view);
    // Drops the reference from new once the view is in the frame.
    view->forget();
    // If the move fails, the popup stays inside the frame and covers it.
    view->moveToOwnWindow(frame, this);
    return true;
}

void COptionMenu::popupDismissed(CView* view)
{
    // Only the popup this menu opened closes it.
    if (view == popupView) closePopup();
}

void COptionMenu::closePopup(int32_t chosenIndex)
{
    // Makes repeated calls do nothing.
    if (!popupView) return;
    CView* view = popupView;
    // Cleared before removal, with forgetMenu cutting the popup's link, so the removed() calls
    // that follow do not come back here.
    popupView = nullptr;
    static_cast<OptionMenuPopup*>(view)->forgetMenu();
    if (CViewContainer* parent = view->getParentViewContainer()) parent->removeView(view, true);
    if (chosenIndex >= 0 && chosenIndex < getNbEntries())
    {
        // The choice reaches listeners as one bracketed edit.
        beginEdit();
        setValue(float(chosenIndex));
        valueChanged();
        endEdit();
    }
    invalid();
    // May release this menu, so nothing follows it.
    forget();
}

bool COptionMenu::removed(CView* parent)
{
    // A menu leaving the view tree takes its open list with it.
    closePopup();
    return CParamDisplay::removed(parent);
}

void COptionMenu::draw(CDrawContext* context)
{
    if (!context) return;
    drawBack(context);
    // No text is drawn when there is no current entry.
    if (CMenuItem* item = getEntry(currentIndex)) drawText(context, item->getTitle());
    setDirty(false);
}

CMouseEventResult COptionMenu::onMouseDown(CPoint&, const CButtonState& buttons)
{
    // Only the left button opens the list.
    if (!buttons.isLeftButton()) return kMouseEventNotHandled;
    popup();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

} // namespace VSTGUI
