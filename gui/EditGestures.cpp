/*
 * Keeps one held flag for each product parameter index. It also turns a gesture notification's
 * value into that index.
 */
#include "EditGestures.h"

#include "GuiNotification.h"

namespace
{
bool isParameter(int index)
{
    return index >= 0 && index < kParameterCount;
}
} // namespace

bool isEditGesture(int index)
{
    return index == GuiNotification::BeginGesture || index == GuiNotification::EndGesture;
}

int gestureParameter(double value)
{
    // Written so that a value that is not a number names none either.
    if (!(value >= 0.0 && value < kParameterCount)) return -1;
    // Truncates, so 3.7 names parameter 3.
    return static_cast<int>(value);
}

bool EditGestures::begin(int parameter)
{
    // A second begin on a held parameter fails, so begins and ends pair one to one.
    if (!isParameter(parameter) || held[parameter]) return false;
    held[parameter] = true;
    return true;
}

bool EditGestures::end(int parameter)
{
    if (!isHeld(parameter)) return false;
    held[parameter] = false;
    return true;
}

bool EditGestures::isHeld(int parameter) const
{
    return isParameter(parameter) && held[parameter];
}

bool EditGestures::anyHeld() const
{
    for (bool h : held)
        if (h) return true;
    return false;
}
