#pragma once
// Drawing shared by the preset bar, the preset browser and the settings panel.

#include "QorGuiTypes.h"

class QorDrawContext;

// A rectangle with quarter-circle corners of the given radius, drawn as one
// 41-point polygon in `style` (a QorDrawStyle). Nothing without a context.
void drawRoundRect(const QorRect& rect, int style, QorDrawContext* context, double radius);

// The width the bar assumes for a character of its font, without measuring.
int glyphWidth(signed char character);

// Shortens the text in place so that it fits the width by the glyph table,
// keeping its end: the head is cut and ends in "...", the last characters
// stay. Texts that fit, or that are too short to shorten, stay unchanged.
void fitTextToWidth(char* text, double width);
