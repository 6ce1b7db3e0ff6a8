/*
 * Fills the browser's two lists from the preset library: the category column shows the folder
 * names of the shown tree, and the preset column shows the numbered entry names of the shown
 * folder. In both, setTree stores the tree, takes its highlight colour and rebuilds the cells
 * through rebuildList, which caps the count with listedCount before placeCells. The category
 * column also keeps the shown folder and entry, set by its caller, and turns them into the credits
 * row for the designer photo. Because setTree updates the photo, setFolder and setEntry must come
 * first or the photo lags one step. The preset column flags a double-click in its list area so the
 * panel can close after loading.
 */
#include "PresetBrowserColumns.h"

#include "FactoryPresets.h"
#include "PresetBrowserControls.h"
#include "PresetLibrary.h"

#include <cstdio>

namespace
{
// The cells hold at most one fewer than a folder's slots.
constexpr int kMaxListed = QorPresetCustomMenu::kMaxCells - 1;

// A negative count lists nothing. A count equal to kMaxCells, or larger, is cut to kMaxCells - 1.
int listedCount(int count)
{
    if (count < 0) return 0;
    return count >= QorPresetCustomMenu::kMaxCells ? kMaxListed : count;
}

int designerOfEntry(int tree, int folder, int entry)
{
    // Missing entries and entries with a negative factoryIndex, which are not factory presets,
    // give -1. The array starts at -1, so a factory preset with no designer also gives -1.
    const PresetEntry* item = getPresetEntry(tree, folder, entry);
    if (!item || item->factoryIndex < 0) return -1;
    int categoryDesigner[2] = {-1, -1};
    getFactoryPreset(item->factoryIndex, nullptr, nullptr, categoryDesigner);
    return categoryDesigner[1];
}
} // namespace

SkinColor presetTreeHighlight(int tree)
{
    // The user tree has its own colour, and every other value shares the second one.
    return tree == kUserTree ? makeSkinColor(49, 139, 119, 255) : makeSkinColor(50, 88, 141, 255);
}

QorCategoryColumn::QorCategoryColumn(const QorRect& rect, std::int32_t tag, QorDesignerLogo* photo)
    : QorPresetCustomMenu(rect, tag), photo(photo)
{
    layout();
}

void QorCategoryColumn::rebuildList()
{
    const PresetTree* tree = getPresetTree(shownTree);
    // A tree that cannot be found lists no cells.
    placeCells(tree ? listedCount(tree->count) : 0);
}

void QorCategoryColumn::getCellText(int index, char out[kCellTextSize])
{
    // Cleared first, so a failed name lookup leaves an empty cell.
    out[0] = '\0';
    getFolderName(shownTree, index, out, kCellTextSize);
}

void QorCategoryColumn::setTree(int tree)
{
    shownTree = tree;
    setHighlightColor(presetTreeHighlight(tree));
    rebuildList();
    updateDesignerPhoto();
    invalidateView();
}

int QorCategoryColumn::designerRowShown() const
{
    // With no folder chosen, no photo is shown. In the designer tree, folders from 1 on are
    // designers in credits order, so folder 3 gives row 2. Folder 0 falls back to the shown
    // entry's designer. Any tree other than the two factory trees gives -1.
    if (shownFolder < 0) return -1;
    int row = -1;
    switch (shownTree)
    {
    case kApplicationTree:
        row = designerOfEntry(shownTree, shownFolder, shownEntry);
        break;
    case kDesignerTree:
        row = shownFolder >= 1 ? shownFolder - 1 : designerOfEntry(shownTree, shownFolder, shownEntry);
        break;
    default:
        return -1;
    }
    // Without a preset of a known designer the factory trees show the
    // maker's photo rather than an empty frame.
    return row >= 0 ? row : kMakerDesignerRow;
}

void QorCategoryColumn::updateDesignerPhoto()
{
    if (!photo) return;
    const int row = designerRowShown();
    // An unchanged row is neither set again nor redrawn.
    if (row == photo->getDesignerRow()) return;
    photo->setDesignerRow(row);
    photo->invalidateView();
}

QorPresetColumns::QorPresetColumns(const QorRect& rect, std::int32_t tag)
    : QorPresetCustomMenu(rect, tag)
{
    layout();
}

void QorPresetColumns::rebuildList()
{
    const PresetTree* tree = getPresetTree(shownTree);
    int count = 0;
    // The folder index is checked against kMaxPresetFolders, and its slot must hold a folder.
    // Otherwise the list is empty.
    if (tree && shownFolder >= 0 && shownFolder < kMaxPresetFolders && tree->folders[shownFolder])
        count = listedCount(tree->folders[shownFolder]->count);
    placeCells(count);
}

void QorPresetColumns::getCellText(int index, char out[kCellTextSize])
{
    char name[kFolderNameSize] = {};
    if (!getPresetEntryName(shownTree, shownFolder, index, name, sizeof name)) name[0] = '\0';
    // Indices below 10 get a leading zero: index 7 gives "07. " plus the name, and index 12 gives
    // "12. ". At most 32 characters of the name are shown.
    std::snprintf(out, kCellTextSize, "%s%d. %.32s", index < 10 ? "0" : "", index, name);
}

void QorPresetColumns::setTree(int tree)
{
    shownTree = tree;
    setHighlightColor(presetTreeHighlight(tree));
    rebuildList();
    invalidateView();
}

int QorPresetColumns::onMouseDown(const QorPoint& where, QorButtonState buttons)
{
    const QorRect& list = getListArea();
    // Only a double-click inside the list area sets the flag. The base handler still runs, so the
    // click also selects. The flag stays set until clearCloseAfterLoad.
    if ((buttons & QorDoubleClick) && where.x >= list.left && where.x < list.right &&
        where.y >= list.top && where.y < list.bottom)
        closeAfterLoad = 1;
    return QorPresetCustomMenu::onMouseDown(where, buttons);
}
