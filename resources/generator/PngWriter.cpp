/*
 * Writes a cairo image surface to a PNG file through libpng. The premultiplied pixels are first
 * converted to straight 8-bit RGB or RGBA rows. Encoding then runs in its own function, because
 * libpng reports errors by jumping back to a setjmp point. The file succeeds only if encoding and
 * closing both succeed.
 */
#include "PngWriter.h"

#include <cstdint>
#include <cstdio>
#include <png.h>
#include <vector>

namespace
{
std::uint8_t unpremultiply(std::uint32_t channel, std::uint32_t alpha)
{
    if (alpha == 0) return 0;
    // Divides with rounding: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128. With alpha
    // 255, each channel comes back unchanged.
    return static_cast<std::uint8_t>((channel * 255 + alpha / 2) / alpha);
}

std::vector<std::uint8_t> straightRows(cairo_surface_t* surface, bool withAlpha)
{
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int channels = withAlpha ? 4 : 3;
    std::vector<std::uint8_t> rows(static_cast<size_t>(width) * height * channels);
    std::uint8_t* out = rows.data();
    for (int y = 0; y < height; ++y)
    {
        // Each pixel is read as one native 32-bit word, so the shifts extract alpha, red, green
        // and blue whatever the byte order.
        const auto* line = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x)
        {
            const std::uint32_t argb = line[x];
            // Without alpha, the surface alpha is ignored and treated as opaque, so colours pass
            // straight through.
            const std::uint32_t a = withAlpha ? argb >> 24 : 255;
            *out++ = unpremultiply((argb >> 16) & 0xff, a);
            *out++ = unpremultiply((argb >> 8) & 0xff, a);
            *out++ = unpremultiply(argb & 0xff, a);
            if (withAlpha) *out++ = static_cast<std::uint8_t>(a);
        }
    }
    return rows;
}
} // namespace

namespace
{
// libpng reports errors by longjmp; keeping the jump target in a function of
// its own leaves no local state of the caller to be clobbered.
bool encode(png_structp png, png_infop info, FILE* file, int width, int height, bool withAlpha,
            const std::uint8_t* rows)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8,
                 withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    const size_t rowBytes = static_cast<size_t>(width) * (withAlpha ? 4 : 3);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rows + rowBytes * y);
    png_write_end(png, nullptr);
    return true;
}
} // namespace

bool writePng(cairo_surface_t* surface, bool withAlpha, const std::string& path)
{
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    // The pixels are converted before the file is opened, so the conversion runs even when opening
    // fails.
    const std::vector<std::uint8_t> rows = straightRows(surface, withAlpha);

    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = png && info && encode(png, info, file, width, height, withAlpha, rows.data());
    // libpng accepts null pointers here, so partial creation is also released.
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}
