/*
 * Declares the abstract drawing interface that every control draws through, along with the integer
 * codes that its style, mode and alignment arguments take. Every method is pure virtual, so a
 * concrete context for a toolkit supplies all of the behaviour. Colours, fonts, bitmaps, paths and
 * gradients are passed in as pointers to separate types. Paths and gradients are made by
 * createGraphicsPath and createGradient, then drawn or filled with drawGraphicsPath or the
 * gradient fills. The style arguments are plain ints rather than the enums, so any integer can be
 * passed, and the enum comments say what other values do.
 */
#pragma once

#include "QorGraphicsPath.h"
#include "QorGuiTypes.h"
#include "QorResource.h"

// Draw styles of drawRect, drawArc, drawEllipse and drawPolygon; other values
// draw nothing.
enum QorDrawStyle : int
{
    QorDrawStroked = 0,
    QorDrawFilled = 1,
    QorDrawFilledAndStroked = 2,
};

// Path draw modes of drawGraphicsPath; every other value strokes.
enum QorPathDrawMode : int
{
    QorPathFilled = 0,
    QorPathFilledEvenOdd = 1,
    QorPathStroked = 2,
};

// String alignment of drawString in a rectangle; every other value centres.
enum QorTextAlignment : int
{
    QorAlignLeft = 0,
    QorAlignCenter = 1,
    QorAlignRight = 2,
};

// Draw-mode bits of setDrawMode.
constexpr unsigned QorDrawModeAntiAliased = 0x1;
// The mode of setDrawMode is an unsigned bit set: this constant fills the top four bits and can be
// or-ed with QorDrawModeAntiAliased.
constexpr unsigned QorDrawModeNonIntegral = 0xF0000000;

// All drawing on a control's surface. Coordinates are those of the control's
// container at zoom 1; colours are read from the first four bytes of a
// SkinColor; texts are zero-terminated 8-bit (UTF-8) strings.
class QorDrawContext
{
public:
    virtual ~QorDrawContext() = default;
    virtual void setLineWidth(double width) = 0;
    // dashCount is the number of lengths read from dashLengths.
    virtual void setLineStyle(int lineCap, int lineJoin, double dashPhase, unsigned dashCount,
                              const double* dashLengths) = 0;
    virtual void setSolidLineStyle() = 0;
    virtual void moveTo(const QorPoint& point) = 0;
    virtual void lineTo(const QorPoint& point) = 0;
    virtual void drawLine(const double& x1, const double& y1, const double& x2,
                          const double& y2) = 0;
    virtual void drawLine(const QorPoint& from, const QorPoint& to) = 0;
    // style is a QorDrawStyle code passed as an int; a value such as 3 draws nothing.
    virtual void drawRect(const QorRect& rect, int style) = 0;
    virtual void drawArc(const QorRect& rect, float startAngle, float endAngle, int style) = 0;
    virtual void drawEllipse(const QorRect& rect, int style) = 0;
    virtual void drawPoint(const QorPoint& point, const SkinColor* color) = 0;
    virtual void drawDot(const QorPoint& point, const SkinColor* color) = 0;
    virtual void drawPolygon(const QorPoint* points, int count, int style) = 0;
    virtual void drawBitmap(QorBitmap* bitmap, const QorRect& dest, const QorPoint& offset,
                            float alpha) = 0;
    virtual void drawString(const char* text, const QorPoint& point) = 0;
    // alignment is a QorTextAlignment code; a value such as 5 centres the text, the same as 1.
    virtual void drawString(const char* text, const QorRect& rect, int alignment) = 0;
    virtual void setFont(QorFont* font) = 0;
    virtual void clearRect(const QorRect& rect) = 0;
    virtual void drawStringRotated(const char* text, const QorPoint& point, const double& angle,
                                   double size, const SkinColor* background) = 0;
    virtual void setFillColor(const SkinColor* color) = 0;
    virtual void setFrameColor(const SkinColor* color) = 0;
    virtual void setFontColor(const SkinColor* color) = 0;
    virtual void setClipRect(const QorRect& rect) = 0;
    // Writes the current clip into rect instead of returning it.
    virtual void getClipRect(QorRect& rect) = 0;
    virtual void resetClipRect() = 0;
    virtual void beginDraw() = 0;
    virtual void endDraw() = 0;
    virtual void setDrawMode(unsigned mode) = 0;
    virtual double getStringWidth(const char* text) = 0;
    // The gradient is released by its user through release.
    virtual QorGradient* createGradient(double offset1, double offset2, const SkinColor* color1,
                                        const SkinColor* color2) = 0;
    // The caller releases the returned path; after that, each of its operations does nothing.
    virtual QorGraphicsPath* createGraphicsPath() = 0;
    // mode is a QorPathDrawMode code; any value other than 0 or 1 strokes the path.
    virtual void drawGraphicsPath(QorGraphicsPath* path, int mode) = 0;
    // `matrix` is six doubles m11, m12, m21, m22, dx, dy.
    virtual void fillLinearGradient(QorGraphicsPath* path, QorGradient* gradient,
                                    const QorPoint& start, const QorPoint& end, bool evenOdd,
                                    const double* matrix) = 0;
    // The same linear fill, without a transform matrix.
    virtual void fillLinearGradient(QorGraphicsPath* path, QorGradient* gradient,
                                    const QorPoint& start, const QorPoint& end, bool evenOdd) = 0;
    virtual void fillRadialGradient(QorGraphicsPath* path, QorGradient* gradient,
                                    const QorPoint& center, double radius,
                                    const QorPoint& originOffset, bool evenOdd,
                                    const double* matrix) = 0;
    virtual void fillRadialGradient(QorGraphicsPath* path, QorGradient* gradient,
                                    const QorPoint& center, double radius,
                                    const QorPoint& originOffset, bool evenOdd) = 0;
};
