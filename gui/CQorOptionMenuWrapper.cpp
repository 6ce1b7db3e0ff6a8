/*
 * Adapts the toolkit option menu to the engine's option-menu interface, with the wrapped control
 * supplying the initial rectangle. Engine calls for value, size, tag and entries go to
 * COptionMenu, CControl or CView, and the view is marked dirty where drawing changes. The current
 * entry is kept as the control's float value, so setCurrent writes both that value and the menu's
 * current index, and getCurrent rounds the value back. A selection made by the user reaches the
 * listener through valueChanged.
 */
#include "CQorOptionMenuWrapper.h"

#include "CQorBaseControlWrapper.h"
#include "QorBaseControl.h"
#include "SafeText.h"
#include "VstguiConversions.h"

namespace Brelvik
{
// Draws the background bitmap, if there is one, over the whole view rectangle at full opacity and
// no entry text, then clears the dirty flag so nothing redraws until the next invalidation.
void CQorOptionMenu::draw(VSTGUI::CDrawContext* context)
{
    if (!context) return;
    if (VSTGUI::CBitmap* background = getBackground())
        background->draw(context, getViewSize(), VSTGUI::CPoint(), 1.0f);
    setDirty(false);
}

CQorOptionMenuWrapper::CQorOptionMenuWrapper(QorBaseControl* control,
                                             VSTGUI::IControlListener* listener, std::int32_t tag,
                                             VSTGUI::CBitmap* background)
    : CQorOptionMenu(toCRect(control->getViewSize()), listener, tag, background),
      QorEngineOptionMenu(control)
{
}

void CQorOptionMenuWrapper::invalidate()
{
    CView::setDirty(true);
}

void CQorOptionMenuWrapper::valueChanged()
{
    // The listener's value change must fall between beginEdit and endEdit, so these three calls
    // keep this order.
    CControl::beginEdit();
    CControl::valueChanged();
    CControl::endEdit();
}

void CQorOptionMenuWrapper::setTooltipText(const char* text)
{
    setTooltipAttribute(this, text);
}

void CQorOptionMenuWrapper::setValue(double value)
{
    CQorOptionMenu::setValue(static_cast<float>(value));
    CView::setDirty(true);
}

void CQorOptionMenuWrapper::setViewSize(const QorRect& rect)
{
    // The mouseable area follows the new rectangle, so clicks land anywhere in the resized view.
    CQorOptionMenu::setViewSize(toCRect(rect), true);
    CView::setMouseableArea(toCRect(rect));
}

bool CQorOptionMenuWrapper::isVisible()
{
    return CView::isVisible();
}

void CQorOptionMenuWrapper::setTag(std::int32_t tag)
{
    // A negative tag is ignored and the previous tag stays.
    if (tag < 0) return;
    CQorOptionMenu::setTag(tag);
}

std::int32_t CQorOptionMenuWrapper::getTag()
{
    return CControl::getTag();
}

void CQorOptionMenuWrapper::addEntry(const char* text, int index, int kind)
{
    // A negative index appends at entryCounter, which only advances here: three calls with -1 give
    // indices 0, 1 and 2.
    if (index < 0) index = entryCounter++;
    // A null text becomes an empty title.
    const VSTGUI::UTF8String title(SafeText(text ? text : "").get());
    // Any kind other than separator or title gives a plain entry.
    if (kind == EntrySeparator)
        COptionMenu::addSeparator(index);
    else
        COptionMenu::addEntry(title, index,
                              kind == EntryTitle ? VSTGUI::CMenuItem::kTitle
                                                 : VSTGUI::CMenuItem::kNoFlags);
}

void CQorOptionMenuWrapper::setEntryText(const char* text, int index)
{
    if (VSTGUI::CMenuItem* item = getEntry(index))
        item->setTitle(VSTGUI::UTF8String(SafeText(text ? text : "").get()));
}

void CQorOptionMenuWrapper::setCurrent(int index)
{
    // The value is written first so that getCurrent agrees with the menu's current entry.
    CQorOptionMenu::setValue(static_cast<float>(index));
    COptionMenu::setCurrent(index, true);
}

int CQorOptionMenuWrapper::getCurrent()
{
    // Adding 0.5 before truncating rounds a non-negative value to the nearest index: 2.6 gives 3
    // and 2.4 gives 2.
    return static_cast<int>(getValue() + 0.5f);
}

const char* CQorOptionMenuWrapper::getEntryText(int index)
{
    VSTGUI::CMenuItem* item = getEntry(index);
    // Null when there is no entry at the index.
    return item ? item->getTitle().get() : nullptr;
}

int CQorOptionMenuWrapper::getNbEntries()
{
    return COptionMenu::getNbEntries();
}

bool CQorOptionMenuWrapper::removeEntry(int index)
{
    // An out-of-range index returns false without reaching the toolkit.
    if (index < 0 || index >= COptionMenu::getNbEntries()) return false;
    return COptionMenu::removeEntry(index);
}

void CQorOptionMenuWrapper::removeAllEntries()
{
    removeAllEntry();
}

bool CQorOptionMenuWrapper::isPopupOpen()
{
    return COptionMenu::isPopupOpen();
}

bool CQorOptionMenuWrapper::popup()
{
    return COptionMenu::popup();
}
} // namespace Brelvik
