/*
 * Provides the preset browser's three controls besides the lists: the tree tabs, the info line
 * under the lists and the designer photo. Each keeps its own small state and reports to its
 * listener through valueChanged. The tab switch turns its value of 0, 0.5 or 1 into one of three
 * tab rectangles. The info line rebuilds its text, tooltip and link area from the tree, folder and
 * entry given to setShown. The photo control turns a credits row into a link and draws either the
 * designer's bitmap or the initials. Each control lays out its sub-rectangles in its constructor
 * and again in setViewSize, so hit tests keep matching what is drawn after a resize.
 */
#include "PresetBrowserControls.h"

#include "BoundedText.h"
#include "FactoryPresets.h"
#include "PresetBarDrawing.h"
#include "PresetBrowserColumns.h"
#include "PresetLibrary.h"
#include "QorDrawContext.h"
#include "RegistrySettings.h"
#include "SkinFonts.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
const SkinColor kPanelFrame = makeSkinColor(33, 32, 31, 255);
const SkinColor kPanelFill = makeSkinColor(44, 44, 47, 255);
const SkinColor kLabel = makeSkinColor(184, 184, 184, 255);
const SkinColor kBrightLabel = makeSkinColor(245, 246, 249, 255);
const SkinColor kHoverFill = makeSkinColor(101, 101, 107, 100);
const SkinColor kSeparator = makeSkinColor(101, 101, 107, 255);
const SkinColor kInitials = makeSkinColor(245, 242, 219, 255);
const SkinColor kPhotoHover = makeSkinColor(156, 203, 255, 50);
const SkinColor kPhotoBackFill = makeSkinColor(22, 23, 26, 150);
const SkinColor kPhotoBackFrame = makeSkinColor(184, 184, 184, 255);

const char* const kTreeNames[3] = {"Application", "Designer", "My presets"};
const char* const kFactoryNote = "Factory presets are integral part of the plugin";
const char* const kFactoryTooltip =
    "Factory presets are integral part of the plugin and they are NOT stored as files";
const char* const kUserLink = "Show file in Explorer";
const char* const kNoRootTooltip = "Error while locating the preset file";
const char* const kPhotoTooltip = "Click on the photo to get more info about preset's designer";

bool contains(const QorRect& r, const QorPoint& p)
{
    // Half-open: points on the right and bottom edges fall outside.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// A third of the width inside a 4-pixel border, as the tab rows divide it.
double thirdOf(const QorRect& r)
{
    // Width 308 gives (300 * 0.333) = 99.9, floored to 99. Three tabs of 99 plus two 1-pixel gaps
    // then take 299 of the 300 inner pixels.
    return std::floor((r.right - r.left - 8.0) * 0.333);
}

} // namespace

// Tree tabs.

QorPresetMenuGroupSwitch::QorPresetMenuGroupSwitch(const QorRect& rect, std::int32_t tag)
    : QorHorizontalSwitch(rect, tag, nullptr, 3)
{
    layoutTabs();
}

void QorPresetMenuGroupSwitch::layoutTabs()
{
    const double c = thirdOf(rect);
    // The height is truncated to whole pixels. Tabs start 4 pixels below the top.
    const double h = static_cast<int>(rect.bottom - rect.top - 8.0);
    double left = rect.left + 4.0;
    for (QorRect& tab : tabs)
    {
        tab = QorRect{left, rect.top + 4.0, left + c, rect.top + 4.0 + h};
        // Leaves a 1-pixel gap, in which draw places the separator line at right + 0.5.
        left = tab.right + 1.0;
    }
}

void QorPresetMenuGroupSwitch::setViewSize(const QorRect& newRect)
{
    QorHorizontalSwitch::setViewSize(newRect);
    layoutTabs();
}

int QorPresetMenuGroupSwitch::getSelectedTab() const
{
    // Rounds value * 2: a value of 0.5 gives tab 1 and 0.3 gives 0.6 + 0.5, also tab 1. Values
    // outside 0..1 are clamped to tabs 0..2.
    const int tab = static_cast<int>(value * 2.0 + 0.5);
    return tab < 0 ? 0 : (tab > 2 ? 2 : tab);
}

int QorPresetMenuGroupSwitch::tabAt(const QorPoint& where) const
{
    for (int k = 0; k < 3; ++k)
        if (contains(tabs[k], where)) return k;
    return -1;
}

int QorPresetMenuGroupSwitch::onMouseDown(const QorPoint& where, QorButtonState buttons)
{
    const int tab = tabAt(where);
    // Only a left click on a tab changes the value. Every other click still repaints and is
    // consumed.
    if ((buttons & QorLeftButton) && tab >= 0)
    {
        value = tab * 0.5;
        valueChanged();
    }
    invalidateView();
    return QorMouseHandledNoMoreEvents;
}

int QorPresetMenuGroupSwitch::onMouseMoved(const QorPoint& where, QorButtonState)
{
    hoveredTab = tabAt(where);
    invalidateView();
    return QorMouseHandled;
}

int QorPresetMenuGroupSwitch::onMouseUp(const QorPoint&, QorButtonState)
{
    return QorMouseHandled;
}

int QorPresetMenuGroupSwitch::onMouseEntered(const QorPoint& where, QorButtonState buttons)
{
    hover = 1;
    return onMouseMoved(where, buttons);
}

int QorPresetMenuGroupSwitch::onMouseExited(const QorPoint&, QorButtonState)
{
    hover = 0;
    hoveredTab = -1;
    invalidateView();
    return QorMouseHandled;
}

bool QorPresetMenuGroupSwitch::onWheel(const QorPoint&, float, QorButtonState)
{
    // The wheel is consumed without changing the tab.
    return true;
}

void QorPresetMenuGroupSwitch::draw(QorDrawContext* context)
{
    if (!context) return;
    const int selected = getSelectedTab();
    context->setLineWidth(1.0);
    context->setFrameColor(&kPanelFrame);
    context->setFillColor(&kPanelFill);
    drawRoundRect(rect, QorDrawFilledAndStroked, context, 4.0);
    context->setFont(SkinFontBar);
    for (int k = 0; k < 3; ++k)
    {
        const SkinColor* labelColour = &kLabel;
        // The hover fill is drawn first and the selected highlight over it, so a hovered selected
        // tab keeps its tree's colour.
        if (k == hoveredTab)
        {
            context->setFillColor(&kHoverFill);
            drawRoundRect(tabs[k], QorDrawFilled, context, 4.0);
            labelColour = &kBrightLabel;
        }
        if (k == selected)
        {
            const SkinColor highlight = presetTreeHighlight(k);
            context->setFillColor(&highlight);
            drawRoundRect(tabs[k], QorDrawFilled, context, 4.0);
            labelColour = &kBrightLabel;
        }
        context->setFontColor(labelColour);
        context->drawString(kTreeNames[k], tabs[k], QorAlignCenter);
    }
    // The two unselected tabs, when side by side, get a line between them.
    if ((hoveredTab < 0 || hoveredTab == selected) && selected != 1)
    {
        const double x = selected == 0 ? tabs[1].right + 0.5 : tabs[0].right + 0.5;
        context->setFrameColor(&kSeparator);
        context->drawLine(x, rect.top + 3.0, x, rect.bottom - 3.0);
    }
}

// The line under the lists.

QorPresetMenuBottomTextInfo::QorPresetMenuBottomTextInfo(const QorRect& rect, std::int32_t tag)
    : QorCustomControl(rect, tag, nullptr, ControlTypeCustom, 0.5)
{
    rebuildText();
}

void QorPresetMenuBottomTextInfo::setViewSize(const QorRect& newRect)
{
    QorCustomControl::setViewSize(newRect);
    layoutLink();
}

void QorPresetMenuBottomTextInfo::layoutLink()
{
    // For "My presets" the link takes the middle third, shifted 5 pixels right. For the factory
    // trees the note spans the whole control.
    if (tree == kUserTree)
    {
        const double c = thirdOf(rect);
        linkRect = QorRect{rect.left + 5.0 + c, rect.top + 4.0, rect.left + 5.0 + 2.0 * c,
                           rect.bottom - 4.0};
    }
    else
        linkRect = rect;
}

void QorPresetMenuBottomTextInfo::setShown(int newTree, int newFolder, int newEntry)
{
    tree = newTree;
    folder = newFolder;
    entry = newEntry;
    rebuildText();
}

void QorPresetMenuBottomTextInfo::rebuildText()
{
    // Laid out first because setShown may have changed the tree.
    layoutLink();
    if (tree != kUserTree)
    {
        copyBounded(text, kFactoryNote, sizeof text);
        copyBounded(tooltipText, kFactoryTooltip, sizeof tooltipText);
        setTooltipText(tooltipText);
        return;
    }
    copyBounded(text, kUserLink, sizeof text);
    const char* root = getUserPresetRoot();
    // Without a preset root the text still reads as the link, but the tooltip reports the error.
    if (!root || !root[0])
    {
        copyBounded(tooltipText, kNoRootTooltip, sizeof tooltipText);
        setTooltipText(tooltipText);
        return;
    }
    // An entry shown in the main folder may live in a subfolder of its own.
    int subfolder = folder >= 1 ? folder : 0;
    // An entry shown in folder 0 whose own folder is 1 or more uses that folder for the path. Root
    // R, folder "Pads" and entry "Warm" give "R/Pads/Warm.qor". With no entry the path ends at the
    // folder, or at R alone.
    const PresetEntry* item = entry >= 0 ? getPresetEntry(tree, folder, entry) : nullptr;
    if (subfolder == 0 && item && item->folder >= 1) subfolder = item->folder;

    char folderName[kFolderNameSize] = {};
    if (subfolder >= 1) getFolderName(tree, subfolder, folderName, sizeof folderName);
    char entryName[kFolderNameSize] = {};
    // The name is looked up under the shown folder, not under the subfolder that forms the path.
    if (item && !getPresetEntryName(tree, folder, entry, entryName, sizeof entryName))
        entryName[0] = '\0';

    std::snprintf(tooltipText, sizeof tooltipText, "%s%s%s%s%s%s", root, folderName[0] ? "/" : "",
                  folderName, entryName[0] ? "/" : "", entryName, entryName[0] ? ".qor" : "");
    setTooltipText(tooltipText);
}

int QorPresetMenuBottomTextInfo::onMouseDown(const QorPoint&, QorButtonState buttons)
{
    // Clicks other than a left click do nothing. A left click reports valueChanged in every tree,
    // but only the user tree opens the folder.
    if (!(buttons & QorLeftButton)) return QorMouseHandledNoMoreEvents;
    if (tree == kUserTree) openUserPresetFolder();
    valueChanged();
    return QorMouseHandledNoMoreEvents;
}

int QorPresetMenuBottomTextInfo::onMouseEntered(const QorPoint& where, QorButtonState)
{
    // Set only when the entry point lies inside the control.
    hovered = contains(rect, where) ? 1 : 0;
    invalidateView();
    return QorMouseHandled;
}

int QorPresetMenuBottomTextInfo::onMouseExited(const QorPoint&, QorButtonState)
{
    hovered = 0;
    invalidateView();
    return QorMouseHandled;
}

void QorPresetMenuBottomTextInfo::draw(QorDrawContext* context)
{
    if (!context) return;
    context->setLineWidth(1.0);
    context->setFrameColor(&kPanelFill);
    context->setFillColor(&kPanelFill);
    drawRoundRect(rect, QorDrawFilledAndStroked, context, 4.0);
    if (tree == kUserTree)
    {
        // When hovered, the link area is filled. When not, two vertical lines mark its left and
        // right edges.
        if (hovered)
        {
            context->setFillColor(&kHoverFill);
            drawRoundRect(linkRect, QorDrawFilled, context, 4.0);
        }
        else
        {
            context->setFrameColor(&kSeparator);
            context->drawLine(linkRect.left, linkRect.top + 3.0, linkRect.left,
                              linkRect.bottom - 3.0);
            context->drawLine(linkRect.right, linkRect.top + 3.0, linkRect.right,
                              linkRect.bottom - 3.0);
        }
    }
    context->setFont(SkinFontBar);
    context->setFontColor(&kLabel);
    context->drawString(text, linkRect, QorAlignCenter);
}

// Designer photo.

void designerInitials(const char* name, char* out, int outSize)
{
    if (!out || outSize <= 0) return;
    out[0] = '\0';
    if (!name) return;
    int n = 0;
    auto add = [&](char letter)
    {
        // Each initial takes two characters and leaves room for the terminator, so an outSize of 8
        // holds at most three initials: n runs 0, 2, 4, 6, and then 6 + 2 >= 8 stops.
        if (n + 2 >= outSize) return;
        out[n++] = letter;
        out[n++] = '.';
        out[n] = '\0';
    };
    // A leading blank gives no first initial, but it still counts as one of the two blanks.
    if (name[0] && name[0] != ' ') add(name[0]);
    int blanks = 0;
    // The loop stops after two blanks, so "A B C D" gives "A.B.C.". A blank followed by another
    // blank adds nothing.
    for (const char* p = name; *p && blanks < 2; ++p)
        if (*p == ' ')
        {
            ++blanks;
            if (p[1] && p[1] != ' ') add(p[1]);
        }
}

QorDesignerLogo::QorDesignerLogo(const QorRect& rect, std::int32_t tag)
    : QorCustomControl(rect, tag, nullptr, ControlTypeCustom, 0.5)
{
    layoutPhoto();
    setTooltipText(kPhotoTooltip);
}

void QorDesignerLogo::setViewSize(const QorRect& newRect)
{
    QorCustomControl::setViewSize(newRect);
    layoutPhoto();
}

void QorDesignerLogo::layoutPhoto()
{
    // The photo is centred horizontally, with its bottom 10 pixels above the control's bottom.
    const double left = std::floor((rect.left + rect.right - kPhotoSize) / 2.0);
    const double bottom = rect.bottom - 10.0;
    photoRect = QorRect{left, bottom - kPhotoSize, left + kPhotoSize, bottom};
}

void QorDesignerLogo::setDesignerRow(int row)
{
    designerRow = row;
    // The link is cleared first, so a negative row, or a row whose name is empty, leaves no link.
    link[0] = '\0';
    if (row < 0) return;
    DesignerInfo info{};
    getDesignerInfo(row, &info);
    if (info.name[0]) copyBounded(link, info.url, sizeof link);
}

void QorDesignerLogo::draw(QorDrawContext* context)
{
    if (!context) return;
    context->setLineWidth(2.0);
    context->setFillColor(&kPhotoBackFill);
    context->setFrameColor(&kPhotoBackFrame);
    context->drawRect(rect, QorDrawFilledAndStroked);
    // The backdrop frame is always drawn. The photo or initials need a row with a name.
    if (designerRow < 0) return;
    DesignerInfo info{};
    getDesignerInfo(designerRow, &info);
    if (!info.name[0]) return;
    if (info.photo)
        context->drawBitmap(info.photo, photoRect, QorPoint{0, 0}, 1.0f);
    else
    {
        char initials[8];
        designerInitials(info.name, initials, sizeof initials);
        context->setFont(SkinFontInitials);
        context->setFontColor(&kInitials);
        context->drawString(initials, photoRect, QorAlignCenter);
    }
    // The hover tint shows only when the link is longer than 8 characters. Hovering is set by
    // mouse moves over photoRect.
    if (hovered && std::strlen(link) > 8)
    {
        context->setFillColor(&kPhotoHover);
        context->setFrameColor(&kPhotoHover);
        context->drawRect(photoRect, QorDrawFilledAndStroked);
    }
}

int QorDesignerLogo::onMouseDown(const QorPoint& where, QorButtonState buttons)
{
    // The page opens only for a left click inside the photo with a row and a link set. Hovered is
    // cleared first so the tint is gone on the next draw.
    if ((buttons & QorLeftButton) && contains(photoRect, where) && designerRow >= 0 && link[0])
    {
        hovered = 0;
        openUrl(link);
    }
    // Clicked is set only around valueChanged, so a listener reading wasClicked in the callback
    // sees true. It is reset right after.
    clicked = 1;
    valueChanged();
    clicked = 0;
    invalidateView();
    return QorMouseHandledNoMoreEvents;
}

int QorDesignerLogo::onMouseMoved(const QorPoint& where, QorButtonState)
{
    const std::uint8_t inside = contains(photoRect, where) ? 1 : 0;
    // The control repaints only when the pointer crosses the photo's edge.
    if (inside != hovered)
    {
        hovered = inside;
        invalidateView();
    }
    return QorMouseHandled;
}

int QorDesignerLogo::onMouseExited(const QorPoint&, QorButtonState)
{
    hovered = 0;
    clicked = 0;
    invalidateView();
    return QorMouseHandled;
}
