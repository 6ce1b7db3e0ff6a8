#pragma once
// The preset browser below the bar: tree tabs, the folder column, the preset
// list, the designer photo and the line under the lists. Picking a preset
// loads it into the instance's preset model. The bar owns the panel; the
// controls belong to the views of the overlay they are added to.

#include "QorGuiTypes.h"

class QorPresetBarEditor;
class QorViewContainer;
class QorPresetMenuGroupSwitch;
class QorPresetMenuBottomTextInfo;
class QorDesignerLogo;
class QorCategoryColumn;
class QorPresetColumns;

class PresetBarPresetMenu
{
public:
    explicit PresetBarPresetMenu(QorPresetBarEditor* owner) : owner(owner) {}
    // Forgets the controls; their views delete them.
    virtual ~PresetBarPresetMenu();

    // Rectangles for an overlay of that size; existing controls follow.
    virtual void layout(const QorRect& rect);
    // Makes the controls and adds them to the overlay; nothing without one.
    virtual void build(QorViewContainer* overlay);
    // Tags 122 to 124 and 135; the bar forwards the others of the browser too.
    virtual void controlValueChanged(int tag, double value);
    // Shows the model's current tree, folder and entry.
    virtual void refresh();
    // Redraws the tabs, the folder column and the preset list.
    virtual void invalidateLists();

    int getShownTree() const { return shownTree; }
    int getShownFolder() const { return shownFolder; }
    int getShownEntry() const { return shownEntry; }

    QorPresetMenuGroupSwitch* getTabRow() const { return tabRow; }
    QorPresetMenuBottomTextInfo* getBottomLine() const { return bottomLine; }
    QorDesignerLogo* getDesignerPhoto() const { return designerPhoto; }
    QorCategoryColumn* getFolderColumn() const { return folderColumn; }
    QorPresetColumns* getPresetList() const { return presetList; }

    const QorRect& getTabRect() const { return tabRect; }
    const QorRect& getFolderRect() const { return folderRect; }
    const QorRect& getPresetListRect() const { return presetListRect; }
    const QorRect& getPhotoRect() const { return photoRect; }
    const QorRect& getBottomRect() const { return bottomRect; }

protected:
    QorPresetBarEditor* owner;
    QorViewContainer* container = nullptr;

private:
    // Folder column and photo area of the shown tree.
    void placeTreeControls();
    void closeBrowser();
    void selectTree(int tree);
    void pickFolder();
    void pickPreset();

    QorPresetMenuGroupSwitch* tabRow = nullptr;
    QorPresetMenuBottomTextInfo* bottomLine = nullptr;
    QorDesignerLogo* designerPhoto = nullptr;
    QorCategoryColumn* folderColumn = nullptr;
    QorPresetColumns* presetList = nullptr;

    QorRect area{};
    QorRect tabRect{};
    QorRect folderRect{};
    QorRect factoryFolderRect{};
    QorRect userFolderRect{};
    QorRect presetListRect{};
    QorRect photoRect{};
    QorRect bottomRect{};

    int shownTree = 0;
    int shownFolder = 0;
    int shownEntry = -1;
};
