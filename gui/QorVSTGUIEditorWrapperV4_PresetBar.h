#pragma once

#include "QorPresetBarEditor.h"
#include "QorVSTGUIEditorWrapperV2.h"

namespace Brelvik
{
// V2 with the preset bar in the strip: zooms the whole window, places the
// bar's containers at window level and passes values and control changes to
// the bar before the product editor. The binding adds its host.
class QorVSTGUIEditorWrapperV4_PresetBar : public QorVSTGUIEditorWrapperV2,
                                           public QorPresetBarEditor
{
public:
    explicit QorVSTGUIEditorWrapperV4_PresetBar(
        Steinberg::Vst::EditController* controller = nullptr);

    bool PLUGIN_API open(void* parent, const VSTGUI::PlatformType& platformType =
                                           VSTGUI::PlatformType::kDefaultNative) override;
    void PLUGIN_API close() override;

    // QorMasterGraphicalEngine
    void addContainer(QorViewContainer* container) override;
    void removeContainer(QorViewContainer* container) override;
    QorPoint getMousePosition() override;
    void resize(int width, int height) override;
    void addPresetBarContainer(QorViewContainer* container) override;
    void idle() override;
    void parameterChanged(int index, double value) override;
    void setPresetBarModel(PresetBarModel* model) override;
    double getZoom() override { return effectiveZoom; }

    // QorPresetBarEditor
    void setHintsEnabled(bool enabled) override;
    bool openFileDialog(const char* title, const char* initialFolder, const char* filterDescription,
                        const char* extension, char* path, int pathSize) override;
    bool saveFileDialog(const char* title, const char* initialFolder, const char* defaultName,
                        const char* filterDescription, const char* extension, char* path,
                        int pathSize) override;
    void setZoom(double factor) override;
    QorViewContainer* createBarContainer(const QorRect& rect) override;
    bool getScreenSize(double& width, double& height) override;

    // IControlListener
    void valueChanged(VSTGUI::CControl* control) override;

    PresetBarModel* getPresetBarModel() const { return presetBarModel; }
    QorViewContainer* getExtraBarContainer() const { return extraBarContainer; }

    // The window at a zoom, in whole pixels, as setZoom makes it.
    void windowSizeAtZoom(double zoom, int& width, int& height) const;
    // The window an open makes with this preset model: the open applies the
    // model's zoom; without a model it stays unzoomed.
    void openingWindowSize(const PresetBarModel* model, int& width, int& height) const;

protected:
    // The product editor's size in whole pixels, without the strip.
    int productWidth() const;
    int productHeight() const;
    // The content container's layout below the strip for a product editor of
    // w by h, and the bar's layout across it.
    void layOutContent(int width, int height);

    bool zoomBeingApplied = false;
    PresetBarModel* presetBarModel = nullptr;
    QorViewContainer* extraBarContainer = nullptr;
    bool barBuilt = false;
};
} // namespace Brelvik
