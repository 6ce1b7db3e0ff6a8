/*
 * Three opaque greys, darkest first, each with equal red, green and blue.
 */
#include "SkinColors.h"

const SkinColor SkinColorGrey = makeSkinColor(0xb8, 0xb8, 0xb8, 0xff);
const SkinColor SkinColorLightGrey = makeSkinColor(0xdb, 0xdb, 0xdb, 0xff);
const SkinColor SkinColorNearWhite = makeSkinColor(0xfa, 0xfa, 0xfa, 0xff);
