/*
 * Adds the preset bar and zoom on top of V2. The bar editor opens after the frame exists and
 * closes after V2 has closed; it gets the model and an extra bar container, which may be handed in
 * before or after open. Zoom picks a frame scale that makes the window height a whole number of
 * pixels. resize converts product units to window pixels through effectiveZoom and the strip
 * height. Control values, parameters and idle ticks go to both the product editor and the bar.
 */
#include "QorVSTGUIEditorWrapperV4_PresetBar.h"

#include "CQorViewContainerWrapper.h"
#include "PresetBarModel.h"
#include "QorBaseEditor.h"
#include "QorFrame.h"
#include "ZoomRange.h"

#include "vstgui/ccontrol.h"
#include "vstgui/cfileselector.h"
#include "vstgui/platformframe.h"

#include <cmath>

namespace Brelvik
{
using namespace VSTGUI;

namespace
{
bool runFileDialog(CFrame* frame, CNewFileSelector::Style style, const char* title,
                   const char* initialFolder, const char* defaultName,
                   const char* filterDescription, const char* extension, char* path, int pathSize)
{
    // Refuses without a frame, a buffer or a positive size; null strings become empty ones.
    if (!frame || !path || pathSize <= 0) return false;
    CNewFileSelector* selector = CNewFileSelector::create(frame, style);
    if (!selector) return false;
    selector->setTitle(title ? title : "");
    selector->setInitialDirectory(initialFolder ? initialFolder : "");
    const CFileExtension filter(filterDescription ? filterDescription : "",
                                extension ? extension : "");
    // Save dialogs take the default name and extension; open dialogs list the extension as a
    // filter.
    if (style == CNewFileSelector::kSelectSaveFile)
    {
        selector->setDefaultSaveName(defaultName ? defaultName : "");
        selector->setDefaultExtension(filter);
    }
    else
    {
        selector->addFileExtension(filter);
    }
    selector->setAllowMultiFileSelection(false);
    // A cancelled dialog skips the copy and returns false; the selector is released on every path
    // once create succeeds.
    const bool chosen = selector->runModal() &&
                        copySelectedFile(*selector, path, static_cast<std::size_t>(pathSize));
    selector->forget();
    return chosen;
}
} // namespace

QorVSTGUIEditorWrapperV4_PresetBar::QorVSTGUIEditorWrapperV4_PresetBar(
    Steinberg::Vst::EditController* controller)
    : QorVSTGUIEditorWrapperV2(controller), QorPresetBarEditor(this)
{
}

int QorVSTGUIEditorWrapperV4_PresetBar::productWidth() const
{
    return productEditor ? static_cast<int>(productEditor->getRect().right) : 0;
}

int QorVSTGUIEditorWrapperV4_PresetBar::productHeight() const
{
    return productEditor ? static_cast<int>(productEditor->getRect().bottom) : 0;
}

bool PLUGIN_API QorVSTGUIEditorWrapperV4_PresetBar::open(void* parent,
                                                         const PlatformType& platformType)
{
    if (!productEditor) return false;
    if (!QorVSTGUIEditorWrapperV2::open(parent, platformType)) return false;
    if (frame)
    {
        // The bar opens only when V2 produced a frame, using the model and container stored by
        // earlier calls; barBuilt sends later additions straight to the bar.
        barBuilt = true;
        QorPresetBarEditor::setModel(presetBarModel);
        QorPresetBarEditor::setExtraBarContainer(extraBarContainer);
        QorPresetBarEditor::open(productWidth(), productHeight());
    }
    return true;
}

void PLUGIN_API QorVSTGUIEditorWrapperV4_PresetBar::close()
{
    QorVSTGUIEditorWrapperV2::close();
    // The frame let go of the bar's views; the bar's containers take them
    // along now.
    closeBar();
    // The extra container goes with the bar, so it must be handed in again before the next open.
    extraBarContainer = nullptr;
    barBuilt = false;
}

QorPoint QorVSTGUIEditorWrapperV4_PresetBar::getMousePosition()
{
    refreshMousePosition();
    // Scaled to editor units, then shifted up by the strip: with mouseScale 0.5, window y 100
    // gives 50 - 28 = 22; points over the strip come out negative.
    return QorPoint{mousePosition.x * mouseScale, mousePosition.y * mouseScale - PresetBarHeight};
}

void QorVSTGUIEditorWrapperV4_PresetBar::layOutContent(int width, int height)
{
    if (content)
    {
        // The content sits in logical coordinates below the strip, sized to the product editor.
        const CRect area(0, PresetBarHeight, width, height + PresetBarHeight);
        content->setViewSize(area);
        content->setMouseableArea(area);
        content->setDirty();
    }
    QorPresetBarEditor::resize(width, height);
}

void QorVSTGUIEditorWrapperV4_PresetBar::resize(int width, int height)
{
    // During setZoom the sizes are already window pixels, so only the frame and rect change and no
    // layout runs.
    if (zoomBeingApplied)
    {
        if (frame)
        {
            rect.right = rect.left + width;
            rect.bottom = rect.top + height;
            frame->setSize(width, height);
            setEditorRect(rect.left, rect.top, rect.right, rect.bottom);
        }
        return;
    }
    if (liveResize)
    {
        pendingSize = normalizedRect(0.0, 0.0, width, height);
        return;
    }
    if (frame)
    {
        // Product units become window pixels through effectiveZoom, strip included: at 1.5, a 640
        // by 400 editor gives a 960 by 642 window.
        const int windowWidth = static_cast<int>(effectiveZoom * width);
        const int windowHeight = static_cast<int>(effectiveZoom * (height + PresetBarHeight));
        rect.right = rect.left + windowWidth;
        rect.bottom = rect.top + windowHeight;
        frame->setSize(windowWidth, windowHeight);
        setEditorRect(rect.left, rect.top, rect.right, rect.bottom);
    }
    layOutContent(width, height);
}

void QorVSTGUIEditorWrapperV4_PresetBar::windowSizeAtZoom(double zoom, int& width,
                                                          int& height) const
{
    // Truncated to whole pixels: a 640 by 400 editor at zoom 1.25 gives 800 by 535.
    width = static_cast<int>(productWidth() * zoom);
    height = static_cast<int>((productHeight() + PresetBarHeight) * zoom);
}

void QorVSTGUIEditorWrapperV4_PresetBar::openingWindowSize(const PresetBarModel* model, int& width,
                                                           int& height) const
{
    windowSizeAtZoom(model ? model->getZoom() : 1.0, width, height);
}

void QorVSTGUIEditorWrapperV4_PresetBar::setZoom(double factor)
{
    QorFrame* qorFrame = getQorFrame();
    if (!qorFrame) return;
    // Without a frame nothing changes, not even requestedZoom.
    const double zoom = ZoomRange(factor);
    const int height = productHeight() + PresetBarHeight;
    requestedZoom = zoom;
    int windowWidth = 0;
    int windowHeight = 0;
    windowSizeAtZoom(zoom, windowWidth, windowHeight);
    // The effective zoom makes the window height a whole number of pixels.
    effectiveZoom = height > 0 ? ZoomRange(static_cast<double>(windowHeight) / height) : zoom;
    qorFrame->setZoom(effectiveZoom);
    mouseScale = 1.0 / effectiveZoom;
    // Tells resize that the sizes it gets are window pixels; the flag is cleared right after.
    zoomBeingApplied = true;
    resize(windowWidth, windowHeight);
    zoomBeingApplied = false;
    if (frame)
    {
        frame->setDirty();
        frame->invalid();
    }
}

void QorVSTGUIEditorWrapperV4_PresetBar::addPresetBarContainer(QorViewContainer* container)
{
    // Before the bar exists, each call replaces the stored container, null included; open passes
    // the stored one to the bar.
    if (!barBuilt)
    {
        extraBarContainer = container;
        return;
    }
    // Once the bar exists it takes only the first one, and shows it at once.
    if (extraBarContainer || !container) return;
    extraBarContainer = container;
    QorPresetBarEditor::setExtraBarContainer(container);
    if (QorViewContainer* bar = getBarContainer()) bar->addContainer(container);
}

void QorVSTGUIEditorWrapperV4_PresetBar::idle()
{
    QorVSTGUIEditorWrapperV1::idle();
    QorPresetBarEditor::idle();
}

void QorVSTGUIEditorWrapperV4_PresetBar::parameterChanged(int index, double value)
{
    if (productEditor) productEditor->parameterChanged(index, value);
    QorPresetBarEditor::parameterChanged(index, value);
}

void QorVSTGUIEditorWrapperV4_PresetBar::setPresetBarModel(PresetBarModel* model)
{
    presetBarModel = model;
    QorPresetBarEditor::setModel(model);
}

void QorVSTGUIEditorWrapperV4_PresetBar::setHintsEnabled(bool enabled)
{
    hintsEnabled = enabled ? 1 : 0;
}

bool QorVSTGUIEditorWrapperV4_PresetBar::openFileDialog(const char* title,
                                                        const char* initialFolder,
                                                        const char* filterDescription,
                                                        const char* extension, char* path,
                                                        int pathSize)
{
    return runFileDialog(frame, CNewFileSelector::kSelectFile, title, initialFolder, nullptr,
                         filterDescription, extension, path, pathSize);
}

bool QorVSTGUIEditorWrapperV4_PresetBar::saveFileDialog(
    const char* title, const char* initialFolder, const char* defaultName,
    const char* filterDescription, const char* extension, char* path, int pathSize)
{
    return runFileDialog(frame, CNewFileSelector::kSelectSaveFile, title, initialFolder,
                         defaultName, filterDescription, extension, path, pathSize);
}

bool QorVSTGUIEditorWrapperV4_PresetBar::getScreenSize(double& width, double& height)
{
    width = height = 0.0;
    IPlatformFrame* window = frame ? frame->getPlatformFrame() : nullptr;
    CRect screen;
    // Width and height stay 0 when there is no window or the platform cannot report the screen.
    if (!window || !window->getScreenSize(screen)) return false;
    width = screen.getWidth();
    height = screen.getHeight();
    return true;
}

QorViewContainer* QorVSTGUIEditorWrapperV4_PresetBar::createBarContainer(const QorRect& area)
{
    // Marking it as a bar container is what makes addContainer and removeContainer put it into the
    // frame.
    return makeContainer(area, true);
}

namespace
{
bool isBarContainer(QorViewContainer* container)
{
    auto* wrapper = dynamic_cast<CQorViewContainerWrapper*>(container);
    return wrapper && wrapper->isPresetBar();
}
} // namespace

void QorVSTGUIEditorWrapperV4_PresetBar::addContainer(QorViewContainer* container)
{
    // Nothing is placed without a frame; other containers also need the content and are ignored
    // without it.
    if (!container || !frame) return;
    // The bar and its overlays lie at window level, above the product editor.
    if (isBarContainer(container))
        placeContainer(frame, toolkitContainer(container));
    else if (content)
        placeContainer(content, toolkitContainer(container));
}

void QorVSTGUIEditorWrapperV4_PresetBar::removeContainer(QorViewContainer* container)
{
    if (!container || !frame) return;
    if (isBarContainer(container))
        takeOutContainer(frame, toolkitContainer(container));
    else if (content)
        takeOutContainer(content, toolkitContainer(container));
}

void QorVSTGUIEditorWrapperV4_PresetBar::valueChanged(CControl* control)
{
    if (!control) return;
    // The bar and the product editor both receive every control's change, the bar first; the tag
    // does not choose between them.
    QorPresetBarEditor::controlValueChanged(control->getTag(), control->getValue());
    if (productEditor) productEditor->controlValueChanged(control->getTag(), control->getValue());
}
} // namespace Brelvik
