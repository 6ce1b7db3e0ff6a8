#pragma once

#include "QorGuiTypes.h"

#include <cstdint>

class QorViewContainer;
class QorMasterGraphicalEngine;
class PresetBarPresetMenu;
class PresetBarConfigMenu;
class PresetBarScaleMenuButton;
class PresetBarScaleCornerControl;
class PresetBarScaleOptionMenuHandler;
class PresetBarLabelButton;
class PresetBarUndoRedoControl;
class ABCompPresetBarControl;
class ABCopyPresetBarControl;
class PresetBarNameControl;
class PresetBarNudgeControl;
class PresetBarConfigMenuButton;
class PresetBarBasicControl;
struct PresetBarModel;

// The 28-pixel preset bar above every product editor, with its browser,
// settings and zoom-corner overlays: it shows the preset's name, steps
// through presets, saves, copies and pastes, switches and copies the A/B
// setups, undoes and redoes, and zooms the window. The editor wrapper embeds
// it and supplies the five window-side services below; the bar drives the
// instance's preset model. It owns its two panels and the wrappers of the
// containers it asks for; the controls belong to their views once added.
// Everything runs on the host's user-interface thread.
class QorPresetBarEditor
{
public:
    // The window-side services. Dialog texts are zero-terminated 8-bit
    // strings; a chosen path is copied into `path`, which holds `pathSize`
    // bytes, and a path that does not fit is no choice at all.
    virtual void setHintsEnabled(bool enabled) = 0;
    virtual bool openFileDialog(const char* title, const char* initialFolder,
                                const char* filterDescription, const char* extension, char* path,
                                int pathSize) = 0;
    virtual bool saveFileDialog(const char* title, const char* initialFolder,
                                const char* defaultName, const char* filterDescription,
                                const char* extension, char* path, int pathSize) = 0;
    // Zooms the whole window; records the requested and the effective zoom.
    virtual void setZoom(double factor) = 0;
    // As QorMasterGraphicalEngine::createViewContainer, but marked as part of the
    // preset bar so that it is placed at window level above the product editor.
    virtual QorViewContainer* createBarContainer(const QorRect& rect) = 0;

    // The screen the window is on, in pixels; false when unknown, which
    // leaves a zoom picked in the menu uncapped.
    virtual bool getScreenSize(double& width, double& height)
    {
        width = height = 0.0;
        return false;
    }

    static constexpr int kBarHeight = 28;

    explicit QorPresetBarEditor(QorMasterGraphicalEngine* engine);

    // Builds the bar and its overlays for a product editor of that size.
    void open(int width, int height);
    void layout(int width, int height);
    // Follows a new editor size; the bar ends up on top again.
    void resize(int width, int height);
    // Deletes the panels and the containers' wrappers (the controls go with
    // their views) and forgets the model; the next open builds everything
    // anew.
    void closeBar();

    // Every control change of the window, by tag.
    void controlValueChanged(int tag, double value);
    // Parameter values and notifications coming back from the host side.
    void parameterChanged(int index, double value);
    // One tick: mouse state, zoom from the model, flash looks, zoom corner.
    void idle();

    void savePresetDialog();
    void toggleBrowser();
    void toggleConfigPanel();
    void updatePresetName();
    void updateABState();
    void applyZoomFromModel();
    void updateZoomButtons();

    void setModel(PresetBarModel* newModel) { model = newModel; }
    PresetBarModel* getModel() const { return model; }
    QorMasterGraphicalEngine* getEngine() const { return engine; }
    void setExtraBarContainer(QorViewContainer* container) { extraBarContainer = container; }

    bool isBuilt() const { return built != 0; }
    bool isBrowserOpen() const { return browserOpen != 0; }
    bool isConfigPanelOpen() const { return configOpen != 0; }
    bool isCornerOverlayShown() const { return cornerShown != 0; }
    bool isDragging() const { return dragging != 0; }
    double getRequestedZoom() const { return requestedZoom; }
    double getEffectiveZoom() const { return effectiveZoom; }

    QorViewContainer* getBarContainer() const { return barContainer; }
    QorViewContainer* getBrowserOverlay() const { return browserOverlay; }
    QorViewContainer* getSettingsOverlay() const { return settingsOverlay; }
    QorViewContainer* getCornerOverlay() const { return cornerOverlay; }
    PresetBarPresetMenu* getBrowserPanel() const { return browserPanel; }
    PresetBarConfigMenu* getConfigPanel() const { return configPanel; }
    // The product editor's area below the bar.
    const QorRect& getSettingsOverlayRect() const { return settingsRect; }
    const QorRect& getZoomCornerRect() const { return zoomCornerRect; }

    PresetBarScaleMenuButton* getZoomButton() const { return zoomButton; }
    PresetBarScaleCornerControl* getZoomCorner() const { return zoomCorner; }
    PresetBarScaleOptionMenuHandler* getZoomMenuHandler() const { return zoomMenuHandler; }
    PresetBarLabelButton* getSaveButton() const { return saveButton; }
    PresetBarLabelButton* getCopyButton() const { return copyButton; }
    PresetBarLabelButton* getPasteButton() const { return pasteButton; }
    PresetBarUndoRedoControl* getUndoRedo() const { return undoRedo; }
    ABCompPresetBarControl* getABSwitch() const { return abSwitch; }
    ABCopyPresetBarControl* getABCopy() const { return abCopy; }
    PresetBarNameControl* getNameBox() const { return nameBox; }
    PresetBarNudgeControl* getNudge() const { return nudge; }
    PresetBarConfigMenuButton* getConfigButton() const { return configButton; }

protected:
    // Deletes the panels; the wrapper that embeds the bar destroys it.
    ~QorPresetBarEditor();

    // Written by the wrapper's setZoom: the factor asked for after the zoom
    // rule, and the one the frame really uses (a whole-pixel window height).
    double requestedZoom = 1.0;
    double effectiveZoom = 1.0;

private:
    QorPresetBarEditor(const QorPresetBarEditor&) = delete;
    QorPresetBarEditor& operator=(const QorPresetBarEditor&) = delete;

    void buildControls();
    void closeZoomMenu();
    void stepToPreviousEntry();
    void refreshAfterSwitch();
    void applyZoomChange();
    void trackZoomCorner();
    // The name box's triangle points down while the browser is closed.
    void showBrowserStateOnNameBox();
    void deletePanels();
    void releaseContainers();

    PresetBarModel* model = nullptr;
    QorMasterGraphicalEngine* engine;
    QorViewContainer* barContainer = nullptr;
    QorViewContainer* browserOverlay = nullptr;
    QorViewContainer* settingsOverlay = nullptr;
    QorViewContainer* cornerOverlay = nullptr;
    QorViewContainer* extraBarContainer = nullptr;
    PresetBarPresetMenu* browserPanel = nullptr;
    PresetBarConfigMenu* configPanel = nullptr;

    PresetBarScaleMenuButton* zoomButton = nullptr;
    PresetBarScaleCornerControl* zoomCorner = nullptr;
    PresetBarScaleOptionMenuHandler* zoomMenuHandler = nullptr;
    PresetBarLabelButton* copyButton = nullptr;
    PresetBarLabelButton* pasteButton = nullptr;
    PresetBarLabelButton* saveButton = nullptr;
    PresetBarUndoRedoControl* undoRedo = nullptr;
    ABCompPresetBarControl* abSwitch = nullptr;
    ABCopyPresetBarControl* abCopy = nullptr;
    PresetBarNameControl* nameBox = nullptr;
    PresetBarNudgeControl* nudge = nullptr;
    PresetBarConfigMenuButton* configButton = nullptr;

    QorRect browserRect{}, settingsRect{}, cornerRect{}, zoomButtonRect{}, configButtonRect{},
        nameRect{}, nudgeRect{}, undoRedoRect{}, abSwitchRect{}, abCopyRect{}, saveRect{},
        copyRect{}, pasteRect{}, zoomCornerRect{};

    std::uint8_t built = 0;
    std::uint8_t browserOpen = 0;
    std::uint8_t configOpen = 0;
    std::uint8_t cornerShown = 0;
    std::uint8_t reentryGuard = 0;

    QorPoint mouse{};
    QorButtonState mouseButtons = 0;
    std::uint8_t dragging = 0;
    double dragStartX = 0.0;
    double dragStartY = 0.0;
    double dragStartZoom = 1.0;
};
