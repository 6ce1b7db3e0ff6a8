/*
 * A single-line editor. On focus it copies the committed text into editText, and key presses edit
 * that copy at a caret held as a byte offset on UTF-8 character starts. commit writes the copy
 * back through CTextLabel::setText between beginEdit and endEdit, so the listener hears one
 * change. An edit opens through onMouseDown or a takeFocus call. It ends by Return, Enter or
 * Escape, which record whether to cancel and then drop the focus, or by looseFocus from outside.
 * While editing, draw shows editText left-aligned with a caret line; otherwise the view draws as a
 * CTextLabel.
 */
#include "vstgui/ctextedit.h"
#include "vstgui/cframe.h"
#include "vstgui/platformfont.h"

namespace VSTGUI
{

namespace
{

// Encodes cp as UTF-8 and inserts it at byte offset at, e.g. 0xE9 gives 0xC3 0xA9. Surrogate
// values and values above 0x10FFFF insert nothing, because n stays 0.
void appendCodePoint(std::string& s, size_t at, uint32_t cp)
{
    char buf[4];
    size_t n = 0;
    if (cp < 0x80)
        buf[n++] = char(cp);
    else if (cp < 0x800)
    {
        buf[n++] = char(0xC0 | (cp >> 6));
        buf[n++] = char(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        if (cp >= 0xD800 && cp <= 0xDFFF) return;
        buf[n++] = char(0xE0 | (cp >> 12));
        buf[n++] = char(0x80 | ((cp >> 6) & 0x3F));
        buf[n++] = char(0x80 | (cp & 0x3F));
    }
    else if (cp <= 0x10FFFF)
    {
        buf[n++] = char(0xF0 | (cp >> 18));
        buf[n++] = char(0x80 | ((cp >> 12) & 0x3F));
        buf[n++] = char(0x80 | ((cp >> 6) & 0x3F));
        buf[n++] = char(0x80 | (cp & 0x3F));
    }
    s.insert(at, buf, n);
}

bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Returns the start of the character before pos by stepping back over continuation bytes. In "aé"
// (bytes 61 C3 A9), pos 3 gives 1, and pos 0 stays 0.
size_t previousBoundary(const std::string& s, size_t pos)
{
    if (pos == 0) return 0;
    --pos;
    while (pos > 0 && isContinuation(s[pos]))
        --pos;
    return pos;
}

// Returns the start of the character after pos, or the string size at or past the end.
size_t nextBoundary(const std::string& s, size_t pos)
{
    if (pos >= s.size()) return s.size();
    ++pos;
    while (pos < s.size() && isContinuation(s[pos]))
        ++pos;
    return pos;
}

// Edited text is kept to one line of reasonable length.
constexpr size_t kMaxEditBytes = 1024;

} // namespace

CTextEdit::CTextEdit(const CRect& size, IControlListener* l, int32_t t, UTF8StringPtr txt,
                     CBitmap* background, int32_t style)
    : CTextLabel(size, txt, background, style)
{
    listener = l;
    tag = t;
    // Focus is requested so that a parent container's mouse-down can hand this view the focus.
    setWantsFocus(true);
}

CTextEdit::~CTextEdit() = default;

void CTextEdit::setText(const UTF8String& txt)
{
    // Incoming text is sanitized. While editing, setting text from outside replaces the unfinished
    // edit and moves the caret to its end.
    CTextLabel::setText(UTF8String(sanitizeUTF8(txt.get())));
    if (editing)
    {
        editText = getText();
        caret = editText.length();
    }
}

bool CTextEdit::wantsFocus() const
{
    if (!CView::wantsFocus()) return false;
    // With kDoubleClickStyle the view wants focus only during an edit, so a single click does not
    // give it focus; onMouseDown also opens the edit only on a double click.
    if (getStyle() & kDoubleClickStyle) return editing;
    return true;
}

void CTextEdit::takeFocus()
{
    // A repeated call keeps the current edit and caret.
    if (editing) return;
    editing = true;
    cancelled = false;
    editText = getText();
    caret = editText.length();
    invalid();
}

void CTextEdit::commit()
{
    // The cancel flag is read before it is reset. Nothing reaches the listener on cancel or when
    // the text is unchanged.
    const bool keep = !cancelled;
    editing = false;
    cancelled = false;
    if (keep && editText != getText())
    {
        beginEdit();
        CTextLabel::setText(editText);
        valueChanged();
        endEdit();
    }
    invalid();
}

void CTextEdit::looseFocus()
{
    if (!editing) return;
    // The guard keeps the view alive through commit, since code run from the listener's callbacks
    // may release it.
    CBaseObjectGuard keep(this);
    commit();
}

int32_t CTextEdit::onKeyDown(VstKeyCode& key)
{
    // -1 tells the caller the key was not used while no edit is open.
    if (!editing) return -1;
    std::string s = editText.getString();
    switch (key.virt)
    {
    case VKEY_RETURN:
    case VKEY_ENTER:
    case VKEY_ESCAPE:
        cancelled = key.virt == VKEY_ESCAPE;
        // If this view holds the frame's focus, the frame's focus is cleared; otherwise looseFocus
        // commits directly. Either way the key counts as handled.
        if (CFrame* frame = getFrame(); frame && frame->getFocusView() == this)
            frame->setFocusView(nullptr);
        else
            looseFocus();
        return 1;
    case VKEY_BACK:
        if (caret > 0)
        {
            const size_t from = previousBoundary(s, caret);
            s.erase(from, caret - from);
            caret = from;
        }
        break;
    case VKEY_DELETE:
        // Delete removes the whole character that starts at the caret.
        if (caret < s.size()) s.erase(caret, nextBoundary(s, caret) - caret);
        break;
    case VKEY_LEFT:
        caret = previousBoundary(s, caret);
        break;
    case VKEY_RIGHT:
        caret = nextBoundary(s, caret);
        break;
    case VKEY_HOME:
        caret = 0;
        break;
    case VKEY_END:
        caret = s.size();
        break;
    default:
        // A space key without a character is inserted as ' '.
        if (key.virt == VKEY_SPACE && key.character == 0) key.character = ' ';
        // Control characters, DEL, and any key once fewer than 4 bytes of room remain are
        // swallowed (1) without change. 4 is the longest UTF-8 encoding, so the text never exceeds
        // 1024 bytes. A key with neither a virtual code nor a character returns -1.
        if (key.character < 0x20 || key.character == 0x7F || s.size() + 4 > kMaxEditBytes)
            return key.virt == 0 && key.character == 0 ? -1 : 1;
        {
            const size_t before = s.size();
            appendCodePoint(s, caret, static_cast<uint32_t>(key.character));
            // The caret advances by the bytes actually inserted: 1 for ASCII, 0 for a rejected
            // code point.
            caret += s.size() - before;
        }
        break;
    }
    editText = UTF8String(s);
    invalid();
    return 1;
}

CMouseEventResult CTextEdit::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!buttons.isLeftButton()) return kMouseEventNotHandled;
    if ((getStyle() & kDoubleClickStyle) && !buttons.isDoubleClick()) return kMouseEventNotHandled;
    if (CFrame* frame = getFrame())
    {
        if (frame->getFocusView() != this) frame->setFocusView(this);
        // If the focus change already started the edit, this call returns at once because editing
        // is set.
        takeFocus();
    }
    // This is not kMouseEventHandled, so a parent container does not record the view as holding
    // the press and sends it no moves or mouse-up.
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CTextEdit::draw(CDrawContext* context)
{
    if (!context) return;
    if (!editing)
    {
        CTextLabel::draw(context);
        return;
    }
    drawBack(context);
    CRect r(size);
    r.inset(textInset.x, textInset.y);
    context->setFont(font);
    context->setFontColor(fontColor);
    // Alignment is forced to left while editing, so the caret position measured from r.left
    // matches the drawn text.
    context->drawString(editText.get(), r, kLeftText, true);
    // The caret: a thin line after the text before it.
    const std::string before = editText.getString().substr(0, caret);
    // The caret x is the width of the bytes before the caret, with non-positive widths treated as
    // 0. The 0.5 centres the 1-pixel line on a pixel column.
    const CCoord w = before.empty() ? 0. : context->getStringWidth(before.c_str());
    const CCoord x = r.left + (w > 0. ? w : 0.) + 0.5;
    context->setFrameColor(fontColor);
    context->setLineWidth(1.);
    context->drawLine(CPoint(x, r.top + 2.), CPoint(x, r.bottom - 2.));
    setDirty(false);
}

} // namespace VSTGUI
