#pragma once
// An open menu shown in a window of its own above the screen, so that it is never cut off by
// the editor's window. Where the window system has no such windows (offscreen frames) the menu
// stays in the editor as it is.

#include <functional>
#include <memory>

class QorViewContainer;

class PopupWindowLink
{
public:
    // `dismissed` runs when the user closes the window by Escape or a press outside it.
    explicit PopupWindowLink(std::function<void()> dismissed);
    ~PopupWindowLink();
    PopupWindowLink(const PopupWindowLink&) = delete;
    PopupWindowLink& operator=(const PopupWindowLink&) = delete;

    // The container must be in the editor already. False when it stays in the editor.
    bool show(QorViewContainer* container);
    void hide();

private:
    struct Owner;
    std::unique_ptr<Owner> owner;
};
