#include "PresetBarZoomMenu.h"

#include "GuiDeliverable.h"
#include "QorDrawContext.h"
#include "QorPresetBarEditor.h"
#include "ZoomRange.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

const ZoomMenuItem ZoomMenuItems[kZoomMenuItemCount] = {
    {"70%", 70},
    {"85%", 85},
    {"100%", 100},
    {"125%", 125},
    {"150%", 150},
    {"175%", 175},
    {"200%", 200},
    {"250%", 250},
    {"Increase 5%", kZoomMenuIncrease},
    {"Decrease 5%", kZoomMenuDecrease},
    {"Close", kZoomMenuClose},
};

double zoomMenuHeightAllowance()
{
    return getGuiDeliverable() == GuiDeliverable::Aax ? 52.0 + 102.0 : 52.0;
}

namespace
{
// Entries with a separator line above them.
constexpr int kFirstStepEntry = 8;
constexpr int kCloseEntry = 10;
} // namespace

double capZoomToScreen(double zoom, double screenWidth, double screenHeight, double editorWidth,
                       double editorHeight, double heightAllowance)
{
    double z = zoom;
    if (editorWidth > 0.0 && screenWidth > 0.0)
        z = std::min(z, std::fabs(screenWidth) / editorWidth);
    if (editorHeight + heightAllowance > 0.0 && screenHeight > 0.0)
        z = std::min(z, (std::fabs(screenHeight) - 60.0) / (editorHeight + heightAllowance));
    // Whole percents; the small bias keeps 1.15 from becoming 114 %. Below -1
    // (or NaN) and above 4 the result is 1.0 and 4.0 whatever the percent, so
    // those are cut before the percent becomes an int.
    z = std::max(-1.0, std::min(z, 4.0));
    return zoomFactorFromPercent(static_cast<int>(std::floor(100.0 * z + 1e-9)));
}

void PresetBarScaleOptionMenu::draw(QorDrawContext* context)
{
    if (!context) return;
    context->setLineWidth(2.0);
    const SkinColor frame = makeSkinColor(208, 224, 238, 200);
    const SkinColor fill = makeSkinColor(22, 23, 26, 200);
    context->setFrameColor(&frame);
    context->setFillColor(&fill);
    context->drawRect(rect, QorDrawFilledAndStroked);
    drawItems(context);
    context->setLineWidth(1.0);
    const SkinColor separator = makeSkinColor(184, 184, 184, 200);
    context->setFrameColor(&separator);
    for (int index : {kFirstStepEntry, kCloseEntry})
    {
        if (index >= getEntryCount()) continue;
        const double y = getEntry(index)->rect.top;
        context->drawLine(QorPoint{rect.left, y}, QorPoint{rect.right, y});
    }
}

void PresetBarScaleOptionMenu::clearSelection()
{
    hoverIndex = -1;
    selectedIndex = -1;
}

PresetBarScaleOptionMenuHandler::PresetBarScaleOptionMenuHandler(
    const QorRect& rect, PresetBarScaleMenuButton* zoomButton, QorPresetBarEditor* bar)
    : QorCustomizableOptionMenuPackageHandler(rect, kZoomTag), zoomButton(zoomButton), bar(bar)
{
}

PresetBarScaleOptionMenuHandler::~PresetBarScaleOptionMenuHandler()
{
    // A menu that was shown belongs to its view; one that never was has no
    // other owner.
    if (menu && !menu->getView()) delete menu;
    menu = nullptr;
}

void PresetBarScaleOptionMenuHandler::draw(QorDrawContext*) {}

QorCustomizableOptionMenu* PresetBarScaleOptionMenuHandler::newMenu()
{
    menuRect = QorRect{0, 0, 120, 340};
    return new PresetBarScaleOptionMenu(menuRect, tag);
}

void PresetBarScaleOptionMenuHandler::addZoomMenuItems()
{
    QorCustomizableOptionMenu* list = getMenu();
    for (const ZoomMenuItem& item : ZoomMenuItems)
        list->addEntry(item.text, item.tag);
}

void PresetBarScaleOptionMenuHandler::clearMenuSelection()
{
    // The menu is always one of ours: newMenu makes it.
    if (auto* list = dynamic_cast<PresetBarScaleOptionMenu*>(getMenu())) list->clearSelection();
}

void PresetBarScaleOptionMenuHandler::showMenu()
{
    QorCustomizableOptionMenuPackageHandler::showMenu();
    if (!zoomButton) return;
    zoomButton->setValue(1.0);
    zoomButton->invalidateView();
}

void PresetBarScaleOptionMenuHandler::cancelMenu()
{
    QorCustomizableOptionMenuPackageHandler::closeMenu();
    clearMenuSelection();
    if (!zoomButton) return;
    zoomButton->setValue(0.0);
    zoomButton->invalidateView();
}

void PresetBarScaleOptionMenuHandler::closeMenu()
{
    if (!zoomButton) return;
    const int selected = menu ? menu->getSelectedIndex() : -1;
    if (selected < 0 || selected >= menu->getEntryCount())
    {
        cancelMenu();
        return;
    }
    const std::int32_t entryTag = menu->getEntry(selected)->tag;
    if (entryTag == -1 || entryTag == kZoomMenuClose)
    {
        cancelMenu();
        return;
    }

    double z;
    if (entryTag == kZoomMenuIncrease || entryTag == kZoomMenuDecrease)
    {
        zoomButton->clampZoom();
        z = ZoomRange(zoomButton->getZoom() + (entryTag == kZoomMenuIncrease ? 0.05 : -0.05));
    }
    else
    {
        QorCustomizableOptionMenuPackageHandler::closeMenu();
        z = zoomFactorFromPercent(entryTag);
        double screenWidth = 0.0, screenHeight = 0.0;
        if (bar && bar->getScreenSize(screenWidth, screenHeight))
        {
            const QorRect editor = bar->getSettingsOverlayRect();
            z = capZoomToScreen(z, screenWidth, screenHeight, editor.right - editor.left,
                                editor.bottom - editor.top, zoomMenuHeightAllowance());
        }
    }

    zoomButton->setZoomFactor(z);
    zoomButton->valueChanged();
    // A wheel step of nothing marks the zoom as the user's, so the bar
    // applies it.
    zoomButton->onWheel(QorPoint{0, 0}, 0.0f, 0);
    clearMenuSelection();
    // The bar closes the menu when it applies the zoom, so the button shows
    // the closed look after a step too.
    zoomButton->setValue(0.0);
    zoomButton->invalidateView();
}
