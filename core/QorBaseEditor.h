#pragma once
// The product editor as the editor wrappers see it.

class QorBaseEditor
{
public:
    virtual ~QorBaseEditor() {}

    // Builds the editor's controls through its graphical engine.
    virtual void open() = 0;
    // Forgets the controls.
    virtual void close() = 0;
    // A parameter value (0 to 9), an output (24 to 57) or a notification.
    virtual void parameterChanged(int index, double value) = 0;
    virtual void controlValueChanged(int tag, double value) = 0;
    virtual void idle() = 0;
};
