/*
 * Keeps the deliverable in one module-wide variable, set and read directly.
 */
#include "GuiDeliverable.h"

namespace
{
GuiDeliverable current = GuiDeliverable::Vst;
}

GuiDeliverable getGuiDeliverable()
{
    return current;
}

void setGuiDeliverable(GuiDeliverable deliverable)
{
    current = deliverable;
}
