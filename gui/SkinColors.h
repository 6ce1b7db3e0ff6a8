#pragma once

#include "QorGuiTypes.h"

// Text and frame colours of the preset-bar controls.
extern const SkinColor SkinColorGrey;
extern const SkinColor SkinColorLightGrey;
extern const SkinColor SkinColorNearWhite;
