/*
 * Runs the settings panel inside an overlay view. layout() works out the rectangles from the
 * overlay's size and resizes any controls that already exist, and build() creates the five
 * controls at those rectangles. controlValueChanged() acts on user input: it opens the manual,
 * stores the hints setting and asks the host to switch pages. parameterChanged() takes
 * notifications back into the switches and resizes the container, showing either the full panel or
 * only its tab row. build() reads the stored rectangles, so layout() has to run first or every
 * control starts with an empty rectangle.
 */
#include "PresetBarConfigMenu.h"

#include "ConfigMenuControls.h"
#include "GuiNotification.h"
#include "MessageBox.h"
#include "PluginVersionText.h"
#include "PresetBarButtons.h"
#include "PresetBarTag.h"
#include "QorMasterGraphicalEngine.h"
#include "QorPresetBarEditor.h"
#include "QorViewContainer.h"
#include "RegistrySettings.h"
#include "ShellOpen.h"

#include <sys/stat.h>

namespace
{
void redraw(QorBaseControl* control)
{
    if (control) control->invalidateView();
}
} // namespace

PresetBarConfigMenu::~PresetBarConfigMenu()
{
    container = nullptr;
    tabSwitch = nullptr;
    exitButton = nullptr;
    manualButton = nullptr;
    hintsRow = nullptr;
    versionRow = nullptr;
}

QorBaseControl* PresetBarConfigMenu::getHintsSwitch() const
{
    return hintsRow;
}

void PresetBarConfigMenu::layout(const QorRect& rect)
{
    // Example: for the rect {0,0,600,300}, w is 600, so each row is 400 wide and centred from 100
    // to 500. Each row is 28 high, and the rows start 48 apart at y 51, 99 and 147. collapsedRect
    // keeps only the top 29 pixels, which is the height of the tab row.
    const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const double w = r - l;
    fullRect = rect;
    collapsedRect = QorRect{l, t, r, t + 29};
    tabSwitchRect = QorRect{0, 1, w, 29};
    exitRect = QorRect{l, 31, r, b};
    manualRect = QorRect{w / 2 - 200, 51, w / 2 + 200, 79};
    hintsRect = QorRect{w / 2 - 200, 99, w / 2 + 200, 127};
    versionRect = QorRect{w / 2 - 200, 147, w / 2 + 200, 175};

    // The entries refer to the member rectangles, so the array is valid only during this call. A
    // null control is skipped, which lets layout() run before build().
    const struct
    {
        QorBaseControl* control;
        const QorRect& rect;
    } placed[] = {{tabSwitch, tabSwitchRect},
                  {exitButton, exitRect},
                  {manualButton, manualRect},
                  {hintsRow, hintsRect},
                  {versionRow, versionRect}};
    for (const auto& p : placed)
        if (p.control)
        {
            p.control->setViewSize(p.rect);
            p.control->invalidateView();
        }
}

void PresetBarConfigMenu::build(QorViewContainer* overlay)
{
    if (!overlay) return;
    // Each control takes whatever rectangle the last layout() stored. The switches keep their own
    // pointers so that later calls can update them.
    tabSwitch = new QorConfigMenuGroupSwitch(tabSwitchRect, PresetBarTag::ConfigPage);
    overlay->addView(tabSwitch);
    exitButton = new QorConfigMenuExitButton(exitRect, PresetBarTag::ConfigMenu);
    overlay->addView(exitButton);
    manualButton =
        new QorConfigMenuKickButton(manualRect, PresetBarTag::OpenManual, "Manual:", "Open");
    overlay->addView(manualButton);
    hintsRow =
        new QorConfigMenu2waySwitch(hintsRect, PresetBarTag::Hints, "Hints:", "Hide", "Show");
    overlay->addView(hintsRow);
    char version[kVersionTextSize];
    buildPluginVersionText(version, sizeof version);
    versionRow = new QorConfigPluginInfoText(versionRect, PresetBarTag::ConfigMenu,
                                             "Plugin's version:", version);
    overlay->addView(versionRow);
    // container is assigned only after every control has been added, and the page index starts
    // back at the front page.
    container = overlay;
    tab = 0;
}

void PresetBarConfigMenu::controlValueChanged(int tag, double value)
{
    switch (tag)
    {
    case PresetBarTag::OpenManual:
        if (owner && owner->getModel()) openManual();
        break;
    case PresetBarTag::Hints:
    {
        // A value that is no number switches nothing on.
        const int on = value >= 0.5 ? static_cast<int>(value + 0.5) : 0;
        if (!owner) break;
        // The stored setting is written only when the owner has a model, but the owner's hint
        // display follows the switch in every case.
        if (owner->getModel()) HintsEnabledSetting = on;
        owner->setHintsEnabled(on != 0);
        break;
    }
    case PresetBarTag::ConfigPage:
    {
        // The flag is set before the guard, so it is raised even when no notification goes out.
        tabSwitched = true;
        if (!tabSwitch || !container || !owner || !owner->getEngine()) break;
        // The page is read from the switch itself rather than from `value`. For example, 0.4
        // rounds to 0 (front page) and 1.2 rounds to 1 (about page). Any other result sends
        // nothing.
        const int picked = static_cast<int>(tabSwitch->getValue() + 0.5);
        if (picked == 0)
            owner->getEngine()->notifyHost(GuiNotification::ShowFrontPage, 1.0);
        else if (picked == 1)
            owner->getEngine()->notifyHost(GuiNotification::ShowAboutPage, 1.0);
        break;
    }
    default:
        break;
    }
}

namespace
{
void reportManualOpen(int result)
{
    // The missing-association code gets its own message. Any other result of 32 or below gets a
    // general message, and higher results are not reported.
    if (result == kShellOpenNoAssociation)
        showMessageBox("Make sure Acrobat Reader is installed", "Could not open manual file");
    else if (result <= 32)
        showMessageBox("Could not open user manual", "");
}

// A local path that names nothing is reported at once, without starting the
// desktop's opener.
bool namesMissingFile(const char* path)
{
    struct stat st;
    // Only absolute paths that start with '/' are checked here. Any other path goes straight to
    // the opener.
    return path[0] == '/' && ::stat(path, &st) != 0;
}
} // namespace

void PresetBarConfigMenu::openManual()
{
    char path[kManualPathSize] = {};
    // No stored path is a failure to open, reported like any other.
    if (!readManualPath(path, sizeof path) || namesMissingFile(path))
    {
        // Sending the not-found code through the same reporter keeps every failure message in one
        // place.
        reportManualOpen(kShellOpenFileNotFound);
        return;
    }
    // The opener's verdict arrives on a later idle tick.
    shellOpenReporting(path, reportManualOpen);
}

void PresetBarConfigMenu::parameterChanged(int index, double value)
{
    switch (index)
    {
    // The switch follows the notification without writing the stored setting. Only user input
    // through controlValueChanged() writes it.
    case GuiNotification::HintsChanged:
        if (hintsRow)
        {
            hintsRow->setValue(value);
            redraw(hintsRow);
        }
        if (owner) owner->setHintsEnabled(value > 0.5);
        break;
    case GuiNotification::ShowAboutPage:
        tab = 1;
        if (tabSwitch)
        {
            tabSwitch->setValue(1.0);
            redraw(tabSwitch);
        }
        // The about page shrinks the container to the tab row, which hides the rows below it. The
        // front page restores fullRect. Both rectangles come from the last layout().
        if (container) container->setViewSize(collapsedRect);
        break;
    case GuiNotification::ShowFrontPage:
        tab = 0;
        if (tabSwitch)
        {
            tabSwitch->setValue(0.0);
            redraw(tabSwitch);
        }
        if (container) container->setViewSize(fullRect);
        break;
    default:
        break;
    }
}
