#pragma once
// The zoom menu hanging from the zoom button: an invisible 1-pixel opener
// beside the button and the list of percentages and steps. A pick sets the
// button's zoom and tells the bar through the button.

#include "PresetBarZoomControls.h"
#include "QorCustomizableOptionMenu.h"

class QorPresetBarEditor;

struct ZoomMenuItem
{
    const char* text;
    std::int32_t tag;
};
constexpr int kZoomMenuItemCount = 11;
extern const ZoomMenuItem ZoomMenuItems[kZoomMenuItemCount];
constexpr std::int32_t kZoomMenuIncrease = 11;
constexpr std::int32_t kZoomMenuDecrease = 12;
constexpr std::int32_t kZoomMenuClose = 0;

// The height a window needs beyond the editor, below the screen's 60-pixel
// margin: the bar and the host's frame, 154 pixels in AAX hosts, 52 in the
// VST builds.
double zoomMenuHeightAllowance();

// The largest zoom of a picked factor that still fits the screen, in whole
// percents; a screen or editor of no size caps nothing.
double capZoomToScreen(double zoom, double screenWidth, double screenHeight, double editorWidth,
                       double editorHeight, double heightAllowance);

class PresetBarScaleOptionMenu : public QorCustomizableOptionMenu
{
public:
    using QorCustomizableOptionMenu::QorCustomizableOptionMenu;
    ~PresetBarScaleOptionMenu() override = default;

    void draw(QorDrawContext* context) override;

    // No entry hovered or selected.
    void clearSelection();
};

class PresetBarScaleOptionMenuHandler : public QorCustomizableOptionMenuPackageHandler
{
public:
    PresetBarScaleOptionMenuHandler(const QorRect& rect, PresetBarScaleMenuButton* zoomButton,
                                    QorPresetBarEditor* bar);
    // The menu belongs to its view.
    ~PresetBarScaleOptionMenuHandler() override;

    void draw(QorDrawContext* context) override;
    void showMenu() override;
    // Applies the entry the user picked, or cancels without one.
    void closeMenu() override;
    QorCustomizableOptionMenu* newMenu() override;

    // Closes the menu without applying anything.
    void cancelMenu();
    // Adds the entries of ZoomMenuItems to the menu, creating it first.
    void addZoomMenuItems();

    PresetBarScaleMenuButton* getZoomButton() const { return zoomButton; }

private:
    void clearMenuSelection();

    PresetBarScaleMenuButton* zoomButton;
    QorPresetBarEditor* bar;
};
