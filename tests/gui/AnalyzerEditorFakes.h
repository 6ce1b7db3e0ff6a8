/*
 * Test doubles for the analyzer editor's graphics engine and its view containers, which record
 * calls instead of drawing. FakeGraphicalEngine hands out a new FakeViewContainer from each
 * createViewContainer call unless windowless is set, and keeps the pointer in containers without
 * ever deleting it. Each container records its size, background, mouse state and child containers,
 * and takes ownership of every non-null control passed to addView. Showing and hiding go through
 * the engine's shown list. Host notifications, resizes and frame redraws are logged so tests can
 * check them after driving the editor.
 */
#pragma once

#include "QorBaseControl.h"
#include "QorMasterGraphicalEngine.h"
#include "QorViewContainer.h"

#include <utility>
#include <vector>

// A container that keeps what is put in it. Like the toolkit's views it owns
// the controls added to it and deletes them with itself.
class FakeViewContainer : public QorViewContainer
{
public:
    explicit FakeViewContainer(const QorRect& rect) : size(rect) {}
    // Deletes only the controls received through addView; containers in children are left to
    // whoever made them.
    ~FakeViewContainer() override
    {
        for (QorBaseControl* c : owned)
            delete c;
    }

    void setViewSize(const QorRect& rect) override { size = rect; }
    QorRect getViewSize() override { return size; }
    void setBackground(QorBitmap*) override {}
    void setBackground(std::int32_t id) override { backgroundImage = id; }
    // Copies the colour, so the pointer must be non-null but need not outlive the call.
    void setBackgroundColor(const SkinColor* c) override { background = *c; }
    void setOverlayColor(const SkinColor*) override {}
    void setAlphaValue(float) override {}
    void setMouseEnabled(bool enabled) override { mouseEnabled = enabled; }
    void setMouseableArea(const QorRect&) override {}
    bool isVisible() override { return true; }
    void setContinuousRedraw(bool) override {}
    // Records the child without taking ownership and without checking for duplicates.
    bool addContainer(QorViewContainer* child) override
    {
        children.push_back(child);
        return true;
    }
    bool addView(QorBaseControl* control) override
    {
        // A null control is refused and not recorded, so owned never holds null.
        if (!control) return false;
        owned.push_back(control);
        control->setContainer(this);
        return true;
    }
    // Removal is not supported: these report failure and change nothing, so owned controls stay
    // until the container is destroyed.
    bool removeContainer(QorViewContainer*) override { return false; }
    bool removeView(QorBaseControl*) override { return false; }
    std::int32_t getViewAt(const QorPoint&, bool) override { return -1; }
    bool isChildContainer(QorViewContainer*, bool) override { return false; }
    bool isChildView(QorBaseControl*, bool) override { return false; }

    QorRect size;
    std::int32_t backgroundImage = 0;
    // Starts at a colour other than opaque black, so the open test's black check passes only if
    // the editor sets the colour.
    SkinColor background = makeSkinColor(1, 2, 3, 4);
    bool mouseEnabled = true;
    std::vector<QorViewContainer*> children;
    std::vector<QorBaseControl*> owned;
};

// An engine whose window is always open (unless `windowless`), recording what
// the editor asks of it. Containers belong to whoever asked for them.
class FakeGraphicalEngine : public QorMasterGraphicalEngine
{
public:
    void setBackground(QorBitmap*) override {}
    void setBackground(int) override {}
    void addContainer(QorViewContainer* c) override { shown.push_back(c); }
    // Erases only the first matching entry; an unknown container is ignored.
    void removeContainer(QorViewContainer* c) override
    {
        for (auto it = shown.begin(); it != shown.end(); ++it)
            if (*it == c)
            {
                shown.erase(it);
                return;
            }
    }
    QorViewContainer* createViewContainer(const QorRect& rect) override
    {
        // With no window every request fails and nothing is recorded, so the editor opens without
        // building any controls.
        if (windowless) return nullptr;
        containers.push_back(new FakeViewContainer(rect));
        return containers.back();
    }
    bool isChildContainer(QorViewContainer*) override { return false; }
    QorBitmap* createBitmap(int, int) override { return nullptr; }
    QorPoint getMousePosition() override { return QorPoint{0, 0}; }
    QorButtonState getMouseButtons() override { return 0; }
    void setKnobMouseMode(int) override {}
    // Each host edit is logged in order as (index, value) and nothing is routed back to the
    // editor, so page switches here need an explicit parameterChanged.
    void notifyHost(int index, double value) override { notified.emplace_back(index, value); }
    void resize(int width, int height) override { sizes.emplace_back(width, height); }
    void setLiveResize(bool) override {}
    // Counts redraw requests; the idle test expects the first one on the thousandth tick.
    void invalidateFrame() override { ++frameRedraws; }
    QorBaseParametersController* getController() override { return nullptr; }
    QorBaseEditor* getEditor() override { return nullptr; }
    bool setFramePosition(double, double) override { return false; }
    bool getFramePosition(double&, double&) override { return false; }
    void onControlMouseDown(int, QorButtonState) override {}
    void addPresetBarContainer(QorViewContainer*) override {}
    void markStateDirty() override {}
    void idle() override {}
    void parameterChanged(int, double) override {}
    void setPresetBarModel(PresetBarModel*) override {}
    void setController(QorBaseParametersController*) override {}
    double getZoom() override { return 1.0; }

    // Linear scan by pointer, used to check whether the editor showed or hid a page.
    bool isShown(QorViewContainer* c) const
    {
        for (QorViewContainer* s : shown)
            if (s == c) return true;
        return false;
    }

    bool windowless = false;
    // Owned by the editor that asked for them, as the engine's are.
    std::vector<FakeViewContainer*> containers;
    std::vector<QorViewContainer*> shown;
    std::vector<std::pair<int, double>> notified;
    std::vector<std::pair<int, int>> sizes;
    int frameRedraws = 0;
};
