#pragma once

#include "SkinPaint.h"

#include <cstdint>

// Each function paints one image onto a fresh, transparent canvas of the
// image's pixel size, in logical units.
void paintAnalyzerBackground(SkinCanvas& canvas);
void paintWidePanel(SkinCanvas& canvas);
void paintInfoPlate(SkinCanvas& canvas);
void paintDialPlate(SkinCanvas& canvas);

void paintThreeWaySelector(SkinCanvas& canvas);
void paintSlideSwitch(SkinCanvas& canvas);
void paintRefKnobStrip(SkinCanvas& canvas);
void paintChannelSwitch(SkinCanvas& canvas);
void paintInButton(SkinCanvas& canvas);
void paintScrollTrack(SkinCanvas& canvas);
void paintPushButtonFrames(SkinCanvas& canvas, int frames, int glyph);
void paintSmallToggle(SkinCanvas& canvas);

void paintCreditPicture(SkinCanvas& canvas, std::uint32_t imageId);

// Angles of the controls' film strips, in degrees clockwise from straight up.
constexpr int RefKnobFrames = 287;
constexpr int RefKnobColumns = 17;
double refKnobAngle(int frame);
double selectorAngle(int position);
