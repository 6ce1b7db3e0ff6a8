/*
 * Sets up the 0dB Ref knob's drag range, wheel notch size and fine wheel factor.
 */
#include "ZeroDbRefKnob.h"

#include "EditorTag.h"

ZeroDbRefKnob::ZeroDbRefKnob(const QorRect& rect, QorBitmap* bitmap)
    : QorAnimKnob(rect, EditorTag::ZeroDbRef, bitmap, 287, 17)
{
    dragRange = 200.0;
    wheelStep = (knobMaximum - knobMinimum) / 21.0;
    wheelFineFactor = 0.25;
}
