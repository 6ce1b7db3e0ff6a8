#pragma once

#include "DrawContextOnVSTGUI.h"
#include "QorOffscreenContext.h"

#include "vstgui/coffscreencontext.h"

namespace Brelvik
{
// A QorOffscreenContext over a toolkit offscreen context it holds one reference
// to; without one (a view that had no frame) it is empty and draws nothing.
// Its origin shifts the rectangle-based drawing, the pen and the clip; lines by
// coordinates, polygons, dots and strings at a point ignore it.
class CQorOffscreenContextWrapper : public DrawContextOnVSTGUI<QorOffscreenContext>
{
public:
    explicit CQorOffscreenContextWrapper(VSTGUI::COffscreenContext* context);
    ~CQorOffscreenContextWrapper() override;
    CQorOffscreenContextWrapper(const CQorOffscreenContextWrapper&) = delete;
    CQorOffscreenContextWrapper& operator=(const CQorOffscreenContextWrapper&) = delete;

    void remember() override { ++refCount; }
    void forget() override;
    void setOrigin(const QorPoint& point) override { origin = point; }
    void copyTo(QorDrawContext* target, const QorRect& rect) override;
    QorBitmap* getBitmap() override;

    void setLineWidth(double width) override;
    void moveTo(const QorPoint& point) override;
    void lineTo(const QorPoint& point) override;
    void drawRect(const QorRect& rect, int style) override;
    void drawArc(const QorRect& rect, float startAngle, float endAngle, int style) override;
    void drawEllipse(const QorRect& rect, int style) override;
    void drawPoint(const QorPoint& point, const SkinColor* color) override;
    void drawBitmap(QorBitmap* bitmap, const QorRect& dest, const QorPoint& offset,
                    float alpha) override;
    void drawString(const char* text, const QorRect& rect, int alignment) override;
    using DrawContextOnVSTGUI::drawString;
    void clearRect(const QorRect& rect) override;
    void drawStringRotated(const char* text, const QorPoint& point, const double& angle,
                           double size, const SkinColor* background) override;
    void setClipRect(const QorRect& rect) override;
    void getClipRect(QorRect& rect) override;

    VSTGUI::COffscreenContext* getOffscreenContext() const { return offscreen; }

protected:
    VSTGUI::CDrawContext* target() const override { return offscreen; }

private:
    VSTGUI::COffscreenContext* offscreen;
    QorPoint origin{0, 0};
    int refCount = 1;
};
} // namespace Brelvik
