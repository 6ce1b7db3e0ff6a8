#pragma once

#include "vstgui/cparamdisplay.h"

namespace VSTGUI
{

// A minimal single-line text field. While it has the focus it edits its own
// copy of the text: printable keys insert at the caret, Backspace and Delete
// remove, Left/Right/Home/End move, Return commits and Escape cancels. Losing
// the focus commits and tells the listener.
class CTextEdit : public CTextLabel
{
public:
    CTextEdit(const CRect& size, IControlListener* listener, int32_t tag,
              UTF8StringPtr txt = nullptr, CBitmap* background = nullptr, int32_t style = 0);
    ~CTextEdit() override;

    void setText(const UTF8String& txt) override;
    // The text being edited (the committed text when not editing).
    const UTF8String& getEditText() const { return editing ? editText : getText(); }
    // The open edit field, if any.
    bool isTextEditOpen() const { return editing; }
    size_t getCaret() const { return caret; }

    void takeFocus() override;
    void looseFocus() override;
    bool wantsFocus() const override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    void draw(CDrawContext* context) override;

protected:
    void commit();

    UTF8String editText;
    size_t caret = 0;
    bool editing = false;
    bool cancelled = false;
};

} // namespace VSTGUI
