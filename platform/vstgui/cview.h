#pragma once

#include "vstgui/cbitmap.h"
#include "vstgui/cbuttonstate.h"
#include "vstgui/cdrawcontext.h"
#include "vstgui/cgraphicstransform.h"
#include "vstgui/crect.h"
#include "vstgui/vstguibase.h"

#include <map>
#include <vector>

namespace VSTGUI
{

class CFrame;
class CViewContainer;

// The tooltip text of a view ('cvtt'), a NUL-terminated UTF-8 string.
constexpr CViewAttributeID kCViewTooltipAttribute = 0x63767474;

// A rectangle on screen. Its size is given in the coordinates of its parent
// container; mouse points arrive in the same coordinates.
class CView : public CBaseObject
{
public:
    explicit CView(const CRect& size);
    ~CView() override;
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    // Dirty handling: true invalidates at once, false leaves the damage to
    // the frame's idle (setDirty only flags the view then).
    static bool kDirtyCallAlwaysOnMainThread;

    // Drawing.
    virtual void draw(CDrawContext* context);
    virtual void drawRect(CDrawContext* context, const CRect& updateRect);
    virtual bool checkUpdate(const CRect& updateRect) const { return updateRect.rectOverlap(size); }
    virtual void setDirty(bool state = true);
    virtual bool isDirty() const { return dirty; }
    virtual void invalidRect(const CRect& rect);
    virtual void invalid();
    virtual void setBackground(CBitmap* background);
    CBitmap* getBackground() const { return background; }
    virtual void setAlphaValue(float alpha);
    float getAlphaValue() const { return alphaValue; }
    virtual void setVisible(bool state);
    bool isVisible() const { return visible && alphaValue > 0.f; }

    // Mouse.
    virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons);
    // The mouse a view took with its mouse-down is taken away before the
    // mouse-up: no move or mouse-up of that press comes any more.
    virtual CMouseEventResult onMouseCancel();
    virtual bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                         const CButtonState& buttons);
    virtual void setMouseEnabled(bool state) { mouseEnabled = state; }
    bool getMouseEnabled() const { return mouseEnabled; }
    virtual void setMouseableArea(const CRect& rect) { mouseableArea = rect; }
    const CRect& getMouseableArea() const { return mouseableArea; }
    virtual bool hitTest(const CPoint& where, const CButtonState& buttons = -1);

    // Keys and focus.
    virtual int32_t onKeyDown(VstKeyCode& keyCode);
    virtual int32_t onKeyUp(VstKeyCode& keyCode);
    virtual void takeFocus() {}
    virtual void looseFocus() {}
    virtual bool wantsFocus() const { return wantsFocusFlag; }
    void setWantsFocus(bool state) { wantsFocusFlag = state; }

    // Size.
    const CRect& getViewSize() const { return size; }
    virtual void setViewSize(const CRect& rect, bool invalidate = true);
    CCoord getWidth() const { return size.getWidth(); }
    CCoord getHeight() const { return size.getHeight(); }
    virtual void parentSizeChanged() {}

    // Tree.
    virtual bool attached(CView* parent);
    virtual bool removed(CView* parent);
    bool isAttached() const { return attachedFlag; }
    CView* getParentView() const { return parentView; }
    CViewContainer* getParentViewContainer() const;
    CFrame* getFrame() const { return parentFrame; }
    virtual CViewContainer* asViewContainer() { return nullptr; }
    // Maps a point from this view's coordinates to the frame's (window
    // pixels) and back.
    CPoint& localToFrame(CPoint& point) const;
    CPoint& frameToLocal(CPoint& point) const;

    // Attributes: opaque byte blobs by four-character id.
    bool getAttributeSize(CViewAttributeID id, uint32_t& outSize) const;
    bool getAttribute(CViewAttributeID id, uint32_t inSize, void* outData, uint32_t& outSize) const;
    bool setAttribute(CViewAttributeID id, uint32_t inSize, const void* inData);
    bool removeAttribute(CViewAttributeID id);

protected:
    void setParentView(CView* parent) { parentView = parent; }
    void setParentFrame(CFrame* frame) { parentFrame = frame; }
    friend class CViewContainer;
    friend class CFrame;

    CRect size;
    CRect mouseableArea;

private:
    CView* parentView = nullptr;
    CFrame* parentFrame = nullptr;
    SharedPointer<CBitmap> background;
    std::map<CViewAttributeID, std::vector<uint8_t>> attributes;
    float alphaValue = 1.f;
    bool dirty = false;
    bool visible = true;
    bool mouseEnabled = true;
    bool wantsFocusFlag = false;
    bool attachedFlag = false;
};

} // namespace VSTGUI
