// The preset bar's per-tick work and its side of the window zoom.

#include "QorPresetBarEditor.h"

#include "MessageBox.h"
#include "PresetBarButtons.h"
#include "PresetBarModel.h"
#include "PresetBarPresetMenu.h"
#include "PresetBarZoomMenu.h"
#include "QorMasterGraphicalEngine.h"
#include "ShellOpen.h"
#include "ZoomRange.h"

#include <cmath>

void QorPresetBarEditor::idle()
{
    if (engine)
    {
        mouse = engine->getMousePosition();
        mouseButtons = engine->getMouseButtons();
    }
    applyZoomFromModel();

    PresetBarBasicControl* const flashing[] = {nameBox,      abSwitch,    abCopy,
                                               copyButton,   pasteButton, saveButton,
                                               configButton, nudge,       undoRedo};
    for (PresetBarBasicControl* control : flashing)
        if (control) control->countDownFlash();

    if (browserOpen && browserPanel) browserPanel->invalidateLists();
    if (cornerOverlay) trackZoomCorner();
    // Openers started from the panels (the manual, the preset folder) tell
    // how they ended; a failure shows its message from here.
    collectShellOpens();
    // Message dialogs the user has closed are reaped here, never waited for.
    collectMessageBoxes();
}

void QorPresetBarEditor::trackZoomCorner()
{
    if (!dragging)
    {
        const bool onCorner = mouse.x >= zoomCornerRect.left && mouse.x <= zoomCornerRect.right &&
                              mouse.y >= zoomCornerRect.top && mouse.y <= zoomCornerRect.bottom &&
                              !browserOpen && !configOpen;
        if (onCorner)
        {
            if (!cornerShown && engine)
            {
                engine->addContainer(cornerOverlay);
                cornerShown = 1;
            }
            if (mouseButtons & QorLeftButton)
            {
                const double z = effectiveZoom;
                dragStartZoom = z;
                dragStartX = z * mouse.x;
                dragStartY = z * (mouse.y + kBarHeight);
                dragging = 1;
            }
        }
        else if (cornerShown)
        {
            if (engine) engine->removeContainer(cornerOverlay);
            cornerShown = 0;
        }
        return;
    }

    if (!(mouseButtons & QorLeftButton))
    {
        dragging = 0;
        return;
    }
    // The pointer in window pixels: the bar is zoomed with the editor, its
    // height too. A ratio that kept part of the zoom would change under a
    // resting pointer as the window follows it, and zoom it again.
    const double z = effectiveZoom;
    const double x = z * mouse.x;
    const double y = z * (mouse.y + kBarHeight);
    // A drag that started at the window's left or top edge has no ratio on
    // that axis; it then follows the other one.
    const double rx = dragStartX != 0.0 ? x / dragStartX : 1.0;
    const double ry = dragStartY != 0.0 ? y / dragStartY : 1.0;
    double r = std::fabs(rx - 1.0) > std::fabs(ry - 1.0) ? rx : ry;
    // Growing a little faster than the pointer and shrinking a little slower
    // keeps the grip under the pointer as the window follows.
    if (r > 1.0)
        r = 1.0 - (1.0 - r) * 1.02;
    else if (r < 1.0)
        r = 1.0 - (1.0 - r) * 0.9;
    if (!zoomCorner) return;
    zoomCorner->setZoomValue(r * dragStartZoom);
    zoomCorner->clampZoom();
    zoomCorner->valueChanged();
    zoomCorner->invalidateView();
}

void QorPresetBarEditor::applyZoomChange()
{
    if (!zoomButton) return;
    double chosen = 1.0;
    if (zoomButton->hasUserChange())
    {
        closeZoomMenu();
        zoomButton->clampZoom();
        chosen = zoomButton->getZoom();
    }
    else if (zoomCorner && cornerShown)
    {
        closeZoomMenu();
        zoomCorner->clampZoom();
        chosen = zoomCorner->getZoom();
    }
    else
    {
        return;
    }
    // The model keeps whole percents, and the idle applies its zoom whenever
    // it differs from the window's. A window zoomed to a factor off the
    // model's (a wheel step's sum, a grip drag's ratio) would be zoomed again
    // by the next idle: a second request to the host, sometimes a pixel
    // apart. So the window takes the factor the model will give back, and
    // only when that changes the window at all.
    const double zoom = zoomFactorFromPercent(zoomPercentFromFactor(chosen));
    if (zoom != requestedZoom) setZoom(zoom);
    if (model) model->setZoom(requestedZoom);
    updateZoomButtons();
}

void QorPresetBarEditor::applyZoomFromModel()
{
    if (!model) return;
    const double m = model->getZoom();
    if (m == requestedZoom) return;
    requestedZoom = m;
    setZoom(requestedZoom);
    updateZoomButtons();
}

void QorPresetBarEditor::updateZoomButtons()
{
    if (!model) return;
    PresetBarScaleMenuButton* const buttons[] = {zoomButton, zoomCorner};
    for (PresetBarScaleMenuButton* button : buttons)
    {
        if (!button) continue;
        button->setZoomFactor(requestedZoom);
        button->invalidateView();
    }
}
