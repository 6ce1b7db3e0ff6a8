#pragma once

#include "BandMeterArrays.h"
#include "ProductEditorFactory.h"
#include "QorBaseEditor.h"
#include "QorGuiTypes.h"

#include <cstdint>

class QorMasterGraphicalEngine;
class QorViewContainer;
class QorBaseControl;
class QorOnOffButton;
class QorHorizontalSwitch;
class QorAnimKnob;
class QorKickButton;
class QorTextLabel;
class QorTextLabelKick;
class QorWebsiteLinkButton;
class QorFont;
class QorPDisplaySelector;

// The pages of the analyzer panel.
enum AnalyzerPage : std::int32_t
{
    AnalyzerFrontPage = 64,
    AnalyzerAboutPage = 65,
};

// Everything the analyzer panel shows. The views own the controls; these are
// only the editor's ways to reach them, null while the editor is closed or
// when a container could not be made.
struct AnalyzerPanelControls
{
    QorViewContainer* mainContainer;
    QorViewContainer* aboutContainer;
    QorViewContainer* leftPanel;
    QorViewContainer* rightPanel;

    QorHorizontalSwitch* channelSwitch;
    QorOnOffButton* inButton;
    QorPDisplaySelector* display;
    QorHorizontalSwitch* rangeSwitch;
    QorHorizontalSwitch* rmsSwitch;
    QorHorizontalSwitch* peakSwitch;
    QorHorizontalSwitch* peakHoldSwitch;
    QorAnimKnob* zeroDbRefKnob;

    QorKickButton* aboutLabelButton;
    QorKickButton* frontPanelButton;
    QorTextLabelKick* title;
    QorTextLabelKick* version;
    QorTextLabelKick* byLine;
    QorTextLabelKick* technologyCredit;
    QorWebsiteLinkButton* webLink;

    QorTextLabel* peakHoldTitle;
    QorTextLabel* peakTitle;
    QorTextLabel* rmsTitle;
    QorTextLabel* rangeTitle;
    QorTextLabel* zeroDbRefTitle;
    QorTextLabel* peakHoldValues[3]; // off, 2s, 10s
    QorTextLabel* peakValues[3];     // off, mrk, crv
    QorTextLabel* rmsValues[3];      // off, bar, crv
    QorTextLabel* rangeValues[3];    // 24, 32, 48
    QorTextLabel* zeroDbRefValue;
};

// The analyzer's product editor: the 778 x 231 panel below the preset bar with
// the seven parameter controls, the spectrum display and the about page. It
// reaches the window only through its graphical engine; it decodes the band
// meters while the processor reports activity and hands them to the display
// on every idle tick.
class QorKestrinEditor : public QorBaseEditor
{
public:
    explicit QorKestrinEditor(QorMasterGraphicalEngine* engine);
    ~QorKestrinEditor() override;
    QorKestrinEditor(const QorKestrinEditor&) = delete;
    QorKestrinEditor& operator=(const QorKestrinEditor&) = delete;

    void open() override;
    void close() override;
    void parameterChanged(int index, double value) override;
    void controlValueChanged(int tag, double value) override;
    void idle() override;

    // Resizes the engine and the about page when the rect differs.
    void setEditorRect(const QorEditorRect& newRect);
    void clearMeters();
    // Clears the meters, deletes the container interfaces and forgets every
    // control and label.
    void forgetControls();

    std::int32_t getPage() const { return page; }
    bool isActive() const { return active; }
    double getSampleRate() const { return sampleRate; }
    const BandMeterArrays& getMeters() const { return meters; }
    const AnalyzerPanelControls& getControls() const { return controls; }

private:
    void buildLeftPanel();
    void buildRightPanel();
    void buildAboutPage();
    // Adds a control to a container after giving it the help text of its tag.
    void addWithHelp(QorViewContainer* container, QorBaseControl* control);
    QorTextLabel* addLabel(QorViewContainer* container, const QorRect& rect, const char* text);
    QorTextLabelKick* addAboutText(double top, double bottom, const char* text, QorFont* font);
    void showSwitchPosition(QorTextLabel* const* labels, int position);
    void redraw(QorBaseControl* control);
    void handLevelsToDisplay();

    QorMasterGraphicalEngine* engine;
    double sampleRate = 48000.0;
    bool active = false;
    QorEditorRect frontRect{0, 0, 778, 231};
    QorEditorRect extendedRect{0, 0, 778, 231};
    std::int32_t page = AnalyzerFrontPage;
    AnalyzerPanelControls controls{};
    BandMeterArrays meters{};
    std::int32_t idleTicks = 0;
};
