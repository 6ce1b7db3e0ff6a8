#include "SkinSettings.h"

int hintsSettingFromStored(double stored)
{
    // Only exactly 1.0 keeps the hints on; the store passes nothing outside 0..1.
    return stored >= 1.0 ? 1 : 0;
}

int zoomPercentFromStored(double stored)
{
    double zoom = stored * 10.0;
    if (!(zoom > 0.01))
        zoom = 1.0;
    else if (zoom < 0.7)
        zoom = 0.7;
    else if (zoom > 4.0)
        zoom = 4.0;
    return static_cast<int>(zoom * 100.0 + 0.5);
}
