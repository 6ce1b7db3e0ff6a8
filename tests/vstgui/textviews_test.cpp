/*
 * Tests the control and text views through a listener that turns every notification into a string.
 * It covers tag changes, nested edit sessions, value scaling and clamping, label truncation,
 * keyboard editing in a text edit, and building an option menu and picking from its popup. The
 * editing and menu tests put views in a frame opened on an offscreen platform frame, so key and
 * mouse events go through the same path as in a real window. Each check compares the listener's
 * event list with the sequence the control is expected to send.
 */
#include "testsupport.h"
#include "vstgui/offscreenframe.h"
#include "vstgui/platformfont.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

namespace
{

// Records notifications in arrival order as short strings, so a whole sequence can be compared
// with one vector.
struct Listener : IControlListener
{
    std::vector<std::string> events;
    void valueChanged(CControl* c) override { events.push_back("changed " + value(c)); }
    void controlBeginEdit(CControl*) override { events.push_back("begin"); }
    void controlEndEdit(CControl*) override { events.push_back("end"); }
    void controlTagWillChange(CControl* c) override
    {
        events.push_back("tag will " + std::to_string(c->getTag()));
    }
    void controlTagDidChange(CControl* c) override
    {
        events.push_back("tag did " + std::to_string(c->getTag()));
    }
    // Text edits report their text, so a committed string shows up in the event. Other controls
    // report their value truncated to an integer.
    static std::string value(CControl* c)
    {
        if (auto* e = dynamic_cast<CTextEdit*>(c)) return e->getText().getString();
        return std::to_string(int(c->getValue()));
    }
};

// Key event carrying only a character, such as a typed letter.
VstKeyCode ch(int32_t c)
{
    VstKeyCode k;
    k.character = c;
    return k;
}

// Key event carrying only a virtual key, such as an arrow or Return.
VstKeyCode virt(unsigned char v)
{
    VstKeyCode k;
    k.virt = v;
    return k;
}

} // namespace

TEST(Control, TagChangesAreAnnouncedAndEditsNest)
{
    Listener l;
    auto* c = new CControl(CRect(0, 0, 10, 10), &l, 3);
    // Changing the tag sends the old tag before the change and the new tag after it.
    c->setTag(7);
    c->beginEdit();
    c->beginEdit();
    // Edits nest: only the outermost beginEdit and endEdit reach the listener, so the inner pair
    // adds no events.
    c->endEdit();
    EXPECT_TRUE(c->isEditing());
    c->endEdit();
    c->endEdit(); // unbalanced end is ignored
    EXPECT_EQ(l.events, (std::vector<std::string>{"tag will 3", "tag did 7", "begin", "end"}));
    c->setMin(-1);
    c->setMax(3);
    // Normalised 0.5 on the range -1..3 gives -1 + 0.5 * 4 = 1.
    c->setValueNormalized(0.5f);
    EXPECT_EQ(c->getValue(), 1.f);
    c->setValue(9);
    // bounceValue clamps the out-of-range 9 to the maximum, 3.
    c->bounceValue();
    EXPECT_EQ(c->getValue(), 3.f);
    c->forget();
}

TEST(TextLabel, TruncatesToFitOnlyWhenAsked)
{
    CFontDesc font("Arial", 12);
    auto* label = new CTextLabel(CRect(0, 0, 40, 16), "A rather long label text");
    label->setFont(&font);
    // With the default mode, getTruncatedText stays empty even when the text is too wide.
    EXPECT_TRUE(label->getTruncatedText().empty());
    label->setTextTruncateMode(CTextLabel::kTruncateTail);
    const std::string t = label->getTruncatedText().getString();
    ASSERT_FALSE(t.empty());
    // Tail mode keeps the start of the text, ends it with "..", and keeps the whole result within
    // the 40 px width.
    EXPECT_EQ(t.substr(t.size() - 2), "..");
    EXPECT_EQ(t.compare(0, 3, "A r"), 0);
    EXPECT_LE(measureStringWidth(&font, t.c_str()), 40.);
    label->setText("short");
    // Text that fits needs no truncation, so the truncated text is cleared again.
    EXPECT_TRUE(label->getTruncatedText().empty());
    label->setText(
        "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4");
    label->setTextTruncateMode(CTextLabel::kTruncateHead);
    const std::string h = label->getTruncatedText().getString();
    EXPECT_EQ(h.substr(0, 2), "..");
    // sanitizeUTF8 leaves the head-truncated text unchanged, so the cut fell between whole
    // characters.
    EXPECT_EQ(sanitizeUTF8(h.c_str()), h); // never cut inside a character
    label->forget();
}

TEST(TextEdit, KeysEditAndFocusLossCommits)
{
    Listener l;
    auto* frame = new CFrame(CRect(0, 0, 100, 50), nullptr);
    auto* edit = new CTextEdit(CRect(0, 0, 100, 20), &l, 5, "ab");
    frame->addView(edit);
    edit->forget();
    OffscreenPlatformFrame* window = openOffscreen(frame);
    ASSERT_NE(window, nullptr);

    frame->setFocusView(edit);
    // Focusing a text edit opens its editor at once, without a click.
    ASSERT_TRUE(edit->isTextEditOpen());
    // From the initial cursor, Left puts the cursor between "a" and "b", so the inserted character
    // goes there: "ab" becomes "a" + umlaut + "b". End and Backspace then remove "b", and "z" is
    // appended.
    window->keyDown(virt(VKEY_LEFT));
    window->keyDown(ch(0xE4)); // a-umlaut, inserted as UTF-8
    window->keyDown(virt(VKEY_END));
    window->keyDown(virt(VKEY_BACK));
    window->keyDown(ch('z'));
    EXPECT_EQ(edit->getEditText(), "a\xC3\xA4z");
    EXPECT_EQ(edit->getText(), "ab"); // not committed yet
    // Home and Delete drop the leading "a". Return then commits, closes the editor and releases
    // focus.
    window->keyDown(virt(VKEY_HOME));
    window->keyDown(virt(VKEY_DELETE));
    window->keyDown(virt(VKEY_RETURN));
    EXPECT_FALSE(edit->isTextEditOpen());
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_EQ(edit->getText(), "\xC3\xA4z");
    // The commit sends one begin, one change with the final text and one end. The intermediate
    // keystrokes send nothing.
    EXPECT_EQ(l.events, (std::vector<std::string>{"begin", "changed \xC3\xA4z", "end"}));

    l.events.clear();
    frame->setFocusView(edit);
    window->keyDown(ch('q'));
    // Escape closes the editor without committing, so "q" is discarded and the listener hears
    // nothing.
    window->keyDown(virt(VKEY_ESCAPE));
    EXPECT_EQ(edit->getText(), "\xC3\xA4z");
    EXPECT_TRUE(l.events.empty());
    // With nothing focused, the window reports the key as unused with -1.
    EXPECT_EQ(window->keyDown(ch('q')), -1); // no focus, not used

    // The double-click style opens only on a double click.
    edit->setStyle(kDoubleClickStyle);
    // In this style the edit does not take focus by itself, so only the double-click below opens
    // it.
    EXPECT_FALSE(edit->wantsFocus());
    window->mouseDown(CPoint(5, 5), kLButton);
    EXPECT_FALSE(edit->isTextEditOpen());
    window->mouseDown(CPoint(5, 5), kLButton | kDoubleClick);
    EXPECT_TRUE(edit->isTextEditOpen());
    frame->close();
}

TEST(OptionMenu, EntriesCurrentIndexAndPopup)
{
    Listener l;
    auto* frame = new CFrame(CRect(0, 0, 200, 200), nullptr);
    auto* menu = new COptionMenu(CRect(10, 10, 60, 30), &l, 9);
    frame->addView(menu);
    menu->forget();
    OffscreenPlatformFrame* window = openOffscreen(frame);
    ASSERT_NE(window, nullptr);
    // popup fails on an empty menu.
    EXPECT_FALSE(menu->popup()); // nothing to show

    menu->addEntry("Title", -1, CMenuItem::kTitle);
    menu->addEntry("One");
    menu->addSeparator();
    menu->addEntry("Two");
    // The index argument inserts "Zero" at position 1. The entries become Title, Zero, One,
    // separator, Two, so the count is 5 and index 5 is past the end.
    menu->addEntry("Zero", 1);
    EXPECT_EQ(menu->getNbEntries(), 5);
    EXPECT_EQ(menu->getEntry(1)->getTitle(), "Zero");
    EXPECT_TRUE(menu->getEntry(3)->isSeparator());
    EXPECT_EQ(menu->getEntry(5), nullptr);

    EXPECT_TRUE(menu->setCurrent(4));
    EXPECT_EQ(menu->getValue(), 4.f);
    // The value counts separators and getCurrentIndex(false) does not. "Two" is entry 4 with
    // separators and entry 3 without.
    EXPECT_EQ(menu->getCurrentIndex(false), 3);
    // setCurrent(3, false) reads 3 without separators, which is "Two" again, or 4 when separators
    // count.
    EXPECT_TRUE(menu->setCurrent(3, false));
    EXPECT_EQ(menu->getCurrentIndex(true), 4);
    // Out-of-range indices are refused both for selection and for removal.
    EXPECT_FALSE(menu->setCurrent(5));
    EXPECT_FALSE(menu->removeEntry(5));
    EXPECT_FALSE(menu->removeEntry(-1));

    // Clicking the menu opens its list below it; a click on "Zero" picks it.
    l.events.clear();
    // A left click inside the menu opens the list and wants no further mouse events.
    EXPECT_EQ(window->mouseDown(CPoint(20, 20), kLButton),
              kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    ASSERT_TRUE(menu->isPopupOpen());
    // Painting lays out the open list before the click below is aimed at a row.
    window->paintAll();
    // The test expects the list to open at the menu's bottom edge, y 30, with 18-pixel rows. 30 +
    // 18 * 1 + 9 is the middle of row 1, "Zero".
    EXPECT_EQ(window->mouseDown(CPoint(20, 30 + 18 * 1 + 9), kLButton),
              kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_EQ(menu->getCurrentIndex(true), 1);
    // Picking a row sends begin, the change with the new index and end.
    EXPECT_EQ(l.events, (std::vector<std::string>{"begin", "changed 1", "end"}));

    // Titles and separators cannot be picked; clicking beside the list closes it.
    l.events.clear();
    menu->popup();
    // y 30 + 9 is the middle of row 0, the title. The click closes the list without changing the
    // selection.
    window->mouseDown(CPoint(20, 30 + 9), kLButton);
    EXPECT_FALSE(menu->isPopupOpen());
    menu->popup();
    window->mouseDown(CPoint(190, 190), kLButton);
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_TRUE(l.events.empty());
    EXPECT_EQ(menu->getCurrentIndex(true), 1);

    menu->popup();
    // Removing the entries while the list is open still succeeds and leaves an empty menu.
    EXPECT_TRUE(menu->removeAllEntry());
    EXPECT_EQ(menu->getNbEntries(), 0);
    frame->close(); // closes the open list too
}
