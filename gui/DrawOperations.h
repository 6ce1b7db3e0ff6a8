#pragma once

#include "QorDrawContext.h"

namespace VSTGUI
{
class CDrawContext;
}

// The drawing operations of the GUI interfaces on a toolkit draw context,
// shared by the control views' context and the offscreen context, which differ
// only in where they add their origin. Each does nothing on a null context.
// Texts pass through SafeText before they reach the toolkit.
namespace Brelvik::DrawOperations
{
using VSTGUI::CDrawContext;

void setLineWidth(CDrawContext* context, double width);
void setLineStyle(CDrawContext* context, int lineCap, int lineJoin, double dashPhase,
                  unsigned dashCount, const double* dashLengths);
void setSolidLineStyle(CDrawContext* context);
void drawLine(CDrawContext* context, const QorPoint& from, const QorPoint& to);
void drawRect(CDrawContext* context, const QorRect& rect, int style);
void drawArc(CDrawContext* context, const QorRect& rect, float startAngle, float endAngle,
             int style);
void drawEllipse(CDrawContext* context, const QorRect& rect, int style);
void drawPoint(CDrawContext* context, const QorPoint& point, const SkinColor* color);
void drawDot(CDrawContext* context, const QorPoint& point, const SkinColor* color);
void drawPolygon(CDrawContext* context, const QorPoint* points, int count, int style);
// An empty bitmap wrapper, or a bitmap of another implementation, draws nothing.
void drawBitmap(CDrawContext* context, QorBitmap* bitmap, const QorRect& dest,
                const QorPoint& offset, float alpha);
void drawString(CDrawContext* context, const char* text, const QorPoint& point);
void drawString(CDrawContext* context, const char* text, const QorRect& rect, int alignment);
void setFont(CDrawContext* context, QorFont* font);
void clearRect(CDrawContext* context, const QorRect& rect);

// How the box behind a rotated text is drawn: the control views widen it by 4
// and skip a transparent background; the offscreen context always fills the
// text's own width.
enum class RotatedBox
{
    WidenedWhenVisible,
    AlwaysExact,
};
void drawStringRotated(CDrawContext* context, const char* text, const QorPoint& point, double angle,
                       double size, const SkinColor* background, RotatedBox box);

void setFillColor(CDrawContext* context, const SkinColor* color);
void setFrameColor(CDrawContext* context, const SkinColor* color);
void setFontColor(CDrawContext* context, const SkinColor* color);
void setClipRect(CDrawContext* context, const QorRect& rect);
// Normalised; all zero without a context.
QorRect getClipRect(CDrawContext* context);
void resetClipRect(CDrawContext* context);
void beginDraw(CDrawContext* context);
void endDraw(CDrawContext* context);
void setDrawMode(CDrawContext* context, unsigned mode);
// 0.0 without a context, -1.0 without a usable font.
double getStringWidth(CDrawContext* context, const char* text);
QorGradient* createGradient(double offset1, double offset2, const SkinColor* color1,
                            const SkinColor* color2);
QorGraphicsPath* createGraphicsPath(CDrawContext* context);
void drawGraphicsPath(CDrawContext* context, QorGraphicsPath* path, int mode);
// `matrix` null or six doubles; an identity matrix pushes no transform.
void fillLinearGradient(CDrawContext* context, QorGraphicsPath* path, QorGradient* gradient,
                        const QorPoint& start, const QorPoint& end, bool evenOdd,
                        const double* matrix);
void fillRadialGradient(CDrawContext* context, QorGraphicsPath* path, QorGradient* gradient,
                        const QorPoint& center, double radius, const QorPoint& originOffset,
                        bool evenOdd, const double* matrix);
} // namespace Brelvik::DrawOperations
