/*
 * Runs control tests without a real window: an offscreen VSTGUI frame holds one root container,
 * and StageEditor records what controls report to it. ControlStage builds the editor, the frame,
 * the root and the offscreen window in that order. Its down, move, up and wheel methods then feed
 * mouse events, in window pixels, to that window. StageEditor acts as three things: the frame's
 * editor interface, the listener of every control, and the graphical engine that container
 * wrappers are made with. Calls a test may want to check land in its public logs and counters, and
 * the other engine calls do nothing or return a fixed value.
 */
#pragma once

// A headless editor for control tests: an offscreen frame holding one root
// container, with an editor that listens to every control view and records
// what reaches it.
#include "CQorViewContainer.h"
#include "CQorViewContainerWrapper.h"
#include "QorBaseControl.h"
#include "QorMasterGraphicalEngine.h"

#include "vstgui/ccontrol.h"
#include "vstgui/cframe.h"
#include "vstgui/offscreenframe.h"

#include <utility>
#include <vector>

class StageEditor : public VSTGUI::VSTGUIEditorInterface,
                    public VSTGUI::IControlListener,
                    public QorMasterGraphicalEngine
{
public:
    // Only stores the pointer; the editor never owns or closes the frame.
    void setFrame(VSTGUI::CFrame* f) { frame = f; }

    // IControlListener
    void valueChanged(VSTGUI::CControl* control) override
    {
        // Appends tag and value in call order, so a test can compare the whole sequence of changes
        // and not only the last value.
        changes.emplace_back(control->getTag(), control->getValue());
    }
    void controlTagWillChange(VSTGUI::CControl*) override { ++tagChanges; }

    // QorMasterGraphicalEngine
    void setBackground(QorBitmap*) override {}
    void setBackground(int) override {}
    // Goes through root, so root must already be set, as ControlStage's constructor does, before
    // any container is added or removed.
    void addContainer(QorViewContainer* container) override { root->addContainer(container); }
    void removeContainer(QorViewContainer* container) override { root->removeContainer(container); }
    QorViewContainer* createViewContainer(const QorRect& rect) override
    {
        // New containers are wrappers made on this editor, just as the root is, so their controls
        // report to the same logs.
        return Brelvik::CQorViewContainerWrapper::make(this, rect, this);
    }
    bool isChildContainer(QorViewContainer*) override { return false; }
    QorBitmap* createBitmap(int, int) override { return nullptr; }
    // Reports whatever the test last stored in mouse; it starts at (0, 0).
    QorPoint getMousePosition() override { return mouse; }
    QorButtonState getMouseButtons() override { return 0; }
    void setKnobMouseMode(int) override {}
    void notifyHost(int, double) override {}
    void resize(int, int) override {}
    void setLiveResize(bool) override {}
    void invalidateFrame() override { ++frameInvalidations; }
    QorBaseParametersController* getController() override { return nullptr; }
    QorBaseEditor* getEditor() override { return nullptr; }
    bool setFramePosition(double, double) override { return false; }
    bool getFramePosition(double&, double&) override { return false; }
    void onControlMouseDown(int tag, QorButtonState buttons) override
    {
        controlClicks.emplace_back(tag, buttons);
    }
    void addPresetBarContainer(QorViewContainer*) override {}
    void markStateDirty() override {}
    void idle() override { ++idles; }
    void parameterChanged(int, double) override {}
    void setPresetBarModel(PresetBarModel*) override {}
    void setController(QorBaseParametersController*) override {}
    // Zoom stays 1, so frame units and window pixels are the same.
    double getZoom() override { return 1.0; }

    // Set and deleted by ControlStage; null until its constructor runs.
    Brelvik::CQorViewContainerWrapper* root = nullptr;
    QorPoint mouse{0, 0};
    std::vector<std::pair<int, float>> changes;
    // Each entry is the clicked control's tag and the buttons held, in call order.
    std::vector<std::pair<int, QorButtonState>> controlClicks;
    int tagChanges = 0;
    int frameInvalidations = 0;
    int idles = 0;
};

// The frame is width x height window pixels at zoom 1; the root container
// covers it.
struct ControlStage
{
    explicit ControlStage(double width = 400, double height = 300)
    {
        // The frame is sized in window pixels and takes the editor as its editor interface.
        frame = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, width, height), &editor);
        editor.setFrame(frame);
        // The root is the same size as the frame, so a point in the window falls inside the root.
        editor.root =
            Brelvik::CQorViewContainerWrapper::make(&editor, {0, 0, width, height}, &editor);
        frame->addView(editor.root->getContainer());
        // The offscreen window is opened last, once the frame holds the root's view.
        window = VSTGUI::openOffscreen(frame);
    }
    ~ControlStage()
    {
        // The frame holds the root's container as a view, so it is closed before the root wrapper
        // is deleted.
        if (frame) frame->close();
        delete editor.root;
    }
    ControlStage(const ControlStage&) = delete;
    ControlStage& operator=(const ControlStage&) = delete;

    Brelvik::CQorViewContainerWrapper* root() const { return editor.root; }
    int down(double x, double y, QorButtonState buttons = QorLeftButton)
    {
        // The point is in window pixels; the window's mouse result is returned as an int.
        return window->mouseDown(VSTGUI::CPoint(x, y), buttons);
    }
    int move(double x, double y, QorButtonState buttons = QorLeftButton)
    {
        return window->mouseMoved(VSTGUI::CPoint(x, y), buttons);
    }
    int up(double x, double y, QorButtonState buttons = QorLeftButton)
    {
        return window->mouseUp(VSTGUI::CPoint(x, y), buttons);
    }
    // Defaults to no buttons and the vertical axis; note that the window's call takes the axis
    // before the buttons.
    bool wheel(double x, double y, float distance, QorButtonState buttons = 0,
               VSTGUI::CMouseWheelAxis axis = VSTGUI::kMouseWheelAxisY)
    {
        return window->wheel(VSTGUI::CPoint(x, y), distance, axis, buttons);
    }

    StageEditor editor;
    VSTGUI::CFrame* frame;
    VSTGUI::OffscreenPlatformFrame* window;
};
