/*
 * Exercises the VSTGUI-backed path and gradient wrappers only through their public calls, reading
 * results back from the toolkit objects they wrap. Each path test starts from a fresh toolkit
 * path, applies wrapper operations, then checks element counts and types, the current position,
 * hit tests or the bounding box. The gradient tests check that color stops are clamped on add, and
 * that rebuild makes a two-stop gradient from a null or released wrapper. Once release has run,
 * every later call on a wrapper is expected to do nothing.
 */
#include "QorGraphicsPath_VSTGUI.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using Brelvik::QorGradient_VSTGUI;
using Brelvik::QorGraphicsPath_VSTGUI;

namespace
{
QorGraphicsPath_VSTGUI newPath()
{
    // The wrapper is built around a fresh toolkit path, so each test sees only the elements it
    // adds itself.
    return QorGraphicsPath_VSTGUI(new VSTGUI::CGraphicsPath());
}

size_t elementCount(const QorGraphicsPath_VSTGUI& path)
{
    // The toolkit's element count measures what a wrapper call added. It dereferences the wrapped
    // path, so it is used only before release.
    return path.getCGraphicsPath()->getElements().size();
}

// A path of some other implementation.
class ForeignPath : public QorGraphicsPath
{
public:
    // Every override ignores its input and returns a fixed value. Any change in a target path
    // after addPath(&foreign) would therefore have to come from the wrapper itself.
    void addArc(const QorRect&, double, double, bool) override {}
    void addEllipse(const QorRect&) override {}
    void addRect(const QorRect&) override {}
    void addPath(QorGraphicsPath*) override {}
    void addLine(const QorPoint&) override {}
    void addBezierCurve(const QorPoint&, const QorPoint&, const QorPoint&) override {}
    void beginSubpath(const QorPoint&) override {}
    void closeSubpath() override {}
    void addRoundRect(const QorRect&, double) override {}
    bool hitTest(const QorPoint&, bool, const double*) override { return true; }
    QorPoint getCurrentPosition() override { return {1, 1}; }
    QorRect getBoundingBox() override { return {0, 0, 1, 1}; }
    void release() override {}
};

constexpr SkinColor red = makeSkinColor(255, 0, 0, 255);
constexpr SkinColor blue = makeSkinColor(0, 0, 255, 255);
} // namespace

TEST(GraphicsPath, CurrentPositionFollowsTheLastElement)
{
    // Expected positions: a rect gives its top-left (1,2); the ellipse {0,0,10,20} gives its
    // bottom centre (5,20); an arc, a closed subpath and a round rect with radius 4 all give
    // (0,0). Radius 0 behaves like a plain rect and gives (1,2).
    struct Case
    {
        const char* name;
        void (*build)(QorGraphicsPath&);
        QorPoint expected;
    } cases[] = {
        {"empty", [](QorGraphicsPath&) {}, {0, 0}},
        {"rect",
         [](QorGraphicsPath& p) {
             p.addRect({1, 2, 30, 40});
         },
         {1, 2}},
        {"ellipse",
         [](QorGraphicsPath& p) {
             p.addEllipse({0, 0, 10, 20});
         },
         {5, 20}},
        {"line",
         [](QorGraphicsPath& p) {
             p.addLine({7, 8});
         },
         {7, 8}},
        {"bezier",
         [](QorGraphicsPath& p) {
             p.addBezierCurve({1, 1}, {2, 2}, {9, 4});
         },
         {9, 4}},
        {"subpath",
         [](QorGraphicsPath& p) {
             p.beginSubpath({3, 6});
         },
         {3, 6}},
        {"arc",
         [](QorGraphicsPath& p) {
             p.addArc({0, 0, 10, 10}, 0, 90, true);
         },
         {0, 0}},
        {"closed",
         [](QorGraphicsPath& p)
         {
             p.beginSubpath({3, 6});
             p.addLine({7, 8});
             p.closeSubpath();
         },
         {0, 0}},
        {"round rect",
         [](QorGraphicsPath& p) {
             p.addRoundRect({1, 2, 30, 40}, 4);
         },
         {0, 0}},
        {"square round rect",
         [](QorGraphicsPath& p) {
             p.addRoundRect({1, 2, 30, 40}, 0);
         },
         {1, 2}},
    };
    // A new path for each case keeps one case's elements from moving the next case's position.
    for (const Case& c : cases)
    {
        QorGraphicsPath_VSTGUI path = newPath();
        c.build(path);
        const QorPoint p = path.getCurrentPosition();
        EXPECT_EQ(p.x, c.expected.x) << c.name;
        EXPECT_EQ(p.y, c.expected.y) << c.name;
    }
}

TEST(GraphicsPath, RoundRectWithoutRadiusIsOneRectangle)
{
    // Zero and negative radii both must collapse to a single kRect element rather than a rounded
    // outline.
    for (double radius : {0.0, -3.0})
    {
        QorGraphicsPath_VSTGUI path = newPath();
        path.addRoundRect({0, 0, 20, 10}, radius);
        ASSERT_EQ(elementCount(path), 1u);
        EXPECT_EQ(path.getCGraphicsPath()->getElements()[0].type,
                  VSTGUI::CGraphicsPath::Element::kRect);
    }
}

// Counts: the foreign path adds nothing (1); two lines from other make 3; adding the path to
// itself gives 6, so it copies its three elements once instead of reading the ones it is
// appending; a released other adds nothing.
TEST(GraphicsPath, AddPathCopiesOurOwnPathsOnlyAndItselfOnce)
{
    QorGraphicsPath_VSTGUI path = newPath();
    path.addRect({0, 0, 10, 10});
    ForeignPath foreign;
    path.addPath(&foreign);
    EXPECT_EQ(elementCount(path), 1u);

    QorGraphicsPath_VSTGUI other = newPath();
    other.addLine({1, 1});
    other.addLine({2, 2});
    path.addPath(&other);
    EXPECT_EQ(elementCount(path), 3u);

    path.addPath(&path);
    EXPECT_EQ(elementCount(path), 6u);

    other.release();
    path.addPath(&other);
    EXPECT_EQ(elementCount(path), 6u);
}

// The first hit test shows the path worked before release. After release, every mutator, a second
// release and addPath of a live path must not touch anything. The queries answer false and an
// all-zero point and box.
TEST(GraphicsPath, EveryOperationAfterReleaseDoesNothing)
{
    QorGraphicsPath_VSTGUI path = newPath();
    path.addRect({0, 0, 10, 10});
    EXPECT_TRUE(path.hitTest({5, 5}, false, nullptr));
    path.release();
    EXPECT_EQ(path.getCGraphicsPath(), nullptr);

    path.addRect({0, 0, 10, 10});
    path.addEllipse({0, 0, 10, 10});
    path.addArc({0, 0, 10, 10}, 0, 90, false);
    path.addLine({1, 1});
    path.addBezierCurve({1, 1}, {2, 2}, {3, 3});
    path.beginSubpath({1, 1});
    path.closeSubpath();
    path.addRoundRect({0, 0, 10, 10}, 2);
    QorGraphicsPath_VSTGUI other = newPath();
    path.addPath(&other);
    path.release();
    EXPECT_FALSE(path.hitTest({5, 5}, false, nullptr));
    const QorPoint p = path.getCurrentPosition();
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    const QorRect box = path.getBoundingBox();
    EXPECT_EQ(box.left, 0.0);
    EXPECT_EQ(box.top, 0.0);
    EXPECT_EQ(box.right, 0.0);
    EXPECT_EQ(box.bottom, 0.0);
}

TEST(GraphicsPath, HitTestHonoursTheMatrix)
{
    QorGraphicsPath_VSTGUI path = newPath();
    path.addRect({0, 0, 10, 10});
    // The last two values act as the shift: the 10 x 10 rect is tested as if at x 100..110, so
    // (5,5) misses and (105,5) hits.
    const double shift[6] = {1, 0, 0, 1, 100, 0};
    EXPECT_FALSE(path.hitTest({5, 5}, false, shift));
    EXPECT_TRUE(path.hitTest({105, 5}, false, shift));
}

TEST(Gradient, ColorStopsAreClampedToTheUnitRange)
{
    struct Case
    {
        double given;
        double stored;
    } cases[] = {
        {-0.5, 0.0}, {1.7, 1.0}, {0.25, 0.25}, {std::numeric_limits<double>::quiet_NaN(), 0.0}};
    for (const Case& c : cases)
    {
        // Each case starts from an empty stop map, so the single stop read back is the one just
        // added.
        QorGradient_VSTGUI gradient(VSTGUI::CGradient::create(VSTGUI::CGradient::ColorStopMap()));
        gradient.addColorStop(c.given, &red);
        const auto& stops = gradient.getCGradient()->getColorStops();
        ASSERT_EQ(stops.size(), 1u) << c.given;
        EXPECT_EQ(stops.begin()->first, c.stored) << c.given;
        EXPECT_EQ(stops.begin()->second, VSTGUI::CColor(255, 0, 0, 255));
    }
}

TEST(Gradient, RebuildKeepsItsOffsetsAndWorksAfterRelease)
{
    // With no toolkit gradient, addColorStop is a no-op. rebuild still creates one, and keeps the
    // end offset 2.0 unclamped, unlike addColorStop.
    QorGradient_VSTGUI gradient(nullptr);
    gradient.addColorStop(0.5, &red); // nothing to add to
    gradient.rebuild(0.0, 2.0, &red, &blue);
    ASSERT_NE(gradient.getCGradient(), nullptr);
    const auto& stops = gradient.getCGradient()->getColorStops();
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops.begin()->first, 0.0);
    EXPECT_EQ(stops.rbegin()->first, 2.0);
    EXPECT_EQ(stops.rbegin()->second, VSTGUI::CColor(0, 0, 255, 255));

    // After release the gradient pointer is null, a stop add does nothing, and rebuild creates a
    // fresh two-stop gradient again.
    gradient.release();
    EXPECT_EQ(gradient.getCGradient(), nullptr);
    gradient.addColorStop(0.5, &red);
    gradient.rebuild(0.1, 0.9, &blue, &red);
    EXPECT_EQ(gradient.getCGradient()->getColorStops().size(), 2u);
}
