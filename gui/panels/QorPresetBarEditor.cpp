/*
 * Builds the preset bar and the overlays below it. open() makes a strip of fixed-position controls
 * (zoom, nudge, name, save, copy, paste, A/B, undo/redo, config), then a browser overlay with its
 * preset menu, a settings overlay with its config menu and a corner overlay with a zoom grip, none
 * of the three shown at first. Clicks arrive through controlValueChanged and go to the preset
 * model, the two panels or the overlay toggles. Notifications arrive through parameterChanged,
 * guarded while it is handling one. layout() holds every rect and resize() re-applies it;
 * closeBar() frees panels and container wrappers and forgets the rest.
 */
#include "QorPresetBarEditor.h"

#include "BoundedText.h"
#include "GuiNotification.h"
#include "PresetBarButtons.h"
#include "PresetBarConfigMenu.h"
#include "PresetBarModel.h"
#include "PresetBarPresetMenu.h"
#include "PresetBarTag.h"
#include "PresetBarZoomMenu.h"
#include "PresetClipboard.h"
#include "PresetFiles.h"
#include "PresetLibrary.h"
#include "QorBaseControl.h"
#include "QorMasterGraphicalEngine.h"
#include "QorViewContainer.h"
#include "RegistrySettings.h"
#include "ZoomRange.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <sys/stat.h>

namespace
{
const char* const kZoomButtonTooltip =
    "Scroll this percentage up or down to change the GUIs zoom factor. Double click to reset "
    "its state to the default size (100%)";
const char* const kSaveTooltip = "Click to save current setup as a *.qor preset file";
const char* const kNameTooltip = "Click to see the pop-up menu of all the presets in the "
                                 "currently loaded bank / Right-Click to edit the current preset "
                                 "name";
const char* const kNudgeTooltip =
    "Click the left/right arrow to switch the prev/next preset from the list";
const char* const kUndoRedoTooltip = "Click the left/right arrow to undo/redo action";
const char* const kCopyTooltip = "Click to copy the current preset to clipboard";
const char* const kPasteTooltip = "Click to paste the preset from clipboard";
const char* const kABSwitchTooltip = "Click to switch between A and B setups";
const char* const kABCopyTooltip = "Click to copy settings between A and B setups";
const char* const kConfigTooltip = "Click to open configuration menu";
const char* const kCornerTooltip = "Drag to change the GUIs zoom factor";

constexpr int kPresetPathSize = 1024;

// Sets the tooltip and hands the control back, so creation, tooltip and assignment fit in one
// expression.
template <class Control> Control* withTooltip(Control* control, const char* tooltip)
{
    control->setTooltipText(tooltip);
    return control;
}

void setBackground(QorViewContainer* container, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                   std::uint8_t a)
{
    const SkinColor colour = makeSkinColor(r, g, b, a);
    container->setBackgroundColor(&colour);
}
} // namespace

QorPresetBarEditor::QorPresetBarEditor(QorMasterGraphicalEngine* engine) : engine(engine) {}

QorPresetBarEditor::~QorPresetBarEditor()
{
    closeBar();
}

void QorPresetBarEditor::releaseContainers()
{
    // The containers' wrappers are ours; the toolkit containers behind them
    // live on while a parent still shows them.
    for (QorViewContainer** container :
         {&barContainer, &browserOverlay, &settingsOverlay, &cornerOverlay})
    {
        // Each pointer is nulled after deletion, so a later close or reopen deletes nothing twice.
        delete *container;
        *container = nullptr;
    }
}

void QorPresetBarEditor::deletePanels()
{
    delete browserPanel;
    browserPanel = nullptr;
    delete configPanel;
    configPanel = nullptr;
}

void QorPresetBarEditor::layout(int width, int height)
{
    // Only the config button, the overlays and the zoom corner depend on the window size; the bar
    // controls keep fixed places from the left.
    const double W = width, H = height, bar = kBarHeight;
    zoomButtonRect = QorRect{0, -1, 60, 27};
    nudgeRect = QorRect{62, -1, 122, 27};
    nameRect = QorRect{128, 3, 366, 23};
    saveRect = QorRect{372, 0, 432, 28};
    copyRect = QorRect{434, 0, 492, 28};
    pasteRect = QorRect{494, 0, 554, 28};
    abSwitchRect = QorRect{556, 0, 616, 28};
    abCopyRect = QorRect{618, 0, 678, 28};
    undoRedoRect = QorRect{682, 0, 742, 28};
    // Pinned to the right edge: a width of 778 gives 749..779.
    configButtonRect = QorRect{W - 29, -1, W + 1, 27};
    // The three overlays share one rect: full width, from the bar's bottom down to the window
    // height plus the bar.
    browserRect = settingsRect = cornerRect = QorRect{0, bar, W, H + bar};
    zoomCornerRect = QorRect{W - 20, H - 20, W, H};
}

void QorPresetBarEditor::open(int width, int height)
{
    if (!engine) return;
    // A bar opened twice builds anew; its controls went with the old
    // containers.
    if (built)
    {
        // closeBar nulls the model, so it is set aside and restored.
        PresetBarModel* keep = model;
        closeBar();
        model = keep;
    }
    barContainer = createBarContainer(QorRect{0, 0, double(width), double(kBarHeight)});
    if (barContainer) setBackground(barContainer, 30, 30, 30, 255);
    engine->addContainer(barContainer);
    // Must run before buildControls, which places the controls by the rects set here.
    layout(width, height);
    if (barContainer) buildControls();

    browserOverlay = createBarContainer(browserRect);
    if (browserOverlay)
    {
        setBackground(browserOverlay, 30, 30, 30, 200);
        browserOverlay->setMouseEnabled(true);
    }
    // Both panels are recreated on each open and built into their overlay, which is not yet shown.
    browserOpen = 0;
    delete browserPanel;
    browserPanel = new PresetBarPresetMenu(this);
    browserPanel->layout(browserRect);
    browserPanel->build(browserOverlay);

    settingsOverlay = createBarContainer(settingsRect);
    if (settingsOverlay)
    {
        setBackground(settingsOverlay, 25, 25, 25, 230);
        settingsOverlay->setMouseEnabled(true);
    }
    configOpen = 0;
    delete configPanel;
    configPanel = new PresetBarConfigMenu(this);
    configPanel->layout(settingsRect);
    configPanel->build(settingsOverlay);

    cornerOverlay = createBarContainer(cornerRect);
    cornerShown = 0;
    dragging = 0;
    if (cornerOverlay)
    {
        setBackground(cornerOverlay, 25, 25, 25, 1);
        cornerOverlay->setMouseEnabled(true);
        zoomCorner = withTooltip(new PresetBarScaleCornerControl(zoomCornerRect), kCornerTooltip);
        cornerOverlay->addView(zoomCorner);
    }

    built = 1;
    // The name box starts between its two looks; it must show the closed
    // browser from the first frame on.
    showBrowserStateOnNameBox();
    // With the bar built, the name, the browser list and the A/B controls are brought in line with
    // the model.
    updatePresetName();
    if (browserPanel) browserPanel->refresh();
    updateABState();
    // Each open has a new frame, unzoomed: the model's zoom applies now even
    // when the last open showed it, so the window opens at the size the
    // editor answered before it. From here on only a change of the model's
    // zoom applies it again: a host is asked for a size only when it changes.
    requestedZoom = -1.0;
    applyZoomFromModel();
}

void QorPresetBarEditor::buildControls()
{
    // An extra container, when set, goes onto the bar before the bar's own controls.
    if (extraBarContainer) barContainer->addContainer(extraBarContainer);

    zoomButton = withTooltip(new PresetBarScaleMenuButton(zoomButtonRect), kZoomButtonTooltip);
    barContainer->addView(zoomButton);

    // A one-pixel-wide anchor just right of the zoom button: 61..62 for the button's 0..60.
    const QorRect handlerRect{zoomButtonRect.right + 1, zoomButtonRect.top,
                              zoomButtonRect.right + 2, zoomButtonRect.bottom};
    zoomMenuHandler = new PresetBarScaleOptionMenuHandler(handlerRect, zoomButton, this);
    zoomMenuHandler->addZoomMenuItems();
    zoomMenuHandler->setPlacementMode(8);
    // Moves the menu back by the button's width (60) and down 26, so it opens below the button.
    zoomMenuHandler->setPlacementOffset(
        QorPoint{-(zoomButtonRect.right - zoomButtonRect.left), 26});
    zoomButton->setMenuHandler(zoomMenuHandler);
    barContainer->addView(zoomMenuHandler);

    saveButton = withTooltip(new PresetBarLabelButton(saveRect, PresetBarTag::SavePreset, "Save"),
                             kSaveTooltip);
    barContainer->addView(saveButton);
    nameBox =
        withTooltip(new PresetBarNameControl(nameRect, PresetBarTag::PresetName), kNameTooltip);
    barContainer->addView(nameBox);
    nudge =
        withTooltip(new PresetBarNudgeControl(nudgeRect, PresetBarTag::PresetNudge), kNudgeTooltip);
    barContainer->addView(nudge);
    undoRedo = withTooltip(new PresetBarUndoRedoControl(undoRedoRect, PresetBarTag::UndoRedo),
                           kUndoRedoTooltip);
    barContainer->addView(undoRedo);
    copyButton = withTooltip(new PresetBarLabelButton(copyRect, PresetBarTag::CopyPreset, "Copy"),
                             kCopyTooltip);
    barContainer->addView(copyButton);
    pasteButton = withTooltip(
        new PresetBarLabelButton(pasteRect, PresetBarTag::PastePreset, "Paste"), kPasteTooltip);
    barContainer->addView(pasteButton);
    abSwitch = withTooltip(new ABCompPresetBarControl(abSwitchRect, PresetBarTag::ABSwitch),
                           kABSwitchTooltip);
    barContainer->addView(abSwitch);
    abCopy =
        withTooltip(new ABCopyPresetBarControl(abCopyRect, PresetBarTag::ABCopy), kABCopyTooltip);
    barContainer->addView(abCopy);
    configButton = withTooltip(
        new PresetBarConfigMenuButton(configButtonRect, PresetBarTag::ConfigMenu), kConfigTooltip);
    barContainer->addView(configButton);
}

void QorPresetBarEditor::resize(int width, int height)
{
    // Nothing to resize until open has built the bar.
    if (!built || !engine || !barContainer) return;
    // The bar is taken off the engine while sizes change and added back afterwards.
    engine->removeContainer(barContainer);
    barContainer->setViewSize(QorRect{0, 0, double(width), double(kBarHeight)});
    layout(width, height);
    if (browserOverlay) browserOverlay->setViewSize(browserRect);
    if (browserPanel) browserPanel->layout(browserRect);
    if (settingsOverlay) settingsOverlay->setViewSize(settingsRect);
    if (configPanel) configPanel->layout(settingsRect);
    if (cornerOverlay) cornerOverlay->setViewSize(cornerRect);
    if (zoomCorner) zoomCorner->setViewSize(zoomCornerRect);
    // The config button and the corner grip are the only controls whose rects follow the size; the
    // others keep the rects from open.
    if (configButton) configButton->setViewSize(configButtonRect);
    engine->addContainer(barContainer);
}

void QorPresetBarEditor::closeBar()
{
    deletePanels();
    // The model is only borrowed: it is forgotten, not deleted.
    model = nullptr;
    releaseContainers();
    // These controls belonged to the containers just released, so only the pointers are cleared.
    zoomButton = nullptr;
    zoomCorner = nullptr;
    zoomMenuHandler = nullptr;
    copyButton = pasteButton = saveButton = nullptr;
    undoRedo = nullptr;
    abSwitch = nullptr;
    abCopy = nullptr;
    nameBox = nullptr;
    nudge = nullptr;
    configButton = nullptr;
    built = browserOpen = configOpen = cornerShown = dragging = 0;
}

void QorPresetBarEditor::closeZoomMenu()
{
    // Closes an open zoom menu before any other bar action takes effect.
    if (zoomButton && zoomButton->getMenuHandler()) zoomButton->getMenuHandler()->cancelMenu();
}

void QorPresetBarEditor::controlValueChanged(int tag, double value)
{
    switch (tag)
    {
    case PresetBarTag::PresetName:
        closeZoomMenu();
        // Config closes first, so at most one overlay is open.
        if (configOpen) toggleConfigPanel();
        toggleBrowser();
        break;
    case PresetBarTag::PresetNudge:
        closeZoomMenu();
        if (model)
        {
            // Above 0.5 steps forward; anything else steps back, and stepping back from entry 0
            // stays at 0.
            if (static_cast<float>(value) > 0.5f)
                model->selectNextEntry();
            else
                stepToPreviousEntry();
        }
        // Runs even without a model, so the name box still shows "Current".
        refreshAfterSwitch();
        break;
    case PresetBarTag::SavePreset:
        closeZoomMenu();
        savePresetDialog();
        break;
    case PresetBarTag::CopyPreset:
        closeZoomMenu();
        if (model) copyActiveSetupToClipboard(model);
        break;
    case PresetBarTag::PastePreset:
        closeZoomMenu();
        if (model) pasteClipboardIntoActiveSetup(model);
        updatePresetName();
        break;
    case PresetBarTag::OpenManual:
    case PresetBarTag::Hints:
    case PresetBarTag::ConfigPage:
        if (configPanel) configPanel->controlValueChanged(tag, value);
        break;
    case PresetBarTag::Zoom:
        applyZoomChange();
        break;
    case PresetBarTag::ConfigMenu:
        closeZoomMenu();
        if (browserOpen) toggleBrowser();
        toggleConfigPanel();
        break;
    case PresetBarTag::PresetGroup:
    case PresetBarTag::PresetFolder:
    case PresetBarTag::PresetList:
    case PresetBarTag::PresetInfo:
    case 126:
    case 131:
    case 132:
    case PresetBarTag::DesignerPhoto:
        if (browserPanel) browserPanel->controlValueChanged(tag, value);
        break;
    case PresetBarTag::UndoRedo:
        closeZoomMenu();
        if (model)
        {
            if (static_cast<float>(value) > 0.5f)
                model->redo();
            else
                model->undo();
        }
        break;
    case PresetBarTag::ABSwitch:
        closeZoomMenu();
        if (model)
        {
            // True for values of 0.5 and up; the chosen setup is applied at once.
            model->chooseSetup(!(value < 0.5));
            model->applySetup(model->activeSetup);
        }
        updateABState();
        refreshAfterSwitch();
        break;
    case PresetBarTag::ABCopy:
        closeZoomMenu();
        // Passes whether A is active, the same direction updateABState shows on the copy button.
        if (model) model->copySetupAB(!model->isSetupBActive());
        break;
    case PresetBarTag::ClosePanels:
        // Re-enters with the panels' own toggle tags, so closing follows the same path as a click.
        if (browserOpen) controlValueChanged(PresetBarTag::PresetName, 1.0);
        if (configOpen) controlValueChanged(PresetBarTag::ConfigMenu, value);
        break;
    default:
        break;
    }
}

void QorPresetBarEditor::stepToPreviousEntry()
{
    model->selectEntry(model->entry > 0 ? model->entry - 1 : 0);
}

void QorPresetBarEditor::refreshAfterSwitch()
{
    updatePresetName();
    if (browserPanel) browserPanel->refresh();
}

void QorPresetBarEditor::savePresetDialog()
{
    if (!model) return;
    const char* name = model->activeSetup ? model->activeSetup->name : "current";
    // One byte longer than the name field, so a full field still ends in a terminator.
    char presetName[sizeof(PresetSetup::name) + 1];
    copyBounded(presetName, name, sizeof presetName);
    char defaultName[kPresetPathSize];
    // No dialog opens when the name cannot be turned into a file name.
    if (!makePresetFileName(presetName, defaultName, sizeof defaultName)) return;
    char path[kPresetPathSize] = {};
    if (!saveFileDialog("Save preset", getUserPresetRoot(), defaultName, "Qor Preset", "qor", path,
                        sizeof path))
        return;
    // The dialog confirmed the name it returned; a different final name that
    // already exists was never confirmed and is not replaced.
    char finalPath[kPresetPathSize];
    copyBounded(finalPath, path, sizeof finalPath);
    if (!ensurePresetExtension(finalPath, sizeof finalPath)) return;
    struct stat existing;
    if (std::strcmp(finalPath, path) != 0 && ::lstat(finalPath, &existing) == 0) return;
    // A file that cannot be written leaves the list as it is on disk.
    savePresetFile(model, path);
    // Rescans the user presets so the browser list shows the new file.
    scanUserPresets();
    if (browserPanel) browserPanel->refresh();
}

void QorPresetBarEditor::toggleBrowser()
{
    if (!barContainer || !browserOverlay || !engine) return;
    if (!browserOpen)
    {
        // BrowserOpened goes out before the overlay appears; BrowserClosed goes out only after it
        // is gone and the name box shows the change.
        engine->notifyHost(GuiNotification::BrowserOpened, 1.0);
        engine->addContainer(browserOverlay);
        browserOpen = 1;
        // Live resize is on only while an overlay is open.
        engine->setLiveResize(true);
        if (browserPanel) browserPanel->refresh();
    }
    else
    {
        engine->removeContainer(browserOverlay);
        browserOpen = 0;
        engine->setLiveResize(false);
    }
    showBrowserStateOnNameBox();
    if (!browserOpen) engine->notifyHost(GuiNotification::BrowserClosed, 1.0);
}

void QorPresetBarEditor::showBrowserStateOnNameBox()
{
    if (!nameBox) return;
    nameBox->setValue(browserOpen ? 1.0 : 0.0);
    nameBox->invalidateView();
}

void QorPresetBarEditor::toggleConfigPanel()
{
    if (!barContainer || !settingsOverlay || !engine) return;
    if (!configOpen)
    {
        engine->notifyHost(GuiNotification::ConfigOpened, 1.0);
        engine->addContainer(settingsOverlay);
        configOpen = 1;
        engine->setLiveResize(true);
        // The switch shows the process-wide setting, which another
        // instance may have changed meanwhile; the view redraws with it.
        if (configPanel && configPanel->getOwner() && configPanel->getOwner()->getModel() &&
            configPanel->getHintsSwitch())
            configPanel->getHintsSwitch()->setValue(HintsEnabledSetting != 0 ? 1.0 : 0.0);
    }
    else
    {
        engine->removeContainer(settingsOverlay);
        configOpen = 0;
        engine->setLiveResize(false);
    }
    if (configButton)
    {
        configButton->setValue(configOpen ? 1.0 : 0.0);
        configButton->invalidateView();
    }
    if (!configOpen)
    {
        // Closing also asks for the front page, then reports ConfigClosed.
        engine->notifyHost(GuiNotification::ShowFrontPage, 1.0);
        engine->notifyHost(GuiNotification::ConfigClosed, 1.0);
    }
}

void QorPresetBarEditor::parameterChanged(int index, double value)
{
    // While the guard is set, any notification arriving during the handling below is dropped,
    // including any that the notifications sent by toggleConfigPanel bring back.
    if (reentryGuard) return;
    // Indexes 0..9 only refresh the name box, so its modified mark follows parameter edits.
    if (index >= 0 && index <= 9)
    {
        updatePresetName();
        return;
    }
    switch (index)
    {
    case GuiNotification::HintsChanged:
        if (configPanel) configPanel->parameterChanged(index, value);
        break;
    case GuiNotification::ZoomChanged:
        applyZoomFromModel();
        break;
    case GuiNotification::RefreshAll:
        updatePresetName();
        if (browserPanel) browserPanel->refresh();
        updateABState();
        applyZoomFromModel();
        break;
    case GuiNotification::ShowAboutPage:
        reentryGuard = 1;
        if (configOpen)
        {
            // Taken out quietly: it comes back on top at once.
            if (engine) engine->removeContainer(settingsOverlay);
            configOpen = 0;
        }
        if (configPanel)
        {
            configPanel->parameterChanged(index, value);
            configPanel->setTabSwitched(false);
        }
        // Opens the config panel, which is closed at this point.
        toggleConfigPanel();
        reentryGuard = 0;
        break;
    case GuiNotification::ShowFrontPage:
    {
        reentryGuard = 1;
        bool fromOwnTabs = false;
        if (configPanel)
        {
            configPanel->parameterChanged(index, value);
            fromOwnTabs = configPanel->hasTabSwitched();
            configPanel->setTabSwitched(false);
        }
        // Closes config unless the front page came from the config panel's own tab switch, which
        // leaves it open.
        if (configOpen && !fromOwnTabs) toggleConfigPanel();
        reentryGuard = 0;
        break;
    }
    default:
        break;
    }
}

void QorPresetBarEditor::updatePresetName()
{
    if (!nameBox) return;
    char text[PresetBarNameControl::kNameSize] = {};
    bool modified = false;
    // Without a model the box shows "Current" and no modified mark.
    if (!model)
    {
        std::snprintf(text, sizeof text, "Current");
    }
    else
    {
        if (model->activeSetup)
        {
            // At most 23 characters, even from a name field without terminator.
            std::snprintf(text, sizeof text, "%.23s", model->activeSetup->name);
        }
        else
        {
            std::snprintf(text, sizeof text, "current");
        }
        modified = model->activeModified && *model->activeModified;
        // The bound leaves room for the terminator, so " *" is cut short rather than overrun the
        // buffer.
        if (modified) std::strncat(text, " *", sizeof text - std::strlen(text) - 1);
    }
    nameBox->setName(text);
    nameBox->setModified(modified);
    nameBox->invalidateView();
}

void QorPresetBarEditor::updateABState()
{
    if (!model) return;
    // A active sets the switch to 0 and points the copy button from A to B; B active gives 1 and B
    // to A.
    const bool aActive = !model->isSetupBActive();
    if (abSwitch)
    {
        abSwitch->setValue(aActive ? 0.0 : 1.0);
        abSwitch->invalidateView();
    }
    if (abCopy)
    {
        abCopy->setDirectionAToB(aActive);
        abCopy->invalidateView();
    }
}
