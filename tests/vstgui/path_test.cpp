/*
 * Unit tests for CGraphicsPath geometry and CGradient stops. They check how a rounded rectangle is
 * split into elements, how hitTest applies the fill rule and a transform, that bad numbers in one
 * path never stop later measuring, bounding boxes of curves, and how addPath copies through a
 * transform, even onto itself.
 */
#include "vstgui/vstgui.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VSTGUI;
using Element = CGraphicsPath::Element;

TEST(GraphicsPath, RoundRectIsFourArcsOrARect)
{
    CGraphicsPath round;
    // Radius 5 on a 40 x 20 rect gives a begin, one clockwise arc per corner and a close.
    round.addRoundRect(CRect(0, 0, 40, 20), 5);
    const auto& e = round.getElements();
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].type, Element::kBeginSubpath);
    for (int i = 1; i <= 4; ++i)
    {
        EXPECT_EQ(e[i].type, Element::kArc);
        EXPECT_TRUE(e[i].clockwise);
    }
    EXPECT_EQ(e[5].type, Element::kCloseSubpath);
    EXPECT_TRUE(round.hitTest(CPoint(20, 10)));
    // (0.5, 0.5) lies about 6.4 from that corner arc's centre (5, 5), beyond radius 5.
    EXPECT_FALSE(round.hitTest(CPoint(0.5, 0.5))); // the corner is cut away
    const CRect box = round.getBoundingBox();
    EXPECT_NEAR(box.left, 0, 1e-6);
    EXPECT_NEAR(box.right, 40, 1e-6);
    EXPECT_NEAR(box.bottom, 20, 1e-6);

    // With a zero or negative radius there are no corners to round, so one plain rect element
    // results.
    for (CCoord radius : {0., -3.})
    {
        CGraphicsPath flat;
        flat.addRoundRect(CRect(1, 2, 30, 40), radius);
        ASSERT_EQ(flat.getElements().size(), 1u);
        EXPECT_EQ(flat.getElements()[0].type, Element::kRect);
    }
}

TEST(GraphicsPath, HitTestHonoursTheFillRuleAndTransform)
{
    CGraphicsPath p;
    p.addRect(CRect(0, 0, 20, 20));
    p.addRect(CRect(5, 5, 15, 15));
    // Both rects run the same way, so (10, 10) has winding 2: inside under the nonzero rule
    // (false), outside under even-odd (true); (2, 2) lies in the outer rect only.
    EXPECT_TRUE(p.hitTest(CPoint(10, 10), false));
    EXPECT_FALSE(p.hitTest(CPoint(10, 10), true));
    EXPECT_TRUE(p.hitTest(CPoint(2, 2), true));
    // The transform moves the path, not the point: shifted by 100, the outer rect spans x 100 to
    // 120.
    CGraphicsTransform shift = CGraphicsTransform().translate(100, 0);
    EXPECT_TRUE(p.hitTest(CPoint(102, 2), false, &shift));
    EXPECT_FALSE(p.hitTest(CPoint(2, 2), false, &shift));
}

TEST(GraphicsPath, DegenerateGeometryNeverStopsLaterHitTests)
{
    // Measuring shares one cairo context: a matrix cairo refuses would stop it for good.
    CGraphicsPath square;
    square.addRect(CRect(0, 0, 20, 20));
    // A zero scale collapses the square and a NaN shift puts it nowhere; both must simply miss.
    const CGraphicsTransform flat = CGraphicsTransform().scale(0, 0);
    const CGraphicsTransform lost = CGraphicsTransform().translate(std::nan(""), 0);
    EXPECT_FALSE(square.hitTest(CPoint(0, 0), false, &flat));
    EXPECT_FALSE(square.hitTest(CPoint(10, 10), false, &lost));
    CGraphicsPath endless;
    endless.addEllipse(CRect(0, 0, HUGE_VAL, 10));
    endless.addArc(CRect(-HUGE_VAL, 0, 10, 10), 0, 90, true);
    endless.addArc(CRect(0, 0, 10, 10), 0, HUGE_VAL, true);
    endless.addBezierCurve(CPoint(0, 0), CPoint(std::nan(""), 5), CPoint(10, 10));
    endless.hitTest(CPoint(1, 1));
    endless.getBoundingBox();
    // Turning a billion times is traced as two turns, not 65536.
    CGraphicsPath spun;
    spun.addArc(CRect(0, 0, 10, 10), 0, 1e9, true);
    EXPECT_NEAR(spun.getBoundingBox().right, 10, 0.1);

    EXPECT_TRUE(square.hitTest(CPoint(10, 10)));
    const CRect box = square.getBoundingBox();
    EXPECT_EQ(box, CRect(0, 0, 20, 20));
}

TEST(GraphicsPath, LinesCurvesAndSubpaths)
{
    CGraphicsPath p;
    EXPECT_EQ(p.getCurrentPosition(), CPoint());
    EXPECT_EQ(p.getBoundingBox(), CRect());
    p.beginSubpath(CPoint(0, 0));
    p.addLine(CPoint(10, 0));
    p.addBezierCurve(CPoint(20, 0), CPoint(20, 10), CPoint(10, 10));
    EXPECT_EQ(p.getCurrentPosition(), CPoint(10, 10));
    p.addLine(CPoint(0, 10));
    p.closeSubpath();
    EXPECT_TRUE(p.hitTest(CPoint(12, 5)));
    EXPECT_FALSE(p.hitTest(CPoint(19, 1)));
    // For the curve from (10, 0) via (20, 0) and (20, 10) to (10, 10), x(0.5) = (10 + 3·20 + 3·20
    // + 10) / 8 = 17.5.
    const CRect box = p.getBoundingBox();
    EXPECT_NEAR(box.right, 17.5, 1e-6); // the curve's extreme at t = 0.5
    EXPECT_EQ(p.getElements().size(), 5u);
}

TEST(GraphicsPath, AddPathCopiesWithTransformAndMayAddItself)
{
    CGraphicsPath a;
    a.addEllipse(CRect(0, 0, 10, 10));
    a.addLine(CPoint(3, 4));
    CGraphicsPath b;
    // Scale then shift: (0, 0, 10, 10) becomes (5, 0, 25, 20) and (3, 4) becomes (11, 8).
    CGraphicsTransform t = CGraphicsTransform().scale(2, 2).translate(5, 0);
    b.addPath(a, &t);
    ASSERT_EQ(b.getElements().size(), 2u);
    EXPECT_EQ(b.getElements()[0].rect, CRect(5, 0, 25, 20));
    EXPECT_EQ(b.getElements()[1].point, CPoint(11, 8));
    b.addPath(b);
    EXPECT_EQ(b.getElements().size(), 4u);

    // A rectangle under rotation stays the same area, as four lines.
    CGraphicsPath r;
    r.addRect(CRect(0, 0, 10, 10));
    CGraphicsPath rotated;
    CGraphicsTransform rot = CGraphicsTransform().rotate(45, CPoint(5, 5));
    rotated.addPath(r, &rot);
    EXPECT_EQ(rotated.getElements().size(), 5u);
    // Turned 45° about (5, 5) the square is a diamond with |x - 5| + |y - 5| ≤ 7.07: (5, -1.5)
    // gives 6.5, inside; (0.5, 0.5) gives 9, outside.
    EXPECT_TRUE(rotated.hitTest(CPoint(5, -1.5)));
    EXPECT_FALSE(rotated.hitTest(CPoint(0.5, 0.5)));
}

TEST(Gradient, StopsKeepTheirOffsets)
{
    // Offsets 0 and 2 are kept as given, even beyond 1, and the added stop 0.25 lands between
    // them.
    auto* g = CGradient::create(0., 2., kBlackCColor, kWhiteCColor);
    g->addColorStop(0.25, kRedCColor);
    std::vector<double> offsets;
    for (const auto& s : g->getColorStops())
        offsets.push_back(s.first);
    EXPECT_EQ(offsets, (std::vector<double>{0., 0.25, 2.}));
    g->forget();
}
