#pragma once

#include "QorAnimKnob.h"

// The 0dB Ref knob: a quicker drag than the other knobs (200 pixels for the
// whole range), 21 wheel notches across it and a finer wheel with Shift.
class ZeroDbRefKnob : public QorAnimKnob
{
public:
    ZeroDbRefKnob(const QorRect& rect, QorBitmap* bitmap);
};
