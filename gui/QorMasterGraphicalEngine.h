#pragma once

#include "QorGuiTypes.h"

class QorBitmap;
class QorViewContainer;
class QorBaseParametersController;
class QorBaseEditor;
struct PresetBarModel;

// The editor side seen from the product: everything a product editor, the
// preset bar and the control views need of the window, the host and the skin,
// without knowing either. The editor wrappers implement it; each host binding
// completes it. Every operation runs on the host's user-interface thread.
class QorMasterGraphicalEngine
{
public:
    // Deletes the product editor the wrapper owns.
    virtual ~QorMasterGraphicalEngine() = default;

    virtual void setBackground(QorBitmap* bitmap) = 0;
    virtual void setBackground(int imageId) = 0;
    virtual void addContainer(QorViewContainer* container) = 0;
    // The container stays alive and belongs to its creator.
    virtual void removeContainer(QorViewContainer* container) = 0;
    // Owned by the caller; null while the editor has no window.
    virtual QorViewContainer* createViewContainer(const QorRect& rect) = 0;
    virtual bool isChildContainer(QorViewContainer* container) = 0;
    // Owned by the caller; null when `flag` is not 0.
    virtual QorBitmap* createBitmap(int imageId, int flag) = 0;
    virtual QorPoint getMousePosition() = 0;
    // Masked with QorButtonMask; 0 while the mouse is outside the window.
    virtual QorButtonState getMouseButtons() = 0;
    virtual void setKnobMouseMode(int mode) = 0;
    // A parameter edit or a GuiNotification on its way to the host side.
    virtual void notifyHost(int index, double value) = 0;
    virtual void resize(int width, int height) = 0;
    virtual void setLiveResize(bool live) = 0;
    virtual void invalidateFrame() = 0;
    virtual QorBaseParametersController* getController() = 0;
    virtual QorBaseEditor* getEditor() = 0;
    virtual bool setFramePosition(double x, double y) = 0;
    virtual bool getFramePosition(double& x, double& y) = 0;
    virtual void onControlMouseDown(int tag, QorButtonState buttons) = 0;
    virtual void addPresetBarContainer(QorViewContainer* container) = 0;
    virtual void markStateDirty() = 0;

    // Present on every editor wrapper.
    virtual void idle() = 0;
    // A value or notification from the host or processor side to the GUI.
    virtual void parameterChanged(int index, double value) = 0;
    virtual void setPresetBarModel(PresetBarModel* model) = 0;
    virtual void setController(QorBaseParametersController* controller) = 0;
    virtual double getZoom() = 0;
};
