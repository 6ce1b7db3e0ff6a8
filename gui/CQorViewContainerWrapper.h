#pragma once

#include "QorViewContainer.h"

namespace VSTGUI
{
class CView;
class CViewContainer;
class IControlListener;
} // namespace VSTGUI

class QorMasterGraphicalEngine;

namespace Brelvik
{
class CQorViewContainer;

// A control view outside any parent keeps exactly one reference of its own:
// the one its maker got, or the one a container handed back when it took it
// out. These move it into a parent (the parent then holds that reference) and
// take it out again; nothing is destroyed either way.
bool insertFloatingView(VSTGUI::CViewContainer* parent, VSTGUI::CView* view);
bool takeOutView(VSTGUI::CViewContainer* parent, VSTGUI::CView* view);

// The toolkit view that shows a control, or null while it has none.
VSTGUI::CView* toolkitViewOf(QorBaseControl* control);

// QorViewContainer over one CQorViewContainer. Controls added here get their
// views built with the editor's control listener.
//
// The wrapper keeps a reference of its own to its toolkit container for as
// long as it lives, so a parent (a container, the frame) takes it in and lets
// it go with ordinary references (addView, removeView with forget) and the
// container outlives neither its wrapper nor its last parent.
class CQorViewContainerWrapper : public QorViewContainer
{
public:
    // Takes over the maker's reference to `container` (which may be null).
    CQorViewContainerWrapper(QorMasterGraphicalEngine* engine, CQorViewContainer* container,
                             VSTGUI::IControlListener* listener, bool presetBar = false);
    // Drops the wrapper's reference: the container goes unless a parent still
    // holds it.
    ~CQorViewContainerWrapper() override;
    CQorViewContainerWrapper(const CQorViewContainerWrapper&) = delete;
    CQorViewContainerWrapper& operator=(const CQorViewContainerWrapper&) = delete;

    // A new transparent container at the rectangle.
    static CQorViewContainerWrapper* make(QorMasterGraphicalEngine* engine, const QorRect& rect,
                                          VSTGUI::IControlListener* listener,
                                          bool presetBar = false);

    // Builds the view for a control without one, by its type code, and adds
    // it at the end of `target`'s children. Codes without a view build nothing.
    static void createControlView(QorBaseControl* control, CQorViewContainer* target,
                                  VSTGUI::IControlListener* listener);

    void setViewSize(const QorRect& rect) override;
    QorRect getViewSize() override;
    void setBackground(QorBitmap* bitmap) override;
    void setBackground(std::int32_t imageId) override;
    void setBackgroundColor(const SkinColor* color) override;
    void setOverlayColor(const SkinColor* color) override;
    void setAlphaValue(float alpha) override;
    void setMouseEnabled(bool enabled) override;
    void setMouseableArea(const QorRect& rect) override;
    bool isVisible() override;
    void setContinuousRedraw(bool state) override;
    bool addContainer(QorViewContainer* child) override;
    bool addView(QorBaseControl* control) override;
    bool removeContainer(QorViewContainer* child) override;
    bool removeView(QorBaseControl* control) override;
    std::int32_t getViewAt(const QorPoint& where, bool deep) override;
    bool isChildContainer(QorViewContainer* child, bool deep) override;
    bool isChildView(QorBaseControl* control, bool deep) override;

    QorMasterGraphicalEngine* getEngine() const { return engine; }
    bool isPresetBar() const { return presetBar; }
    CQorViewContainer* getContainer() const { return container; }
    VSTGUI::IControlListener* getListener() const { return listener; }

private:
    QorMasterGraphicalEngine* engine;
    bool presetBar;
    CQorViewContainer* container;
    VSTGUI::IControlListener* listener;
};

// The toolkit container behind a QorViewContainer made by this engine, or null.
CQorViewContainer* toolkitContainerOf(QorViewContainer* container);
} // namespace Brelvik
