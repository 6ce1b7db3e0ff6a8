// The preset browser: list geometry and scrolling, picks from each preset
// tree into the model, closing, and the links it opens through the shell.

#include "ControlStage.h"
#include "FactoryPresets.h"
#include "MessageBox.h"
#include "ParameterTable.h"
#include "PixelCanvas.h"
#include "PresetBarButtons.h"
#include "PresetBarFakeBar.h"
#include "PresetBarModel.h"
#include "PresetBarPresetMenu.h"
#include "PresetBarTag.h"
#include "PresetBrowserColumns.h"
#include "PresetBrowserControls.h"
#include "PresetFiles.h"
#include "PresetLibrary.h"
#include "QorDrawContext_VSTGUI.h"
#include "QorMasterController.h"
#include "ShellOpen.h"
#include "SkinBitmaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace barfakes;

namespace
{
std::vector<std::string> shellTargets;
int recordShellOpen(const char* target)
{
    shellTargets.push_back(target ? target : "");
    return kShellOpenStarted;
}

// A list of a fixed number of cells, to see the grid and the scrollbar alone.
class FixedList : public QorPresetCustomMenu
{
public:
    FixedList(const QorRect& rect, int count) : QorPresetCustomMenu(rect, 124), count(count)
    {
        layout();
    }
    void rebuildList() override { placeCells(count); }
    void getCellText(int index, char out[kCellTextSize]) override
    {
        std::snprintf(out, kCellTextSize, "cell %d", index);
    }
    int count;
};

QorPoint centreOf(const QorRect& r)
{
    return QorPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The middle of a cell as it is shown, after scrolling.
QorPoint cellPoint(const QorPresetCustomMenu* list, int cell)
{
    QorPoint p = centreOf(list->getCell(cell).rect);
    p.y += list->getContentOffset();
    return p;
}

void writeUserPreset(PresetBarModel* model, const char* subfolder, const char* name)
{
    ASSERT_TRUE(createPresetFolder());
    std::string folder = getUserPresetRoot();
    if (subfolder)
    {
        folder += std::string("/") + subfolder;
        mkdir(folder.c_str(), 0755);
    }
    std::snprintf(model->activeSetup->name, sizeof model->activeSetup->name, "%s", name);
    ASSERT_TRUE(savePresetFile(model, (folder + "/" + name + ".qor").c_str()));
}

// A bar over the analyzer panel's size with its browser open.
class PresetBrowserTest : public ::testing::Test
{
protected:
    PresetBrowserTest() : model(createPresetBarModel(&master)), bar(&engine)
    {
        shellTargets.clear();
        setShellOpenHandler(recordShellOpen);
        setMessageBoxHandler([](const char*, const char*) {});
        model->zoomPercent = 100;
        bar.setModel(model);
        bar.open(778, 231);
        bar.controlValueChanged(PresetBarTag::PresetName, 1.0);
    }
    ~PresetBrowserTest() override
    {
        bar.closeBar();
        bar.containers.clear();
        destroyPresetBarModel(model);
        setShellOpenHandler(nullptr);
        setMessageBoxHandler(nullptr);
    }

    PresetBarPresetMenu* browser() { return bar.getBrowserPanel(); }
    void click(QorBaseControl* control, const QorPoint& where,
               QorButtonState buttons = QorLeftButton)
    {
        control->onMouseDown(where, buttons);
        control->onMouseUp(where, 0);
    }
    void pickTree(int tree)
    {
        click(browser()->getTabRow(), centreOf(browser()->getTabRow()->getTabRect(tree)));
    }
    void pickCell(QorPresetCustomMenu* list, int cell, QorButtonState buttons = QorLeftButton)
    {
        click(list, cellPoint(list, cell), buttons);
    }
    std::string cellText(QorPresetCustomMenu* list, int item)
    {
        char text[QorPresetCustomMenu::kCellTextSize] = {};
        list->getCellText(item, text);
        return text;
    }

    SilentMaster master;
    PresetBarModel* model;
    FakeEngine engine;
    FakeBar bar;
};
} // namespace

TEST(PresetBrowserList, GridAndScrollbarFollowTheSizeAndCount)
{
    struct Case
    {
        QorRect rect;
        int count, columns, rows, rowsPerColumn;
        double thumbShare; // of the track height
    };
    const Case cases[] = {
        // The factory folder column at the analyzer's size: one row, so two
        // folders scroll with a thumb of half the track.
        {{0, 31, 200, 62}, 2, 1, 1, 2, 0.5},
        {{0, 31, 200, 62}, 0, 1, 1, 0, 1.0},
        // The preset list: two columns of eight rows hold sixteen presets.
        {{201, 31, 779, 202}, 16, 2, 8, 8, 1.0},
        // Fewer presets than rows leave the last row free.
        {{201, 31, 779, 202}, 5, 2, 8, 7, 1.0},
        {{201, 31, 779, 202}, 40, 2, 8, 20, 0.4},
        // A list narrower than its scrollbar still has one column.
        {{0, 0, 10, 31}, 3, 1, 1, 3, 1.0 / 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        FixedList list(c.rect, c.count);
        EXPECT_EQ(list.getColumnCount(), c.columns);
        EXPECT_EQ(list.getVisibleRows(), c.rows);
        EXPECT_EQ(list.getRowsPerColumn(), c.rowsPerColumn);
        const QorRect& track = list.getTrackRect();
        const QorRect& thumb = list.getThumbRect();
        EXPECT_DOUBLE_EQ(track.left, c.rect.right - 16);
        EXPECT_NEAR((thumb.bottom - thumb.top) / (track.bottom - track.top), c.thumbShare, 1e-9);
        EXPECT_DOUBLE_EQ(list.getListArea().right, c.rect.right - 19);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(list.getCell(i).item, i);
        EXPECT_EQ(list.getCell(c.count).item, -1);
    }
}

TEST(PresetBrowserList, CellsRunDownThenAcross)
{
    FixedList list({201, 31, 779, 202}, 10);
    // Seven rows per column: cell 7 starts the second column.
    EXPECT_DOUBLE_EQ(list.getCell(0).rect.left, 205);
    EXPECT_DOUBLE_EQ(list.getCell(0).rect.top, 35);
    EXPECT_DOUBLE_EQ(list.getCell(6).rect.top, 35 + 6 * 20);
    EXPECT_DOUBLE_EQ(list.getCell(7).rect.left, 405);
    EXPECT_DOUBLE_EQ(list.getCell(7).rect.top, 35);
}

// Scrolling and picking through the toolkit's own mouse path on the
// offscreen frame.
TEST(PresetBrowserList, ScrollsAndPicksInTheFrame)
{
    FixedList* list = new FixedList({0, 0, 200, 100}, 20); // 5 rows of 20
    ControlStage stage(200, 100);
    stage.root()->addView(list);

    stage.wheel(50, 50, -1.0f);
    EXPECT_NEAR(list->getScrollPosition(), 0.08, 1e-12);
    stage.wheel(50, 50, 3.0f);
    stage.wheel(190, 50, 1.0f); // over the track, already at the top
    EXPECT_DOUBLE_EQ(list->getScrollPosition(), 0.0);

    // Drag the thumb by half its travel.
    const QorRect thumb = list->getThumbRect();
    const double travel = 100 - (thumb.bottom - thumb.top);
    stage.down(190, thumb.top + 2);
    EXPECT_TRUE(list->isScrollbarHovered());
    stage.move(190, thumb.top + 2 + travel / 2);
    stage.up(190, thumb.top + 2 + travel / 2);
    EXPECT_NEAR(list->getScrollPosition(), 0.5, 1e-9);
    EXPECT_NEAR(list->getContentOffset(), -0.5 * (20 - 5) * 20, 1e-9);

    // A click picks the cell under the pointer, scrolled.
    stage.editor.changes.clear();
    const QorPoint p = cellPoint(list, 9);
    ASSERT_GE(p.y, 0);
    ASSERT_LT(p.y, 100);
    stage.down(p.x, p.y);
    stage.up(p.x, p.y);
    EXPECT_EQ(list->getSelectedCell(), 9);
    ASSERT_EQ(stage.editor.changes.size(), 1u);
    EXPECT_EQ(stage.editor.changes[0].first, 124);
    EXPECT_FALSE(list->wasClickedOutside());

    // Shift and the wheel step the selection and keep it in view.
    list->setScrollPosition(0.0);
    stage.wheel(50, 50, -1.0f, QorShift);
    EXPECT_EQ(list->getSelectedCell(), 10);
    const QorPoint shown = cellPoint(list, 10);
    EXPECT_GE(shown.y, 0);
    EXPECT_LT(shown.y, 100);
    EXPECT_EQ(stage.editor.changes.size(), 2u);
}

TEST_F(PresetBrowserTest, LaysOutOverTheAnalyzerPanel)
{
    const QorRect& folders = browser()->getFolderRect();
    EXPECT_DOUBLE_EQ(folders.bottom, 62);
    EXPECT_DOUBLE_EQ(browser()->getFolderColumn()->getViewSize().bottom, 62);
    EXPECT_EQ(browser()->getFolderColumn()->getVisibleRows(), 1);
    const QorRect& list = browser()->getPresetListRect();
    EXPECT_DOUBLE_EQ(list.left, 201);
    EXPECT_DOUBLE_EQ(list.right, 779);
    EXPECT_DOUBLE_EQ(list.bottom, 202);
    EXPECT_DOUBLE_EQ(browser()->getBottomRect().top, 204);
    EXPECT_DOUBLE_EQ(browser()->getDesignerPhoto()->getViewSize().top, 62);

    // Values no tab gives name no tree.
    for (double bad : {std::nan(""), 1.5, -0.5})
        bar.controlValueChanged(PresetBarTag::PresetGroup, bad);
    EXPECT_EQ(browser()->getShownTree(), kApplicationTree);

    pickTree(kUserTree);
    EXPECT_DOUBLE_EQ(browser()->getFolderColumn()->getViewSize().bottom, 202);
    const QorRect photo = browser()->getDesignerPhoto()->getViewSize();
    EXPECT_DOUBLE_EQ(photo.right - photo.left, 0);
}

TEST_F(PresetBrowserTest, CellTextsNumberThePresets)
{
    QorPresetColumns* list = browser()->getPresetList();
    EXPECT_EQ(list->getTree(), kApplicationTree);
    EXPECT_EQ(list->getFolder(), 0);
    EXPECT_EQ(cellText(list, 0), "00. Default");
    EXPECT_EQ(cellText(list, 11), "11. Large Range");
    EXPECT_EQ(cellText(browser()->getFolderColumn(), 0), "All");
}

TEST_F(PresetBrowserTest, PickingAPresetLoadsItFromEachTree)
{
    writeUserPreset(model, nullptr, "Mine");
    struct Case
    {
        int tree, entry;
        const char* name;
    };
    const Case cases[] = {{kApplicationTree, 2, "RMS Bars Only"},
                          {kDesignerTree, 4, nullptr},
                          {kUserTree, 0, "Mine"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tree);
        pickTree(c.tree);
        EXPECT_EQ(model->tree, c.tree);
        QorPresetColumns* list = browser()->getPresetList();
        ASSERT_GT(list->getCellCount(), c.entry);
        pickCell(list, c.entry);

        char expected[64] = {};
        ASSERT_TRUE(getPresetEntryName(c.tree, 0, c.entry, expected, sizeof expected));
        if (c.name)
        {
            EXPECT_STREQ(expected, c.name);
        }
        EXPECT_EQ(model->tree, c.tree);
        EXPECT_EQ(model->folder, 0);
        EXPECT_EQ(model->entry, c.entry);
        EXPECT_STREQ(model->activeSetup->name, expected);
        EXPECT_STREQ(bar.getNameBox()->getName(), expected);
        EXPECT_EQ(bar.getNameBox()->getFlashCounter(), 10);
        // A single click leaves the browser open.
        EXPECT_TRUE(bar.isBrowserOpen());
    }
    // The values came from the file as saved.
    EXPECT_TRUE(model->canUndo);
}

TEST_F(PresetBrowserTest, FolderPickShowsItsPresetsWithoutLoading)
{
    const std::string before = model->activeSetup->name;
    QorCategoryColumn* folders = browser()->getFolderColumn();
    ASSERT_GT(folders->getCellCount(), 1);
    // The column shows one row: scroll the second folder into view first.
    folders->scrollCellIntoView(1);
    pickCell(folders, 1);
    EXPECT_EQ(model->folder, 1);
    EXPECT_EQ(browser()->getShownFolder(), 1);
    EXPECT_EQ(browser()->getPresetList()->getFolder(), 1);
    const PresetTree* tree = getPresetTree(kApplicationTree);
    EXPECT_EQ(browser()->getPresetList()->getCellCount(), tree->folders[1]->count);
    EXPECT_EQ(browser()->getPresetList()->getSelectedCell(), -1);
    EXPECT_EQ(model->activeSetup->name, before);
    EXPECT_TRUE(bar.isBrowserOpen());
}

TEST_F(PresetBrowserTest, DoubleClickAndClicksBesideTheCellsClose)
{
    QorPresetColumns* list = browser()->getPresetList();
    pickCell(list, 3, QorLeftButton | QorDoubleClick);
    EXPECT_EQ(model->entry, 3);
    EXPECT_FALSE(bar.isBrowserOpen());
    EXPECT_FALSE(list->shouldCloseAfterLoad());

    // Below the last cell of the list, and beside the folder column's cells.
    for (QorPresetCustomMenu* target :
         {static_cast<QorPresetCustomMenu*>(list),
          static_cast<QorPresetCustomMenu*>(browser()->getFolderColumn())})
    {
        bar.controlValueChanged(PresetBarTag::PresetName, 1.0);
        ASSERT_TRUE(bar.isBrowserOpen());
        const QorRect& area = target->getListArea();
        click(target, QorPoint{area.left + 2, area.bottom - 1});
        EXPECT_FALSE(bar.isBrowserOpen());
        EXPECT_FALSE(target->wasClickedOutside());
        EXPECT_EQ(model->entry, 3);
    }
}

TEST_F(PresetBrowserTest, ShiftWheelLoadsTheNextAndPreviousPreset)
{
    QorPresetColumns* list = browser()->getPresetList();
    pickCell(list, 5);
    const QorPoint over = cellPoint(list, 0);
    list->onWheel(over, -1.0f, QorShift);
    EXPECT_EQ(model->entry, 6);
    list->onWheel(over, 1.0f, QorShift);
    list->onWheel(over, 1.0f, QorShift);
    EXPECT_EQ(model->entry, 4);
    char name[64] = {};
    getPresetEntryName(kApplicationTree, 0, 4, name, sizeof name);
    EXPECT_STREQ(model->activeSetup->name, name);
    // A tiny turn does nothing.
    list->onWheel(over, 0.05f, QorShift);
    EXPECT_EQ(model->entry, 4);
}

TEST_F(PresetBrowserTest, RefreshFollowsTheModel)
{
    model->tree = kDesignerTree;
    // Every factory preset is the maker's, credits row 6: its folder is 7.
    model->folder = 7;
    model->entry = 0;
    bar.controlValueChanged(PresetBarTag::PresetName, 1.0); // closes
    bar.controlValueChanged(PresetBarTag::PresetName, 1.0); // reopens, refreshed
    EXPECT_DOUBLE_EQ(browser()->getTabRow()->getValue(), 0.5);
    EXPECT_EQ(browser()->getFolderColumn()->getSelectedCell(), 7);
    EXPECT_EQ(browser()->getPresetList()->getSelectedCell(), 0);
    EXPECT_EQ(browser()->getDesignerPhoto()->getDesignerRow(), 6);
    // The one-row folder column scrolled the selected folder into view.
    const QorPoint shown = cellPoint(browser()->getFolderColumn(), 7);
    EXPECT_GT(shown.y, 31);
    EXPECT_LT(shown.y, 62);
    EXPECT_STREQ(browser()->getBottomLine()->getText(),
                 "Factory presets are integral part of the plugin");
}

// A browser opened on a model that names no entry, as a loaded state or a
// paste leaves it, shows the preset the setup still holds; the photo area
// never stays empty in the factory trees.
TEST_F(PresetBrowserTest, OpensOnTheCurrentPresetWithAPhoto)
{
    const auto reopen = [&]
    {
        bar.controlValueChanged(PresetBarTag::PresetName, 1.0); // closes
        bar.controlValueChanged(PresetBarTag::PresetName, 1.0); // reopens, refreshed
    };
    // A fresh model: the first open already shows "00. Default" and its designer.
    EXPECT_EQ(browser()->getPresetList()->getSelectedCell(), 0);
    EXPECT_EQ(browser()->getDesignerPhoto()->getDesignerRow(), kMakerDesignerRow);

    const struct
    {
        const char* what;
        int loadedEntry; // -1: a setup no preset holds
        int highlighted;
    } cases[] = {{"the default after a loaded state", 0, 0},
                 {"another preset after a loaded state", 3, 3},
                 {"a setup no preset holds", -1, -1}};
    for (const auto& c : cases)
    {
        if (c.loadedEntry >= 0)
            model->selectEntry(c.loadedEntry);
        else
            model->activeSetup->values[kParamRange] = 0.123f;
        model->entry = -1;
        reopen();
        EXPECT_EQ(browser()->getPresetList()->getSelectedCell(), c.highlighted) << c.what;
        EXPECT_EQ(browser()->getShownEntry(), c.highlighted) << c.what;
        EXPECT_EQ(browser()->getDesignerPhoto()->getDesignerRow(), kMakerDesignerRow) << c.what;
        // Showing is not selecting: the model still names no entry.
        EXPECT_EQ(model->entry, -1) << c.what;
    }
    // "My presets" has no photo area.
    pickTree(kUserTree);
    EXPECT_EQ(browser()->getDesignerPhoto()->getDesignerRow(), -1);
}

TEST_F(PresetBrowserTest, LinksOpenThroughTheShell)
{
    // Factory trees: the line is a note, not a link.
    click(browser()->getBottomLine(), centreOf(browser()->getBottomRect()));
    EXPECT_TRUE(shellTargets.empty());

    writeUserPreset(model, "Live", "Stage");
    pickTree(kUserTree);
    QorPresetMenuBottomTextInfo* line = browser()->getBottomLine();
    EXPECT_STREQ(line->getText(), "Show file in Explorer");
    const std::string root = getUserPresetRoot();
    EXPECT_EQ(std::string(line->getPathTooltip()), root);
    // An entry of the main folder that lives in a subfolder names it.
    QorPresetColumns* list = browser()->getPresetList();
    int stage = -1;
    for (int i = 0; i < list->getCellCount(); ++i)
        if (cellText(list, i).find("Stage") != std::string::npos) stage = i;
    ASSERT_GE(stage, 0);
    pickCell(list, stage);
    EXPECT_EQ(std::string(line->getPathTooltip()), root + "/Live/Stage.qor");
    EXPECT_EQ(std::string(line->getTooltipText()), root + "/Live/Stage.qor");

    click(line, centreOf(line->getLinkRect()));
    ASSERT_EQ(shellTargets.size(), 1u);
    EXPECT_EQ(shellTargets[0], root);
    EXPECT_TRUE(bar.isBrowserOpen());
}

TEST_F(PresetBrowserTest, DesignerPhotoOpensItsLinkAndCloses)
{
    QorDesignerLogo* photo = browser()->getDesignerPhoto();
    photo->setDesignerRow(1);
    ASSERT_GT(std::strlen(photo->getLink()), 8u);
    const std::string link = photo->getLink();

    click(photo, centreOf(photo->getPhotoRect()));
    EXPECT_EQ(shellTargets, std::vector<std::string>{link});
    EXPECT_FALSE(bar.isBrowserOpen());
    EXPECT_FALSE(photo->wasClicked());

    // Beside the photo: closed, nothing opened.
    bar.controlValueChanged(PresetBarTag::PresetName, 1.0);
    photo->setDesignerRow(1);
    const QorRect& area = photo->getViewSize();
    click(photo, QorPoint{area.left + 2, area.top + 2});
    EXPECT_EQ(shellTargets.size(), 1u);
    EXPECT_FALSE(bar.isBrowserOpen());
}

TEST(PresetBrowserPhoto, InitialsOfTheFirstThreeWords)
{
    const struct
    {
        const char* name;
        const char* initials;
    } cases[] = {{"Brelvik Sound Lab", "B.S.L."},
                 {"Tidewater Mastering", "T.M."},
                 {"One Two Three Four", "O.T.T."},
                 {"Solo", "S."},
                 {"", ""}};
    for (const auto& c : cases)
    {
        char out[8];
        designerInitials(c.name, out, sizeof out);
        EXPECT_STREQ(out, c.initials) << c.name;
    }
}

TEST_F(PresetBrowserTest, RendersIntoAPicture)
{
    pickCell(browser()->getPresetList(), 1);
    browser()->getPresetList()->onMouseMoved(cellPoint(browser()->getPresetList(), 9), 0);
    PixelCanvas canvas(778, 231);
    cairo_set_source_rgb(canvas.cr, 30 / 255.0, 30 / 255.0, 30 / 255.0);
    cairo_paint(canvas.cr);
    Brelvik::QorDrawContext_VSTGUI context;
    context.setCurrentContext(canvas.context);
    for (QorBaseControl* control : bar.fake(bar.getBrowserOverlay())->controls)
        control->draw(&context);
    ASSERT_EQ(cairo_surface_write_to_png(
                  canvas.surface, (std::string(QOR_PREVIEW_DIR) + "/preset-browser.png").c_str()),
              CAIRO_STATUS_SUCCESS);

    // The selected preset's cell in the Application blue.
    const QorRect cell = browser()->getPresetList()->getCell(1).rect;
    const Rgba8 selected = canvas.at(int(cell.right) - 20, int(cell.top) + 10);
    EXPECT_EQ(selected.r, 50);
    EXPECT_EQ(selected.g, 88);
    EXPECT_EQ(selected.b, 141);
    // The Application tab selected, the Designer tab not.
    const QorRect tab0 = browser()->getTabRow()->getTabRect(0);
    const QorRect tab1 = browser()->getTabRow()->getTabRect(1);
    EXPECT_EQ(canvas.at(int(tab0.left) + 6, int(tab0.top) + 6).b, 141);
    EXPECT_EQ(canvas.at(int(tab1.left) + 6, int(tab1.top) + 6).b, 47);

    // "My presets": the folder column runs down to the link line.
    writeUserPreset(model, nullptr, "Mine");
    pickTree(kUserTree);
    pickCell(browser()->getPresetList(), 0);
    browser()->getBottomLine()->onMouseEntered(centreOf(browser()->getBottomRect()), 0);
    cairo_set_source_rgb(canvas.cr, 30 / 255.0, 30 / 255.0, 30 / 255.0);
    cairo_paint(canvas.cr);
    for (QorBaseControl* control : bar.fake(bar.getBrowserOverlay())->controls)
        control->draw(&context);
    cairo_surface_write_to_png(canvas.surface,
                               (std::string(QOR_PREVIEW_DIR) + "/preset-browser-user.png").c_str());
    const QorRect link = browser()->getBottomLine()->getLinkRect();
    EXPECT_GT(canvas.at(int(link.left) + 3, int(link.top) + 8).r, 44);     // hovered link
    EXPECT_EQ(canvas.at(int(cell.right) - 20, int(cell.top) - 10).g, 139); // green "Mine"
}

// The browser in real toolkit containers below a 28-pixel strip: clicks in
// window coordinates reach the right cells, and the editor's listener hands
// the tags to the panel as the editor does.
TEST_F(PresetBrowserTest, PicksThroughTheFrameBelowTheStrip)
{
    ControlStage stage(778, 259);
    const QorRect overlayRect{0, 28, 778, 259};
    QorViewContainer* overlay = stage.editor.createViewContainer(overlayRect);
    ASSERT_NE(overlay, nullptr);
    stage.editor.addContainer(overlay);
    PresetBarPresetMenu menu(&bar);
    menu.layout(overlayRect);
    menu.build(overlay);
    auto forward = [&]
    {
        for (const auto& change : stage.editor.changes)
            menu.controlValueChanged(change.first, change.second);
        stage.editor.changes.clear();
    };

    // Designer tab, then the maker's folder (scrolled into the one-row column).
    const QorPoint tab = centreOf(menu.getTabRow()->getTabRect(kDesignerTree));
    stage.down(tab.x, tab.y + 28);
    stage.up(tab.x, tab.y + 28);
    forward();
    EXPECT_EQ(model->tree, kDesignerTree);
    menu.getFolderColumn()->scrollCellIntoView(7);
    QorPoint p = cellPoint(menu.getFolderColumn(), 7);
    stage.down(p.x, p.y + 28);
    stage.up(p.x, p.y + 28);
    forward();
    EXPECT_EQ(model->folder, 7);
    EXPECT_EQ(menu.getDesignerPhoto()->getDesignerRow(), 6);

    p = cellPoint(menu.getPresetList(), 9);
    stage.down(p.x, p.y + 28);
    stage.up(p.x, p.y + 28);
    forward();
    EXPECT_EQ(model->entry, 9);
    char name[64] = {};
    getPresetEntryName(kDesignerTree, 7, 9, name, sizeof name);
    EXPECT_STREQ(model->activeSetup->name, name);
    delete overlay;
}

TEST_F(PresetBrowserTest, MyPresetsTabRescansOnlyWhenTheModelChangesTree)
{
    writeUserPreset(model, nullptr, "First");
    // The model is on "My presets" already, the browser still shows
    // "Application": the tab rebuilds the lists from the tree as it was read.
    scanUserPresets();
    model->tree = kUserTree;
    writeUserPreset(model, nullptr, "Second");
    pickTree(kUserTree);
    auto listed = [&](const char* name)
    {
        QorPresetColumns* list = browser()->getPresetList();
        for (int i = 0; i < list->getCellCount(); ++i)
            if (cellText(list, i).find(name) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(listed("First"));
    EXPECT_FALSE(listed("Second"));

    // Coming from another tree, the folder is read again.
    pickTree(kApplicationTree);
    pickTree(kUserTree);
    EXPECT_TRUE(listed("Second"));
}

TEST(PresetBrowserPhoto, DrawsThePhotoOrElseTheInitials)
{
    // Without skin pictures the credits have no photos: the initials stand in.
    for (bool photos : {true, false})
    {
        SCOPED_TRACE(photos);
        if (!photos)
            setDesignerPhotoLookup([](int) -> QorBitmap* { return nullptr; });
        QorDesignerLogo logo(QorRect{0, 0, 200, 140}, PresetBarTag::DesignerPhoto);
        logo.setDesignerRow(7);
        PixelCanvas canvas(200, 140);
        Brelvik::QorDrawContext_VSTGUI context;
        context.setCurrentContext(canvas.context);
        logo.draw(&context);
        setDesignerPhotoLookup(findSkinBitmap);
        cairo_surface_write_to_png(canvas.surface,
                                   (std::string(QOR_PREVIEW_DIR) +
                                    (photos ? "/designer-photo.png" : "/designer-initials.png"))
                                       .c_str());
        // The photo area is 120 pixels square, centred, 10 above the bottom.
        const QorRect& photo = logo.getPhotoRect();
        EXPECT_DOUBLE_EQ(photo.left, 40);
        EXPECT_DOUBLE_EQ(photo.bottom, 130);
        int initials = 0;
        for (int y = int(photo.top); y < int(photo.bottom); ++y)
            for (int x = int(photo.left); x < int(photo.right); ++x)
            {
                const Rgba8 p = canvas.at(x, y);
                if (p.r > 200 && p.g > 200 && p.b > 160) ++initials;
            }
        EXPECT_GT(initials, 50); // the photo's own letter, or the drawn ones
        // The photo covers its square; the initials leave the control's
        // translucent fill around them.
        EXPECT_EQ(canvas.alphaAt(int(photo.left) + 3, int(photo.top) + 3), photos ? 255 : 150);
    }
}
