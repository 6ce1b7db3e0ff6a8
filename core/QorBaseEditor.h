#pragma once
// The product editor as the editor wrappers see it.

// The product editor's area in logical pixels, below the preset bar.
struct QorEditorRect
{
    double left;
    double top;
    double right;
    double bottom;
};

class QorBaseEditor
{
public:
    virtual ~QorBaseEditor() {}

    // The editor wrapper sizes the window from its right and bottom edges.
    const QorEditorRect& getRect() const { return rect; }

    // Builds the editor's controls through its graphical engine.
    virtual void open() = 0;
    // Forgets the controls.
    virtual void close() = 0;
    // A parameter value (0 to 9), an output (24 to 57) or a notification.
    virtual void parameterChanged(int index, double value) = 0;
    virtual void controlValueChanged(int tag, double value) = 0;
    virtual void idle() = 0;

protected:
    QorEditorRect rect{0.0, 0.0, 0.0, 0.0};
};
