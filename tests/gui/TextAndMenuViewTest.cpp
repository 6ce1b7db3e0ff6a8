/*
 * Tests the views behind option menus, text edits and text labels on a ControlStage. Each test
 * adds a control to the stage's root and reaches its view through getView. Changes a view reports
 * back show up in stage.editor.changes as pairs of the number given to the control's constructor
 * and a value.
 */
#include "CQorOptionMenuWrapper.h"
#include "CQorTextEditWrapper.h"
#include "CQorTextLabelWrapper.h"
#include "ControlStage.h"
#include "QorTextControls.h"
#include "QorTextEditControl.h"

#include <gtest/gtest.h>

namespace
{
QorEngineOptionMenu* addMenu(ControlStage& stage)
{
    // With ControlTypeOptionMenu the base control builds an option-menu view. The cast gives null
    // if it did not, which the first test asserts against.
    auto* control = new QorBaseControl({0, 0, 100, 20}, 80, nullptr, ControlTypeOptionMenu);
    stage.root()->addView(control);
    return dynamic_cast<QorEngineOptionMenu*>(control->getView());
}
} // namespace

TEST(OptionMenuView, EntriesByCounterKindAndIndex)
{
    ControlStage stage;
    QorEngineOptionMenu* menu = addMenu(stage);
    ASSERT_NE(menu, nullptr);
    menu->addEntry("a", -1, 0);
    menu->addEntry("b", -1, 0);
    menu->addEntry("c", -1, 0);
    EXPECT_STREQ(menu->getEntryText(0), "a");
    EXPECT_STREQ(menu->getEntryText(2), "c");
    // An index past the last entry gives nullptr rather than failing.
    EXPECT_EQ(menu->getEntryText(3), nullptr);

    menu->removeAllEntries();
    EXPECT_EQ(menu->getNbEntries(), 0);
    EXPECT_FALSE(menu->removeEntry(0));
    menu->addEntry("d", -1, 0); // the counter goes on at 3: appended
    // As the checks below show, kind 2 makes a separator with no text, kind 1 a title, and an
    // unlisted kind such as 7 a plain entry with no flags.
    menu->addEntry(nullptr, -1, 2);
    menu->addEntry("t", -1, 1);
    menu->addEntry("n", -1, 7);
    auto* view = dynamic_cast<Brelvik::CQorOptionMenuWrapper*>(menu);
    EXPECT_TRUE(view->getEntry(1)->isSeparator());
    EXPECT_TRUE(view->getEntry(2)->isTitle());
    EXPECT_EQ(view->getEntry(3)->getFlags(), VSTGUI::CMenuItem::kNoFlags);
    // Four entries exist, so 4 is one past the end, and -1 is below the start; both are refused.
    EXPECT_FALSE(menu->removeEntry(4));
    EXPECT_FALSE(menu->removeEntry(-1));
    EXPECT_TRUE(menu->removeEntry(1));
    // Removing the separator moves "t" down from index 2 to 1.
    EXPECT_STREQ(menu->getEntryText(1), "t");
    menu->setEntryText("T", 1);
    menu->setEntryText("none", 9);
    EXPECT_STREQ(menu->getEntryText(1), "T");
    EXPECT_EQ(menu->createOffscreenContext(10, 10, 1), nullptr);
}

TEST(OptionMenuView, CurrentEntryAndTheListener)
{
    ControlStage stage;
    QorEngineOptionMenu* menu = addMenu(stage);
    for (int i = 0; i < 5; ++i)
        menu->addEntry("e", -1, 0);
    menu->setCurrent(3);
    EXPECT_EQ(menu->getCurrent(), 3);
    // valueChanged reports the current index (3) as the value under number 80.
    menu->valueChanged();
    ASSERT_EQ(stage.editor.changes.size(), 1u);
    EXPECT_EQ(stage.editor.changes[0].first, 80);
    EXPECT_FLOAT_EQ(stage.editor.changes[0].second, 3.0f);
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_TRUE(menu->popup());
    EXPECT_TRUE(menu->isPopupOpen());
}

TEST(TextEditView, EditingHandsTheTextToTheControl)
{
    ControlStage stage;
    auto* edit = new QorTextEditControl({10, 10, 110, 30}, 90);
    edit->setText("old");
    stage.root()->addView(edit);
    auto* view = dynamic_cast<Brelvik::CQorTextEditWrapper*>(edit->getView());
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->getText(), "old");
    QorEngineTextEdit* slots = view;
    // The base-class call sets 0x84. The slot call then gives 0x180: bit 0x80 stays from the base
    // style, 0x04 is dropped and 0x100 is added. setStyle(0) through the slot still leaves 0x80.
    view->Brelvik::CQorTextEdit2::setStyle(0x84);
    slots->setStyle(0x100);
    EXPECT_EQ(view->getStyle(), 0x180);
    slots->setStyle(0);
    EXPECT_EQ(view->getStyle(), 0x80);

    edit->beginEdit();
    // Double-click style: a single click does not open the field.
    slots->setStyle(0x100);
    stage.down(20, 20);
    EXPECT_FALSE(view->isTextEditOpen());
    // With that style only a double-click opens the field and takes focus, and the frame is
    // invalidated to show it.
    stage.down(20, 20, QorLeftButton | QorDoubleClick);
    EXPECT_EQ(stage.frame->getFocusView(), view);
    EXPECT_TRUE(view->isTextEditOpen());
    EXPECT_GT(stage.editor.frameInvalidations, 0);
    VSTGUI::VstKeyCode key{};
    key.character = 'x';
    stage.window->keyDown(key);
    // Taking focus away closes the field and commits it. The control then holds "oldx" and keeps
    // "old" as previous text, and the change is reported under 90.
    stage.frame->setFocusView(nullptr);

    EXPECT_STREQ(edit->getText(), "oldx");
    EXPECT_STREQ(edit->getPreviousText(), "old");
    EXPECT_FALSE(edit->isEditing());
    ASSERT_FALSE(stage.editor.changes.empty());
    EXPECT_EQ(stage.editor.changes.back().first, 90);
    EXPECT_FALSE(view->isEditing());

    // Read-only: no focus.
    view->setEditable(false);
    EXPECT_FALSE(view->wantsFocus());
    EXPECT_EQ(view->createOffscreenContext(10, 10, 1), nullptr);
}

TEST(TextLabelView, EditingSlotsChangeNothing)
{
    ControlStage stage;
    auto* label = new QorTextLabel({0, 0, 50, 20});
    stage.root()->addView(label);
    auto* view = dynamic_cast<Brelvik::CQorTextLabelWrapper*>(label->getView());
    ASSERT_NE(view, nullptr);
    QorEngineTextEdit* slots = view;
    // On a label every editing slot is a no-op: no focus is taken, the mouse stays enabled, the
    // style stays 0, and setText(nullptr) leaves an empty text rather than null.
    slots->takeFocus();
    slots->setEditable(false);
    slots->setMouseEnabled(false);
    EXPECT_TRUE(view->getMouseEnabled());
    EXPECT_EQ(stage.frame->getFocusView(), nullptr);
    slots->setStyle(0x80);
    EXPECT_EQ(view->getStyle(), 0);
    slots->setText(nullptr);
    EXPECT_STREQ(slots->getText(), "");
}
