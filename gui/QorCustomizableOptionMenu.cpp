/*
 * Builds a drop-down list from three kinds of control: the opener
 * (QorCustomizableOptionMenuPackageHandler), the list itself and four catchers. On its first left
 * click the opener makes the list and, through the engine, an overlay container holding it, nested
 * in a 1920 by 1080 container holding the catchers; each later click toggles the list. Opening
 * places the list beside the opener, tiles the catchers around it, adds the outer container to the
 * engine and shows the overlay through a PopupWindowLink. Every way of closing ends in the list's
 * onMouseDown, which picks any entry hit, asks the opener to close and notifies the listener.
 */
#include "QorCustomizableOptionMenu.h"

#include "BoundedText.h"
#include "CQorViewContainerWrapper.h"
#include "QorDrawContext.h"
#include "QorEngineView.h"
#include "QorGraphicsPath.h"
#include "QorMasterGraphicalEngine.h"
#include "PopupWindowLink.h"
#include "QorViewContainer.h"
#include "SkinFonts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr SkinColor listFrameColor = makeSkinColor(208, 224, 238, 200);
constexpr SkinColor listBackgroundColor = makeSkinColor(22, 23, 26, 200);
constexpr SkinColor entryTextColor = makeSkinColor(184, 184, 184, 255);
constexpr SkinColor disabledTextColor = makeSkinColor(210, 210, 210, 255);
constexpr SkinColor selectedFillColor = makeSkinColor(50, 88, 141, 255);
constexpr SkinColor selectedTextColor = makeSkinColor(245, 246, 249, 255);
constexpr SkinColor openerBackgroundColor = makeSkinColor(94, 96, 97, 255);
constexpr SkinColor openerSymbolColor = makeSkinColor(210, 210, 210, 255);
constexpr SkinColor openerHoverColor = makeSkinColor(240, 240, 240, 255);
constexpr SkinColor transparent = makeSkinColor(0, 0, 0, 0);

constexpr double defaultMargin = 4.0;
constexpr double listWidth = 200.0;
constexpr double listHeight = 340.0;
// The catcher container's fixed extent; the catchers cover all of it except the list.
constexpr double catchWidth = 1920.0;
constexpr double catchHeight = 1080.0;

bool inside(const QorRect& r, const QorPoint& p)
{
    // Edges count as inside, so on the edge two rows share, the earlier row wins in the loops
    // below.
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

QorRect shifted(const QorRect& r, double dx, double dy)
{
    return QorRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// The rectangle between two corners, each coordinate pair smaller first.
QorRect between(double x1, double y1, double x2, double y2)
{
    return QorRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void drawRoundedEntry(QorDrawContext* context, const QorRect& r, int mode)
{
    QorGraphicsPath* path = context->createGraphicsPath();
    if (!path) return;
    // Half the shorter side, at most 4: a 20-high row gets 4, a 6-high one 3.
    const double radius = std::min(std::min(r.right - r.left, r.bottom - r.top) * 0.5, 4.0);
    path->addRoundRect(r, radius);
    context->drawGraphicsPath(path, mode);
    // The wrapper releases the toolkit path with itself.
    delete path;
}
} // namespace

// Rows are the width less two default margins: a 200-wide list has rows 192 wide.
QorCustomizableOptionMenu::QorCustomizableOptionMenu(const QorRect& rect, std::int32_t tag)
    : QorCustomControl(rect, tag, nullptr, ControlTypeCustom, 0.5), menuArea(rect),
      rowWidth((rect.right - rect.left) - 2 * defaultMargin)
{
    // The list's mouse-downs are not reported to the engine as host clicks.
    hostClick = 0;
    // lastRow starts one row above the first, so addEntry's shift puts entry 0 at rect.top plus
    // the vertical margin.
    lastRow.left = rect.left + horizontalMargin;
    lastRow.right = lastRow.left + rowWidth;
    lastRow.bottom = rect.top + verticalMargin;
    lastRow.top = lastRow.bottom - rowHeight;
}

QorCustomizableOptionMenu::~QorCustomizableOptionMenu()
{
    // Lets the opener drop its pointer and the catchers' before the list is gone.
    if (owner) owner->menuDestroyed(this);
    owner = nullptr;
}

void QorCustomizableOptionMenu::addEntry(const char* text, std::int32_t entryTag)
{
    Entry entry{};
    copyBounded(entry.text, text, EntryTextSize);
    // Each entry sits one row below the previous one; the list's own size follows only at the next
    // showMenu, flagged by layoutChanged.
    lastRow = shifted(lastRow, 0, rowHeight);
    entry.rect = lastRow;
    entry.tag = entryTag;
    entries.push_back(entry);
    layoutChanged = 1;
}

void QorCustomizableOptionMenu::setEntryDisabled(int index, bool disabled)
{
    if (index < 0 || index >= getEntryCount()) return;
    entries[index].disabled = disabled ? 1 : 0;
    invalidateView();
}

const QorCustomizableOptionMenu::Entry* QorCustomizableOptionMenu::getEntry(int index) const
{
    return index >= 0 && index < getEntryCount() ? &entries[index] : nullptr;
}

void QorCustomizableOptionMenu::setValue(double newValue)
{
    QorBaseControl::setValue(newValue);
    // Any hover is cleared with each new value.
    hoverIndex = -1;
    // Truncated toward zero, so a value a little below 0 still picks entry 0.
    const double index = std::trunc((getEntryCount() - 1) * newValue + 0.5);
    // With 5 entries, 0.5 gives trunc(2.5), entry 2, and -0.1 gives entry 0; with no entries
    // nothing is selected. The pick uses the value passed in even when the base class dropped it
    // during an edit.
    if (index >= 0 && index < getEntryCount())
    {
        selectedIndex = static_cast<int>(index);
        invalidateView();
    }
    else
    {
        selectedIndex = -1;
    }
}

void QorCustomizableOptionMenu::setTag(std::int32_t newTag)
{
    // The equal-tag check stops the list and its opener, which pass tags to each other, from
    // recursing.
    if (newTag < 0 || newTag == tag) return;
    QorBaseControl::setTag(newTag);
    if (owner) owner->setTag(newTag);
}

void QorCustomizableOptionMenu::draw(QorDrawContext* context)
{
    if (!context) return;
    context->setLineWidth(2.0);
    context->setFrameColor(&listFrameColor);
    context->setFillColor(&listBackgroundColor);
    context->drawRect(rect, QorDrawFilledAndStroked);
    drawItems(context);
}

void QorCustomizableOptionMenu::drawItems(QorDrawContext* context)
{
    if (!context) return;
    context->setFont(SkinFontLabel);
    context->setFontColor(&entryTextColor);
    for (const Entry& entry : entries)
    {
        if (entry.disabled)
        {
            context->setFontColor(&disabledTextColor);
            // Disabled entries are centered, with no indent, in the lighter color.
            context->drawString(entry.text, shifted(entry.rect, 0, textOffset), QorAlignCenter);
        }
        else
        {
            context->setFontColor(&entryTextColor);
            context->drawString(entry.text, shifted(entry.rect, textIndent, textOffset),
                                QorAlignLeft);
        }
    }
    // The selected row is painted again over its plain text, and only when it overlaps the list's
    // area vertically.
    if (const Entry* selected = getEntry(selectedIndex))
    {
        if (selected->rect.bottom >= menuArea.top && selected->rect.top <= menuArea.bottom)
        {
            context->setFillColor(&selectedFillColor);
            drawRoundedEntry(context, selected->rect, QorPathFilled);
            context->setFontColor(&selectedTextColor);
            context->drawString(selected->text, shifted(selected->rect, textIndent, textOffset),
                                QorAlignLeft);
        }
    }
    // The hover outline comes last so it lies over the selection.
    if (const Entry* hovered = getEntry(hoverIndex))
    {
        context->setFrameColor(&listFrameColor);
        drawRoundedEntry(context, hovered->rect, QorPathStroked);
    }
}

int QorCustomizableOptionMenu::onMouseMoved(const QorPoint& where, QorButtonState)
{
    int found = -1;
    // Disabled entries are never hovered.
    if (inside(menuArea, where))
        for (int i = 0; i < getEntryCount(); ++i)
            if (!entries[i].disabled && inside(entries[i].rect, where))
            {
                found = i;
                break;
            }
    if (found != hoverIndex)
    {
        hoverIndex = found;
        invalidateView();
    }
    return QorMouseHandled;
}

int QorCustomizableOptionMenu::onMouseDown(const QorPoint& where, QorButtonState buttons)
{
    if (!(buttons & QorLeftButton)) return QorMouseHandled;
    // Stays set unless an enabled entry is hit.
    clickOutsideEntries = 1;
    if (inside(menuArea, where))
        for (int i = 0; i < getEntryCount(); ++i)
            if (!entries[i].disabled && inside(entries[i].rect, where))
            {
                selectedIndex = i;
                // A list of one entry has nothing to divide by: its only
                // entry is value 0.
                value = getEntryCount() > 1 ? static_cast<double>(i) / (getEntryCount() - 1) : 0.0;
                clickOutsideEntries = 0;
                break;
            }
    // Every left click closes the list, on an entry or not, and valueChanged follows even when the
    // value is unchanged.
    if (owner)
    {
        owner->closeMenu();
        owner->invalidateView();
    }
    valueChanged();
    hoverIndex = -1;
    invalidateView();
    // No moves or mouse-up follow; the list is already closing.
    return QorMouseHandledNoMoreEvents;
}

int QorCustomizableOptionMenu::onMouseUp(const QorPoint&, QorButtonState)
{
    return QorMouseNotHandled;
}

int QorCustomizableOptionMenu::onMouseEntered(const QorPoint&, QorButtonState)
{
    return QorMouseHandled;
}

int QorCustomizableOptionMenu::onMouseExited(const QorPoint&, QorButtonState)
{
    hoverIndex = -1;
    invalidateView();
    return QorMouseHandled;
}

QorCustomizableOptionMenuMouseCatcher::QorCustomizableOptionMenuMouseCatcher(const QorRect& rect,
                                                                             std::int32_t tag)
    : QorKickButton(rect, tag)
{
    hostClick = 0;
}

int QorCustomizableOptionMenuMouseCatcher::onMouseDown(const QorPoint& where,
                                                       QorButtonState buttons)
{
    // In the list's coordinates the point lies outside the list, as it does
    // on screen, so it can never pick an entry.
    if (menu) menu->onMouseDown(QorPoint{where.x - listOrigin.x, where.y - listOrigin.y}, buttons);
    return QorMouseHandled;
}

QorCustomizableOptionMenuPackageHandler::QorCustomizableOptionMenuPackageHandler(
    const QorRect& rect, std::int32_t tag)
    : QorKickButton(rect, tag)
{
    hostClick = 0;
}

QorCustomizableOptionMenuPackageHandler::~QorCustomizableOptionMenuPackageHandler()
{
    // Reset first: the link's destructor hides the popup, which still shows the overlay deleted
    // below.
    popupWindow.reset();
    // The list belongs to its view; it only must not call back here.
    if (menu) menu->owner = nullptr;
    menu = nullptr;
    // The catchers are views of catcherContainer; only the pointers are cleared here.
    for (auto*& catcher : catchers)
        catcher = nullptr;
    delete catcherContainer;
    delete overlay;
}

void QorCustomizableOptionMenuPackageHandler::menuDestroyed(QorCustomizableOptionMenu* gone)
{
    // Only the list this opener holds is forgotten; any other is ignored.
    if (menu != gone) return;
    menu = nullptr;
    for (auto* catcher : catchers)
        if (catcher) catcher->setMenu(nullptr);
}

QorMasterGraphicalEngine* QorCustomizableOptionMenuPackageHandler::engine() const
{
    // The engine is reachable only while the opener sits in an engine container wrapper; without
    // it no overlay is built, showMenu and closeMenu do nothing and a click records no mouse
    // position.
    auto* wrapper = dynamic_cast<Brelvik::CQorViewContainerWrapper*>(container);
    return wrapper ? wrapper->getEngine() : nullptr;
}

void QorCustomizableOptionMenuPackageHandler::setValue(double newValue)
{
    QorBaseControl::setValue(newValue);
    // The list follows, so its selection and the opener's label match.
    if (menu) menu->setValue(newValue);
}

void QorCustomizableOptionMenuPackageHandler::setTag(std::int32_t newTag)
{
    if (newTag < 0 || newTag == tag) return;
    QorBaseControl::setTag(newTag);
    if (menu) menu->setTag(newTag);
    for (auto* catcher : catchers)
        if (catcher) catcher->setTag(newTag);
}

void QorCustomizableOptionMenuPackageHandler::draw(QorDrawContext* context)
{
    if (!context) return;
    // The background is a rectangle with 4-pixel rounded corners, built from four 8-pixel circles
    // and two crossing rectangles.
    const double h = rect.bottom - rect.top;
    context->setFillColor(&openerBackgroundColor);
    context->drawEllipse({rect.left, rect.top, rect.left + 8, rect.top + 8}, QorDrawFilled);
    context->drawEllipse({rect.right - 8, rect.top, rect.right, rect.top + 8}, QorDrawFilled);
    context->drawEllipse({rect.left, rect.bottom - 8, rect.left + 8, rect.bottom}, QorDrawFilled);
    context->drawEllipse({rect.right - 8, rect.bottom - 8, rect.right, rect.bottom}, QorDrawFilled);
    context->drawRect({rect.left, rect.top + 4, rect.right, rect.bottom - 4}, QorDrawFilled);
    context->drawRect({rect.left + 4, rect.top, rect.right - 4, rect.bottom}, QorDrawFilled);

    const SkinColor& symbol = hovered ? openerHoverColor : openerSymbolColor;
    context->setLineWidth(1.0);
    context->setFrameColor(&symbol);
    const double y = std::ceil(h * 0.5) + rect.top;
    const double right = rect.right - 4;
    for (double dy : {-3.0, 0.0, 3.0})
        context->drawLine(right - 10, y + dy, right, y + dy);

    if (menu)
    {
        const QorCustomizableOptionMenu::Entry* selected = menu->getEntry(menu->selectedIndex);
        context->setFont(SkinFontSmall);
        context->setFontColor(&symbol);
        // The selected entry's text, or an empty label when nothing is selected.
        context->drawString(selected ? selected->text : "", rect, QorAlignCenter);
    }
}

int QorCustomizableOptionMenuPackageHandler::onMouseDown(const QorPoint& where,
                                                         QorButtonState buttons)
{
    if (!(buttons & QorLeftButton)) return QorMouseHandledNoMoreEvents;
    pressed = 1;
    if (QorMasterGraphicalEngine* e = engine())
    {
        mousePosition = e->getMousePosition();
        // The opener's top-left in the engine's mouse coordinates: rect.left 100, a click at x 110
        // and a mouse x of 510 give 500.
        handlerPosition =
            QorPoint{rect.left + mousePosition.x - where.x, rect.top + mousePosition.y - where.y};
    }
    // Built lazily; an overlay that could not be built is tried again on the next click.
    if (!menu) createMenu();
    if (!overlay) buildOverlay();
    if (open)
        closeMenu();
    else
        showMenu();
    invalidateView();
    return QorMouseHandled;
}

QorCustomizableOptionMenu* QorCustomizableOptionMenuPackageHandler::createMenu()
{
    // Set before newMenu, which builds the list at this 200 by 340 rectangle.
    menuRect = QorRect{0, 0, listWidth, listHeight};
    menu = newMenu();
    if (menu) menu->owner = this;
    return menu;
}

QorCustomizableOptionMenu* QorCustomizableOptionMenuPackageHandler::newMenu()
{
    return new QorCustomizableOptionMenu(menuRect, tag);
}

QorCustomizableOptionMenu* QorCustomizableOptionMenuPackageHandler::getMenu()
{
    if (!menu) createMenu();
    return menu;
}

void QorCustomizableOptionMenuPackageHandler::buildOverlay()
{
    QorMasterGraphicalEngine* e = engine();
    if (!e || !menu) return;
    menuRect = QorRect{0, 0, listWidth, listHeight};
    QorViewContainer* list = e->createViewContainer(menuRect);
    QorViewContainer* around = e->createViewContainer({0, 0, catchWidth, catchHeight});
    // Without a window there is nothing to show the list in yet.
    if (!list || !around)
    {
        delete list;
        delete around;
        return;
    }
    overlay = list;
    catcherContainer = around;
    overlay->setBackgroundColor(&transparent);
    // From here the overlay's view holds the list.
    overlay->addView(menu);
    catcherContainer->setBackgroundColor(&transparent);
    for (auto*& catcher : catchers)
    {
        // Zero-sized until showMenu lays them out; each forwards its clicks to the list.
        catcher = new QorCustomizableOptionMenuMouseCatcher({0, 0, 0, 0}, tag);
        catcher->setMenu(menu);
        catcherContainer->addView(catcher);
    }
    // The overlay nests inside the catcher container, so adding or removing that one container
    // shows or hides both.
    catcherContainer->addContainer(overlay);
    open = 0;
}

void QorCustomizableOptionMenuPackageHandler::showMenu()
{
    QorMasterGraphicalEngine* e = engine();
    if (open || !menu || !overlay || !catcherContainer || !e) return;
    if (menu->layoutChanged)
    {
        // Sized to the rows: five rows of 20 with a vertical margin of 4 give a height of 108.
        const QorRect list{0, 0, menu->rowWidth + 2 * menu->horizontalMargin,
                           menu->getEntryCount() * menu->rowHeight + 2 * menu->verticalMargin};
        menu->setViewSize(list);
        menu->layoutChanged = 0;
        menu->menuArea = list;
    }
    const QorRect& m = menu->getViewSize();
    const double w = m.right - m.left;
    const double h = m.bottom - m.top;
    const double openerWidth = rect.right - rect.left;
    const double openerHeight = rect.bottom - rect.top;
    QorPoint at;
    // Above puts the list's bottom 1 pixel over the opener; below-left puts its top 1 pixel under
    // with left edges aligned; otherwise it starts listWidth left of the opener's right edge, so
    // an opener at 500, 80 wide, gives 380.
    if (placementMode == PlaceAbove)
        at = QorPoint{handlerPosition.x, handlerPosition.y - h - 1};
    else if (placementMode == PlaceBelowLeftAligned)
        at = QorPoint{handlerPosition.x, handlerPosition.y + openerHeight + 1};
    else
        at = QorPoint{handlerPosition.x + openerWidth - listWidth,
                      handlerPosition.y + openerHeight + 1};
    at.x += placementOffset.x;
    at.y += placementOffset.y;
    const QorRect p{at.x, at.y, at.x + w, at.y + h};
    menuRect = p;
    overlay->setViewSize(p);

    // Four strips around the list with a 1-pixel gap, turning like a pinwheel: left, top, right,
    // bottom; between orders each pair, so a list near an edge gives no reversed rectangle.
    const QorRect around[4] = {
        QorRect{0, 0, p.left - 1, p.bottom},
        between(p.left, 0, catchWidth, p.top - 1),
        between(p.right + 1, p.top, catchWidth, catchHeight),
        between(0, p.bottom + 1, p.right, catchHeight),
    };
    for (int i = 0; i < 4; ++i)
        if (catchers[i])
        {
            catchers[i]->setViewSize(around[i]);
            // Lets each catcher turn its points into the list's coordinates.
            catchers[i]->setListOrigin(QorPoint{p.left, p.top});
        }
    // The catchers go in before the popup; if the frame cannot show the popup, the overlay stays
    // inside the catcher container in the editor.
    e->addContainer(catcherContainer);
    open = 1;
    // Made once and reset first in the destructor, before this handler goes.
    if (!popupWindow) popupWindow = std::make_unique<PopupWindowLink>([this] { dismissMenu(); });
    popupWindow->show(overlay);
}

// Runs from the link after it has released the overlay, so the hide in closeMenu then has nothing
// left to hide.
void QorCustomizableOptionMenuPackageHandler::dismissMenu()
{
    // A point no list reaches: the list closes and tells its listener, as for any click
    // outside its entries.
    if (open && menu) menu->onMouseDown(QorPoint{-1e6, -1e6}, QorLeftButton);
}

void QorCustomizableOptionMenuPackageHandler::closeMenu()
{
    QorMasterGraphicalEngine* e = engine();
    if (!open || !menu || !overlay || !catcherContainer || !e) return;
    // Hidden before the outer container leaves the engine.
    if (popupWindow) popupWindow->hide();
    e->removeContainer(catcherContainer);
    open = 0;
}
