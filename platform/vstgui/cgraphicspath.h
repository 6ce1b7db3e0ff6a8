#pragma once

#include "vstgui/cgraphicstransform.h"
#include "vstgui/vstguibase.h"

#include <vector>

typedef struct _cairo cairo_t;

namespace VSTGUI
{

// A vector path kept as a list of elements that callers may inspect; the
// drawing form is rebuilt from the list whenever it is used.
class CGraphicsPath : public ReferenceCounted
{
public:
    struct Element
    {
        enum Type
        {
            kArc,
            kEllipse,
            kRect,
            kLine,
            kBezierCurve,
            kBeginSubpath,
            kCloseSubpath
        };
        Type type = kCloseSubpath;
        CRect rect;             // arc, ellipse, rect
        double startAngle = 0.; // arc, degrees, 0 at three o'clock
        double endAngle = 0.;   // arc
        bool clockwise = true;  // arc
        CPoint point;           // line, Bezier end, sub-path start
        CPoint control1;        // Bezier
        CPoint control2;        // Bezier
    };
    using ElementList = std::vector<Element>;

    CGraphicsPath() = default;

    void addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise);
    void addEllipse(const CRect& rect);
    void addRect(const CRect& rect);
    void addLine(const CPoint& to);
    void addBezierCurve(const CPoint& control1, const CPoint& control2, const CPoint& end);
    void beginSubpath(const CPoint& start);
    void closeSubpath();
    // A plain rectangle for a radius of 0 or less.
    void addRoundRect(const CRect& rect, CCoord radius);
    // Appends copies of the other path's elements, mapped through transform.
    void addPath(const CGraphicsPath& other, const CGraphicsTransform* transform = nullptr);

    bool hitTest(const CPoint& p, bool evenOddFilled = false,
                 const CGraphicsTransform* transform = nullptr) const;
    // The pen position after the path is drawn; (0, 0) for an empty path.
    CPoint getCurrentPosition() const;
    CRect getBoundingBox() const;

    const ElementList& getElements() const { return elements; }
    bool isEmpty() const { return elements.empty(); }

    // Appends the path to cr's current path.
    void appendTo(cairo_t* cr, const CGraphicsTransform* transform = nullptr) const;

private:
    ElementList elements;
};

} // namespace VSTGUI
