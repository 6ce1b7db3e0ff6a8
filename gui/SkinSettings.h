#pragma once

// Settings read from the settings store when the library is loaded.
// Hover hints on (1) or off (0).
extern int HintsEnabledSetting;
// The GUI zoom in percent for a new plug-in instance, 70 to 400.
extern int DefaultZoomPercent;

// How a stored value becomes a setting. `stored` is what the store left in a
// variable that started at the default (1.0 for hints, 0.1 for the zoom).
int hintsSettingFromStored(double stored);
int zoomPercentFromStored(double stored);
