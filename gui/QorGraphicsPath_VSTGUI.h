#pragma once

#include "QorGraphicsPath.h"

#include "vstgui/cgradient.h"
#include "vstgui/cgraphicspath.h"

namespace Brelvik
{
// A QorGraphicsPath over a toolkit path it holds one reference to, until
// release.
class QorGraphicsPath_VSTGUI : public QorGraphicsPath
{
public:
    // Adopts the maker's reference to `path`.
    explicit QorGraphicsPath_VSTGUI(VSTGUI::CGraphicsPath* path) : path(path) {}
    ~QorGraphicsPath_VSTGUI() override;
    QorGraphicsPath_VSTGUI(const QorGraphicsPath_VSTGUI&) = delete;
    QorGraphicsPath_VSTGUI& operator=(const QorGraphicsPath_VSTGUI&) = delete;

    void addArc(const QorRect& rect, double startAngle, double endAngle, bool clockwise) override;
    void addEllipse(const QorRect& rect) override;
    void addRect(const QorRect& rect) override;
    void addPath(QorGraphicsPath* other) override;
    void addLine(const QorPoint& to) override;
    void addBezierCurve(const QorPoint& control1, const QorPoint& control2,
                        const QorPoint& end) override;
    void beginSubpath(const QorPoint& start) override;
    void closeSubpath() override;
    void addRoundRect(const QorRect& rect, double radius) override;
    bool hitTest(const QorPoint& point, bool evenOdd, const double* matrix) override;
    QorPoint getCurrentPosition() override;
    QorRect getBoundingBox() override;
    void release() override;

    VSTGUI::CGraphicsPath* getCGraphicsPath() const { return path; }

private:
    VSTGUI::CGraphicsPath* path;
};

// A QorGradient over a toolkit gradient it holds one reference to, until
// release; rebuild makes a new one.
class QorGradient_VSTGUI : public QorGradient
{
public:
    // Adopts the maker's reference to `gradient`.
    explicit QorGradient_VSTGUI(VSTGUI::CGradient* gradient) : gradient(gradient) {}
    ~QorGradient_VSTGUI() override;
    QorGradient_VSTGUI(const QorGradient_VSTGUI&) = delete;
    QorGradient_VSTGUI& operator=(const QorGradient_VSTGUI&) = delete;

    void addColorStop(double position, const SkinColor* color) override;
    void release() override;
    void rebuild(double offset1, double offset2, const SkinColor* color1,
                 const SkinColor* color2) override;

    VSTGUI::CGradient* getCGradient() const { return gradient; }

private:
    VSTGUI::CGradient* gradient;
};
} // namespace Brelvik
