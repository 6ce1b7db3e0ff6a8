/*
 * Forwards each drawing slot of the interface to DrawOperations on whatever toolkit context the
 * subclass's target() returns, so null-context handling, style checks and text cleanup live in one
 * place. The only state kept here is the pen. moveTo sets it, lineTo and the two-point drawLine
 * draw from or to it and leave it at the end point, and the four-coordinate drawLine leaves it
 * untouched. A subclass constructs it with a starting pen and supplies target(); the matrix-less
 * gradient overloads forward to the matrix ones with null.
 */
#pragma once

#include "DrawOperations.h"

namespace Brelvik
{
// Every slot of a QorDrawContext on the toolkit context that `target()`
// answers, with the pen kept here. The control views' context uses it as it
// is; the offscreen context overrides the slots that add its origin.
template <class Interface> class DrawContextOnVSTGUI : public Interface
{
public:
    // Not an override: returns the pen last left by moveTo, lineTo or the two-point drawLine, or
    // else the constructor's start.
    QorPoint getPen() const { return pen; }

    void setLineWidth(double width) override { DrawOperations::setLineWidth(target(), width); }
    void setLineStyle(int lineCap, int lineJoin, double dashPhase, unsigned dashCount,
                      const double* dashLengths) override
    {
        DrawOperations::setLineStyle(target(), lineCap, lineJoin, dashPhase, dashCount,
                                     dashLengths);
    }
    void setSolidLineStyle() override { DrawOperations::setSolidLineStyle(target()); }
    // Only moves the pen and draws nothing, so the next lineTo starts here.
    void moveTo(const QorPoint& point) override { pen = point; }
    // Draws from the pen and then moves the pen to the end, so calls chain into a polyline:
    // moveTo(0,0), lineTo(10,0), lineTo(10,5) draws two joined segments and leaves the pen at
    // (10,5).
    void lineTo(const QorPoint& point) override
    {
        DrawOperations::drawLine(target(), pen, point);
        pen = point;
    }
    // Unlike the two-point overload, this one leaves the pen where it was.
    void drawLine(const double& x1, const double& y1, const double& x2, const double& y2) override
    {
        DrawOperations::drawLine(target(), QorPoint{x1, y1}, QorPoint{x2, y2});
    }
    void drawLine(const QorPoint& from, const QorPoint& to) override
    {
        DrawOperations::drawLine(target(), from, to);
        // Leaves the pen at the segment's end, as lineTo does.
        pen = to;
    }
    void drawRect(const QorRect& rect, int style) override
    {
        DrawOperations::drawRect(target(), rect, style);
    }
    void drawArc(const QorRect& rect, float startAngle, float endAngle, int style) override
    {
        DrawOperations::drawArc(target(), rect, startAngle, endAngle, style);
    }
    void drawEllipse(const QorRect& rect, int style) override
    {
        DrawOperations::drawEllipse(target(), rect, style);
    }
    void drawPoint(const QorPoint& point, const SkinColor* color) override
    {
        DrawOperations::drawPoint(target(), point, color);
    }
    void drawDot(const QorPoint& point, const SkinColor* color) override
    {
        DrawOperations::drawDot(target(), point, color);
    }
    void drawPolygon(const QorPoint* points, int count, int style) override
    {
        DrawOperations::drawPolygon(target(), points, count, style);
    }
    void drawBitmap(QorBitmap* bitmap, const QorRect& dest, const QorPoint& offset,
                    float alpha) override
    {
        DrawOperations::drawBitmap(target(), bitmap, dest, offset, alpha);
    }
    void drawString(const char* text, const QorPoint& point) override
    {
        DrawOperations::drawString(target(), text, point);
    }
    void drawString(const char* text, const QorRect& rect, int alignment) override
    {
        DrawOperations::drawString(target(), text, rect, alignment);
    }
    void setFont(QorFont* font) override { DrawOperations::setFont(target(), font); }
    void clearRect(const QorRect& rect) override { DrawOperations::clearRect(target(), rect); }
    void drawStringRotated(const char* text, const QorPoint& point, const double& angle,
                           double size, const SkinColor* background) override
    {
        // This class always asks for the widened box, which skips a transparent background.
        DrawOperations::drawStringRotated(target(), text, point, angle, size, background,
                                          DrawOperations::RotatedBox::WidenedWhenVisible);
    }
    void setFillColor(const SkinColor* color) override
    {
        DrawOperations::setFillColor(target(), color);
    }
    void setFrameColor(const SkinColor* color) override
    {
        DrawOperations::setFrameColor(target(), color);
    }
    void setFontColor(const SkinColor* color) override
    {
        DrawOperations::setFontColor(target(), color);
    }
    void setClipRect(const QorRect& rect) override { DrawOperations::setClipRect(target(), rect); }
    void getClipRect(QorRect& rect) override { rect = DrawOperations::getClipRect(target()); }
    void resetClipRect() override { DrawOperations::resetClipRect(target()); }
    void beginDraw() override { DrawOperations::beginDraw(target()); }
    void endDraw() override { DrawOperations::endDraw(target()); }
    void setDrawMode(unsigned mode) override { DrawOperations::setDrawMode(target(), mode); }
    double getStringWidth(const char* text) override
    {
        return DrawOperations::getStringWidth(target(), text);
    }
    QorGradient* createGradient(double offset1, double offset2, const SkinColor* color1,
                                const SkinColor* color2) override
    {
        // Needs no context, because the toolkit makes a gradient on its own, so it can succeed
        // even while target() is null; it returns a new wrapper or null.
        return DrawOperations::createGradient(offset1, offset2, color1, color2);
    }
    QorGraphicsPath* createGraphicsPath() override
    {
        // Null whenever target() is null, because the path is made by the toolkit context.
        return DrawOperations::createGraphicsPath(target());
    }
    void drawGraphicsPath(QorGraphicsPath* path, int mode) override
    {
        DrawOperations::drawGraphicsPath(target(), path, mode);
    }
    void fillLinearGradient(QorGraphicsPath* path, QorGradient* gradient, const QorPoint& start,
                            const QorPoint& end, bool evenOdd, const double* matrix) override
    {
        DrawOperations::fillLinearGradient(target(), path, gradient, start, end, evenOdd, matrix);
    }
    // Passing null for the matrix pushes no transform; the radial overload below does the same.
    void fillLinearGradient(QorGraphicsPath* path, QorGradient* gradient, const QorPoint& start,
                            const QorPoint& end, bool evenOdd) override
    {
        DrawOperations::fillLinearGradient(target(), path, gradient, start, end, evenOdd, nullptr);
    }
    void fillRadialGradient(QorGraphicsPath* path, QorGradient* gradient, const QorPoint& center,
                            double radius, const QorPoint& originOffset, bool evenOdd,
                            const double* matrix) override
    {
        DrawOperations::fillRadialGradient(target(), path, gradient, center, radius, originOffset,
                                           evenOdd, matrix);
    }
    void fillRadialGradient(QorGraphicsPath* path, QorGradient* gradient, const QorPoint& center,
                            double radius, const QorPoint& originOffset, bool evenOdd) override
    {
        DrawOperations::fillRadialGradient(target(), path, gradient, center, radius, originOffset,
                                           evenOdd, nullptr);
    }

protected:
    // Only subclasses can construct it, because only they supply target(); the pen starts at the
    // given point.
    explicit DrawContextOnVSTGUI(const QorPoint& pen) : pen(pen) {}
    // The toolkit context drawn on; null draws nothing.
    virtual VSTGUI::CDrawContext* target() const = 0;

    // Stored exactly as the caller passed it; nothing is added to it here.
    QorPoint pen;
};
} // namespace Brelvik
