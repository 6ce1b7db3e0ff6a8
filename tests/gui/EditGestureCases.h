#pragma once
// The ways a drag on the 0dB Ref knob may end other than by its own
// mouse-up, each played on an open editor of one format's host fake, and
// what the host must hear: balanced, unnested gestures, nothing open once the
// user's hand or the window is gone, and a drag that stays one gesture.

#include "HostGestures.h"

#include <vector>

namespace Brelvik
{
class QorVSTGUIEditorWrapperV4_PresetBar;
}

namespace qortest
{
// What one format's host fake does for the cases.
class GestureHostFake
{
public:
    // Opens the editor on an offscreen window at zoom 1, and closes it.
    virtual void openEditor() = 0;
    virtual void closeEditor() = 0;
    virtual Brelvik::QorVSTGUIEditorWrapperV4_PresetBar* editor() = 0;
    // The host's begins, values and ends since the last forget.
    virtual std::vector<HostEdit> heard() = 0;
    virtual void forget() = 0;
    // The user changes a value at the host's own control.
    virtual void hostEdit(int parameter, double value) = 0;
    // The host saves the instance's state and loads it again.
    virtual void reloadState() = 0;

protected:
    ~GestureHostFake() = default;
};

// Runs every case, each on an editor of its own, with gtest expectations
// that name the case.
void expectGesturesClose(GestureHostFake& host);
} // namespace qortest
