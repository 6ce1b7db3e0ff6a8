#pragma once

#include "vstgui/cviewcontainer.h"
#include "vstgui/platformframe.h"

#include <vector>

namespace VSTGUI
{

class CFrame;

// What a frame knows of the editor that made it.
class VSTGUIEditorInterface
{
public:
    virtual void doIdleStuff() {}
    virtual int32_t getKnobMode() const { return -1; }
    virtual void beginEdit(int32_t index) { (void)index; }
    virtual void endEdit(int32_t index) { (void)index; }
    virtual CFrame* getFrame() const { return frame; }

protected:
    VSTGUIEditorInterface() = default;
    virtual ~VSTGUIEditorInterface() = default;
    CFrame* frame = nullptr;
};

// The root of a window's view tree. Its own size is in window pixels; its
// transform (the zoom) maps the children's logical coordinates onto them.
class CFrame : public CViewContainer, public IPlatformFrameCallback
{
public:
    CFrame(const CRect& size, VSTGUIEditorInterface* editor);

    // Opens the native window inside parent. False when no window factory is
    // available or the window cannot be made.
    virtual bool open(void* parent, PlatformType type = PlatformType::kDefaultNative);
    // Releases every view, destroys the window and drops the caller's
    // reference on the frame.
    virtual void close();
    bool isOpen() const { return platformFrame != nullptr; }
    IPlatformFrame* getPlatformFrame() const { return platformFrame; }
    VSTGUIEditorInterface* getEditor() const { return editor; }

    // Window size in pixels: resizes the native window too.
    virtual bool setSize(CCoord width, CCoord height);
    void setViewSize(const CRect& rect, bool invalidate = true) override;

    // Turns flagged views into damage and tells the editor.
    virtual void idle();

    // The mouse position in the children's coordinates (window pixels mapped
    // back through the zoom transform), from the window, else from the last
    // mouse event.
    bool getCurrentMouseLocation(CPoint& where) const;
    CButtonState getCurrentMouseButtons() const;

    // Pop-ups: a view of the tree (an open menu) that the window shows in a window of its own
    // above everything, so that it may reach beyond the frame's window. While it is shown,
    // all mouse and key input goes to it; Escape or a press outside it dismisses it through
    // its owner, and a press outside that completes a double-click then reaches the frame as
    // usual. Only one at a time; it closes by itself when its view leaves the tree.
    class IPopupOwner
    {
    public:
        virtual void popupDismissed(CView* view) = 0;

    protected:
        ~IPopupOwner() = default;
    };
    // False when the window has no pop-up windows (offscreen frames): the view then stays
    // what it is, a part of the frame. The view may be moved to fit the screen.
    bool showPopupView(CView* view, IPopupOwner* owner);
    void hidePopupView(CView* view);
    CView* getPopupView() const { return popupView; }
    // Where the pop-up window shows, in window pixels (empty while none is shown).
    CRect getPopupArea() const { return popupView ? popupArea : CRect(); }

    virtual void setFocusView(CView* view);
    CView* getFocusView() const { return focusView; }

    // The chain of views under the mouse, outermost first (without the frame).
    const std::vector<CView*>& getMouseViews() const { return mouseViews; }
    // Drops every reference the frame keeps to view and its children (the
    // containers call this when they let a view go).
    void onViewRemoved(CView* view);

    // Hooks for subclasses, run before the normal dispatch of each event.
    // A hook that answers kMouseEventNotImplemented (or false, or -1) leaves
    // the event to the views; any other answer ends it there.
    virtual CMouseEventResult hookMouseDown(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult hookMouseUp(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult hookMouseMoved(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult hookMouseExited(CPoint& where, const CButtonState& buttons);
    virtual bool hookWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                           const CButtonState& buttons);
    virtual int32_t hookKeyDown(VstKeyCode& keyCode);
    virtual int32_t hookKeyUp(VstKeyCode& keyCode);

    // CView
    void invalidRect(const CRect& rect) override;
    void invalid() override;
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;
    int32_t onKeyUp(VstKeyCode& keyCode) override;

    // IPlatformFrameCallback
    void platformDrawRects(cairo_t* cr, const CRect* dirtyRects, size_t count) override;
    CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult platformOnMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult platformOnMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult platformOnMouseExited(CPoint& where, const CButtonState& buttons) override;
    void platformOnMouseCancel() override;
    bool platformOnMouseWheel(const CPoint& where, const CMouseWheelAxis& axis,
                              const float& distance, const CButtonState& buttons) override;
    int32_t platformOnKeyDown(VstKeyCode& keyCode) override;
    int32_t platformOnKeyUp(VstKeyCode& keyCode) override;
    void platformOnActivate(bool state) override;
    void platformOnSizeChanged(const CPoint& newSize) override;
    void platformDrawPopup(cairo_t* cr, const CRect& area) override;
    void platformOnPopupMouseDown(CPoint& where, const CButtonState& buttons) override;
    void platformOnPopupMouseUp(CPoint& where, const CButtonState& buttons) override;
    void platformOnPopupMouseMoved(CPoint& where, const CButtonState& buttons) override;
    void platformOnPopupKeyDown(VstKeyCode& keyCode) override;

    // Damage collected while no window is open (offscreen use), in window
    // pixels; cleared by takeInvalidRegion.
    const std::vector<CRect>& getInvalidRegion() const { return pendingInvalid; }
    std::vector<CRect> takeInvalidRegion();

protected:
    ~CFrame() override;
    CPoint getChildrenOrigin() const override { return CPoint(); }
    void beforeDelete() override;

private:
    void updateMouseViews(const CPoint& where, const CButtonState& buttons);
    void clearMouseViews(const CPoint& where, const CButtonState& buttons);
    void updatePopupMouseViews(const CPoint& where, const CButtonState& buttons);
    void clearPopupMouseViews(const CPoint& where, const CButtonState& buttons);
    CRect windowRectOf(const CView* view) const;
    CRect visibleWindowRectOf(const CView* view) const;

    VSTGUIEditorInterface* editor;
    IPlatformFrame* platformFrame = nullptr;
    CView* focusView = nullptr;
    std::vector<CView*> mouseViews; // each remembered
    std::vector<CView*> scratchViews;
    std::vector<CRect> pendingInvalid;
    CPoint lastMousePosition{-1., -1.};
    CButtonState lastButtons;
    bool inDraw = false;
    CView* popupView = nullptr; // remembered while shown
    IPopupOwner* popupOwner = nullptr;
    CRect popupArea;
    std::vector<CView*> popupMouseViews; // each remembered
    CView* popupPressView = nullptr;     // remembered while it holds the mouse
};

} // namespace VSTGUI
