/*
 * Shows a view container above the editor as its frame's popup view and takes it down again,
 * holding one reference on the view while it is up. Owner is what the frame calls on dismissal: it
 * ignores any view but the one it holds, drops that reference and only then runs the caller's
 * handler. show hides any earlier popup first, and hide asks the frame to close only while this
 * view is still its popup.
 */
#include "PopupWindowLink.h"

#include "CQorViewContainer.h"
#include "CQorViewContainerWrapper.h"

#include "vstgui/cframe.h"

struct PopupWindowLink::Owner final : VSTGUI::CFrame::IPopupOwner
{
    std::function<void()> dismissed;
    VSTGUI::CView* shown = nullptr; // remembered while shown

    void popupDismissed(VSTGUI::CView* view) override
    {
        if (view != shown) return;
        release();
        // May take the menu out of the editor, which closes the window if it is still open.
        if (dismissed) dismissed();
    }
    void release()
    {
        VSTGUI::CView* view = shown;
        // Cleared before forget, so nothing is left pointing at a view that forget may free.
        shown = nullptr;
        if (view) view->forget();
    }
};

PopupWindowLink::PopupWindowLink(std::function<void()> dismissed) : owner(new Owner)
{
    owner->dismissed = std::move(dismissed);
}

PopupWindowLink::~PopupWindowLink()
{
    hide();
}

bool PopupWindowLink::show(QorViewContainer* container)
{
    hide();
    VSTGUI::CView* view = Brelvik::toolkitContainerOf(container);
    VSTGUI::CFrame* frame = view ? view->getFrame() : nullptr;
    if (!frame || !frame->showPopupView(view, owner.get())) return false;
    view->remember();
    owner->shown = view;
    return true;
}

void PopupWindowLink::hide()
{
    VSTGUI::CView* view = owner->shown;
    if (!view) return;
    if (VSTGUI::CFrame* frame = view->getFrame())
        if (frame->getPopupView() == view) frame->hidePopupView(view);
    owner->release();
}
