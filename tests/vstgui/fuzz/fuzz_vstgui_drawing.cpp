// Any sequence of drawing calls with any numbers (not a number, endless, zero, huge) must
// neither crash the layer nor leave a context or the path measurer unable to draw: after each
// sequence a plain fill must still show and a plain path must still be hit.

#include "vstgui/vstgui.h"

#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

using namespace VSTGUI;

namespace
{

// Reads the fuzz input front to back, turning bytes into drawing arguments; once the bytes run out
// every read yields 0, so a call begun near the end still gets all its arguments.
class Input
{
public:
    Input(const uint8_t* data, size_t size) : data(data), size(size) {}
    bool more() const { return pos < size; }
    uint8_t byte() { return pos < size ? data[pos++] : 0; }
    // Bytes 0 to 127 pick one of the sixteen listed values by b % 16, eight bytes each; bytes 128
    // to 255 give (b - 128) * 0.75, from 0 to 95.25, e.g. 200 gives 54. An exhausted input reads
    // as byte 0, hence 0.
    double number()
    {
        static const double values[] = {0.,
                                        1.,
                                        -1.,
                                        0.5,
                                        2.,
                                        7.25,
                                        20.,
                                        -20.,
                                        90.,
                                        360.,
                                        1e-300,
                                        1e300,
                                        -1e300,
                                        std::numeric_limits<double>::quiet_NaN(),
                                        std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity()};
        const uint8_t b = byte();
        if (b < 16 * 8) return values[b % 16];
        return (b - 128) * 0.75; // ordinary coordinates around the surface
    }
    CPoint point() { return CPoint(number(), number()); }
    CRect rect() { return CRect(number(), number(), number(), number()); }
    CColor color() { return CColor(byte(), byte(), byte(), byte()); }
    // Six free numbers, so the matrix may be singular, not finite or huge.
    CGraphicsTransform transform()
    {
        return CGraphicsTransform(number(), number(), number(), number(), number(), number());
    }

private:
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

// Appends a count of 0 to 5 operations (byte % 6), each picking one of nine shapes by byte % 9.
void fillPath(CGraphicsPath& path, Input& in)
{
    const int count = in.byte() % 6;
    for (int i = 0; i < count; ++i)
    {
        switch (in.byte() % 9)
        {
        case 0:
            path.addArc(in.rect(), in.number(), in.number(), in.byte() & 1);
            break;
        case 1:
            path.addEllipse(in.rect());
            break;
        case 2:
            path.addRect(in.rect());
            break;
        case 3:
            path.addLine(in.point());
            break;
        case 4:
            path.addBezierCurve(in.point(), in.point(), in.point());
            break;
        case 5:
            path.beginSubpath(in.point());
            break;
        case 6:
            path.closeSubpath();
            break;
        case 7:
            path.addRoundRect(in.rect(), in.number());
            break;
        // Case 8 appends a transformed copy of the path to itself; the copy holds the elements as
        // they stood, so one round doubles them. Once more than 256 exist this case stops adding.
        default:
        {
            if (path.getElements().size() > 256) break; // doubling without end only takes time
            CGraphicsPath copy;
            copy.addPath(path);
            const CGraphicsTransform t = in.transform();
            path.addPath(copy, &t);
        }
        }
    }
}

// Runs commands picked by byte % 20 until the input is used up. Nested calls read from the same
// input, so when the innermost loop ends on exhaustion each caller's loop ends too.
void drawSome(CDrawContext& c, CGraphicsPath& path, Input& in, int depth)
{
    while (in.more())
    {
        switch (in.byte() % 20)
        {
        case 0:
            // The Transform object applies the fuzzed matrix only for the nested call and undoes
            // it on leaving scope; case 1 ends that call early.
            if (depth < 4)
            {
                CDrawContext::Transform t(c, in.transform());
                drawSome(c, path, in, depth + 1);
            }
            break;
        case 1:
            if (depth > 0) return; // back out of a transform
            break;
        case 2:
            c.setLineWidth(in.number());
            break;
        case 3:
        {
            // The dash count byte % 4 is 0 to 3, never more than the three dashes in the array.
            const double dashes[3] = {in.number(), in.number(), in.number()};
            c.setLineStyle(CLineStyle(CLineStyle::LineCap(in.byte() % 3),
                                      CLineStyle::LineJoin(in.byte() % 3), in.number(),
                                      in.byte() % 4, dashes));
            break;
        }
        case 4:
            c.setClipRect(in.rect());
            break;
        case 5:
            c.setDrawMode(CDrawMode(in.byte() & 1 ? kAntiAliasing | kNonIntegralMode : 0));
            break;
        case 6:
            c.setGlobalAlpha(static_cast<float>(in.number()));
            break;
        case 7:
            c.setFillColor(in.color());
            c.setFrameColor(in.color());
            break;
        case 8:
            c.drawRect(in.rect(), CDrawStyle(in.byte() % 4));
            break;
        case 9:
            c.drawEllipse(in.rect(), CDrawStyle(in.byte() % 4));
            break;
        case 10:
            c.drawArc(in.rect(), static_cast<float>(in.number()), static_cast<float>(in.number()),
                      CDrawStyle(in.byte() % 4));
            break;
        case 11:
            c.drawLine(in.point(), in.point());
            break;
        case 12:
            c.drawPolygon({in.point(), in.point(), in.point()}, CDrawStyle(in.byte() % 4));
            break;
        case 13:
            c.drawString("Peak", in.rect(), CHoriTxtAlign(in.byte() % 3));
            c.drawString("RMS", in.point());
            break;
        case 14:
            fillPath(path, in);
            break;
        case 15:
        {
            CGraphicsTransform t = in.transform();
            // The path is whatever earlier case 14 calls built, possibly empty.
            c.drawGraphicsPath(&path, CDrawContext::PathDrawMode(in.byte() % 3),
                               in.byte() & 1 ? &t : nullptr);
            break;
        }
        case 16:
        {
            // owned() takes over the reference create() returns, so the gradient is released when
            // g leaves the case.
            SharedPointer<CGradient> g =
                owned(CGradient::create(in.number(), in.number(), in.color(), in.color()));
            g->addColorStop(in.number(), in.color());
            CGraphicsTransform t = in.transform();
            if (in.byte() & 1)
                c.fillLinearGradient(&path, *g, in.point(), in.point(), in.byte() & 1,
                                     in.byte() & 1 ? &t : nullptr);
            else
                c.fillRadialGradient(&path, *g, in.point(), in.number(), in.point(), in.byte() & 1,
                                     in.byte() & 1 ? &t : nullptr);
            break;
        }
        case 17:
        {
            const CGraphicsTransform t = in.transform();
            path.hitTest(in.point(), in.byte() & 1, in.byte() & 1 ? &t : nullptr);
            path.getBoundingBox();
            break;
        }
        case 18:
            c.clearRect(in.rect());
            break;
        // Saves state around a nested run; depth grows no further than 3 here, and nesting is
        // bounded by the input, as each level consumes a byte.
        default:
            c.saveGlobalState();
            drawSome(c, path, in, depth + 1 < 4 ? depth + 1 : depth);
            c.restoreGlobalState();
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Inputs above 4096 bytes are skipped; the first byte's low bit picks scale 2 or 1 for the 16
    // x 16 context.
    if (size > 4096) return 0;
    static CFontDesc font("Arial", 12);
    Input in(data, size);
    auto context = COffscreenContext::create(nullptr, 16, 16, (in.byte() & 1) ? 2. : 1.);
    context->setFont(&font);
    // One path lives across the whole run, so shapes built early are drawn, filled and measured by
    // later commands.
    CGraphicsPath path;
    drawSome(*context, path, in, 0);

    // Whatever came before, the context and the measurer still work.
    context->resetClipRect();
    // Every scoped transform and saved state has been unwound as the drawSome calls returned; clip
    // and alpha are reset by hand because top-level settings of both persist.
    context->setGlobalAlpha(1.f);
    context->setFillColor(kBlackCColor);
    context->drawRect(CRect(4, 4, 12, 12), kDrawFilled);
    cairo_surface_t* s = context->getBitmap()->getPlatformBitmap()->getSurface();
    cairo_surface_flush(s);
    const unsigned char* pixels = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // The middle of the filled square, in device pixels: at scale 2, (8, 8) becomes (16, 16), four
    // bytes per pixel.
    const int at = static_cast<int>(8 * context->getScaleFactor());
    const uint32_t pixel = *reinterpret_cast<const uint32_t*>(pixels + at * stride + at * 4);
    // The top byte of cairo's native-endian ARGB32 word is alpha; an opaque fill must read 0xFF.
    if ((pixel >> 24) != 0xFF) std::abort();
    // A fresh path unrelated to the fuzzed one, so a miss here blames the measuring, not fuzzed
    // geometry.
    CGraphicsPath square;
    square.addRect(CRect(0, 0, 10, 10));
    if (!square.hitTest(CPoint(5, 5))) std::abort();
    return 0;
}
