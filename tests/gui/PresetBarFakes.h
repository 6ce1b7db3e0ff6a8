#pragma once
// Stand-ins for the views around the preset bar's controls: views that record
// what their controls tell them and pass value changes to a listener, and a
// draw context that records what is drawn.

#include "QorBaseControl.h"
#include "QorDrawContext_VSTGUI.h"
#include "QorEngineView.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace barfakes
{
// Records a control's notifications; hands each value change to `listener`.
class FakeView : public QorEngineView
{
public:
    explicit FakeView(QorBaseControl* control, std::function<void(int, double)> listener = nullptr)
        : QorEngineView(control), listener(std::move(listener))
    {
        control->setView(this);
    }

    void invalidate() override { ++invalidations; }
    void valueChanged() override
    {
        ++notifications;
        if (listener && control) listener(control->getTag(), control->getValue());
    }
    void setTooltipText(const char*) override {}
    void setBackColor(const SkinColor*) override {}
    void setValue(double) override {}
    void setViewSize(const QorRect&) override {}
    bool isVisible() override { return true; }
    QorOffscreenContext* createOffscreenContext(double, double, double) override { return nullptr; }
    void setTag(std::int32_t) override {}
    std::int32_t getTag() override { return control ? control->getTag() : -1; }
    void setMouseableArea(const QorRect&) override {}

    int invalidations = 0;
    int notifications = 0;
    std::function<void(int, double)> listener;
};

// A control under test together with the view that owns it.
template <class Control> struct Viewed
{
    template <class... Args> explicit Viewed(Args&&... args)
    {
        control = new Control(std::forward<Args>(args)...);
        view = std::make_unique<FakeView>(control);
    }
    Control* operator->() const { return control; }
    Control* control;
    std::unique_ptr<FakeView> view;
};

// A draw context that draws nothing and keeps what was asked of it.
class RecordingContext : public Brelvik::QorDrawContext_VSTGUI
{
public:
    struct Text
    {
        std::string text;
        QorRect rect;
        SkinColor colour;
    };
    void drawPolygon(const QorPoint* points, int count, int style) override
    {
        polygons.emplace_back(points, points + count);
        polygonStyles.push_back(style);
        polygonFills.push_back(fill);
    }
    void drawString(const char* text, const QorRect& rect, int) override
    {
        texts.push_back(Text{text, rect, font});
    }
    void setFontColor(const SkinColor* color) override { font = *color; }
    void setFillColor(const SkinColor* color) override { fill = *color; }
    void drawEllipse(const QorRect& rect, int) override { ellipses.push_back(rect); }
    void drawLine(const QorPoint& from, const QorPoint& to) override
    {
        lines.push_back(QorRect{from.x, from.y, to.x, to.y});
    }
    void setClipRect(const QorRect& rect) override
    {
        clip = rect;
        clips.push_back(rect);
    }
    void getClipRect(QorRect& rect) override { rect = clip; }

    std::vector<std::vector<QorPoint>> polygons;
    std::vector<int> polygonStyles;
    std::vector<SkinColor> polygonFills;
    std::vector<Text> texts;
    std::vector<QorRect> ellipses;
    std::vector<QorRect> lines; // from (left, top) to (right, bottom)
    std::vector<QorRect> clips;
    SkinColor font{}, fill{};
    QorRect clip{-1, -1, -1, -1};
};
} // namespace barfakes
