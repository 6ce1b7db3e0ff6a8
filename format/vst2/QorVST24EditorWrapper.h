#pragma once
// Bridges the VST 2.4 host's editor calls (rectangle, open on a window, idle,
// keys, close) to the plug-in view of the editor, and takes the view's resize
// requests as its host frame. One per plug-in instance; the view is made on
// first use and released on close. Every entry runs under the
// controller-side lock.

#include "AEffEditor.h"

#include "pluginterfaces/gui/iplugview.h"

namespace Brelvik
{

class QorVST24EffectWrapper;
class QorViewWrapper;

class QorVST24EditorWrapper : public AEffEditor, public Steinberg::IPlugFrame
{
public:
    // One more user of the module; the first sets up the toolkit.
    explicit QorVST24EditorWrapper(QorVST24EffectWrapper* plugin);
    // One user fewer; the last tears the toolkit down.
    ~QorVST24EditorWrapper() override;

    bool getRect(ERect** rect) override;
    bool open(void* window) override;
    void close() override;
    void idle() override;
    bool onKeyDown(VstKeyCode& key) override;
    bool onKeyUp(VstKeyCode& key) override;
    bool onWheel(float distance) override;
    bool setKnobMode(VstInt32) override { return true; }

    // IPlugFrame: lives as long as the plug-in, so nothing is counted.
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }
    Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view,
                                             Steinberg::ViewRect* newSize) override;

    // For a host that left a size request unanswered: the window the host
    // gave to open takes the size, at its place, if the view still wants it.
    void resizeHostWindow(int width, int height);

    // The editor view, or null while none exists.
    QorViewWrapper* getView() const { return viewWrapper; }
    int getCachedWidth() const { return cachedWidth; }
    int getCachedHeight() const { return cachedHeight; }

private:
    void createView();
    void askHostForSize(int width, int height);
    QorVST24EffectWrapper* plugin;
    Steinberg::IPlugView* view = nullptr;
    QorViewWrapper* viewWrapper = nullptr;
    void* window = nullptr;
    ERect rect = {0, 0, 0, 0};
    // The size the host was last asked for, or the view's own.
    int cachedWidth = -1;
    int cachedHeight = -1;
};

// The character the view gets for a VST 2.4 virtual key.
Steinberg::char16 characterOfVirtualKey(unsigned char virtualKey);

} // namespace Brelvik
