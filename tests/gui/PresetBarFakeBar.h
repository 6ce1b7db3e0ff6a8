/*
 * Fakes for the window around the preset bar, wired together so that a control's value change
 * travels from its FakeView, through the container's listener, to the bar's controlValueChanged.
 * FakeContainer keeps its rect, background and mouse flag, and lists its controls in the order
 * they were added. FakeEngine keeps the shown containers in stacking order with the last on top,
 * records host notifications and the live-resize flag, and reports a scripted mouse position and
 * buttons. FakeBar scripts the save dialog and the screen size, and records each zoom it is asked
 * for.
 */
#pragma once
// The window around the preset bar: containers that own the views of their
// controls, an engine that records containers and notifications, and a bar
// whose window services are scripted.

#include "PresetBarFakes.h"
#include "QorMasterController.h"
#include "QorMasterGraphicalEngine.h"
#include "QorPresetBarEditor.h"
#include "QorViewContainer.h"
#include "ZoomRange.h"

#include <algorithm>

namespace barfakes
{
// Owns the views of the controls added to it, like the toolkit container.
class FakeContainer : public QorViewContainer
{
public:
    // The listener is kept and handed to each FakeView this container makes.
    FakeContainer(const QorRect& rect, std::function<void(int, double)> listener)
        : rect(rect), listener(std::move(listener))
    {
    }

    void setViewSize(const QorRect& r) override { rect = r; }
    QorRect getViewSize() override { return rect; }
    void setBackground(QorBitmap*) override {}
    void setBackground(std::int32_t) override {}
    void setBackgroundColor(const SkinColor* color) override { background = *color; }
    void setOverlayColor(const SkinColor*) override {}
    void setAlphaValue(float) override {}
    void setMouseEnabled(bool enabled) override { mouseEnabled = enabled; }
    void setMouseableArea(const QorRect&) override {}
    bool isVisible() override { return true; }
    void setContinuousRedraw(bool) override {}
    // The child is only recorded; it is not shown on the engine.
    bool addContainer(QorViewContainer* child) override
    {
        children.push_back(child);
        return true;
    }
    // A null control is refused. A control that already has a view keeps it, so its changes do not
    // reach this listener. Otherwise a FakeView owned here becomes its view. Every accepted
    // control is appended in order and given this container.
    bool addView(QorBaseControl* control) override
    {
        if (!control) return false;
        if (!control->getView()) views.push_back(std::make_unique<FakeView>(control, listener));
        controls.push_back(control);
        control->setContainer(this);
        return true;
    }
    bool removeContainer(QorViewContainer*) override { return true; }
    bool removeView(QorBaseControl*) override { return true; }
    std::int32_t getViewAt(const QorPoint&, bool) override { return -1; }
    bool isChildContainer(QorViewContainer*, bool) override { return false; }
    bool isChildView(QorBaseControl*, bool) override { return false; }

    QorRect rect;
    // Zeroed until setBackgroundColor copies a colour in.
    SkinColor background{};
    // False until setMouseEnabled is called.
    bool mouseEnabled = false;
    std::vector<QorViewContainer*> children;
    std::vector<QorBaseControl*> controls;
    std::vector<std::unique_ptr<FakeView>> views;
    std::function<void(int, double)> listener;
};

class FakeEngine : public QorMasterGraphicalEngine
{
public:
    void setBackground(QorBitmap*) override {}
    void setBackground(int) override {}
    // Any earlier entry is removed before appending, so re-adding a container moves it to the top
    // and `shown` never holds duplicates.
    void addContainer(QorViewContainer* c) override
    {
        shown.erase(std::remove(shown.begin(), shown.end(), c), shown.end());
        shown.push_back(c);
    }
    void removeContainer(QorViewContainer* c) override
    {
        shown.erase(std::remove(shown.begin(), shown.end(), c), shown.end());
    }
    QorViewContainer* createViewContainer(const QorRect&) override { return nullptr; }
    bool isChildContainer(QorViewContainer*) override { return false; }
    QorBitmap* createBitmap(int, int) override { return nullptr; }
    QorPoint getMousePosition() override { return mouse; }
    QorButtonState getMouseButtons() override { return buttons; }
    void setKnobMouseMode(int) override {}
    // Only the index is kept; the value is dropped.
    void notifyHost(int index, double) override { notifications.push_back(index); }
    void resize(int, int) override {}
    void setLiveResize(bool live) override { liveResize = live; }
    void invalidateFrame() override {}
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

    bool isShown(QorViewContainer* c) const
    {
        return std::find(shown.begin(), shown.end(), c) != shown.end();
    }

    std::vector<QorViewContainer*> shown;
    std::vector<int> notifications;
    // The mouse starts outside the editor, so the zoom corner stays hidden until a test moves it.
    QorPoint mouse{-100, -100};
    QorButtonState buttons = 0;
    bool liveResize = false;
};

// A controller that keeps the parameter changes it is sent and answers
// everything else with nothing.
class SilentMaster : public QorMasterController
{
public:
    // Parameter changes are kept as (index, value) pairs, in the order sent.
    void setParameter(int index, double value) override { sent.emplace_back(index, value); }
    int writeSetting(int, double) override { return 0; }
    int readSetting(int, double*) override { return 0; }
    bool sendMessageToProcessor(const void*, size_t) override { return true; }
    PresetBarModel* getPresetBarModel() override { return nullptr; }
    QorBaseParametersController* getParametersController() override { return nullptr; }
    QorBaseEditor* getEditor() override { return nullptr; }
    std::vector<std::pair<int, double>> sent;
};

// The bar with scripted window services; the containers it makes pass every
// control change back to its dispatch, as the editor's listener does.
class FakeBar : public QorPresetBarEditor
{
public:
    // The engine may be null, in which case the open builds nothing.
    explicit FakeBar(QorMasterGraphicalEngine* engine) : QorPresetBarEditor(engine) {}
    ~FakeBar() { closeBar(); }

    void setHintsEnabled(bool) override {}
    // Always reports a cancel.
    bool openFileDialog(const char*, const char*, const char*, const char*, char*, int) override
    {
        return false;
    }
    // Records what the bar asks for: a null folder is kept as empty, and the filter and extension
    // are joined with '|'. A null `chosenPath`, or one that leaves no room for the terminator,
    // returns false as a cancel; a pathSize of 256 admits at most 255 characters.
    bool saveFileDialog(const char* title, const char* folder, const char* defaultName,
                        const char* filter, const char* extension, char* path,
                        int pathSize) override
    {
        dialogTitle = title;
        dialogFolder = folder ? folder : "";
        dialogDefaultName = defaultName;
        dialogFilter = std::string(filter) + "|" + extension;
        if (!chosenPath || int(std::string(chosenPath).size()) >= pathSize) return false;
        std::string(chosenPath).copy(path, pathSize - 1);
        path[std::string(chosenPath).size()] = '\0';
        return true;
    }
    // Records the raw factor, clamps it through ZoomRange, then rounds to a whole-pixel height:
    // 1.05 gives 1.05 * 259 + 0.5 = 272.45, which truncates to 272, and 272 / 259 is about 1.0502.
    void setZoom(double factor) override
    {
        zooms.push_back(factor);
        requestedZoom = ZoomRange(factor);
        // A whole-pixel window height, as the frame does it.
        effectiveZoom = double(int(requestedZoom * 259.0 + 0.5)) / 259.0;
    }
    // With the default zero width, this returns false and the screen size counts as unknown.
    bool getScreenSize(double& width, double& height) override
    {
        width = screenWidth;
        height = screenHeight;
        return screenWidth > 0.0;
    }
    // Owned by the bar, which deletes it with its controls on close.
    QorViewContainer* createBarContainer(const QorRect& rect) override
    {
        containers.push_back(new FakeContainer(rect, [this](int tag, double value)
                                               { controlValueChanged(tag, value); }));
        return containers.back();
    }

    // Valid only for containers this bar made through createBarContainer.
    FakeContainer* fake(QorViewContainer* c) const { return static_cast<FakeContainer*>(c); }

    // Not copied; the string it points to must outlive each save call.
    const char* chosenPath = nullptr;
    double screenWidth = 0.0, screenHeight = 0.0; // unknown
    std::string dialogTitle, dialogFolder, dialogDefaultName, dialogFilter;
    std::vector<double> zooms;
    std::vector<FakeContainer*> containers; // as made, not owned
};
} // namespace barfakes
