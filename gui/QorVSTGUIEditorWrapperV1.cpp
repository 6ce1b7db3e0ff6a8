/*
 * Bridges a product editor to a VSTGUI frame. open builds the frame and one content container over
 * the editor's rectangle, then opens the editor; close closes the editor first and then drops the
 * frame. Containers the product builds are wrapped toolkit views that are moved in and out of the
 * content. Each idle tick samples the pointer and buttons, drives the product editor, shows or
 * hides a hover hint once the pointer rests, and counts down to a forced full redraw. Mouse reads
 * between ticks check the frame's event counter, so a click newer than the sample wins.
 */
#include "QorVSTGUIEditorWrapperV1.h"

#include "CQorBitmap.h"
#include "CQorBitmapWrapper.h"
#include "CQorViewContainer.h"
#include "CQorViewContainerWrapper.h"
#include "GuiNotification.h"
#include "ProductEditorFactory.h"
#include "QorAnimKnob.h"
#include "QorBaseEditor.h"
#include "QorFrame.h"
#include "RegistrySettings.h"
#include "SkinFonts.h"

#include "vstgui/cviewcontainer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace Brelvik
{
using namespace VSTGUI;

namespace
{
// The buttons the frame saw pressed; modifiers always come from the keyboard.
constexpr QorButtonState kRecordedButtonBits = 0x30e;
constexpr QorButtonState kModifierBits = 0xf0;
// A shown hint fills a rectangle of this size, with its top-left corner at the sampled pointer
// position.
constexpr double kHintWidth = 25.0;
constexpr double kHintHeight = 15.0;
// Longer hint text is cut: a 700-byte attribute is read into a 512-byte buffer.
constexpr uint32_t kMaxHintBytes = 512;
} // namespace

// Orders each pair of edges so right >= left and bottom >= top: (10, 0, 2, 5) becomes (2, 0, 10,
// 5).
QorRect normalizedRect(double left, double top, double right, double bottom)
{
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    return QorRect{left, top, right, bottom};
}

QorVSTGUIEditorWrapperV1::QorVSTGUIEditorWrapperV1(Steinberg::Vst::EditController* controller)
    : VSTGUIEditor(controller)
{
    // Fonts are remembered before the product editor is made and forgotten only after it is
    // deleted; the destructor undoes the two steps in reverse order.
    rememberSkinFonts();
    productEditor = createProductEditor(this);
}

QorVSTGUIEditorWrapperV1::~QorVSTGUIEditorWrapperV1()
{
    delete productEditor;
    forgetSkinFonts();
}

QorFrame* QorVSTGUIEditorWrapperV1::getQorFrame() const
{
    // The cast is unchecked: every assignment to frame here and in the subclasses stores a
    // QorFrame or null.
    return static_cast<QorFrame*>(frame);
}

bool QorVSTGUIEditorWrapperV1::openFrame(void* parent, const PlatformType& platformType,
                                         const CRect& frameRect, const CRect& contentRect)
{
    // Cleared first so that any failure below leaves no frame; frame is set only after the window
    // has opened.
    frame = nullptr;
    if (!productEditor) return false;
    QorFrame* newFrame = new QorFrame(frameRect, this);
    newFrame->setBackgroundColor(FrameBackgroundColor);
    if (!newFrame->open(parent, platformType))
    {
        newFrame->close();
        return false;
    }
    frame = newFrame;
    content = new CViewContainer(contentRect);
    content->setViewSize(contentRect);
    content->setMouseableArea(contentRect);
    frame->addView(content);
    // The frame took its own reference; the content lives as long as the frame.
    content->forget();
    // The product editor opens only after the frame and content exist, so containers it adds
    // during open find both.
    productEditor->open();
    return true;
}

bool PLUGIN_API QorVSTGUIEditorWrapperV1::open(void* parent, const PlatformType& platformType)
{
    if (!productEditor)
    {
        frame = nullptr;
        return false;
    }
    const QorEditorRect& r = productEditor->getRect();
    // V1 uses the editor's rectangle for both frame and content; V2's layout moves the content
    // below a strip.
    const CRect area(r.left, r.top, r.right, r.bottom);
    if (!openFrame(parent, platformType, area, area)) return false;
    editorRect = normalizedRect(r.left, r.top, r.right, r.bottom);
    return true;
}

void QorVSTGUIEditorWrapperV1::closeFrame()
{
    if (CFrame* closing = frame)
    {
        // Both pointers are cleared before close, so wrapper methods reached while the frame
        // closes see no frame and return early.
        frame = nullptr;
        content = nullptr;
        closing->close();
    }
    // Repeated outside the branch so the hover and hint state resets even when no frame was open.
    content = nullptr;
    hoveredView = nullptr;
    hintShown = false;
    hintTicks = 0;
}

void PLUGIN_API QorVSTGUIEditorWrapperV1::close()
{
    if (productEditor) productEditor->close();
    closeFrame();
    mouseInside = false;
}

void QorVSTGUIEditorWrapperV1::setEditorRect(double left, double top, double right, double bottom)
{
    editorRect = normalizedRect(left, top, right, bottom);
}

void QorVSTGUIEditorWrapperV1::setBackground(QorBitmap* bitmap)
{
    // The frame colour is reset even without content; a bitmap that is not a CQorBitmapWrapper
    // clears the content background.
    if (frame) frame->setBackgroundColor(FrameBackgroundColor);
    if (!content) return;
    auto* wrapper = dynamic_cast<CQorBitmapWrapper*>(bitmap);
    content->setBackground(wrapper ? wrapper->getCBitmap() : nullptr);
}

void QorVSTGUIEditorWrapperV1::setBackground(int imageId)
{
    if (frame) frame->setBackgroundColor(FrameBackgroundColor);
    if (!content) return;
    CBitmap* bitmap = new CQorBitmap(imageId);
    content->setBackground(bitmap);
    bitmap->forget();
}

QorBitmap* QorVSTGUIEditorWrapperV1::createBitmap(int imageId, int flag)
{
    // Only flag 0 yields a bitmap; any other flag gives null.
    if (flag != 0) return nullptr;
    return new CQorBitmapWrapper(imageId);
}

QorPoint QorVSTGUIEditorWrapperV1::getMousePosition()
{
    refreshMousePosition();
    // Window pixels times mouseScale give editor units: at a subclass scale of 0.5, pixel 200 maps
    // to 100.
    return QorPoint{mousePosition.x * mouseScale, mousePosition.y * mouseScale};
}

void QorVSTGUIEditorWrapperV1::refreshMousePosition()
{
    // A click that came after the idle's sample (a quick pointer that moved and clicked
    // between two ticks) is where the mouse is now.
    QorFrame* qorFrame = getQorFrame();
    // Returns while the frame's event counter equals the last sample, so each mouse event moves
    // the point at most once.
    if (!qorFrame || qorFrame->getMouseEventCount() == sampledMouseEvents) return;
    sampledMouseEvents = qorFrame->getMouseEventCount();
    const CPoint where = qorFrame->getLastEventPosition();
    mousePosition = QorPoint{where.x, where.y};
}

QorButtonState QorVSTGUIEditorWrapperV1::getMouseButtons()
{
    // Reads 0 whenever the pointer is outside the frame or a live resize runs, because idle clears
    // mouseInside in both cases.
    return mouseInside ? (buttons & QorButtonMask) : 0;
}

void QorVSTGUIEditorWrapperV1::notifyHost(int, double) {}

void QorVSTGUIEditorWrapperV1::resize(int width, int height)
{
    if (liveResize) pendingSize = normalizedRect(0.0, 0.0, width, height);
}

void QorVSTGUIEditorWrapperV1::setLiveResize(bool live)
{
    if (live)
    {
        liveResize = true;
        pendingSize = QorRect{0.0, 0.0, 0.0, 0.0};
        return;
    }
    // Cleared before the replay, or the virtual resize would only store the size again; a live
    // resize with no resize call replays nothing.
    liveResize = false;
    const double width = pendingSize.right - pendingSize.left;
    const double height = pendingSize.bottom - pendingSize.top;
    if (width > 0.0 && height > 0.0) resize(static_cast<int>(width), static_cast<int>(height));
}

void QorVSTGUIEditorWrapperV1::invalidateFrame()
{
    if (frame) frame->invalid();
}

bool QorVSTGUIEditorWrapperV1::setFramePosition(double x, double y)
{
    IPlatformFrame* window = frame ? frame->getPlatformFrame() : nullptr;
    if (!window) return false;
    CRect moved = frame->getViewSize();
    moved.moveTo(x, y);
    // The frame follows only if the platform window accepted the move; otherwise false is returned
    // and nothing changes.
    if (!window->setSize(moved)) return false;
    frame->setViewSize(moved, false);
    return true;
}

bool QorVSTGUIEditorWrapperV1::getFramePosition(double& x, double& y)
{
    IPlatformFrame* window = frame ? frame->getPlatformFrame() : nullptr;
    if (!window) return false;
    CPoint position;
    // x and y are left untouched when the platform cannot report the position.
    if (!window->getGlobalPosition(position)) return false;
    x = position.x;
    y = position.y;
    return true;
}

void QorVSTGUIEditorWrapperV1::onControlMouseDown(int, QorButtonState) {}

void QorVSTGUIEditorWrapperV1::parameterChanged(int index, double value)
{
    if (productEditor) productEditor->parameterChanged(index, value);
}

void QorVSTGUIEditorWrapperV1::setPresetBarModel(PresetBarModel*) {}

void QorVSTGUIEditorWrapperV1::setController(QorBaseParametersController* controller)
{
    productController = controller;
}

double QorVSTGUIEditorWrapperV1::getZoom()
{
    return 1.0;
}

void QorVSTGUIEditorWrapperV1::valueChanged(CControl* control)
{
    if (control && productEditor)
        productEditor->controlValueChanged(control->getTag(), control->getValue());
}

void QorVSTGUIEditorWrapperV1::hideHint()
{
    if (hintShown)
    {
        if (IPlatformFrame* window = frame ? frame->getPlatformFrame() : nullptr)
            window->hideTooltip();
        hintShown = false;
    }
    // The count restarts even when no hint showed, so the pointer must rest a full hintDelay
    // again.
    hintTicks = 0;
}

void QorVSTGUIEditorWrapperV1::showHintIfDue(CView* view)
{
    // With hintDelay 16, calls 1 to 15 return here and the 16th reads the hint; frame is non-null
    // because idle returns early without one.
    if (++hintTicks < hintDelay) return;
    IPlatformFrame* window = frame->getPlatformFrame();
    uint32_t size = 0;
    if (view && window && view->getAttributeSize(kCViewTooltipAttribute, size) && size > 0)
    {
        // The attribute is a blob of our own making; read it bounded and
        // terminated whatever it holds.
        std::string text(size < kMaxHintBytes ? size : kMaxHintBytes, '\0');
        uint32_t read = 0;
        if (view->getAttribute(kCViewTooltipAttribute, static_cast<uint32_t>(text.size()), &text[0],
                               read))
        {
            // Cut first to the bytes actually read, then at the first NUL.
            text.resize(std::min<size_t>(read, text.size()));
            text.resize(std::strlen(text.c_str()));
            if (!text.empty())
            {
                const double x = mousePosition.x;
                const double y = mousePosition.y;
                window->showTooltip(CRect(x, y, x + kHintWidth, y + kHintHeight), text.c_str());
            }
        }
    }
    // A view without text is not asked again until the mouse leaves it.
    hintShown = true;
}

bool QorVSTGUIEditorWrapperV1::isWindowViewable() const
{
    IPlatformFrame* window = frame ? frame->getPlatformFrame() : nullptr;
    return window && window->isViewable();
}

void QorVSTGUIEditorWrapperV1::idleWhileHidden()
{
    // Hover and button state are cleared so the first visible tick starts with no hint pending;
    // the redraw countdown is left alone.
    hideHint();
    hoveredView = nullptr;
    mouseInside = false;
    buttons = 0;
    if (productEditor) productEditor->idle();
}

void QorVSTGUIEditorWrapperV1::idle()
{
    QorFrame* qorFrame = getQorFrame();
    if (!qorFrame) return;
    if (!isWindowViewable())
    {
        idleWhileHidden();
        return;
    }

    mouseInside = qorFrame->isMouseOver() && !liveResize;
    CPoint where;
    qorFrame->getCurrentMouseLocation(where);
    qorFrame->getTransform().transform(where); // logical back to window pixels
    mousePosition = QorPoint{where.x, where.y};
    // Marks every event so far as seen, so refreshMousePosition only takes events that come after
    // this sample.
    sampledMouseEvents = qorFrame->getMouseEventCount();
    const bool wheel = qorFrame->takeWheel();

    CButtonState current;
    IPlatformFrame* window = qorFrame->getPlatformFrame();
    if (!window || !window->getCurrentMouseButtons(current)) current = CButtonState(0);
    // A bit survives only if the platform reports it now; bits outside kModifierBits must also
    // appear in the frame's recorded buttons within kRecordedButtonBits.
    buttons = ((qorFrame->getRecordedButtons() & kRecordedButtonBits) | kModifierBits) &
              current.getButtonState();

    // The product editor idles after the sample, so its mouse queries see this tick's values.
    if (productEditor) productEditor->idle();

    // Sent on every tick where the setting differs from hintsEnabled, which idle itself never
    // updates.
    if (HintsEnabledSetting != hintsEnabled)
        parameterChanged(GuiNotification::HintsChanged, static_cast<double>(HintsEnabledSetting));

    if (hintsEnabled != 0 && mouseInside)
    {
        CView* view = qorFrame->getViewAt(where, true);
        const QorButtonState pressed = buttons & kRecordedButtonBits;
        // A step of more than one pixel on either axis counts: (100, 100) to (101, 100) is a rest,
        // but to (101.5, 100) is a move.
        const bool moved = std::fabs(mousePosition.x - previousPosition.x) > 1.0 ||
                           std::fabs(mousePosition.y - previousPosition.y) > 1.0;
        // A lone left or right press, a move, a wheel turn or a new view under the pointer hides
        // the hint and restarts the count.
        if (pressed == QorLeftButton || pressed == QorRightButton || moved)
            hideHint();
        else if (wheel || view != hoveredView)
            hideHint();
        else if (!hintShown)
            showHintIfDue(view);
        // Stored after the comparison, so the next tick compares against this tick's view.
        hoveredView = view;
    }
    else
    {
        hideHint();
        hoveredView = nullptr;
    }
    previousPosition = mousePosition;

    // The countdown starts at kRedrawTicks and resets there, so the window is invalidated on the
    // 101st tick and every 101 ticks after; hidden ticks freeze it.
    if (redrawCountdown == 0)
    {
        invalidateFrame();
        redrawCountdown = kRedrawTicks;
    }
    else
    {
        --redrawCountdown;
    }
}

CQorViewContainer* QorVSTGUIEditorWrapperV1::toolkitContainer(QorViewContainer* container)
{
    auto* wrapper = dynamic_cast<CQorViewContainerWrapper*>(container);
    // Containers not made as CQorViewContainerWrapper yield null, which placeContainer and
    // takeOutContainer ignore.
    return wrapper ? wrapper->getContainer() : nullptr;
}

void QorVSTGUIEditorWrapperV1::addContainer(QorViewContainer* container)
{
    if (frame && content) placeContainer(content, toolkitContainer(container));
}

void QorVSTGUIEditorWrapperV1::removeContainer(QorViewContainer* container)
{
    if (frame && content) takeOutContainer(content, toolkitContainer(container));
}

void QorVSTGUIEditorWrapperV1::placeContainer(CViewContainer* parent, CQorViewContainer* view)
{
    if (!parent || !view) return;
    // A container shows in one place at a time.
    if (CViewContainer* old = view->getParentViewContainer()) old->removeView(view, true);
    parent->addView(view);
}

void QorVSTGUIEditorWrapperV1::takeOutContainer(CViewContainer* parent, CQorViewContainer* view)
{
    // The container's wrapper keeps its own reference: nothing is destroyed.
    if (parent && view) parent->removeView(view, true);
}

QorViewContainer* QorVSTGUIEditorWrapperV1::makeContainer(const QorRect& area, bool presetBar)
{
    if (!frame) return nullptr;
    CQorViewContainerWrapper* wrapper = CQorViewContainerWrapper::make(this, area, this, presetBar);
    if (CQorViewContainer* view = wrapper->getContainer())
    {
        const CRect r(area.left, area.top, area.right, area.bottom);
        view->setViewSize(r);
        view->setMouseableArea(r);
    }
    return wrapper;
}

QorViewContainer* QorVSTGUIEditorWrapperV1::createViewContainer(const QorRect& area)
{
    return makeContainer(area, false);
}

bool QorVSTGUIEditorWrapperV1::isChildContainer(QorViewContainer* container)
{
    CQorViewContainer* view = toolkitContainer(container);
    // False before open and for containers this engine did not make.
    return frame && content && view && content->isChild(view);
}

void QorVSTGUIEditorWrapperV1::setKnobMouseMode(int mode)
{
    // KnobMouseMode is not a member, so the mode one editor sets is not kept per editor.
    KnobMouseMode = mode;
}
} // namespace Brelvik
