#pragma once

#include "vstgui/cbitmap.h"
#include "vstgui/ccolor.h"
#include "vstgui/cdrawdefs.h"
#include "vstgui/cfont.h"
#include "vstgui/cgradient.h"
#include "vstgui/cgraphicspath.h"
#include "vstgui/cgraphicstransform.h"
#include "vstgui/clinestyle.h"
#include "vstgui/crect.h"

#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace VSTGUI
{

struct CairoState;
struct ShapedText;

// Drawing on a cairo context. Coordinates are local: they pass through the
// current transform (the frame's zoom and the containers' offsets) to the
// device. The clip rectangle is given in local coordinates and kept in
// device coordinates, so it stays put when the transform changes.
class CDrawContext : public ReferenceCounted
{
public:
    using PointList = std::vector<CPoint>;

    enum PathDrawMode : int32_t
    {
        kPathFilled = 0,
        kPathFilledEvenOdd,
        kPathStroked
    };

    // Takes a reference on cr. surfaceRect is the drawable area in local
    // coordinates before any transform; scaleFactor is the device's pixel
    // scale (a scaled offscreen bitmap).
    CDrawContext(cairo_t* cr, const CRect& surfaceRect, double scaleFactor = 1.);
    ~CDrawContext() override;
    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    cairo_t* getCairoContext() const { return cr; }
    const CRect& getSurfaceRect() const { return surfaceRect; }
    double getScaleFactor() const { return scaleFactor; }

    virtual void beginDraw() {}
    virtual void endDraw();

    // Settings, saved and restored with the global state.
    void setLineWidth(CCoord width);
    CCoord getLineWidth() const { return state.lineWidth; }
    void setLineStyle(const CLineStyle& style);
    const CLineStyle& getLineStyle() const { return state.lineStyle; }
    void setDrawMode(CDrawMode mode);
    CDrawMode getDrawMode() const { return state.drawMode; }
    void setFillColor(const CColor& color) { state.fillColor = color; }
    CColor getFillColor() const { return state.fillColor; }
    void setFrameColor(const CColor& color) { state.frameColor = color; }
    CColor getFrameColor() const { return state.frameColor; }
    void setFontColor(const CColor& color) { state.fontColor = color; }
    CColor getFontColor() const { return state.fontColor; }
    // size above 0 or style 0 or more make a derived font with those values.
    void setFont(const CFontRef font, const CCoord& size = 0, const int32_t& style = -1);
    CFontRef getFont() const { return state.font; }
    void setGlobalAlpha(float alpha);
    float getGlobalAlpha() const { return state.globalAlpha; }

    void setClipRect(const CRect& clip);
    CRect& getClipRect(CRect& clip) const;
    void resetClipRect();

    void saveGlobalState();
    void restoreGlobalState();

    // Transforms; the Transform guard pushes on construction and pops on
    // destruction.
    void pushTransform(const CGraphicsTransform& transformation);
    void popTransform();
    const CGraphicsTransform& getCurrentTransform() const { return currentTransform; }
    // The map from local coordinates to the device's pixels, as drawing uses it now; false
    // while nothing can show (a transform that collapses).
    bool getDeviceTransform(CGraphicsTransform& t) const;
    struct Transform
    {
        Transform(CDrawContext& context, const CGraphicsTransform& t);
        ~Transform();
        Transform(const Transform&) = delete;
        Transform& operator=(const Transform&) = delete;

    private:
        CDrawContext& context;
        bool pushed;
    };

    // Shapes.
    void drawLine(const CPoint& start, const CPoint& end);
    void drawLines(const PointList& pairs);
    void drawPolygon(const PointList& polygon, const CDrawStyle drawStyle = kDrawStroked);
    void drawRect(const CRect& rect, const CDrawStyle drawStyle = kDrawStroked);
    // Angles in degrees, 0 at three o'clock, growing clockwise.
    void drawArc(const CRect& rect, const float startAngle, const float endAngle,
                 const CDrawStyle drawStyle = kDrawStroked);
    void drawEllipse(const CRect& rect, const CDrawStyle drawStyle = kDrawStroked);
    void drawPoint(const CPoint& point, const CColor& color);
    void clearRect(const CRect& rect);
    void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint(),
                    float alpha = 1.f);

    // Text. Strings are sanitised to valid UTF-8 before they reach cairo.
    CCoord getStringWidth(UTF8StringPtr string);
    // The baseline starts at point.
    void drawString(UTF8StringPtr string, const CPoint& point, bool antialias = true);
    // Centred vertically by the font's cap height, aligned horizontally.
    void drawString(UTF8StringPtr string, const CRect& rect,
                    const CHoriTxtAlign hAlign = kCenterText, bool antialias = true);

    // Paths and gradients.
    CGraphicsPath* createGraphicsPath();
    void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode = kPathFilled,
                          CGraphicsTransform* transformation = nullptr);
    void fillLinearGradient(CGraphicsPath* path, const CGradient& gradient,
                            const CPoint& startPoint, const CPoint& endPoint, bool evenOdd = false,
                            CGraphicsTransform* transformation = nullptr);
    void fillRadialGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& center,
                            CCoord radius, const CPoint& originOffset = CPoint(),
                            bool evenOdd = false, CGraphicsTransform* transformation = nullptr);

private:
    struct State
    {
        CFontRef font = nullptr;
        CColor frameColor = kBlackCColor;
        CColor fillColor = kWhiteCColor;
        CColor fontColor = kWhiteCColor;
        CCoord lineWidth = 1.;
        CLineStyle lineStyle;
        CDrawMode drawMode = CDrawMode(kAliasing);
        CRect clipRect; // device coordinates
        float globalAlpha = 1.f;
        size_t transformDepth = 0;
    };

    void applyTransform();
    void applyClip();
    CRect surfaceClip() const;
    void applyLineSettings();
    void applySource(const CColor& color);
    void finishShape(const CDrawStyle drawStyle);
    void finishPath(PathDrawMode mode);
    CPoint pixelAlign(const CPoint& p, bool forStroke) const;
    CRect pixelAlign(const CRect& r, bool forStroke) const;
    bool deviceAligned() const;
    void setFontRef(CFontRef font);
    bool prepareText(UTF8StringPtr string);
    // Whether the current font, through the current transform, is small enough to draw.
    bool textFitsDevice() const;
    // Draws shaped text with its baseline at p (already aligned) in the font colour.
    void showShapedText(const ShapedText& shaped, const CPoint& p, bool antialias);
    // The same for text laid out at device size, its baseline at the local point p.
    void showDeviceText(const ShapedText& shaped, const CPoint& p, bool antialias);
    // Device pixels per local unit when the transform only scales (alike in x and y) and
    // moves: text is then laid out at its device size.
    bool uniformDeviceScale(double& scale) const;

    cairo_t* cr;
    CRect surfaceRect;
    double scaleFactor;
    CGraphicsTransform baseTransform;
    CGraphicsTransform currentTransform;
    std::vector<CGraphicsTransform> transformStack;
    State state;
    std::vector<State> stateStack;
    CairoState* native = nullptr;
    std::string scratchText;
};

} // namespace VSTGUI
