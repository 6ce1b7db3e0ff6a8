#pragma once

#include "ControlTypeCode.h"
#include "QorGuiTypes.h"

#include <cstdint>

class QorBitmap;
class QorDrawContext;
class QorEngineView;
class QorViewContainer;

// Results of the mouse handlers.
enum QorMouseResult : int
{
    QorMouseHandled = 1,            // keep sending moves and the mouse-up
    QorMouseNotHandled = 2,         //
    QorMouseHandledNoMoreEvents = 3 // no moves and no mouse-up for this click
};

// Tooltips are kept in buffers of this size (terminator included).
constexpr int QorTooltipSize = 512;

// The base of every control the panels place on screen. A control never
// touches the toolkit: it draws through the QorDrawContext its view hands it
// and reports through its QorEngineView. Once added to a container it is owned
// by that view and deleted with it; before that its creator owns it.
//
// Mouse handlers get points in the coordinates of the control's rectangle and
// button states masked with QorButtonMask.
class QorBaseControl
{
public:
    // Tags 0 to 9 start at factory preset 0's value, every other tag at the
    // parameter table's default.
    QorBaseControl(const QorRect& rect, std::int32_t tag, QorBitmap* bitmap, std::int32_t typeCode);
    virtual ~QorBaseControl();
    QorBaseControl(const QorBaseControl&) = delete;
    QorBaseControl& operator=(const QorBaseControl&) = delete;

    // Clamped to 0..1; left alone while editing. A linked control follows
    // either way.
    virtual void setValue(double value);
    // A negative tag is ignored.
    virtual void setTag(std::int32_t tag);
    virtual void beginEdit();
    virtual void valueChanged();
    virtual void endEdit();
    virtual bool isEditing();
    virtual void setDefaultValue(double value);
    virtual double getDefaultValue();
    virtual void setViewSize(const QorRect& rect);
    // Keeps the top-left corner; width and height are the unzoomed ones times
    // the factor.
    virtual void setZoom(double factor);
    virtual void draw(QorDrawContext* context);
    // Null is ignored; the bitmap is not remembered.
    virtual void setBitmap(QorBitmap* bitmap);
    virtual int onMouseDown(const QorPoint& where, QorButtonState buttons);
    virtual int onMouseMoved(const QorPoint& where, QorButtonState buttons);
    virtual int onMouseUp(const QorPoint& where, QorButtonState buttons);
    virtual int onMouseEntered(const QorPoint& where, QorButtonState buttons);
    virtual int onMouseExited(const QorPoint& where, QorButtonState buttons);
    virtual bool onWheel(const QorPoint& where, float distance, QorButtonState buttons);
    virtual void setMouseableArea(const QorRect& rect);
    virtual QorRect getMouseableArea();
    virtual void setValueAndNotify(double value);

    double getValue() const { return value; }
    std::int32_t getTag() const { return tag; }
    std::int32_t getControlTypeCode() const { return typeCode; }
    const QorRect& getViewSize() const { return rect; }
    QorBitmap* getBitmap() const { return bitmap; }
    double getMinimum() const { return minimum; }
    double getMaximum() const { return maximum; }
    bool isHovered() const { return hover != 0; }

    // The text is copied (at most 511 characters); null removes the tooltip.
    // Hand it over before the control is added to a container.
    void setTooltipText(const char* text);
    const char* getTooltipText() const { return tooltip; }

    // Receives every setValue of this control.
    void setLinkedControl(QorBaseControl* linked) { linkedControl = linked; }
    QorBaseControl* getLinkedControl() const { return linkedControl; }

    const SkinColor& getBackgroundColor() const { return backgroundColor; }
    void setBackgroundColor(const SkinColor& color) { backgroundColor = color; }

    // When set, the control view also reports each mouse-down to the engine
    // (in the deliverable that hooks it).
    bool getHostClickFlag() const { return hostClick != 0; }
    void setHostClickFlag(bool state) { hostClick = state ? 1 : 0; }

    // Asks the view to redraw the control; nothing while it has no view.
    void invalidateView();

    // Kept by the view and the container; not for the panels.
    QorEngineView* getView() const { return view; }
    void setView(QorEngineView* newView) { view = newView; }
    QorViewContainer* getContainer() const { return container; }
    void setContainer(QorViewContainer* newContainer) { container = newContainer; }

protected:
    // Skipped while the control has no view.
    void passValueToView();

    SkinColor backgroundColor = makeSkinColor(0, 0, 0, 0);
    QorBitmap* bitmap;
    QorRect rect;
    QorRect mouseableArea;
    double value = 0.0;
    double lastNotifiedValue = 0.0;
    std::int32_t tag;
    std::int32_t typeCode;
    std::uint8_t dim = 0;
    std::uint8_t ellipseOverlay = 1;
    std::uint8_t noOverlay = 0;
    SkinColor overlayColor = makeSkinColor(20, 20, 20, 150);
    SkinColor spareColor = makeSkinColor(120, 120, 120, 255);
    double overlayInset = 0.0;
    float dimAlpha = 1.0f;
    SkinColor hoverHighlightColor = makeSkinColor(180, 180, 180, 30);
    std::uint8_t hoverHighlight = 0;
    std::uint8_t hover = 0;
    double defaultValue;
    double minimum = 0.0;
    double maximum = 1.0;
    std::uint8_t editing = 0;
    // Begins made while already editing, each waiting for its own end.
    int nestedEdits = 0;
    std::uint8_t hostClick = 1;
    std::uint8_t doubleClickMarkMode = 0;
    std::uint8_t doubleClickMark = 0;
    QorBaseControl* linkedControl = nullptr;
    QorEngineView* view = nullptr;
    char* tooltip = nullptr;
    QorRect unzoomedRect;
    QorViewContainer* container = nullptr;
};

// The base of the panels' own controls: a default value of its own in place
// of the parameter table's.
class QorCustomControl : public QorBaseControl
{
public:
    QorCustomControl(const QorRect& rect, std::int32_t tag, QorBitmap* bitmap,
                     std::int32_t typeCode = ControlTypeCustom, double customDefault = 0.5)
        : QorBaseControl(rect, tag, bitmap, typeCode), customDefault(customDefault)
    {
    }

    void setDefaultValue(double value) override { customDefault = value; }
    double getDefaultValue() override { return customDefault; }

protected:
    double customDefault;
};
