#pragma once

#include "QorGuiTypes.h"

// A vector path made by a draw context and released by its user. Every
// operation does nothing once the path has been released.
class QorGraphicsPath
{
public:
    virtual ~QorGraphicsPath() = default;
    virtual void addArc(const QorRect& rect, double startAngle, double endAngle,
                        bool clockwise) = 0;
    virtual void addEllipse(const QorRect& rect) = 0;
    virtual void addRect(const QorRect& rect) = 0;
    virtual void addPath(QorGraphicsPath* other) = 0;
    virtual void addLine(const QorPoint& to) = 0;
    virtual void addBezierCurve(const QorPoint& control1, const QorPoint& control2,
                                const QorPoint& end) = 0;
    virtual void beginSubpath(const QorPoint& start) = 0;
    virtual void closeSubpath() = 0;
    virtual void addRoundRect(const QorRect& rect, double radius) = 0;
    // `matrix` is null or six doubles m11, m12, m21, m22, dx, dy.
    virtual bool hitTest(const QorPoint& point, bool evenOdd, const double* matrix) = 0;
    virtual QorPoint getCurrentPosition() = 0;
    virtual QorRect getBoundingBox() = 0;
    virtual void release() = 0;
};

// A colour gradient with stops, made by a draw context and released by its user.
class QorGradient
{
public:
    virtual ~QorGradient() = default;
    virtual void addColorStop(double position, const SkinColor* color) = 0;
    virtual void release() = 0;
    virtual void rebuild(double offset1, double offset2, const SkinColor* color1,
                         const SkinColor* color2) = 0;
};
