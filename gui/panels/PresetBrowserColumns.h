#pragma once
// The two lists of the preset browser: the folders of the shown preset tree,
// and the presets of the shown folder.

#include "QorPresetCustomMenu.h"

#include <cstdint>

class QorDesignerLogo;

// Lists the folders of a tree and keeps the browser's designer photo in step
// with the folder and preset shown.
class QorCategoryColumn : public QorPresetCustomMenu
{
public:
    QorCategoryColumn(const QorRect& rect, std::int32_t tag, QorDesignerLogo* photo);

    void rebuildList() override;
    void getCellText(int index, char out[kCellTextSize]) override;

    // Highlight colour of the tree, cells anew, photo updated.
    void setTree(int tree);
    void setFolder(int folder) { shownFolder = folder; }
    void setEntry(int entry) { shownEntry = entry; }
    void updateDesignerPhoto();
    // The credits row whose photo goes with what is shown; -1 for none.
    int designerRowShown() const;

    int getTree() const { return shownTree; }
    int getFolder() const { return shownFolder; }
    int getEntry() const { return shownEntry; }

private:
    int shownTree = 0;
    int shownFolder = -1;
    int shownEntry = -1;
    QorDesignerLogo* photo;
};

// Lists the presets of one folder, numbered from "00. ".
class QorPresetColumns : public QorPresetCustomMenu
{
public:
    QorPresetColumns(const QorRect& rect, std::int32_t tag);

    void rebuildList() override;
    void getCellText(int index, char out[kCellTextSize]) override;
    // A double-click asks the panel to close the browser after loading.
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;

    void setTree(int tree);
    void setFolder(int folder) { shownFolder = folder; }
    int getTree() const { return shownTree; }
    int getFolder() const { return shownFolder; }

    bool shouldCloseAfterLoad() const { return closeAfterLoad != 0; }
    void clearCloseAfterLoad() { closeAfterLoad = 0; }

private:
    int shownTree = 0;
    int shownFolder = 0;
    std::uint8_t closeAfterLoad = 0;
};

// The highlight colour of a tree's selected cells and tab.
SkinColor presetTreeHighlight(int tree);
