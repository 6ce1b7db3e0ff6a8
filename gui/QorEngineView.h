#pragma once

#include "QorGuiTypes.h"

#include <cstdint>

class QorBaseControl;
class QorFont;
class QorOffscreenContext;

// The view the GUI engine gives each control: the only way a control reaches
// the toolkit. The view owns its control: destroying the view deletes it.
class QorEngineView
{
public:
    explicit QorEngineView(QorBaseControl* control) : control(control) {}
    // Clears the control's link to this view, then deletes the control.
    virtual ~QorEngineView();
    QorEngineView(const QorEngineView&) = delete;
    QorEngineView& operator=(const QorEngineView&) = delete;

    virtual void invalidate() = 0;
    // Takes the control's value and tells the listener.
    virtual void valueChanged() = 0;
    // Null is ignored.
    virtual void setTooltipText(const char* text) = 0;
    virtual void setBackColor(const SkinColor* color) = 0;
    virtual void setValue(double value) = 0;
    virtual void setViewSize(const QorRect& rect) = 0;
    virtual bool isVisible() = 0;
    // A new context with one reference; it draws nothing while the editor has
    // no window. Null on the text and menu views.
    virtual QorOffscreenContext* createOffscreenContext(double width, double height,
                                                        double scale) = 0;
    // A negative tag is ignored.
    virtual void setTag(std::int32_t tag) = 0;
    virtual std::int32_t getTag() = 0;
    virtual void setMouseableArea(const QorRect& rect) = 0;
    // The user grabs the control and lets it go again: the view's listener
    // hears of it. Views whose toolkit control reports its own edits ignore
    // them.
    virtual void beginEdit() {}
    virtual void endEdit() {}

    QorBaseControl* getControl() const { return control; }
    // The control is going away on its own: the view shows nothing from now on.
    void detachControl() { control = nullptr; }

protected:
    QorBaseControl* control;
};

// The view of text labels and text edits.
class QorEngineTextEdit : public QorEngineView
{
public:
    using QorEngineView::QorEngineView;

    // Null means empty.
    virtual void setText(const char* text) = 0;
    // Owned by the view.
    virtual const char* getText() = 0;
    // Null is ignored.
    virtual void setFont(QorFont* font) = 0;
    virtual void setFontColor(const SkinColor* color) = 0;
    virtual void takeFocus() = 0;
    // Slots without behaviour in both views; the second answers false.
    virtual void reserved17() {}
    virtual bool reserved18() { return false; }
    virtual void reserved19(const SkinColor*) {}
    virtual void reserved20(const SkinColor*) {}
    virtual void reserved21(const SkinColor*) {}
    virtual void reserved22(const SkinColor*) {}
    virtual void reserved23(float) {}
    virtual void reserved24(const QorPoint&) {}
    virtual void reserved25() {}
    // Keeps bit 0x80 of the current style, takes the others from `style`.
    virtual void setStyle(std::uint32_t style) = 0;
    virtual void setEditable(bool editable) = 0;
    virtual void setMouseEnabled(bool enabled) = 0;
};

// The view of option-menu controls.
class QorEngineOptionMenu : public QorEngineView
{
public:
    using QorEngineView::QorEngineView;

    enum EntryKind
    {
        EntryNormal = 0,
        EntryTitle = 1,
        EntrySeparator = 2,
    };

    // A negative index takes the next number of the view's own counter.
    virtual void addEntry(const char* text, int index, int kind) = 0;
    virtual void setEntryText(const char* text, int index) = 0;
    virtual void setCurrent(int index) = 0;
    virtual int getCurrent() = 0;
    // Null when there is no entry at the index.
    virtual const char* getEntryText(int index) = 0;
    virtual int getNbEntries() = 0;
    virtual bool removeEntry(int index) = 0;
    virtual void removeAllEntries() = 0;
    virtual bool isPopupOpen() = 0;
    virtual bool popup() = 0;
    virtual void reserved22() {}
};
