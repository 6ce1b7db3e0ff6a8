#pragma once

#include "QorMasterGraphicalEngine.h"

#include "vstgui/ccontrol.h"
#include "vstguieditor.h"

namespace VSTGUI
{
class CView;
class CViewContainer;
} // namespace VSTGUI

namespace Brelvik
{
class CQorViewContainer;
class QorFrame;

// The window behind the whole editor while it is open.
constexpr VSTGUI::CColor FrameBackgroundColor{30, 30, 30, 255};

// Hosts one product editor in a frame: builds the window around it, passes it
// control changes and host values, reads the mouse on every idle tick and shows
// the hover hints. Subclasses add the preset-bar strip and the host binding.
class QorVSTGUIEditorWrapperV1 : public QorMasterGraphicalEngine,
                                 public Steinberg::Vst::VSTGUIEditor,
                                 public VSTGUI::IControlListener
{
public:
    // Idle ticks the mouse must rest on a view before its hint shows.
    static constexpr unsigned kHintDelayTicks = 16;
    // Idle ticks between two forced redraws of the whole window.
    static constexpr int kRedrawTicks = 100;

    // controller may be null; the VST3 binding passes the one that made the view.
    explicit QorVSTGUIEditorWrapperV1(Steinberg::Vst::EditController* controller = nullptr);
    ~QorVSTGUIEditorWrapperV1() override;

    bool PLUGIN_API open(void* parent, const VSTGUI::PlatformType& platformType =
                                           VSTGUI::PlatformType::kDefaultNative) override;
    void PLUGIN_API close() override;

    // QorMasterGraphicalEngine
    void setBackground(QorBitmap* bitmap) override;
    void setBackground(int imageId) override;
    void addContainer(QorViewContainer* container) override;
    void removeContainer(QorViewContainer* container) override;
    QorViewContainer* createViewContainer(const QorRect& rect) override;
    bool isChildContainer(QorViewContainer* container) override;
    QorBitmap* createBitmap(int imageId, int flag) override;
    QorPoint getMousePosition() override;
    QorButtonState getMouseButtons() override;
    void setKnobMouseMode(int mode) override;
    void notifyHost(int index, double value) override;
    void resize(int width, int height) override;
    void setLiveResize(bool live) override;
    void invalidateFrame() override;
    QorBaseParametersController* getController() override { return productController; }
    QorBaseEditor* getEditor() override { return productEditor; }
    bool setFramePosition(double x, double y) override;
    bool getFramePosition(double& x, double& y) override;
    void onControlMouseDown(int tag, QorButtonState buttons) override;
    void idle() override;
    void parameterChanged(int index, double value) override;
    void setPresetBarModel(PresetBarModel* model) override;
    void setController(QorBaseParametersController* controller) override;
    double getZoom() override;

    // IControlListener
    void valueChanged(VSTGUI::CControl* control) override;

    QorFrame* getQorFrame() const;
    VSTGUI::CViewContainer* getContentContainer() const { return content; }
    // The window's rectangle: logical after open, zoomed after a zoom.
    const QorRect& getEditorRect() const { return editorRect; }
    bool isHintShown() const { return hintShown; }
    // False while the host hides the window (or before it opened): ticks then do only what
    // keeps the editor's state current, and the window draws everything when it shows.
    bool isWindowViewable() const;

protected:
    // Takes the point of a mouse event newer than the idle's sample of the mouse.
    void refreshMousePosition();
    // The part of open that makes the frame and the content container over the
    // given rectangles; false without a product editor or when the window fails.
    bool openFrame(void* parent, const VSTGUI::PlatformType& platformType,
                   const VSTGUI::CRect& frameRect, const VSTGUI::CRect& contentRect);
    // Drops the frame (which releases every view) and forgets the content.
    void closeFrame();
    void setEditorRect(double left, double top, double right, double bottom);
    void hideHint();
    // A tick while the window cannot be seen: no reading of the pointer, no hints, no
    // forced redraws; the product editor still takes its levels.
    void idleWhileHidden();
    // Containers: the toolkit view behind a container made by this engine, a
    // new one (marked as the preset bar's or not), and moving it in and out.
    static CQorViewContainer* toolkitContainer(QorViewContainer* container);
    QorViewContainer* makeContainer(const QorRect& area, bool presetBar);
    static void placeContainer(VSTGUI::CViewContainer* parent, CQorViewContainer* view);
    static void takeOutContainer(VSTGUI::CViewContainer* parent, CQorViewContainer* view);

    bool mouseInside = false;
    QorBaseEditor* productEditor = nullptr;
    QorPoint mousePosition{-1.0, -1.0};
    unsigned sampledMouseEvents = 0;
    QorPoint previousPosition{-1.0, -1.0};
    QorButtonState buttons = 0;
    double mouseScale = 1.0;
    bool hintShown = false;
    unsigned hintTicks = 0;
    unsigned hintDelay = kHintDelayTicks;
    VSTGUI::CView* hoveredView = nullptr; // compared only, never dereferenced
    int hintsEnabled = 1;
    QorRect editorRect{0.0, 0.0, 0.0, 0.0};
    VSTGUI::CViewContainer* content = nullptr; // owned by the frame
    bool liveResize = false;
    QorRect pendingSize{0.0, 0.0, 0.0, 0.0};
    QorBaseParametersController* productController = nullptr;
    int redrawCountdown = kRedrawTicks;

private:
    void showHintIfDue(VSTGUI::CView* view);
};

QorRect normalizedRect(double left, double top, double right, double bottom);
} // namespace Brelvik
