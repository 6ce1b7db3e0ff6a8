#pragma once

// Which deliverable this module is. A few GUI functions differ: the AAX one
// reports control clicks to its editor and idles every open editor from the
// process-wide timer; the VST ones leave both to each editor's own timer.
// VST unless the AAX binding says otherwise when its module loads.
enum class GuiDeliverable
{
    Vst,
    Aax,
};

GuiDeliverable getGuiDeliverable();
void setGuiDeliverable(GuiDeliverable deliverable);
