/*
 * Builds and runs the analyzer's panel. open() makes a main container holding a left column of
 * three-position switches, a right column with the zero-dB knob, range switch and in button, and
 * the spectrum display and channel switch between them, plus an about page that stays off screen
 * until asked for. Parameter values and GUI notifications arrive through parameterChanged, which
 * moves the controls, lights the matching position labels, sets the display's modes, and decodes
 * band meters into the editor's arrays while activity is on. Control edits go back out through
 * controlValueChanged to the engine's notifyHost. Each idle tick hands the meter levels to the
 * display and redraws it.
 */
#include "QorKestrinEditor.h"

#include "ControlHelpText.h"
#include "EditorTag.h"
#include "GuiDeliverable.h"
#include "GuiNotification.h"
#include "MakerInfo.h"
#include "ParameterTable.h"
#include "QorButtons.h"
#include "QorEngineView.h"
#include "QorHorizontalSwitch.h"
#include "QorMasterGraphicalEngine.h"
#include "QorPDisplaySelector.h"
#include "QorTextControls.h"
#include "QorViewContainer.h"
#include "RegistrySettings.h"
#include "SkinBitmaps.h"
#include "SkinFonts.h"
#include "UnitInterval.h"
#include "ZeroDbRefKnob.h"

namespace
{
// Skin images of the panel.
constexpr int kBackgroundImage = 19910;
constexpr int kSwitchImage = 12140;   // three 32 x 32 frames
constexpr int kInButtonImage = 19928; // two 39 x 19 frames
constexpr int kKnobImage = 12175;     // 17 x 17 grid of 21 x 21 frames
constexpr int kChannelImage = 19925;  // five 115 x 17 frames

const SkinColor kLabelBright = makeSkinColor(230, 230, 230, 240);
const SkinColor kLabelDim = makeSkinColor(130, 130, 130, 200);
const SkinColor kAboutText = makeSkinColor(208, 196, 182, 255);

constexpr double kThird = 1.0 / 3.0;

// Switch position of a normalized value of a three-position parameter.
// Hosts may send NaN or values outside 0..1; positions come from the value
// held to 0..1 so that the conversion to int stays defined.
int positionOf(double value)
{
    // Rounds to the nearest of 0, 1 and 2, with the bounds at 0.25 and 0.75: 0.2 gives int(0.9) =
    // 0, 0.3 gives int(1.1) = 1 and 0.8 gives int(2.1) = 2.
    return static_cast<int>(2 * clampToUnit(value) + 0.5);
}

// A see-through container on the main one, holding one column of controls.
QorViewContainer* addSidePanel(QorMasterGraphicalEngine* engine, QorViewContainer* main,
                               const QorRect& rect)
{
    // Null when the engine cannot make a container; the callers then skip building that whole
    // column.
    QorViewContainer* panel = engine->createViewContainer(rect);
    if (!panel) return nullptr;
    // Fully transparent, so the main container's background image shows through the column.
    const SkinColor clear = makeSkinColor(0, 0, 0, 0);
    panel->setBackgroundColor(&clear);
    main->addContainer(panel);
    return panel;
}

// Compares all four edges exactly; setEditorRect uses it to skip resizes that would change
// nothing.
bool sameRect(const QorEditorRect& a, const QorEditorRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
} // namespace

// Returns a new editor on the heap; whoever calls it owns and deletes it.
QorBaseEditor* createProductEditor(QorMasterGraphicalEngine* engine)
{
    return new QorKestrinEditor(engine);
}

// Starts at the front size with empty meters; controls is value-initialized here, so
// forgetControls only deletes null pointers.
QorKestrinEditor::QorKestrinEditor(QorMasterGraphicalEngine* engine) : engine(engine)
{
    rect = frontRect;
    clearMeters();
    forgetControls();
}

// Same teardown as close(), so an editor destroyed while open still frees its container
// interfaces.
QorKestrinEditor::~QorKestrinEditor()
{
    forgetControls();
}

void QorKestrinEditor::clearMeters()
{
    clearBandMeterArrays(meters);
}

void QorKestrinEditor::forgetControls()
{
    clearMeters();
    // The container interfaces are ours; the toolkit containers behind them
    // stay with whichever parent still holds them (an about page that is not
    // shown goes with its interface, controls and all).
    delete controls.aboutContainer;
    delete controls.leftPanel;
    delete controls.rightPanel;
    delete controls.mainContainer;
    // Resets every pointer to null, so a later close or destructor deletes nothing twice and
    // parameterChanged skips the controls that are gone.
    controls = AnalyzerPanelControls{};
}

void QorKestrinEditor::close()
{
    forgetControls();
}

void QorKestrinEditor::redraw(QorBaseControl* control)
{
    // Invalidates only controls attached to a view; null or detached controls are skipped.
    if (control && control->getView()) control->getView()->invalidate();
}

void QorKestrinEditor::addWithHelp(QorViewContainer* container, QorBaseControl* control)
{
    // The tooltip is looked up by the control's tag and set before the control joins the
    // container.
    control->setTooltipText(getControlHelpText(control->getTag()));
    container->addView(control);
}

QorTextLabel* QorKestrinEditor::addLabel(QorViewContainer* container, const QorRect& r,
                                         const char* text)
{
    // The container takes the label; the returned pointer lets the editor recolor or retext it
    // later.
    auto* label = new QorTextLabel(r);
    label->setText(text);
    label->setFont(SkinFontSmall);
    label->setTextColor(kLabelBright);
    container->addView(label);
    return label;
}

void QorKestrinEditor::open()
{
    // The front page is the state after every open, even when there is no engine and nothing gets
    // built.
    page = AnalyzerFrontPage;
    if (!engine) return;
    AnalyzerPanelControls& c = controls;
    c.mainContainer = engine->createViewContainer(
        QorRect{frontRect.left, frontRect.top, frontRect.right, frontRect.bottom});
    if (c.mainContainer)
    {
        QorViewContainer* main = c.mainContainer;
        main->setBackground(kBackgroundImage);
        // Both side panels need mainContainer set above, since addSidePanel adds them to it.
        buildLeftPanel();
        buildRightPanel();

        // Fills the gap between the columns: the left one ends at 88 and the right one starts at
        // 690.
        c.display = new QorPDisplaySelector(QorRect{89, 13.5, 689, 213.5});
        c.display->setDefaultValue(0.0);
        c.display->spectrum.shown = 1;
        addWithHelp(main, c.display);
        c.channelSwitch = new QorHorizontalSwitch(QorRect{334, 209, 449, 226}, EditorTag::Channel,
                                                  findSkinBitmap(kChannelImage), 5);
        c.channelSwitch->setDefaultValue(0.5);
        addWithHelp(main, c.channelSwitch);

        main->setBackground(kBackgroundImage);
        engine->addContainer(main);
        const SkinColor black = makeSkinColor(0, 0, 0, 255);
        main->setBackgroundColor(&black);
        // Click target at the top of the panel; its clicks ask for the about page through
        // controlValueChanged.
        c.aboutLabelButton = new QorKickButton(QorRect{341, 6, 433, 22}, EditorTag::AboutLabel);
        addWithHelp(main, c.aboutLabelButton);
    }
    // Built even when the main container failed; it stays off screen until ShowAboutPage adds it
    // to the engine.
    buildAboutPage();
    if (c.display)
    {
        // The same value parameterChanged gives for an In value of 0.5 or more, held until the
        // real one arrives.
        c.display->spectrum.inState = 2;
        // The window may show before the first tick (a host that maps it later).
        handLevelsToDisplay();
        redraw(c.display);
    }
}

void QorKestrinEditor::handLevelsToDisplay()
{
    if (!controls.display) return;
    SpectrumDisplayState& s = controls.display->spectrum;
    // Repeated on every idle tick, so levels decoded in parameterChanged reach the display within
    // one tick.
    s.bandCount = kBandMeterSlots;
    s.peakLevels = meters.peak;
    s.rmsLevels = meters.rms;
}

void QorKestrinEditor::buildLeftPanel()
{
    AnalyzerPanelControls& c = controls;
    // Left column 88 wide, ending just before the display's left edge at 89.
    c.leftPanel = addSidePanel(engine, c.mainContainer, QorRect{0, 0, 88, 215});
    if (!c.leftPanel) return;
    QorViewContainer* panel = c.leftPanel;

    QorBitmap* switchImage = findSkinBitmap(kSwitchImage);
    // All three switches share one three-frame image and sit 65 pixels apart (tops at 34, 99 and
    // 164).
    c.peakHoldSwitch =
        new QorHorizontalSwitch(QorRect{39, 34, 71, 66}, EditorTag::PeakHold, switchImage, 3);
    c.peakHoldSwitch->setDefaultValue(0.0);
    addWithHelp(panel, c.peakHoldSwitch);
    c.peakSwitch =
        new QorHorizontalSwitch(QorRect{39, 99, 71, 131}, EditorTag::Peak, switchImage, 3);
    c.peakSwitch->setDefaultValue(0.5);
    addWithHelp(panel, c.peakSwitch);
    c.rmsSwitch =
        new QorHorizontalSwitch(QorRect{39, 164, 71, 196}, EditorTag::Rms, switchImage, 3);
    c.rmsSwitch->setDefaultValue(0.5);
    addWithHelp(panel, c.rmsSwitch);

    // Each switch has its title above and its three position names below.
    struct Group
    {
        QorTextLabel** title;
        const char* titleText;
        QorTextLabel** values;
        const char* valueTexts[3];
        double titleTop, valuesTop;
    };
    // The pointers into controls let the loop store each label where parameterChanged and
    // showSwitchPosition look for it; each value row starts 35 below its title.
    const Group groups[] = {
        {&c.peakHoldTitle, "PeakHld", c.peakHoldValues, {"off", "2s", "10s"}, 25, 60},
        {&c.peakTitle, "Peak", c.peakValues, {"off", "mrk", "crv"}, 90, 125},
        {&c.rmsTitle, "RMS", c.rmsValues, {"off", "bar", "crv"}, 155, 190},
    };
    for (const Group& g : groups)
    {
        *g.title = addLabel(panel, QorRect{35, g.titleTop, 75, g.titleTop + 14}, g.titleText);
        // Value labels are 40 wide and 20 apart, centred at 35, 55 and 75, so the middle one and
        // the title (35..75) sit on the switch centre at 55.
        for (int i = 0; i < 3; ++i)
            g.values[i] = addLabel(
                panel, QorRect{15.0 + 20 * i, g.valuesTop, 55.0 + 20 * i, g.valuesTop + 14},
                g.valueTexts[i]);
    }
}

void QorKestrinEditor::buildRightPanel()
{
    AnalyzerPanelControls& c = controls;
    // Right column from x 690 to 778, one pixel past the display's right edge at 689.
    c.rightPanel = addSidePanel(engine, c.mainContainer, QorRect{690, 13, 778, 228});
    if (!c.rightPanel) return;
    QorViewContainer* panel = c.rightPanel;

    c.zeroDbRefTitle = addLabel(panel, QorRect{12.25, 10, 52.25, 24}, "0dB ref");
    c.zeroDbRefKnob = new ZeroDbRefKnob(QorRect{22.25, 27, 43.25, 48}, findSkinBitmap(kKnobImage));
    c.zeroDbRefKnob->setDefaultValue(0.5);
    addWithHelp(panel, c.zeroDbRefKnob);
    // Shows 0.0 until the first ZeroDbRef value brings in the parameter's display text.
    c.zeroDbRefValue = addLabel(panel, QorRect{12.25, 49.75, 52.25, 63.75}, "0.0");

    c.rangeTitle = addLabel(panel, QorRect{13, 76 + kThird, 53, 90 + kThird}, "Range");
    c.rangeSwitch = new QorHorizontalSwitch(QorRect{17, 86, 49, 118}, EditorTag::Range,
                                            findSkinBitmap(kSwitchImage), 3);
    c.rangeSwitch->setDefaultValue(0.5);
    addWithHelp(panel, c.rangeSwitch);
    const char* rangeTexts[3] = {"24", "32", "48"};
    // Centres at 13, 33 and 53, so the middle label sits under the range switch centre at 33
    // (17..49).
    for (int i = 0; i < 3; ++i)
        c.rangeValues[i] =
            addLabel(panel, QorRect{-7.0 + 20 * i, 112, 33.0 + 20 * i, 126}, rangeTexts[i]);

    c.inButton = new QorOnOffButton(QorRect{13, 158 + kThird, 52, 177 + kThird},
                                    findSkinBitmap(kInButtonImage));
    addWithHelp(panel, c.inButton);
}

QorTextLabelKick* QorKestrinEditor::addAboutText(double top, double bottom, const char* text,
                                                 QorFont* font)
{
    // Each about line spans the full 778 width; it goes onto aboutContainer, so this must run only
    // after that container exists.
    auto* label = new QorTextLabelKick(QorRect{0, top, 778, bottom});
    label->setText(text);
    label->setFont(font);
    label->setTextColor(kAboutText);
    addWithHelp(controls.aboutContainer, label);
    return label;
}

void QorKestrinEditor::buildAboutPage()
{
    AnalyzerPanelControls& c = controls;
    // Sized to extendedRect here; setEditorRect keeps it matched to the editor rect afterwards.
    c.aboutContainer = engine->createViewContainer(
        QorRect{extendedRect.left, extendedRect.top, extendedRect.right, extendedRect.bottom});
    // Without this container no about control is made and ShowAboutPage never switches pages.
    if (!c.aboutContainer) return;
    const SkinColor veil = makeSkinColor(25, 25, 25, 230);
    c.aboutContainer->setBackgroundColor(&veil);

    // One kick button over the whole page, so a click anywhere on it asks to go back to the front
    // page.
    c.frontPanelButton = new QorKickButton(QorRect{0, 0, 778, 231}, EditorTag::FrontPanelLabel);
    addWithHelp(c.aboutContainer, c.frontPanelButton);
    c.title = addAboutText(34, 58, "Qor Kestrin", SkinFontEditorLarge);
    c.version = addAboutText(59, 73, "v.1.0.1", SkinFontEditor);
    c.byLine = addAboutText(84, 98, "by:", SkinFontEditor);

    c.webLink = new QorWebsiteLinkButton(QorRect{0, 102, 778, 126}, EditorTag::WebLink);
    c.webLink->setLinkAddress(kMakerWebSite);
    c.webLink->setLinkText(kMakerWebAddress);
    c.webLink->setTextColor(kAboutText);
    c.webLink->setHoverColor(makeSkinColor(54, 151, 207, 255));
    c.webLink->setDefaultValue(0.5);
    addWithHelp(c.aboutContainer, c.webLink);

    // The credit line depends on whether the build is the Aax deliverable.
    c.technologyCredit = addAboutText(191, 207,
                                      getGuiDeliverable() == GuiDeliverable::Aax
                                          ? "AAX Native by Avid Technology"
                                          : "VST PlugIn Technology by Steinberg",
                                      SkinFontEditor);
}

void QorKestrinEditor::setEditorRect(const QorEditorRect& newRect)
{
    // With frontRect and extendedRect both 0,0,778,231 as declared, the browser notifications
    // return here and change no size.
    if (sameRect(newRect, rect)) return;
    rect = newRect;
    if (engine)
        engine->resize(static_cast<int>(rect.right - rect.left),
                       static_cast<int>(rect.bottom - rect.top));
    if (controls.aboutContainer)
        controls.aboutContainer->setViewSize(QorRect{rect.left, rect.top, rect.right, rect.bottom});
}

void QorKestrinEditor::showSwitchPosition(QorTextLabel* const* labels, int position)
{
    // Maps any position onto the three labels: below 1 lights the first, exactly 1 the second,
    // anything above the third.
    const int bright = position < 1 ? 0 : position == 1 ? 1 : 2;
    for (int i = 0; i < 3; ++i)
    {
        // Null labels are skipped, as when a side column could not be made.
        if (!labels[i]) continue;
        labels[i]->setTextColor(i == bright ? kLabelBright : kLabelDim);
        redraw(labels[i]);
    }
}

void QorKestrinEditor::parameterChanged(int index, double v)
{
    AnalyzerPanelControls& c = controls;
    // Computed once for every index; only the three-position cases use it.
    const int p = positionOf(v);
    const auto push = [&](QorBaseControl* control)
    {
        if (!control) return;
        control->setValue(v);
        redraw(control);
    };
    const auto setDrawing = [&](bool on)
    {
        if (c.mainContainer) c.mainContainer->setMouseEnabled(on);
        if (c.display) c.display->spectrum.drawingEnabled = on;
    };

    // Band meter slots are decoded only while active; otherwise the value is dropped, so levels
    // sent after processing stops don't come back.
    if (index >= kParamFirstBandMeter && index <= kParamLastBandMeter)
    {
        if (active)
        {
            const int slot = index - kParamFirstBandMeter;
            // Unpacks the single value into this slot's peak and RMS levels.
            decodeBandMeter(v, meters.peak[slot], meters.rms[slot]);
        }
        return;
    }
    switch (index)
    {
    case kParamIn:
        push(c.inButton);
        if (c.display)
        {
            // Only 0 or 2 can result: 0.4 gives 2 * int(0.9) = 0, and 0.5 gives 2 * int(1.0) = 2.
            c.display->spectrum.inState = 2 * static_cast<int>(clampToUnit(v) + 0.5);
            redraw(c.display);
        }
        break;
    case kParamChannel:
        push(c.channelSwitch);
        break;
    case kParamPeak:
        if (c.display)
        {
            // Each mode case sets the display first, then lights the matching position label and
            // moves the switch.
            c.display->spectrum.peakMode = p;
            redraw(c.display);
        }
        showSwitchPosition(c.peakValues, p);
        push(c.peakSwitch);
        break;
    case kParamRms:
        if (c.display)
        {
            c.display->spectrum.rmsMode = p;
            redraw(c.display);
        }
        showSwitchPosition(c.rmsValues, p);
        push(c.rmsSwitch);
        break;
    case kParamZeroDbRef:
        if (c.zeroDbRefValue)
        {
            char text[64];
            // The label shows the parameter's own display text rather than the raw normalized
            // value.
            getParameterDisplay(kParamZeroDbRef, v, text, sizeof text);
            c.zeroDbRefValue->setText(text);
            redraw(c.zeroDbRefValue);
        }
        push(c.zeroDbRefKnob);
        break;
    case kParamRange:
        if (c.display)
        {
            c.display->setRangeMode(p);
            redraw(c.display);
        }
        showSwitchPosition(c.rangeValues, p);
        push(c.rangeSwitch);
        break;
    case kParamPeakHold:
        showSwitchPosition(c.peakHoldValues, p);
        push(c.peakHoldSwitch);
        break;
    case kParamSampleRateOut:
        // The value arrives divided by a million: 0.048 becomes 48000.
        sampleRate = v * 1000000.0;
        break;
    case kParamActivity:
        // Below 0.5 stops decoding and zeroes the levels at once, so the display shows empty
        // meters on the next tick.
        if (v < 0.5)
        {
            clearMeters();
            active = false;
        }
        else
            active = true;
        break;
    // These also stop decoding; only a later Activity value of 0.5 or more turns it back on.
    case GuiNotification::BeginEditGroup:
    case GuiNotification::EndEditGroup:
    case GuiNotification::ProcessingStopped:
        active = false;
        clearMeters();
        break;
    case GuiNotification::BrowserOpened:
        // While the browser covers the panel, the display stops drawing and the panel takes no
        // mouse; BrowserClosed restores both.
        if (engine) setEditorRect(extendedRect);
        setDrawing(false);
        break;
    case GuiNotification::BrowserClosed:
        if (engine) setEditorRect(frontRect);
        setDrawing(true);
        break;
    case GuiNotification::ConfigOpened:
        setDrawing(false);
        break;
    case GuiNotification::ConfigClosed:
        setDrawing(true);
        break;
    case GuiNotification::ShowAboutPage:
        // The page check keeps the about container from being added twice; without a main
        // container the page never changes.
        if (engine && c.aboutContainer && c.mainContainer && page != AnalyzerAboutPage)
        {
            engine->addContainer(c.aboutContainer);
            page = AnalyzerAboutPage;
        }
        break;
    case GuiNotification::ShowFrontPage:
        if (engine && c.aboutContainer && c.mainContainer && page == AnalyzerAboutPage)
        {
            engine->removeContainer(c.aboutContainer);
            page = AnalyzerFrontPage;
        }
        break;
    default:
        break;
    }
}

void QorKestrinEditor::controlValueChanged(int tag, double v)
{
    const auto notify = [&](int index, double value)
    {
        if (engine) engine->notifyHost(index, value);
    };
    switch (tag)
    {
    // These tags go out with the tag itself as the index, so each must equal its parameter index.
    case EditorTag::In:
    case EditorTag::Channel:
    case EditorTag::Peak:
    case EditorTag::Rms:
    case EditorTag::ZeroDbRef:
    case EditorTag::Range:
    case EditorTag::PeakHold:
        notify(tag, v);
        break;
    case EditorTag::AboutLabel:
        // Only a request: the page changes when ShowAboutPage later arrives in parameterChanged.
        if (page == AnalyzerFrontPage) notify(GuiNotification::ShowAboutPage, 1.0);
        break;
    case EditorTag::FrontPanelLabel:
        if (page == AnalyzerAboutPage) notify(GuiNotification::ShowFrontPage, 1.0);
        break;
    case EditorTag::WebLink:
        if (page == AnalyzerAboutPage) notify(GuiNotification::ShowFrontPage, 1.0);
        openUrl(nullptr);
        break;
    default:
        break;
    }
}

void QorKestrinEditor::idle()
{
    // Refreshes the display on every tick, whether or not new levels arrived.
    if (controls.display)
    {
        handLevelsToDisplay();
        redraw(controls.display);
    }
    // From the 1001st tick on every tick redraws the whole frame; the count
    // stops there, as counting further would change nothing.
    if (idleTicks <= 1000) ++idleTicks;
    if (idleTicks > 1000 && engine) engine->invalidateFrame();
}
