/*
 * Checks that every user gesture on the knob reaches the host as a complete gesture, however the
 * gesture is interrupted. expectGesturesClose walks a table of cases. For each case it opens the
 * editor through the host fake and wraps the knob, the range switch, A/B and undo as UserOnControl
 * hands. It then sets the knob's parameter to the middle, clears what the host heard, and plays
 * the case. Next it checks that gestureFault finds nothing and, where given, that the knob's
 * letter sequence matches. Finally it closes the editor, which must add no further edits. The
 * state-load case writes loadFrom and loadTo, which are shared with the loop.
 */
#include "EditGestureCases.h"

#include "ParameterTable.h"
#include "PresetBarButtons.h"
#include "QorAnimKnob.h"
#include "QorHorizontalSwitch.h"
#include "QorKestrinEditor.h"
#include "QorVSTGUIEditorWrapperV4_PresetBar.h"
#include "UserOnControl.h"

#include "vstgui/cframe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qortest
{
namespace
{
// The hands and the window of one open editor.
struct OnEditor
{
    // Lets a case send host edits, load state, zoom or close the editor.
    GestureHostFake& host;
    VSTGUI::OffscreenPlatformFrame* window;
    UserOnControl knob;
    UserOnControl rangeSwitch;
    UserOnControl abSwitch;
    UserOnControl undo;
    // Set by the case that closes the editor itself, so the loop does not close it again.
    bool closed = false;
};

VSTGUI::OffscreenPlatformFrame* windowOf(Brelvik::QorVSTGUIEditorWrapperV4_PresetBar* editor)
{
    // Returns null if there is no editor, no frame, or a platform frame that is not offscreen.
    VSTGUI::CFrame* frame = editor ? editor->getFrame() : nullptr;
    return frame ? dynamic_cast<VSTGUI::OffscreenPlatformFrame*>(frame->getPlatformFrame())
                 : nullptr;
}

// The host's edits with the values of a state it loads itself taken out:
// those are no edit of the editor's.
std::vector<HostEdit> withoutValues(const std::vector<HostEdit>& heard, size_t from, size_t to)
{
    std::vector<HostEdit> kept;
    for (size_t i = 0; i < heard.size(); ++i)
        if (i < from || i >= to || heard[i].kind != 'v') kept.push_back(heard[i]);
    return kept;
}

// The undo arrow is the left half of the undo and redo control.
constexpr double kUndoFromCentre = -20.0;

struct Case
{
    const char* name;
    // Plays the gesture on the open editor.
    std::function<void(OnEditor&)> play;
    // What the host hears of the knob's parameter; empty: not looked at.
    const char* knobHears;
};
} // namespace

void expectGesturesClose(GestureHostFake& host)
{
    // State loads are noted here: their values are the host's own.
    size_t loadFrom = 0;
    // The state-load case captures these by reference; each case resets them to 0 first.
    size_t loadTo = 0;
    // Each letter string lists, in order, the kinds of edit the host heard for the knob's
    // parameter; for example, a two-step drag gives "bvve".
    const Case cases[] = {
        {"a drag", [](OnEditor& on) { on.knob.dragUp(2); }, "bvve"},
        {"a wheel notch during the drag",
         [](OnEditor& on)
         {
             on.knob.pressAndMoveUp(2);
             on.knob.wheelNotch();
             on.knob.moveUp(1);
             on.knob.release();
         },
         "bvvvve"},
        {"a press on another control during the drag",
         [](OnEditor& on)
         {
             on.knob.pressAndMoveUp(1);
             on.rangeSwitch.click();
             on.knob.release();
         },
         "bve"},
        {"a second button during the drag",
         [](OnEditor& on)
         {
             on.knob.pressAndMoveUp(1);
             on.knob.pressRight();
             on.knob.release();
         },
         "bve"},
        {"a press on A/B during the drag",
         [](OnEditor& on)
         {
             on.knob.pressAndMoveUp(1);
             on.abSwitch.click();
             on.knob.release();
         },
         nullptr},
        {"an A/B click", [](OnEditor& on) { on.abSwitch.click(); }, nullptr},
        {"a press on undo during the drag",
         [](OnEditor& on)
         {
             on.knob.dragUp(1);
             on.knob.pressAndMoveUp(1);
             on.undo.click();
             on.knob.release();
         },
         nullptr},
        {"a move with no button held during the drag",
         [](OnEditor& on)
         {
             on.knob.pressAndMoveUp(1);
             on.knob.moveWithoutButton();
         },
         "bve"},
        {"the window hidden during the drag",
         [](OnEditor& on)
         {
             on.knob.pressAndMoveUp(1);
             on.window->setViewable(false);
             on.window->setViewable(true);
             on.knob.moveWithoutButton();
         },
         "bve"},
        {"the grab lost during the drag",
         [](OnEditor& on)
         {
             on.knob.pressAndMoveUp(1);
             on.window->loseGrab();
         },
         "bve"},
        {"a host edit during the drag",
         [](OnEditor& on)
         {
             on.knob.pressAndMoveUp(1);
             // The host's own edit of the same parameter must not split the gesture.
             on.host.hostEdit(kParamZeroDbRef, 0.9);
             on.knob.moveUp(1);
             on.knob.release();
         },
         "bvve"},
        {"a state load during the drag",
         [&](OnEditor& on)
         {
             on.knob.pressAndMoveUp(1);
             loadFrom = on.host.heard().size();
             on.host.reloadState();
             loadTo = on.host.heard().size();
             on.knob.moveUp(1);
             on.knob.release();
         },
         "bvve"},
        {"a zoom change during the drag",
         [](OnEditor& on)
         {
             on.knob.pressAndMoveUp(1);
             on.host.editor()->setZoom(1.5);
             on.knob.moveUp(1);
             on.knob.release();
             // Zoom is put back so that the next case passes the 1.0 check.
             on.host.editor()->setZoom(1.0);
         },
         "bvve"},
        {"the editor closed during the drag",
         [](OnEditor& on)
         {
             on.knob.pressAndMoveUp(2);
             on.host.closeEditor();
             on.closed = true;
         },
         "bvve"},
    };
    for (const Case& c : cases)
    {
        loadFrom = loadTo = 0;
        host.openEditor();
        Brelvik::QorVSTGUIEditorWrapperV4_PresetBar* editor = host.editor();
        ASSERT_NE(editor, nullptr) << c.name;
        // Every case must start at zoom 1, so window points match the controls.
        ASSERT_EQ(editor->getZoom(), 1.0) << c.name;
        const auto* panel = dynamic_cast<QorKestrinEditor*>(editor->getEditor());
        ASSERT_NE(panel, nullptr) << c.name;
        VSTGUI::OffscreenPlatformFrame* window = windowOf(editor);
        ASSERT_NE(window, nullptr) << c.name;
        OnEditor on{host,
                    window,
                    UserOnControl(window, panel->getControls().zeroDbRefKnob),
                    UserOnControl(window, panel->getControls().rangeSwitch),
                    UserOnControl(window, editor->getABSwitch()),
                    UserOnControl(window, editor->getUndoRedo(), kUndoFromCentre)};
        // From the middle, so that every step moves the knob.
        host.hostEdit(kParamZeroDbRef, 0.5);
        // Clears the edit at 857, so heard holds only the case's edits.
        host.forget();
        c.play(on);
        // Drops the values the host loaded itself, when a case loads state.
        const std::vector<HostEdit> heard = withoutValues(host.heard(), loadFrom, loadTo);
        EXPECT_EQ(gestureFault(heard), "") << c.name;
        if (c.knobHears)
        {
            EXPECT_EQ(heardOf(heard, kParamZeroDbRef), c.knobHears) << c.name;
        }
        // That editor is already closed, so there is no close left to check.
        if (on.closed) continue;
        // Nothing was held any more: the close has nothing to end.
        const size_t beforeClose = host.heard().size();
        host.closeEditor();
        // Closing must not send an end of gesture, or anything else, once nothing is held.
        EXPECT_EQ(host.heard().size(), beforeClose) << c.name;
    }
}
} // namespace qortest
