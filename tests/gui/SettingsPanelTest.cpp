// The settings panel: its layout over the analyzer panel, the hints switch
// and its setting, the manual through the shell, the page tabs and closing.

#include "ConfigMenuControls.h"
#include "GuiDeliverable.h"
#include "GuiNotification.h"
#include "MessageBox.h"
#include "PixelCanvas.h"
#include "PluginVersionText.h"
#include "PresetBarButtons.h"
#include "PresetBarConfigMenu.h"
#include "PresetBarFakeBar.h"
#include "PresetBarModel.h"
#include "PresetBarTag.h"
#include "QorDrawContext_VSTGUI.h"
#include "QorMasterController.h"
#include "RegistrySettings.h"
#include "SettingsStore.h"
#include "ShellOpen.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace barfakes;

namespace
{
// The scripted opener records each target and returns shellResult, so a test can choose the
// outcome before it clicks.
int shellResult = kShellOpenStarted;
std::vector<std::string> shellTargets;
int scriptedShellOpen(const char* target)
{
    shellTargets.push_back(target);
    return shellResult;
}
std::vector<std::string> boxes;
// Text and caption are joined with "|", so an expected "…|" means a box with an empty caption.
void recordBox(const char* text, const char* caption)
{
    boxes.push_back(std::string(text) + "|" + caption);
}

// Records each call to setHintsEnabled in order, so tests can check how many editor updates
// happened and with which values.
class HintBar : public FakeBar
{
public:
    using FakeBar::FakeBar;
    void setHintsEnabled(bool enabled) override { hints.push_back(enabled); }
    std::vector<bool> hints;
};

// Midpoint of a rect; for the first hints option (390..489.5 by 99..127) this gives (439.75, 113).
QorPoint centreOf(const QorRect& r)
{
    return QorPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// An existing file in the test's home; the manual button opens only what exists.
std::string manualFile(const char* name)
{
    // Creates the folder and an empty file under HOME and returns its path. The manual button
    // opens only a file that exists.
    const std::string folder = std::string(std::getenv("HOME")) + "/Qor Manual";
    EXPECT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    const std::string path = folder + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "w");
    EXPECT_NE(f, nullptr);
    if (f) std::fclose(f);
    return path;
}

// Stores the path through the settings store under the manual key; the length is passed without
// the terminator.
void storeManualPath(const char* path)
{
    ASSERT_EQ(writeSettingValue(kSettingsKeyPath, kManualPathValue, path, std::strlen(path)), 0);
}

// A bar over the analyzer panel's size with its settings panel open.
class SettingsPanelTest : public ::testing::Test
{
protected:
    // The model is created from master before bar is built, which follows the members' declaration
    // order. Handlers and the hints global are reset here so that no state from an earlier test
    // leaks in.
    SettingsPanelTest() : model(createPresetBarModel(&master)), bar(&engine)
    {
        shellTargets.clear();
        boxes.clear();
        shellResult = kShellOpenStarted;
        setShellOpenHandler(scriptedShellOpen);
        setMessageBoxHandler(recordBox);
        HintsEnabledSetting = 1;
        model->zoomPercent = 100;
        bar.setModel(model);
        // Opens the bar at 778×231, the analyzer panel's size, and then opens the settings panel
        // through the config menu tag.
        bar.open(778, 231);
        bar.controlValueChanged(PresetBarTag::ConfigMenu, 1.0);
    }
    // The bar is closed and its recorded containers dropped before the model is destroyed. Passing
    // nullptr to the handlers brings back the real opener and message box, which
    // TheOpenersExitStatusChoosesTheMessage relies on.
    ~SettingsPanelTest() override
    {
        bar.closeBar();
        bar.containers.clear();
        destroyPresetBarModel(model);
        setShellOpenHandler(nullptr);
        setMessageBoxHandler(nullptr);
        HintsEnabledSetting = 1;
    }

    PresetBarConfigMenu* panel() { return bar.getConfigPanel(); }
    // A full left click: a down with QorLeftButton, then an up with no buttons.
    void click(QorBaseControl* control, const QorPoint& where)
    {
        control->onMouseDown(where, QorLeftButton);
        control->onMouseUp(where, 0);
    }
    // Keeps only the two page requests from the engine's notifications, in their order, and drops
    // all others.
    std::vector<int> pageNotifications()
    {
        std::vector<int> pages;
        for (int n : engine.notifications)
            if (n == GuiNotification::ShowAboutPage || n == GuiNotification::ShowFrontPage)
                pages.push_back(n);
        return pages;
    }

    // master must be declared before model and engine before bar, because the constructor's
    // initializers take their addresses.
    SilentMaster master;
    PresetBarModel* model;
    FakeEngine engine;
    HintBar bar;
};

// Checks each edge with EXPECT_DOUBLE_EQ so a layout mismatch names the exact edge.
void expectRect(const QorRect& r, double l, double t, double rr, double b)
{
    EXPECT_DOUBLE_EQ(r.left, l);
    EXPECT_DOUBLE_EQ(r.top, t);
    EXPECT_DOUBLE_EQ(r.right, rr);
    EXPECT_DOUBLE_EQ(r.bottom, b);
}
} // namespace

TEST_F(SettingsPanelTest, LaysOutOverTheAnalyzerPanel)
{
    ASSERT_TRUE(bar.isConfigPanelOpen());
    // The collapsed rect spans rows 28 to 57, while the tab switch sits at 1 to 29 within the
    // panel.
    expectRect(panel()->getCollapsedRect(), 0, 28, 778, 57);
    expectRect(panel()->getTabSwitch()->getViewSize(), 0, 1, 778, 29);
    expectRect(panel()->getTabSwitch()->getTabRect(0), 4, 5, 389, 25);
    expectRect(panel()->getTabSwitch()->getTabRect(1), 390, 5, 775, 25);
    // The hit area of tab 1 reaches down to 33, below its drawn bottom of 25;
    // TabsAskForThePagesEvenWhenAlreadySelected clicks inside that margin.
    EXPECT_DOUBLE_EQ(panel()->getTabSwitch()->getHitRect(1).bottom, 33);
    expectRect(panel()->getExitButton()->getViewSize(), 0, 31, 778, 259);

    QorConfigMenuKickButton* manual = panel()->getManualButton();
    expectRect(manual->getViewSize(), 189, 51, 589, 79);
    expectRect(manual->getLabelRect(), 209, 51, 388, 79);
    expectRect(manual->getButtonRect(), 390, 51, 589, 79);
    // The two hints options split the 390 to 589 span at 489.5.
    expectRect(panel()->getHintsRow()->getOptionRect(0), 390, 99, 489.5, 127);
    expectRect(panel()->getHintsRow()->getOptionRect(1), 489.5, 99, 589, 127);
    EXPECT_DOUBLE_EQ(panel()->getVersionRow()->getViewSize().top, 147);
    EXPECT_STREQ(panel()->getHintsRow()->getLabel(), "Hints:");
    EXPECT_STREQ(panel()->getVersionRow()->getLabel(), "Plugin's version:");

    // Added in the panel's order: tabs, exit area, manual, hints, version.
    const std::vector<QorBaseControl*>& controls = bar.fake(bar.getSettingsOverlay())->controls;
    std::vector<int> tags;
    for (QorBaseControl* c : controls)
        tags.push_back(c->getTag());
    // The expected tag order matches the order of the comment above; tag 110 appears twice.
    EXPECT_EQ(tags, (std::vector<int>{109, 110, 102, 104, 110}));
}

TEST_F(SettingsPanelTest, HintsSwitchWritesTheSetting)
{
    QorConfigMenu2waySwitch* hints = panel()->getHintsRow();
    // Option 0 turns hints off. The global setting, the editor and the switch value are each
    // expected to follow.
    click(hints, centreOf(hints->getOptionRect(0)));
    EXPECT_EQ(HintsEnabledSetting, 0);
    EXPECT_EQ(bar.hints, std::vector<bool>{false});
    EXPECT_DOUBLE_EQ(hints->getValue(), 0.0);
    // Beside both options: nothing.
    click(hints, centreOf(hints->getLabelRect()));
    EXPECT_EQ(bar.hints.size(), 1u);

    // The instance writes the setting as it ends.
    destroyPresetBarModel(model);
    double stored = -1;
    ASSERT_EQ(readSetting(kHintsSetting, &stored), 0);
    EXPECT_DOUBLE_EQ(stored, 0.0);
    model = createPresetBarModel(&master);
    bar.setModel(model);

    click(hints, centreOf(hints->getOptionRect(1)));
    EXPECT_EQ(HintsEnabledSetting, 1);
    EXPECT_EQ(bar.hints.back(), true);

    // Half way counts as on.
    const struct
    {
        double value;
        int setting;
    } cases[] = {{0.49, 0}, {0.5, 1}, {0.0, 0}, {1.0, 1}, {std::nan(""), 0}};
    for (const auto& c : cases)
    {
        panel()->controlValueChanged(PresetBarTag::Hints, c.value);
        EXPECT_EQ(HintsEnabledSetting, c.setting) << c.value;
    }
}

TEST_F(SettingsPanelTest, WithoutAModelHintsChangeOnlyTheEditor)
{
    // With no model, the editor still gets the hints change but the global setting stays at 1.
    bar.setModel(nullptr);
    panel()->controlValueChanged(PresetBarTag::Hints, 0.0);
    EXPECT_EQ(HintsEnabledSetting, 1);
    EXPECT_EQ(bar.hints, std::vector<bool>{false});
    // And the manual button does nothing.
    storeManualPath("/opt/manual.pdf");
    click(panel()->getManualButton(), centreOf(panel()->getManualButton()->getButtonRect()));
    EXPECT_TRUE(shellTargets.empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SettingsPanelTest, HintsNotificationSetsTheSwitchAndTheEditor)
{
    // A HintsChanged notification of 0 sets the switch to 0 and tells the editor to turn hints off
    // once.
    bar.parameterChanged(GuiNotification::HintsChanged, 0.0);
    EXPECT_DOUBLE_EQ(panel()->getHintsRow()->getValue(), 0.0);
    EXPECT_EQ(bar.hints, std::vector<bool>{false});
}

TEST_F(SettingsPanelTest, ManualOpensThroughTheShell)
{
    QorConfigMenuKickButton* manual = panel()->getManualButton();
    // The label half is no button.
    const std::string path = manualFile("manual.pdf");
    storeManualPath(path.c_str());
    // A click on the label half of the kick button opens nothing, even though a valid path is
    // stored.
    click(manual, centreOf(manual->getLabelRect()));
    EXPECT_TRUE(shellTargets.empty());

    const struct
    {
        int result;
        const char* box;
    } cases[] = {{kShellOpenStarted, nullptr},
                 {kShellOpenNoAssociation,
                  "Make sure Acrobat Reader is installed|Could not open manual file"},
                 {kShellOpenFileNotFound, "Could not open user manual|"},
                 {32, "Could not open user manual|"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.result);
        shellTargets.clear();
        boxes.clear();
        shellResult = c.result;
        click(manual, centreOf(manual->getButtonRect()));
        EXPECT_EQ(shellTargets, std::vector<std::string>{path});
        if (c.box)
            EXPECT_EQ(boxes, std::vector<std::string>{c.box});
        else
            EXPECT_TRUE(boxes.empty());
        // The kick button goes back to 0 after every click, whatever the shell returned.
        EXPECT_DOUBLE_EQ(manual->getValue(), 0.0);
    }
    // No shell result closes the settings panel.
    EXPECT_TRUE(bar.isConfigPanelOpen());
}

TEST_F(SettingsPanelTest, MissingManualPathIsReportedWithoutOpeningAnything)
{
    char folder[1024];
    ASSERT_TRUE(getSettingsFolder(kSettingsKeyPath, folder, sizeof folder));
    // Removes the stored manual path, so the click finds no path and reports at once without
    // calling the shell.
    std::remove((std::string(folder) + "/" + kManualPathValue).c_str());
    panel()->controlValueChanged(PresetBarTag::OpenManual, 1.0);
    EXPECT_TRUE(shellTargets.empty());
    EXPECT_EQ(boxes, std::vector<std::string>{"Could not open user manual|"});
}

// The desktop's opener really runs (a stand-in for xdg-open on PATH that
// ends with a given status): the button returns at once and the idle tick
// that finds the opener finished shows what its status means.
TEST_F(SettingsPanelTest, TheOpenersExitStatusChoosesTheMessage)
{
    // Clears the scripted handler so that the real opener runs through the program found on PATH.
    setShellOpenHandler(nullptr);
    const std::string bin = std::string(std::getenv("HOME")) + "/opener-bin";
    ASSERT_EQ(std::system(("mkdir -p '" + bin + "'").c_str()), 0);
    {
        std::FILE* script = std::fopen((bin + "/xdg-open").c_str(), "w");
        ASSERT_NE(script, nullptr);
        // The script appends its first argument to the file named by QOR_OPENER_LOG and exits with
        // the status in QOR_OPENER_EXIT.
        std::fputs("#!/bin/sh\necho \"$1\" >> \"$QOR_OPENER_LOG\"\nexit \"$QOR_OPENER_EXIT\"\n",
                   script);
        std::fclose(script);
        ASSERT_EQ(chmod((bin + "/xdg-open").c_str(), 0755), 0);
    }
    const std::string log = bin + "/opened.log";
    // If PATH is unset the fallback is empty, so the script folder is put ahead of an empty list.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
    setenv("QOR_OPENER_LOG", log.c_str(), 1);
    const std::string manual = manualFile("Qor Manual.pdf");
    storeManualPath(manual.c_str());

    const struct
    {
        const char* exit;
        const char* box;
    } cases[] = {{"0", nullptr},
                 {"1", "Could not open user manual|"},
                 {"2", "Could not open user manual|"},
                 {"3", "Make sure Acrobat Reader is installed|Could not open manual file"},
                 {"4", "Make sure Acrobat Reader is installed|Could not open manual file"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.exit);
        // The log is removed before each case, so the first line read back belongs to this run
        // alone.
        std::remove(log.c_str());
        boxes.clear();
        setenv("QOR_OPENER_EXIT", c.exit, 1);
        panel()->controlValueChanged(PresetBarTag::OpenManual, 1.0);
        EXPECT_TRUE(boxes.empty()); // nothing is waited for on the click
        // The opener ran once, with the manual as its one argument.
        std::string opened;
        // Polls until the script has written the manual's path. The opener runs apart from the
        // click, so the test has to wait for it.
        qortest::waitUntil(
            [&]
            {
                std::ifstream in(log);
                std::getline(in, opened);
                return !opened.empty();
            });
        EXPECT_EQ(opened, manual);
        // Idle ticks until the opener is collected.
        qortest::waitUntil([] { return pendingShellOpens() == 0; }, [&] { bar.idle(); });
        EXPECT_EQ(pendingShellOpens(), 0);
        if (c.box)
            EXPECT_EQ(boxes, std::vector<std::string>{c.box});
        else
            EXPECT_TRUE(boxes.empty());
    }

    // A missing manual is reported at once, without starting the opener.
    std::remove(log.c_str());
    boxes.clear();
    // A path that does not exist is reported on the click itself, and access then confirms the
    // script never recreated the log.
    storeManualPath((manual + ".gone").c_str());
    panel()->controlValueChanged(PresetBarTag::OpenManual, 1.0);
    EXPECT_EQ(boxes, std::vector<std::string>{"Could not open user manual|"});
    EXPECT_NE(access(log.c_str(), F_OK), 0);

    // Restores PATH and removes the opener variables so later tests see the environment as it was.
    setenv("PATH", oldPath.c_str(), 1);
    unsetenv("QOR_OPENER_LOG");
    unsetenv("QOR_OPENER_EXIT");
}

TEST_F(SettingsPanelTest, TabsAskForThePagesEvenWhenAlreadySelected)
{
    QorConfigMenuGroupSwitch* tabs = panel()->getTabSwitch();
    engine.notifications.clear();
    click(tabs, centreOf(tabs->getTabRect(0)));
    // (600, 31) lies below tab 1's drawn rect, which ends at 25, but inside its hit rect, which
    // ends at 33.
    click(tabs, QorPoint{600, 31}); // below tab 1, inside its hit area
    // Both clicks send a page request, even the click on tab 0, which was already selected.
    EXPECT_EQ(pageNotifications(), (std::vector<int>{141, 140}));
    EXPECT_TRUE(panel()->hasTabSwitched());
    // Beside the tabs and with the right button: nothing.
    engine.notifications.clear();
    // x = 1 is left of tab 0's rect, which starts at 4, so this down sends nothing.
    tabs->onMouseDown(QorPoint{1, 15}, QorLeftButton);
    EXPECT_EQ(tabs->onMouseDown(centreOf(tabs->getTabRect(0)), QorRightButton), QorMouseNotHandled);
    EXPECT_TRUE(pageNotifications().empty());
}

TEST_F(SettingsPanelTest, AboutPageCollapsesThePanelToItsTabs)
{
    FakeContainer* overlay = bar.fake(bar.getSettingsOverlay());
    panel()->parameterChanged(GuiNotification::ShowAboutPage, 1.0);
    EXPECT_EQ(panel()->getTab(), 1);
    EXPECT_DOUBLE_EQ(panel()->getTabSwitch()->getValue(), 1.0);
    // The about page shrinks the overlay to the collapsed rect, bottom 57. The front page brings
    // back the full height, bottom 259.
    expectRect(overlay->rect, 0, 28, 778, 57);
    panel()->parameterChanged(GuiNotification::ShowFrontPage, 1.0);
    EXPECT_EQ(panel()->getTab(), 0);
    EXPECT_DOUBLE_EQ(panel()->getTabSwitch()->getValue(), 0.0);
    expectRect(overlay->rect, 0, 28, 778, 259);
}

TEST_F(SettingsPanelTest, VersionTextRightHalfAndTheExitAreaClose)
{
    QorConfigPluginInfoText* version = panel()->getVersionRow();
    // Only the button half of the version row closes the panel. A click on the label half leaves
    // it open.
    click(version, centreOf(version->getLabelRect()));
    EXPECT_TRUE(bar.isConfigPanelOpen());
    click(version, centreOf(version->getButtonRect()));
    EXPECT_FALSE(bar.isConfigPanelOpen());

    bar.controlValueChanged(PresetBarTag::ConfigMenu, 1.0);
    ASSERT_TRUE(bar.isConfigPanelOpen());
    // (20, 200) falls inside the exit area (0,31 to 778,259) and outside the rows, so the click
    // closes the panel.
    click(panel()->getExitButton(), QorPoint{20, 200});
    EXPECT_FALSE(bar.isConfigPanelOpen());
}

TEST(PluginVersion, NamesTheBuildAndTheDeliverable)
{
    // Matches the whole text: the version and bracketed part, "build:" followed by ten digits, the
    // format tag, ".x64" and a trailing space.
    const std::regex shape(R"(1\.0\.1 \(sh\.8\.1\.2\) build:[0-9]{10}(aax|vst3|vst)\.x64 )");
    const struct
    {
        GuiDeliverable deliverable;
        const char* tag;
        const char* expected;
    } cases[] = {{GuiDeliverable::Vst, nullptr, "vst3"},
                 {GuiDeliverable::Aax, nullptr, "aax"},
                 {GuiDeliverable::Vst, "vst", "vst"}};
    for (const auto& c : cases)
    {
        setGuiDeliverable(c.deliverable);
        setPluginFormatTag(c.tag);
        char text[PresetBarConfigMenu::kVersionTextSize];
        buildPluginVersionText(text, sizeof text);
        EXPECT_TRUE(std::regex_match(text, shape)) << text;
        EXPECT_NE(std::string(text).find(std::string(c.expected) + ".x64 "), std::string::npos);
    }
    setGuiDeliverable(GuiDeliverable::Vst);
    setPluginFormatTag(nullptr);
    // An 8-byte buffer holds the first 7 characters and a terminator.
    char small[8];
    buildPluginVersionText(small, sizeof small);
    EXPECT_STREQ(small, "1.0.1 (");
}

TEST_F(SettingsPanelTest, RendersIntoAPicture)
{
    // The hover moves come before drawing, so the picture includes those hover states.
    panel()->getHintsRow()->onMouseMoved(centreOf(panel()->getHintsRow()->getOptionRect(0)), 0);
    panel()->getTabSwitch()->onMouseMoved(centreOf(panel()->getTabSwitch()->getTabRect(1)), 0);
    PixelCanvas canvas(778, 231);
    // Fills the canvas with a known dark grey first, so any pixel the controls leave undrawn keeps
    // that colour.
    cairo_set_source_rgb(canvas.cr, 25 / 255.0, 25 / 255.0, 25 / 255.0);
    cairo_paint(canvas.cr);
    Brelvik::QorDrawContext_VSTGUI context;
    context.setCurrentContext(canvas.context);
    for (QorBaseControl* control : bar.fake(bar.getSettingsOverlay())->controls)
        control->draw(&context);
    // The PNG is written to QOR_PREVIEW_DIR, and the test fails if cairo cannot save it.
    ASSERT_EQ(cairo_surface_write_to_png(
                  canvas.surface, (std::string(QOR_PREVIEW_DIR) + "/settings-panel.png").c_str()),
              CAIRO_STATUS_SUCCESS);

    // "Show" is selected (hints on): its option in the selected grey.
    const QorRect show = panel()->getHintsRow()->getOptionRect(1);
    // Samples 8 right and 6 down from the "Show" option's corner, inside its fill.
    const Rgba8 selected = canvas.at(int(show.left) + 8, int(show.top) + 6);
    EXPECT_EQ(selected.r, 101);
    EXPECT_EQ(selected.b, 107);
    // The selected tab's blue underline under "Global settings".
    const QorRect tab = panel()->getTabSwitch()->getTabRect(0);
    const Rgba8 underline = canvas.at(int(tab.left + tab.right) / 2, int(tab.bottom) - 2);
    EXPECT_EQ(underline.b, 141);
    // Near the top of the selected tab, the blue channel is expected to be 107 instead of the 141
    // of the underline.
    EXPECT_EQ(canvas.at(int(tab.left + tab.right) / 2, int(tab.top) + 3).b, 107);
}
