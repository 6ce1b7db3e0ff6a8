#pragma once

#include <cairo.h>
#include <string>

// Writes a cairo image surface as an 8-bit, non-interlaced PNG: RGBA, or RGB
// when `withAlpha` is false. cairo's own writer would silently drop the alpha
// channel of an opaque image, which changes the file's colour type.
bool writePng(cairo_surface_t* surface, bool withAlpha, const std::string& path);
