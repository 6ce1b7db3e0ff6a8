/*
 * Runs the preset browser. The shown tree, folder and entry mirror the preset model: refresh()
 * pulls them from the model, and user picks push them back. Each change to the model's tree or
 * folder is wrapped in beginPresetSwitch() and endPresetSwitch(). layout() computes two
 * folder-column rectangles. placeTreeControls() picks one of them for the shown tree and hides the
 * designer photo on the user tree. build() creates the controls and then calls refresh(), so the
 * browser opens on the model's current state.
 */
#include "PresetBarPresetMenu.h"

#include "PresetBarButtons.h"
#include "PresetBarModel.h"
#include "PresetBarTag.h"
#include "PresetBrowserColumns.h"
#include "PresetBrowserControls.h"
#include "PresetEntryLookup.h"
#include "PresetLibrary.h"
#include "QorPresetBarEditor.h"
#include "QorViewContainer.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace
{
// Ticks the name box keeps its look after a preset came from the browser.
constexpr int kNameFlashTicks = 10;

void redraw(QorBaseControl* control)
{
    if (control) control->invalidateView();
}
} // namespace

PresetBarPresetMenu::~PresetBarPresetMenu()
{
    tabRow = nullptr;
    bottomLine = nullptr;
    designerPhoto = nullptr;
    folderColumn = nullptr;
    presetList = nullptr;
}

void PresetBarPresetMenu::layout(const QorRect& rect)
{
    area = rect;
    // fabs keeps the widths positive even when the overlay rectangle arrives reversed. Example: W
    // = 800 and H = 400 give a factory folder column of {0,31,200,231}, a photo at
    // {0,231,200,371}, and a user column running down to 371.
    const double W = std::fabs(rect.right - rect.left);
    const double H = std::fabs(rect.bottom - rect.top);
    tabRect = QorRect{0, 1, W, 29};
    factoryFolderRect = QorRect{0, 31, 200, H - 169};
    userFolderRect = QorRect{0, 31, 200, H - 29};
    presetListRect = QorRect{201, 31, W + 1, H - 29};
    photoRect = QorRect{0, H - 169, 200, H - 29};
    bottomRect = QorRect{0, H - 27, W, H + 1};
    // A panel too small for its rows still gets rectangles the right way
    // round.
    for (QorRect* r : {&factoryFolderRect, &userFolderRect, &presetListRect, &photoRect})
    {
        // Example: H = 150 gives the factory column a bottom of -19, which is above its top of 31.
        // The swap turns it into {0,-19,200,31}.
        if (r->bottom < r->top) std::swap(r->top, r->bottom);
        if (r->right < r->left) std::swap(r->left, r->right);
    }
    folderRect = shownTree == kUserTree ? userFolderRect : factoryFolderRect;

    if (tabRow) tabRow->setViewSize(tabRect);
    if (presetList) presetList->setViewSize(presetListRect);
    if (bottomLine) bottomLine->setViewSize(bottomRect);
    placeTreeControls();
    invalidateLists();
    redraw(bottomLine);
}

void PresetBarPresetMenu::placeTreeControls()
{
    folderRect = shownTree == kUserTree ? userFolderRect : factoryFolderRect;
    if (folderColumn)
    {
        folderColumn->setViewSize(folderRect);
        folderColumn->selectCell(shownFolder);
    }
    if (designerPhoto)
    {
        // On the user tree the photo gets a zero rectangle, which hides it. The folder column then
        // takes the photo's space through userFolderRect.
        designerPhoto->setViewSize(shownTree == kUserTree ? QorRect{0, 0, 0, 0} : photoRect);
        designerPhoto->invalidateView();
    }
    if (presetList) presetList->selectCell(shownEntry);
}

void PresetBarPresetMenu::build(QorViewContainer* overlay)
{
    if (!overlay) return;
    container = overlay;
    tabRow = new QorPresetMenuGroupSwitch(tabRect, PresetBarTag::PresetGroup);
    container->addView(tabRow);
    bottomLine = new QorPresetMenuBottomTextInfo(bottomRect, PresetBarTag::PresetInfo);
    container->addView(bottomLine);
    // The photo is created before the folder column because the column receives its pointer and
    // updates the photo through updateDesignerPhoto().
    designerPhoto = new QorDesignerLogo(photoRect, PresetBarTag::DesignerPhoto);
    container->addView(designerPhoto);
    folderColumn = new QorCategoryColumn(folderRect, PresetBarTag::PresetFolder, designerPhoto);
    container->addView(folderColumn);
    presetList = new QorPresetColumns(presetListRect, PresetBarTag::PresetList);
    container->addView(presetList);
    // refresh() fills the new controls from the model. Without it they would show the member
    // defaults: tree 0, folder 0 and no entry.
    refresh();
}

void PresetBarPresetMenu::refresh()
{
    const PresetBarModel* model = owner ? owner->getModel() : nullptr;
    if (model)
    {
        shownTree = model->tree;
        shownFolder = model->folder;
        shownEntry = model->entry;
        // A loaded state or a paste names no entry; a setup that is still one
        // of the folder's presets opens the browser on that preset.
        if (shownEntry < 0 && model->activeSetup)
            shownEntry = findEntryHoldingSetup(shownTree, shownFolder, *model->activeSetup);
    }
    // Trees map to tab values in steps of half: tree 0 is 0, tree 1 is 0.5 and tree 2 is 1.0.
    // controlValueChanged() reverses this mapping with 2·value + 0.5.
    if (tabRow) tabRow->setValue(shownTree * 0.5);
    if (bottomLine) bottomLine->setShown(shownTree, shownFolder, shownEntry);
    if (folderColumn)
    {
        folderColumn->setFolder(shownFolder);
        folderColumn->setEntry(shownEntry);
        folderColumn->setTree(shownTree);
    }
    if (presetList)
    {
        presetList->setFolder(shownFolder);
        presetList->setTree(shownTree);
    }
    // The tree may have changed behind the browser's back (undo, the arrows):
    // the folder column and the photo take that tree's places.
    placeTreeControls();
    // The photo is updated after placeTreeControls(), so it already has the size of the tree now
    // shown.
    if (folderColumn) folderColumn->updateDesignerPhoto();
    invalidateLists();
    redraw(bottomLine);
    redraw(designerPhoto);
}

void PresetBarPresetMenu::invalidateLists()
{
    redraw(tabRow);
    redraw(folderColumn);
    redraw(presetList);
}

void PresetBarPresetMenu::controlValueChanged(int tag, double value)
{
    switch (tag)
    {
    case PresetBarTag::PresetGroup:
        // Only a tab's own value names a tree.
        if (value >= 0.0 && value <= 1.0) selectTree(static_cast<int>(2.0 * value + 0.5));
        break;
    case PresetBarTag::PresetFolder:
        pickFolder();
        break;
    case PresetBarTag::PresetList:
        pickPreset();
        break;
    case PresetBarTag::DesignerPhoto:
        if (designerPhoto && designerPhoto->wasClicked()) closeBrowser();
        break;
    default:
        break;
    }
}

void PresetBarPresetMenu::closeBrowser()
{
    // Closing goes through the owner's handler for the PresetName tag rather than being done here.
    if (owner) owner->controlValueChanged(PresetBarTag::PresetName, 1.0);
}

void PresetBarPresetMenu::selectTree(int tree)
{
    // Picking the tab that is already shown changes nothing, so the current folder and entry are
    // kept.
    if (tree == shownTree || tree < 0 || tree >= kPresetTreeCount) return;
    shownTree = tree;
    shownFolder = 0;
    shownEntry = -1;
    PresetBarModel* model = owner ? owner->getModel() : nullptr;
    if (model && model->tree != tree)
    {
        model->beginPresetSwitch();
        model->tree = tree;
        model->endPresetSwitch();
        // Entering the user tree rescans the user presets before the lists are filled for it.
        if (tree == kUserTree) scanUserPresets();
    }
    if (folderColumn)
    {
        folderColumn->setFolder(0);
        folderColumn->setEntry(-1);
        folderColumn->setTree(tree);
    }
    if (presetList)
    {
        presetList->setFolder(0);
        presetList->setTree(tree);
    }
    placeTreeControls();
    if (bottomLine) bottomLine->setShown(shownTree, shownFolder, shownEntry);
    invalidateLists();
    redraw(bottomLine);
}

void PresetBarPresetMenu::pickFolder()
{
    if (!folderColumn) return;
    if (folderColumn->wasClickedOutside())
    {
        // The flag is cleared before closing, so a later event from this column is not read as
        // another click outside.
        folderColumn->clearClickedOutside();
        closeBrowser();
        return;
    }
    const int folder = folderColumn->getSelectedItem();
    if (folder < 0) return;
    shownFolder = folder;
    shownEntry = -1;
    PresetBarModel* model = owner ? owner->getModel() : nullptr;
    if (model)
    {
        model->beginPresetSwitch();
        model->folder = folder;
        model->endPresetSwitch();
    }
    folderColumn->setFolder(folder);
    folderColumn->setEntry(-1);
    folderColumn->updateDesignerPhoto();
    if (presetList)
    {
        presetList->setFolder(folder);
        // The list is rebuilt for the new folder, its selection is cleared, and it scrolls back to
        // the top.
        presetList->rebuildList();
        presetList->selectCell(-1);
        presetList->setScrollPosition(0.0);
    }
    if (bottomLine) bottomLine->setShown(shownTree, shownFolder, shownEntry);
    invalidateLists();
    redraw(bottomLine);
}

void PresetBarPresetMenu::pickPreset()
{
    if (!presetList) return;
    if (presetList->wasClickedOutside())
    {
        presetList->clearClickedOutside();
        presetList->clearCloseAfterLoad();
        closeBrowser();
        return;
    }
    const int entry = presetList->getSelectedItem();
    if (entry < 0) return;
    shownEntry = entry;
    PresetBarModel* model = owner ? owner->getModel() : nullptr;
    if (model)
    {
        // The model's tree and folder are brought to the browsed ones first, each change in its
        // own switch bracket. This makes selectEntry() take the index from the folder the user is
        // looking at.
        if (model->tree != shownTree)
        {
            model->beginPresetSwitch();
            model->tree = shownTree;
            model->endPresetSwitch();
            if (shownTree == kUserTree) scanUserPresets();
        }
        if (model->folder != shownFolder)
        {
            model->beginPresetSwitch();
            model->folder = shownFolder;
            model->endPresetSwitch();
        }
        model->selectEntry(shownEntry);
    }
    if (folderColumn)
    {
        folderColumn->setFolder(shownFolder);
        folderColumn->setEntry(shownEntry);
        folderColumn->updateDesignerPhoto();
    }
    if (bottomLine) bottomLine->setShown(shownTree, shownFolder, shownEntry);
    redraw(bottomLine);
    // Close-after-load is checked only after the preset has loaded. Closing does not skip the name
    // update below.
    if (presetList->shouldCloseAfterLoad())
    {
        presetList->clearCloseAfterLoad();
        closeBrowser();
    }
    if (owner)
    {
        owner->updatePresetName();
        if (PresetBarNameControl* name = owner->getNameBox())
        {
            name->setFlashCounter(kNameFlashTicks);
            name->invalidateView();
        }
    }
}
