/*
 * Checks the table of embedded PNG images and some of their artwork. The table tests compare each
 * entry with a list of 52 expected ids, sizes and colour types, and check that entries ascend, are
 * 16-byte aligned and have gaps under 16 bytes. They also check each file's header and trailer and
 * that cairo can decode it. The artwork tests decode an image from memory into a cairo surface and
 * count pixels in boxes, either by alpha or by an amber colour test, to check which frames of a
 * strip are lit.
 */
#include "EmbeddedImageTable.h"

#include <cairo.h>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace
{
// One expected image: its id, the pixel size held in the IHDR header, and the colour type byte.
struct ExpectedImage
{
    std::uint32_t id;
    std::uint32_t width;
    std::uint32_t height;
    int colourType; // 6 RGBA, 2 RGB
};

std::map<std::uint32_t, ExpectedImage> expectedImages()
{
    std::map<std::uint32_t, ExpectedImage> images;
    // Sixteen panels, ids 90001..90033 (33 of them), then 90063, 90064 and 91001 make 52 entries,
    // and only 90063 is RGB.
    const ExpectedImage panels[] = {
        {11600, 1556, 920, 6}, {12129, 90, 192, 6},   {12140, 64, 192, 6}, {12175, 714, 714, 6},
        {19006, 32, 312, 6},   {19900, 74, 110, 6},   {19902, 80, 240, 6}, {19904, 80, 240, 6},
        {19908, 80, 160, 6},   {19910, 1556, 462, 6}, {19916, 72, 40, 6},  {19917, 72, 40, 6},
        {19920, 190, 140, 6},  {19925, 230, 170, 6},  {19928, 78, 76, 6},  {19930, 480, 480, 6},
    };
    for (const ExpectedImage& e : panels)
        images[e.id] = e;
    for (std::uint32_t id = 90001; id <= 90033; ++id)
        images[id] = {id, 240, 240, 6};
    images[90063] = {90063, 240, 240, 2};
    images[90064] = {90064, 240, 240, 6};
    images[91001] = {91001, 240, 240, 6};
    return images;
}

// Reads a 32-bit big-endian value, the form in which PNG stores the IHDR width and height.
std::uint32_t bigEndian(const unsigned char* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

struct Span
{
    const unsigned char* data;
    int size;
};

Span image(std::uint32_t id)
{
    // The size starts at -1 so that a lookup which never writes it shows up; unknown ids are
    // expected to set it to 0.
    Span s{nullptr, -1};
    s.data = findEmbeddedImage(id, &s.size);
    return s;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface decode(std::uint32_t id)
{
    // cairo pulls the PNG through the callback, and the Reader keeps the span and how far it has
    // read.
    struct Reader
    {
        Span span;
        int position;
    } reader{image(id), 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* out, unsigned int length)
        {
            auto* r = static_cast<Reader*>(closure);
            // A read past the end of the embedded bytes fails the decode. With a null span of size
            // 0, the first read fails too.
            if (r->position + int(length) > r->span.size) return CAIRO_STATUS_READ_ERROR;
            std::memcpy(out, r->span.data + r->position, length);
            r->position += int(length);
            return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    // The unique_ptr destroys the surface, including a surface in an error state.
    return Surface(s, &cairo_surface_destroy);
}

// Premultiplied ARGB of one pixel.
std::uint32_t pixel(cairo_surface_t* s, int x, int y)
{
    const unsigned char* row =
        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    // x counts whole 32-bit pixels within the row; cairo decodes both the RGBA and the RGB files
    // here to 32 bits per pixel.
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// How many pixels of a box look like the amber accent (strong red, weak blue).
int accentPixels(cairo_surface_t* s, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const std::uint32_t p = pixel(s, x, y);
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Amber means red above 200, green above 120 and blue below 90, read from the
            // premultiplied values.
            count += r > 200 && g > 120 && b < 90;
        }
    return count;
}

bool anyOpaquePixel(cairo_surface_t* s, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if ((pixel(s, x, y) >> 24) != 0) return true;
    return false;
}
} // namespace

TEST(EmbeddedImageTable, HoldsTheFiftyTwoImagesInAscendingOrderOnSixteenByteBoundaries)
{
    const auto expected = expectedImages();
    ASSERT_EQ(expected.size(), 52u);
    std::uint32_t previousEnd = 0;
    for (int i = 0; i < EmbeddedImageCount; ++i)
    {
        const EmbeddedImageEntry& e = EmbeddedImageTable[i];
        SCOPED_TRACE(e.imageId);
        EXPECT_EQ(expected.count(e.imageId), 1u);
        if (i > 0)
        {
            EXPECT_LT(EmbeddedImageTable[i - 1].imageId, e.imageId);
        }
        // Alignment is checked on the real address, so the blob itself must also start on a
        // 16-byte boundary.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(EmbeddedImageBlob + e.offset) % 16, 0u);
        EXPECT_GE(e.offset, previousEnd);
        // Each gap is padding of under 16 bytes, so the first file starts below offset 16 and
        // every file follows the previous one directly, apart from padding.
        EXPECT_LT(e.offset - previousEnd, 16u);
        previousEnd = e.offset + e.size;
    }
}

TEST(EmbeddedImageTable, EveryFileIsACompletePngOfItsSizeAndColourType)
{
    // Every file must start with these eight bytes and end with these twelve.
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const unsigned char iend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    for (const auto& [id, want] : expectedImages())
    {
        SCOPED_TRACE(id);
        const Span s = image(id);
        ASSERT_NE(s.data, nullptr);
        // 33 bytes cover the 8-byte signature and the 25-byte IHDR chunk, and 12 more cover the
        // IEND chunk.
        ASSERT_GT(s.size, 33 + 12);
        EXPECT_EQ(std::memcmp(s.data, signature, 8), 0);
        // The IHDR type follows the chunk's 4-byte length at offset 8; width is at 16, height at
        // 20, bit depth at 24, colour type at 25 and interlace at 28.
        EXPECT_EQ(std::memcmp(s.data + 12, "IHDR", 4), 0);
        EXPECT_EQ(bigEndian(s.data + 16), want.width);
        EXPECT_EQ(bigEndian(s.data + 20), want.height);
        EXPECT_EQ(s.data[24], 8); // bits per channel
        EXPECT_EQ(s.data[25], want.colourType);
        EXPECT_EQ(s.data[28], 0); // not interlaced
        EXPECT_EQ(std::memcmp(s.data + s.size - 12, iend, 12), 0);
        Surface decoded = decode(id);
        EXPECT_EQ(cairo_surface_status(decoded.get()), CAIRO_STATUS_SUCCESS);
    }
}

TEST(EmbeddedImageTable, SharedFilesAreByteIdentical)
{
    for (auto [first, second] :
         {std::pair<std::uint32_t, std::uint32_t>{19916, 19917}, {90001, 91001}})
    {
        const Span a = image(first), b = image(second);
        ASSERT_EQ(a.size, b.size);
        // The bytes are stored twice, so the two pointers must differ.
        EXPECT_NE(a.data, b.data);
        EXPECT_EQ(std::memcmp(a.data, b.data, a.size), 0);
    }
}

TEST(EmbeddedImageTable, UnknownIdsGiveNullAndZero)
{
    // 90034, 90062 and 91002 border the listed ids, 19906 falls between 19904 and 19908, and
    // 0xffffffff is the largest id.
    for (std::uint32_t id : {0u, 19906u, 90034u, 90062u, 91002u, 0xffffffffu})
    {
        const Span s = image(id);
        EXPECT_EQ(s.data, nullptr) << id;
        EXPECT_EQ(s.size, 0) << id;
    }
    // The size pointer may be null, both on a miss and on a hit.
    EXPECT_EQ(findEmbeddedImage(19906, nullptr), nullptr);
    EXPECT_NE(findEmbeddedImage(19910, nullptr), nullptr);
}

TEST(SkinArtwork, ChannelSwitchFrameHighlightsItsOwnItem)
{
    Surface s = decode(19925);
    const int cell = 46; // 230 pixels, five items
    for (int frame = 0; frame < 5; ++frame)
        for (int item = 0; item < 5; ++item)
        {
            const int lit =
                accentPixels(s.get(), item * cell, frame * 34, (item + 1) * cell, (frame + 1) * 34);
            if (item == frame)
            {
                EXPECT_GT(lit, 400) << frame;
            }
            else
            {
                EXPECT_EQ(lit, 0) << frame << " " << item;
            }
        }
}

TEST(SkinArtwork, InButtonLightsOnlyInItsLowerFrame)
{
    Surface s = decode(19928);
    // The image is 76 high, so rows 0..38 are the upper frame and rows 38..76 the lower one.
    EXPECT_EQ(accentPixels(s.get(), 0, 0, 78, 38), 0);
    EXPECT_GT(accentPixels(s.get(), 0, 38, 78, 76), 20);
}

TEST(SkinArtwork, KnobStripFillsExactlyTheFirst287CellsColumnByColumn)
{
    Surface s = decode(12175);
    for (int cell = 0; cell < 17 * 17; ++cell)
    {
        // Cells are 42 pixels and counted down each column, 17 to a column, so cell 20 is column
        // 1, row 3. 287 = 16 full columns (272) + 15, so cells 287 and 288 must be empty.
        const int x = (cell / 17) * 42, y = (cell % 17) * 42;
        EXPECT_EQ(anyOpaquePixel(s.get(), x, y, x + 42, y + 42), cell < 287) << cell;
    }
    // Frame 0 has no lit value arc; the last frame (column 16, row 14) has a
    // longer one than the middle frame (column 8, row 7).
    EXPECT_EQ(accentPixels(s.get(), 0, 0, 42, 42), 0);
    EXPECT_GT(accentPixels(s.get(), 16 * 42, 14 * 42, 17 * 42, 15 * 42),
              accentPixels(s.get(), 8 * 42, 7 * 42, 9 * 42, 8 * 42));
}

TEST(SkinArtwork, SelectorPointsLeftUpAndRight)
{
    Surface s = decode(12140);
    // The amber pointer lies in the left, top or right half of its frame's centre.
    const int c = 32;
    for (int frame = 0; frame < 3; ++frame)
    {
        // Frames are 64 x 64, stacked downwards, and each probe is a 14 x 6 or 6 x 14 strip
        // starting 4 pixels from the centre (32, 32).
        const int top = frame * 64;
        const int left = accentPixels(s.get(), c - 18, top + c - 3, c - 4, top + c + 3);
        const int up = accentPixels(s.get(), c - 3, top + c - 18, c + 3, top + c - 4);
        const int right = accentPixels(s.get(), c + 4, top + c - 3, c + 18, top + c + 3);
        EXPECT_EQ(left > 0, frame == 0) << frame;
        EXPECT_EQ(up > 0, frame == 1) << frame;
        EXPECT_EQ(right > 0, frame == 2) << frame;
    }
}

TEST(SkinArtwork, BackgroundHasAPlainDarkPlotAndTheProductName)
{
    Surface s = decode(19910);
    // Plot area 89..689 x 13.5..213.5 logical: one dark, opaque colour inside
    // its one-pixel edge, for the display to draw its grid on; only the slot of
    // the Channel switch (334..449 x 209..226) cuts into its lower edge.
    const std::uint32_t plot = pixel(s.get(), 2 * 300, 2 * 100);
    EXPECT_EQ(plot >> 24, 0xffu);
    EXPECT_LT(((plot >> 16) & 0xff) + ((plot >> 8) & 0xff) + (plot & 0xff), 60u);
    int differing = 0;
    // The scan starts one pixel inside the plot's edges. The slot is skipped over x 331..452 and y
    // from 207 down, a little wider than the 334..449 x 209..226 slot.
    for (int y = 2 * 14 + 1; y < 2 * 213; ++y)
        for (int x = 2 * 89 + 1; x < 2 * 689 - 1; ++x)
        {
            const bool inSlot = x >= 2 * 331 && x < 2 * 452 && y >= 2 * 207;
            differing += !inSlot && pixel(s.get(), x, y) != plot;
        }
    EXPECT_EQ(differing, 0);

    // Bright title text in the title area, above the plot.
    int bright = 0;
    for (int y = 2 * 4; y < 2 * 13; ++y)
        for (int x = 2 * 341; x < 2 * 433; ++x)
            bright += (pixel(s.get(), x, y) & 0xff) > 180;
    EXPECT_GT(bright, 100);
    // The plot must hold no amber pixels.
    EXPECT_EQ(accentPixels(s.get(), 2 * 89 + 1, 2 * 14 + 1, 2 * 689 - 1, 2 * 213), 0);
}
