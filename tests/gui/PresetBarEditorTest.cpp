// The preset bar: building, the commands of its buttons on the preset model,
// its panels and notifications, its idle and the window zoom.

#include "GuiDeliverable.h"
#include "GuiNotification.h"
#include "PresetBarButtons.h"
#include "PresetBarConfigMenu.h"
#include "PresetBarFakeBar.h"
#include "PresetBarModel.h"
#include "PresetBarTag.h"
#include "PresetBarZoomMenu.h"
#include "PresetClipboard.h"
#include "PresetFiles.h"
#include "PresetLibrary.h"
#include "PresetSetup.h"
#include "QorMasterController.h"
#include "RegistrySettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace barfakes;

namespace
{
// The editor size the bar opens over; right-edge positions follow from it, so the config button's
// left edge is 778 - 29 = 749 and the zoom corner's is 778 - 20 = 758.
constexpr int kWidth = 778;
constexpr int kHeight = 231;

// A bar opened over the analyzer panel's size, driving a fresh model.
class PresetBarTest : public ::testing::Test
{
protected:
    // The model is built from the master and has its zoom set to 100 before the open, because the
    // open applies the model's zoom and the first test expects a requested zoom of exactly 1.0.
    PresetBarTest() : model(createPresetBarModel(&master)), bar(&engine)
    {
        model->zoomPercent = 100;
        bar.setModel(model);
        bar.open(kWidth, kHeight);
    }
    // The bar closes first because it deletes the containers it made; the raw pointers in
    // `containers` are then cleared so nothing dangles. The model is destroyed last, once the bar
    // no longer uses it.
    ~PresetBarTest() override
    {
        bar.closeBar();
        bar.containers.clear();
        destroyPresetBarModel(model);
    }

    // A click on a control through its view, as the toolkit delivers it.
    void click(QorBaseControl* control, const QorPoint& where,
               QorButtonState buttons = QorLeftButton)
    {
        // The button goes down with the given buttons and comes up at the same point with none, as
        // one click.
        control->onMouseDown(where, buttons);
        control->onMouseUp(where, 0);
    }
    // Takes the midpoint of the control's view rect. A rect from left 10 to right 30 and top 0 to
    // bottom 28 gives (20, 14).
    QorPoint centreOf(QorBaseControl* control)
    {
        const QorRect& r = control->getViewSize();
        return QorPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Copies the name into a std::string so that EXPECT_EQ compares text, not pointers.
    std::string shownName() { return bar.getNameBox()->getName(); }
    // Each count runs the bar's idle once. The flash and zoom tests count on exactly one idle per
    // tick.
    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            bar.idle();
    }

    // Declaration order matters: the master exists before the model is made from it, and the
    // engine before the bar is made with it. In reverse, the bar is destroyed before the engine
    // and the master.
    SilentMaster master;
    PresetBarModel* model;
    FakeEngine engine;
    FakeBar bar;
};
} // namespace

TEST_F(PresetBarTest, OpenBuildsTheBarWithItsControlsAndHiddenOverlays)
{
    ASSERT_TRUE(bar.isBuilt());
    // The strip is the bar container: 28 pixels high across the full editor width, and the only
    // container shown after the open.
    FakeContainer* strip = bar.fake(bar.getBarContainer());
    ASSERT_NE(strip, nullptr);
    EXPECT_DOUBLE_EQ(strip->rect.right, kWidth);
    EXPECT_DOUBLE_EQ(strip->rect.bottom, 28);
    EXPECT_EQ(strip->background.red, 30);
    EXPECT_EQ(engine.shown, std::vector<QorViewContainer*>{strip});

    // The control tags are listed in the order the controls were added to the strip; one tag
    // appears twice.
    const std::vector<int> tags = {107, 107, 83, 77, 79, 128, 96, 98, 129, 130, 110};
    ASSERT_EQ(strip->controls.size(), tags.size());
    for (size_t i = 0; i < tags.size(); ++i)
        EXPECT_EQ(strip->controls[i]->getTag(), tags[i]);
    EXPECT_DOUBLE_EQ(bar.getConfigButton()->getViewSize().left, kWidth - 29);
    EXPECT_STREQ(bar.getNudge()->getTooltipText(),
                 "Click the left/right arrow to switch the prev/next preset from the list");

    // Each overlay starts hidden but takes the mouse. Each spans from the strip's bottom at 28
    // down to kHeight + 28 = 259.
    for (QorViewContainer* overlay :
         {bar.getBrowserOverlay(), bar.getSettingsOverlay(), bar.getCornerOverlay()})
    {
        ASSERT_NE(overlay, nullptr);
        EXPECT_FALSE(engine.isShown(overlay));
        EXPECT_TRUE(bar.fake(overlay)->mouseEnabled);
        EXPECT_DOUBLE_EQ(bar.fake(overlay)->rect.top, 28);
        EXPECT_DOUBLE_EQ(bar.fake(overlay)->rect.bottom, kHeight + 28);
    }
    EXPECT_EQ(bar.fake(bar.getCornerOverlay())->background.alpha, 1);
    ASSERT_NE(bar.getZoomCorner(), nullptr);
    // The zoom corner sits in the editor's bottom-right corner, with its bottom at kHeight, not at
    // the overlays' bottom.
    EXPECT_DOUBLE_EQ(bar.getZoomCorner()->getViewSize().left, kWidth - 20);
    EXPECT_DOUBLE_EQ(bar.getZoomCorner()->getViewSize().bottom, kHeight);

    EXPECT_EQ(shownName(), model->activeSetup->name);
    EXPECT_DOUBLE_EQ(bar.getABSwitch()->getValue(), 0.0);
    EXPECT_TRUE(bar.getABCopy()->isDirectionAToB());
    // The open applies the model's zoom.
    EXPECT_DOUBLE_EQ(bar.getRequestedZoom(), 1.0);

    // Opened again without a close, it builds anew and keeps its model.
    bar.open(kWidth, kHeight);
    // A second open rebuilds the strip, so the control count matches the tag list rather than
    // doubling.
    EXPECT_EQ(bar.getModel(), model);
    EXPECT_EQ(bar.fake(bar.getBarContainer())->controls.size(), tags.size());
}

// A bar with a null engine builds nothing and makes no containers. A bar with an engine but no
// model shows "Current", treats every command as a refresh, and applies no zoom.
TEST(PresetBarWithoutWindow, NothingIsBuiltWithoutAnEngineAndNoModelShowsCurrent)
{
    FakeBar lone(nullptr);
    lone.open(kWidth, kHeight);
    EXPECT_FALSE(lone.isBuilt());
    EXPECT_TRUE(lone.containers.empty());

    FakeEngine engine;
    FakeBar modelless(&engine);
    modelless.open(kWidth, kHeight);
    EXPECT_STREQ(modelless.getNameBox()->getName(), "Current");
    // Without a model the commands only refresh.
    for (int tag : {79, 83, 96, 98, 128, 129, 130, 107})
        modelless.controlValueChanged(tag, 1.0);
    modelless.idle();
    EXPECT_STREQ(modelless.getNameBox()->getName(), "Current");
    EXPECT_TRUE(modelless.zooms.empty());
}

// The arrow clicks step the model's entry by one, and the name box follows the entry's name from
// the tree. Going from entry 3 with value 0.5 lands on 2.
TEST_F(PresetBarTest, NudgeArrowsStepThroughTheFolder)
{
    ASSERT_EQ(model->entry, 0);
    click(bar.getNudge(), QorPoint{100, 13}); // right arrow
    EXPECT_EQ(model->entry, 1);
    // A zeroed 64-byte buffer receives entry 1's name for comparison with the name box.
    char name[64] = {};
    getPresetEntryName(model->tree, model->folder, 1, name, sizeof name);
    EXPECT_EQ(shownName(), name);
    click(bar.getNudge(), QorPoint{80, 13}); // left arrow
    EXPECT_EQ(model->entry, 0);
    // Previous on the first entry loads it again; exactly 0.5 means previous.
    bar.controlValueChanged(PresetBarTag::PresetNudge, 0.0);
    EXPECT_EQ(model->entry, 0);
    model->entry = 3;
    bar.controlValueChanged(PresetBarTag::PresetNudge, 0.5);
    EXPECT_EQ(model->entry, 2);
}

// Distinct values at index 4 in each setup show which one is active and which way the copy went.
TEST_F(PresetBarTest, ABSwitchChoosesTheSetupAndCopyCopiesIntoTheOther)
{
    model->setupA.values[4] = 0.25f;
    model->setupB.values[4] = 0.75f;
    setSetupName(model->setupB, "Other side");
    // After choosing B, the switch snaps to 1.0, the copy button turns to the B-to-A direction,
    // and the name box shows B's name.
    bar.controlValueChanged(PresetBarTag::ABSwitch, 0.5); // exactly 0.5 picks B
    EXPECT_TRUE(model->isSetupBActive());
    EXPECT_DOUBLE_EQ(bar.getABSwitch()->getValue(), 1.0);
    EXPECT_FALSE(bar.getABCopy()->isDirectionAToB());
    EXPECT_EQ(shownName(), "Other side");

    // With B active, the copy moves B's 0.75 into A.
    bar.controlValueChanged(PresetBarTag::ABCopy, 1.0); // B into A
    EXPECT_FLOAT_EQ(model->setupA.values[4], 0.75f);

    // Clicking the switch's centre toggles back to A and snaps the switch to 0.0.
    click(bar.getABSwitch(), centreOf(bar.getABSwitch()));
    EXPECT_FALSE(model->isSetupBActive());
    EXPECT_DOUBLE_EQ(bar.getABSwitch()->getValue(), 0.0);
}

// The copied value 0.125 at index 5 is later restored by the paste, after a nudge to entry 1 has
// replaced the setup.
TEST_F(PresetBarTest, CopyThenPasteRestoresTheSetupUnderTheClipboardName)
{
    model->activeSetup->values[5] = 0.125f;
    click(bar.getCopyButton(), centreOf(bar.getCopyButton()));
    // A copy changes neither the setup nor the name shown.
    EXPECT_EQ(model->entry, 0);
    EXPECT_FLOAT_EQ(model->activeSetup->values[5], 0.125f);

    bar.controlValueChanged(PresetBarTag::PresetNudge, 1.0);
    ASSERT_EQ(model->entry, 1);
    *model->activeModified = 1;
    click(bar.getPasteButton(), centreOf(bar.getPasteButton()));
    EXPECT_FLOAT_EQ(model->activeSetup->values[5], 0.125f);
    EXPECT_EQ(std::string(model->activeSetup->name).rfind("clipboard ", 0), 0u);
    // The pasted name is "clipboard " followed by an eight-character time, so only its prefix and
    // length are checked. The entry becomes -1 because the setup no longer comes from the folder.
    EXPECT_EQ(std::strlen(model->activeSetup->name), std::strlen("clipboard 14:05:09"));
    EXPECT_EQ(model->entry, -1);
    EXPECT_EQ(*model->activeModified, 0);
    EXPECT_EQ(shownName(), model->activeSetup->name);

    // Previous from a pasted setup goes to the first entry.
    bar.controlValueChanged(PresetBarTag::PresetNudge, 0.0);
    EXPECT_EQ(model->entry, 0);
}

// Two buffers that are not a copied setup are tried in turn: a four-byte value that is too short,
// and a 64-byte buffer with a different leading pattern. After each paste, the setup and the entry
// must be unchanged.
TEST_F(PresetBarTest, PasteOfAnUnusableBufferChangesNothing)
{
    const PresetSetup before = *model->activeSetup;
    const unsigned char shortValue[4] = {'Q', 'o', 'k', 'n'};
    unsigned char foreign[64] = {'X', 'Y', 'Z', 'W', 34};
    for (const auto& stored : {std::vector<unsigned char>(shortValue, shortValue + 4),
                               std::vector<unsigned char>(foreign, foreign + sizeof foreign)})
    {
        // The write must succeed, so the paste is exercised on exactly these bytes.
        ASSERT_EQ(writeCopyBuffer(stored.data(), stored.size()), 0);
        bar.controlValueChanged(PresetBarTag::PastePreset, 1.0);
        EXPECT_TRUE(sameSetup(*model->activeSetup, before));
        EXPECT_EQ(model->entry, 0);
    }
}

// The saved folder is made under $HOME with the shell. The dialog returns a path with no
// extension, and the bar writes it with ".qor" added.
TEST_F(PresetBarTest, SaveWritesThePresetWhereTheDialogSays)
{
    setSetupName(*model->activeSetup, "Warm/Room");
    model->activeSetup->values[3] = 0.5f;
    const std::string folder = std::string(std::getenv("HOME")) + "/saved";
    ASSERT_EQ(system(("mkdir -p '" + folder + "'").c_str()), 0);
    const std::string chosen = folder + "/My Preset";
    // `chosenPath` points into `chosen`, which lives until the end of the test.
    bar.chosenPath = chosen.c_str();
    click(bar.getSaveButton(), centreOf(bar.getSaveButton()));

    EXPECT_EQ(bar.dialogTitle, "Save preset");
    EXPECT_EQ(bar.dialogFolder, getUserPresetRoot());
    // The default name is built from the setup name "Warm/Room" with its '/' removed.
    EXPECT_EQ(bar.dialogDefaultName, "WarmRoom.qor"); // no folder separator in a file name
    EXPECT_EQ(bar.dialogFilter, "Qor Preset|qor");
    PresetSetup read{};
    ASSERT_TRUE(readPresetFileAt((chosen + ".qor").c_str(), &read));
    EXPECT_FLOAT_EQ(read.values[3], 0.5f);

    // A cancelled dialog writes nothing.
    bar.chosenPath = nullptr;
    const std::string other = folder + "/Other.qor";
    bar.controlValueChanged(PresetBarTag::SavePreset, 1.0);
    EXPECT_FALSE(readPresetFileAt(other.c_str(), &read));

    // Without an active setup the proposal is "current".
    PresetSetup* active = model->activeSetup;
    model->activeSetup = nullptr;
    bar.controlValueChanged(PresetBarTag::SavePreset, 1.0);
    EXPECT_EQ(bar.dialogDefaultName, "current.qor");
    // The active setup is restored so the rest of the test and the fixture see the model as it
    // was.
    model->activeSetup = active;
}

// The dialog confirms replacing only the name it returns: a final name that
// differs from it and exists is left alone, whatever the dialog said.
TEST_F(PresetBarTest, SaveNeverReplacesAFileTheDialogDidNotConfirm)
{
    const std::string folder = std::string(std::getenv("HOME")) + "/replace";
    // The folder is removed and made again, so no file left by an earlier run can satisfy the
    // reads.
    ASSERT_EQ(system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str()), 0);
    setSetupName(*model->activeSetup, "Kept");
    model->activeSetup->values[3] = 0.25f;
    // Both files are written holding 0.25. Afterwards the setup holds 0.75, so a read of 0.75
    // means the save replaced the file, and 0.25 means the file was left alone.
    for (const char* name : {"Warm.qor", "Bright.qor"})
        ASSERT_TRUE(savePresetFile(model, (folder + "/" + name).c_str()));
    model->activeSetup->values[3] = 0.75f;

    const struct
    {
        const char* chosen;
        const char* written;
        float value;
    } cases[] = {{"Warm", "Warm.qor", 0.25f},
                 {"Bright.qor.qor", "Bright.qor", 0.25f},
                 {"Fresh", "Fresh.qor", 0.75f},
                 {"Warm.qor", "Warm.qor", 0.75f}}; // the name the dialog asked about
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        const std::string chosen = folder + "/" + c.chosen;
        bar.chosenPath = chosen.c_str();
        bar.controlValueChanged(PresetBarTag::SavePreset, 1.0);
        PresetSetup read{};
        ASSERT_TRUE(readPresetFileAt((folder + "/" + c.written).c_str(), &read));
        EXPECT_FLOAT_EQ(read.values[3], c.value);
    }
    struct stat st;
    EXPECT_NE(stat((folder + "/Bright.qor.qor").c_str(), &st), 0);
    // `chosenPath` pointed into the loop's string, which is gone by now, so it is cleared.
    bar.chosenPath = nullptr;
}

TEST_F(PresetBarTest, UndoAndRedoArrowsWalkTheHistory)
{
    const float before = model->activeSetup->values[4];
    // The model takes the change itself; the bar's own parameterChanged then refreshes the name
    // box with " *" and the modified look.
    model->parameterChanged(4, 0.9);
    ASSERT_FLOAT_EQ(model->activeSetup->values[4], 0.9f);
    bar.parameterChanged(4, 0.9);
    EXPECT_EQ(shownName(), std::string(model->activeSetup->name) + " *");
    EXPECT_TRUE(bar.getNameBox()->isModified());

    click(bar.getUndoRedo(), QorPoint{690, 14}); // undo half
    EXPECT_FLOAT_EQ(model->activeSetup->values[4], before);
    click(bar.getUndoRedo(), QorPoint{735, 14}); // redo half
    EXPECT_FLOAT_EQ(model->activeSetup->values[4], 0.9f);
}

// Each command's host notification sequence is compared whole, so any extra or reordered index
// fails the test. Opening the browser also turns live resize on, and closing it turns live resize
// off.
TEST_F(PresetBarTest, PanelsOpenOneAtATimeAndTellTheHost)
{
    click(bar.getNameBox(), centreOf(bar.getNameBox()));
    EXPECT_TRUE(bar.isBrowserOpen());
    EXPECT_TRUE(engine.isShown(bar.getBrowserOverlay()));
    EXPECT_TRUE(engine.liveResize);
    EXPECT_DOUBLE_EQ(bar.getNameBox()->getValue(), 1.0);
    EXPECT_EQ(engine.notifications, std::vector<int>{136});

    engine.notifications.clear();
    click(bar.getConfigButton(), centreOf(bar.getConfigButton()));
    EXPECT_FALSE(bar.isBrowserOpen());
    EXPECT_TRUE(bar.isConfigPanelOpen());
    // Switching from the browser to the config panel gives two notifications, and the config
    // button's value goes to 1.0.
    EXPECT_EQ(engine.notifications, (std::vector<int>{137, 138}));
    EXPECT_DOUBLE_EQ(bar.getConfigButton()->getValue(), 1.0);

    engine.notifications.clear();
    bar.controlValueChanged(PresetBarTag::PresetName, 1.0);
    // Opening the browser while the config panel is open gives three notifications and closes the
    // panel.
    EXPECT_EQ(engine.notifications, (std::vector<int>{141, 139, 136}));
    EXPECT_TRUE(bar.isBrowserOpen());
    EXPECT_FALSE(bar.isConfigPanelOpen());

    engine.notifications.clear();
    bar.controlValueChanged(PresetBarTag::ClosePanels, 1.0);
    EXPECT_FALSE(bar.isBrowserOpen());
    EXPECT_FALSE(engine.liveResize);
    EXPECT_EQ(engine.notifications, std::vector<int>{137});
}

TEST_F(PresetBarTest, ClosePanelsWithNothingOpenLeavesTheZoomMenuOpen)
{
    // The zoom count is taken after the open so the final check proves the menu applied nothing.
    PresetBarScaleOptionMenuHandler* handler = bar.getZoomMenuHandler();
    const size_t zooms = bar.zooms.size(); // the open applied the model's zoom
    handler->showMenu();
    EXPECT_DOUBLE_EQ(bar.getZoomButton()->getValue(), 1.0);
    // With no panel open, ClosePanels leaves the zoom menu open (the zoom button stays at 1.0) and
    // tells the host nothing.
    bar.controlValueChanged(PresetBarTag::ClosePanels, 1.0);
    EXPECT_DOUBLE_EQ(bar.getZoomButton()->getValue(), 1.0);
    EXPECT_TRUE(engine.notifications.empty());
    // Any bar command closes it without applying.
    bar.controlValueChanged(PresetBarTag::CopyPreset, 1.0);
    EXPECT_DOUBLE_EQ(bar.getZoomButton()->getValue(), 0.0);
    EXPECT_EQ(bar.zooms.size(), zooms);
}

TEST_F(PresetBarTest, PageNotificationsMoveTheSettingsPanel)
{
    bar.controlValueChanged(PresetBarTag::ConfigMenu, 1.0);
    ASSERT_TRUE(bar.isConfigPanelOpen());
    bar.fake(bar.getBrowserOverlay());          // the browser stays closed
    // Re-adding the strip moves it to the top of `shown`, so the next check proves the page
    // notification raises the settings overlay back above it.
    engine.addContainer(bar.getBarContainer()); // something else on top
    engine.notifications.clear();

    bar.parameterChanged(GuiNotification::ShowAboutPage, 1.0);
    EXPECT_TRUE(bar.isConfigPanelOpen());
    EXPECT_EQ(engine.shown.back(), bar.getSettingsOverlay());
    EXPECT_EQ(engine.notifications, std::vector<int>{138});

    // The page switch the panel's own tabs caused leaves it open...
    engine.notifications.clear();
    // The tab-switch flag is consumed by the next front-page notice: the panel stays open and the
    // flag is reset, so the notice after that closes the panel.
    bar.getConfigPanel()->setTabSwitched(true);
    bar.parameterChanged(GuiNotification::ShowFrontPage, 1.0);
    EXPECT_TRUE(bar.isConfigPanelOpen());
    EXPECT_FALSE(bar.getConfigPanel()->hasTabSwitched());
    // ...any other closes it.
    bar.parameterChanged(GuiNotification::ShowFrontPage, 1.0);
    EXPECT_FALSE(bar.isConfigPanelOpen());
    EXPECT_EQ(engine.notifications, (std::vector<int>{141, 139}));
}

TEST_F(PresetBarTest, ResizePutsTheBarOnTopAndMovesTheRightEdgeControls)
{
    // The corner overlay goes on top first, so the resize is what puts the strip back last in
    // `shown`.
    engine.addContainer(bar.getCornerOverlay());
    bar.resize(900, 300);
    EXPECT_EQ(engine.shown.back(), bar.getBarContainer());
    EXPECT_DOUBLE_EQ(bar.fake(bar.getBarContainer())->rect.right, 900);
    // Right-edge items keep their insets: 900 - 29 = 871 for the config button and 300 - 20 = 280
    // for the corner, while the settings overlay ends at 300 + 28 = 328.
    EXPECT_DOUBLE_EQ(bar.getConfigButton()->getViewSize().left, 871);
    EXPECT_DOUBLE_EQ(bar.getZoomCorner()->getViewSize().top, 280);
    EXPECT_DOUBLE_EQ(bar.fake(bar.getSettingsOverlay())->rect.bottom, 328);
    EXPECT_DOUBLE_EQ(bar.getSaveButton()->getViewSize().left, 372);
}

TEST_F(PresetBarTest, AnOpenAppliesTheModelZoomWithinItsRangeAndTicksKeepIt)
{
    struct Case
    {
        int percent;
        double zoom;
    };
    // Out-of-range percents map as shown: 0 and 1 give 1.0, 50 is raised to 0.7, and 500 is
    // lowered to 4.0.
    std::vector<Case> cases = {{0, 1.0}, {1, 1.0}, {50, 0.7}, {500, 4.0}};
    // Every percent a user can reach, the menu's 70 % among them.
    for (int percent = 70; percent <= 400; ++percent)
        cases.push_back({percent, percent / 100.0});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.percent);
        // Each case starts from a closed bar with the model set again, and with the zoom record
        // cleared, so the open's single setZoom is the only entry.
        bar.closeBar();
        bar.setModel(model);
        bar.zooms.clear();
        model->zoomPercent = c.percent;
        bar.open(kWidth, kHeight);
        ASSERT_EQ(bar.zooms.size(), 1u);
        EXPECT_DOUBLE_EQ(bar.zooms[0], c.zoom);
        // A hundred idles must not call setZoom again while the model's percent is unchanged.
        tick(100);
        EXPECT_EQ(bar.zooms.size(), 1u) << "the idle applied the zoom again";
    }
    // A zoom the model takes later, as from a loaded state, applies on the
    // next tick, once.
    model->zoomPercent = 125;
    // When the percent changes to 125, the next idle applies 1.25 once, and both zoom labels read
    // "125%".
    tick(100);
    ASSERT_EQ(bar.zooms.size(), 2u);
    EXPECT_DOUBLE_EQ(bar.zooms[1], 1.25);
    EXPECT_STREQ(bar.getZoomButton()->getLabel(), "125%");
    EXPECT_STREQ(bar.getZoomCorner()->getLabel(), "125%");
}

TEST_F(PresetBarTest, FlashLooksEndThirtyTicksAfterAClick)
{
    PresetBarLabelButton* save = bar.getSaveButton();
    // The mouse enters and goes down with no release, so both the highlight and the pressed look
    // come from the click.
    save->onMouseEntered(centreOf(save), 0);
    save->onMouseDown(centreOf(save), QorLeftButton);
    // After 29 ticks both looks remain; the 30th tick clears them. A later mouse move
    // re-highlights because the pointer is still over the button.
    tick(29);
    EXPECT_TRUE(save->isHighlighted());
    EXPECT_TRUE(save->isPressed());
    tick();
    EXPECT_FALSE(save->isHighlighted());
    EXPECT_FALSE(save->isPressed());
    save->onMouseMoved(centreOf(save), 0);
    EXPECT_TRUE(save->isHighlighted());
}

TEST_F(PresetBarTest, WheelAndMenuZoomReachTheWindowAndTheModel)
{
    // One tick first, and the zoom record is cleared after it, so only the wheel's change is
    // counted.
    tick();
    PresetBarScaleMenuButton* zoom = bar.getZoomButton();
    bar.zooms.clear();
    // One wheel step of +1 gives 1.05, so the model holds 105 and the label reads "105%"; the
    // button reports no user change afterwards.
    zoom->onWheel(QorPoint{10, 10}, 1.0f, 0);
    ASSERT_EQ(bar.zooms.size(), 1u);
    EXPECT_NEAR(bar.zooms[0], 1.05, 1e-9);
    EXPECT_EQ(model->zoomPercent, 105);
    EXPECT_STREQ(zoom->getLabel(), "105%");
    EXPECT_FALSE(zoom->hasUserChange());

    // A double-click resets to 100 %.
    zoom->onMouseDown(QorPoint{10, 10}, QorLeftButton | QorDoubleClick);
    EXPECT_DOUBLE_EQ(bar.zooms.back(), 1.0);
    EXPECT_EQ(model->zoomPercent, 100);

    // A pick in the menu, capped by the screen beside a 778 x 231 editor.
    bar.screenWidth = 1920;
    bar.screenHeight = 1080;
    QorCustomizableOptionMenu* menu = bar.getZoomMenuHandler()->getMenu();
    const QorRect& r = menu->getEntry(7)->rect; // 250%
    menu->onMouseDown(QorPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, QorLeftButton);
    EXPECT_NEAR(bar.zooms.back(), 2.46, 1e-9);
    EXPECT_EQ(model->zoomPercent, 246);
    EXPECT_DOUBLE_EQ(zoom->getValue(), 0.0);
}

TEST_F(PresetBarTest, MenuPicksFitTheScreenOfEachDeliverable)
{
    tick();
    const struct
    {
        GuiDeliverable deliverable;
        double expected;
    } cases[] = {{GuiDeliverable::Aax, 2.44}, {GuiDeliverable::Vst, 2.5}};
    // On a 2560 x 1000 screen, the same 250% pick gives 2.44 for one deliverable and the full 2.5
    // for the other, so the cap depends on the deliverable that is set.
    bar.screenWidth = 2560;
    bar.screenHeight = 1000;
    QorCustomizableOptionMenu* menu = bar.getZoomMenuHandler()->getMenu();
    const QorRect& r = menu->getEntry(7)->rect; // 250%
    for (const auto& c : cases)
    {
        setGuiDeliverable(c.deliverable);
        menu->onMouseDown(QorPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, QorLeftButton);
        EXPECT_NEAR(bar.zooms.back(), c.expected, 1e-9);
    }
    // The deliverable is set through a free function, so the test restores Vst for the tests that
    // follow.
    setGuiDeliverable(GuiDeliverable::Vst);
}

TEST_F(PresetBarTest, AZoomNoticeWithoutASourceChangesNothing)
{
    tick();
    bar.zooms.clear();
    // A zoom value set on the corner with no drag and no menu pick behind it, followed by a Zoom
    // command, applies no zoom and leaves the model at 100.
    bar.getZoomCorner()->setZoomValue(2.0);
    bar.controlValueChanged(PresetBarTag::Zoom, 1.0);
    EXPECT_TRUE(bar.zooms.empty());
    EXPECT_EQ(model->zoomPercent, 100);
}

namespace
{
// Mouse positions in editor coordinates for a window at zoom 1.
struct DragCase
{
    // The target mouse position, and the zoom expected once the drag reaches it.
    double toX, toY, expected;
};
} // namespace

TEST_F(PresetBarTest, CornerDragZoomsByTheAxisThatMovedFurthest)
{
    const double startX = kWidth - 10, startY = kHeight - 10; // window (768, 249)
    const DragCase cases[] = {
        {startX * 1.5, startY, 1.51},                     // 50 % out in x
        {startX * 0.9, startY, 0.91},                     // 10 % in
        {startX * 1.25, (startY + 28) * 0.75 - 28, 0.78}, // a tie: the vertical one wins
        {startX * 9, startY, 4.0},                        // the limits hold
        {startX * 0.2, startY, 0.7},
        {-startX * 5, -200, 1.0}, // far beyond the top-left corner
    };
    for (const DragCase& c : cases)
    {
        // Each case reopens at 100% and walks the drag in four ticks: hover at the start with no
        // buttons (corner shown, no drag), press (drag starts), move (at most one setZoom),
        // release (drag ends).
        bar.closeBar();
        bar.setModel(model);
        model->zoomPercent = 100;
        bar.open(kWidth, kHeight);
        engine.mouse = QorPoint{startX, startY};
        engine.buttons = 0;
        tick();
        EXPECT_TRUE(bar.isCornerOverlayShown());
        EXPECT_FALSE(bar.isDragging());
        engine.buttons = QorLeftButton;
        tick();
        ASSERT_TRUE(bar.isDragging());
        bar.zooms.clear();
        engine.mouse = QorPoint{c.toX, c.toY};
        tick();
        // Whole percents, as the model keeps them; nothing when the zoom stays.
        EXPECT_LE(bar.zooms.size(), 1u) << c.toX;
        EXPECT_NEAR(bar.getRequestedZoom(), c.expected, 1e-9) << c.toX << " " << c.toY;
        // Exact equality: the requested zoom and the model's zoom must be the same whole-percent
        // value.
        EXPECT_EQ(bar.getRequestedZoom(), model->getZoom());
        engine.buttons = 0;
        tick();
        EXPECT_FALSE(bar.isDragging());
    }
    // Once the mouse is back outside the editor, the next tick hides the corner overlay.
    engine.mouse = QorPoint{-100, -100};
    tick();
    EXPECT_FALSE(bar.isCornerOverlayShown());
}

TEST_F(PresetBarTest, CornerStaysHiddenWhileAPanelIsOpen)
{
    // With the browser open, a press in the bottom-right corner held over two ticks neither shows
    // the corner nor starts a drag.
    bar.controlValueChanged(PresetBarTag::PresetName, 1.0);
    engine.mouse = QorPoint{kWidth - 5.0, kHeight - 5.0};
    engine.buttons = QorLeftButton;
    tick(2);
    EXPECT_FALSE(bar.isCornerOverlayShown());
    EXPECT_FALSE(bar.isDragging());
}
