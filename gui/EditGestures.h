#pragma once
// The user's grab of a control, from the moment a drag or reset begins until
// the control is let go. An editor reports each grab and release to its host
// binding through QorMasterGraphicalEngine::notifyHost, as
// GuiNotification::BeginGesture and EndGesture with the parameter's index as
// value; the values in between reach the host without a begin and end of
// their own, so a host that records while a control is touched records the
// whole drag.

#include "ParameterTable.h"

// True for the two gesture notifications, which no binding passes on as
// values.
bool isEditGesture(int index);
// The product parameter a gesture notification's value names; -1 for none.
int gestureParameter(double value);

// The product parameters an editor's user holds at the moment.
class EditGestures
{
public:
    // False when the index is no product parameter or is held already.
    bool begin(int parameter);
    // False when the index is not held.
    bool end(int parameter);
    bool isHeld(int parameter) const;
    bool anyHeld() const;

private:
    bool held[kParameterCount] = {};
};
