#include "PresetBarModel.h"

#include "GuiNotification.h"
#include "ParameterTable.h"
#include "PresetLibrary.h"
#include "QorMasterController.h"
#include "RegistrySettings.h"
#include "TickClock.h"
#include "ZoomRange.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
int gModelCount = 0;

// The values a preset, undo, A/B or paste applies; IN and Channel are stored
// but never applied.
const int kAppliedParameters[] = {kParamPeak, kParamRms, kParamZeroDbRef, kParamRange,
                                  kParamPeakHold};

int ringNext(int slot)
{
    return (slot + 1) % kUndoRingSize;
}
int ringPrevious(int slot)
{
    return (slot + kUndoRingSize - 1) % kUndoRingSize;
}

// Values closer than half a step of 1e-4 count as the same, both for undo
// and for the modified marker: a host that keeps its own copy of a value at
// six decimal digits (Qtractor) hands back 0.571429 for 0.5714285, which is
// no edit. Rounding each value to a step instead would still split values
// that lie at a step's middle.
bool differsAtResolution(double a, double b)
{
    return std::fabs(a - b) >= 0.5e-4;
}

// What undo and redo put back into the active setup: the values the host is
// sent, so the next saved state holds what the host holds, and for a preset
// switch also the preset's name. A parameter step leaves the name alone: it
// may have been taken on the other one of A and B.
void restoreStep(PresetSetup& target, const PresetSetup& source, bool presetSwitch)
{
    if (presetSwitch) std::memcpy(target.name, source.name, sizeof target.name);
    for (int index : kAppliedParameters)
        target.values[index] = source.values[index];
}
} // namespace

int getPresetModelCount()
{
    return gModelCount;
}

bool loadEntryIntoSetup(int tree, int folder, int entry, PresetSetup* out)
{
    if (!out) return false;
    double values[kSetupValueCount];
    char name[kFolderNameSize];
    if (!loadPresetEntry(tree, folder, entry, values) ||
        !getPresetEntryName(tree, folder, entry, name, sizeof name))
    {
        setSetupName(*out, "error loading preset");
        return false;
    }
    for (int index = 0; index < kSetupValueCount; ++index)
        if (getParameterFlags(index) & kParameterFlagPreset)
            out->values[index] = static_cast<float>(values[index]);
    setSetupName(*out, name);
    return true;
}

PresetBarModel* createPresetBarModel(QorMasterController* master)
{
    PresetBarModel* model = new PresetBarModel();
    model->master = master;
    model->parameterCount = kSetupValueCount;
    model->zoomPercent = DefaultZoomPercent;
    if (!isPresetLibraryBuilt()) initPresetLibrary();
    ++gModelCount;
    model->chunkBuffer = new uint8_t[kHostChunkBufferSize]();

    for (float& value : model->setupA.values)
        value = 0.5f;
    loadEntryIntoSetup(0, 0, 0, &model->setupA);
    model->savedA = model->setupA;
    model->setupB = model->setupA;
    model->savedB = model->setupA;
    model->chooseSetup(false);

    model->programs = new PresetSetup[kProgramCount]();
    model->loadFactoryPrograms();
    model->defaultProgram = model->programs[0];
    return model;
}

void destroyPresetBarModel(PresetBarModel* model)
{
    if (!model) return;
    writeSetting(kHintsSetting, HintsEnabledSetting);
    writeSetting(kZoomSetting, zoomFactorFromPercent(DefaultZoomPercent) / 10.0);
    delete[] model->programs;
    delete[] model->chunkBuffer;
    if (--gModelCount <= 0)
    {
        gModelCount = 0;
        freePresetLibrary();
    }
    delete model;
}

void PresetBarModel::chooseSetup(bool useB)
{
    activeSetup = useB ? &setupB : &setupA;
    activeSaved = useB ? &savedB : &savedA;
    activeModified = useB ? &modifiedB : &modifiedA;
}

void PresetBarModel::refreshModified()
{
    bool modified = false;
    for (int i = 0; i < kSetupValueCount; ++i)
        modified = modified || differsAtResolution(activeSetup->values[i], activeSaved->values[i]);
    *activeModified = modified;
}

void PresetBarModel::selectEntry(int newEntry)
{
    beginPresetSwitch();
    entry = newEntry;
    loadEntryIntoSetup(tree, folder, entry, activeSetup);
    *activeSaved = *activeSetup;
    *activeModified = 0;
    applySetup(activeSetup);
    endPresetSwitch();
}

void PresetBarModel::selectNextEntry()
{
    const PresetTree* t = getPresetTree(tree);
    const PresetFolder* f =
        t && folder >= 0 && folder < kMaxPresetFolders ? t->folders[folder] : nullptr;
    int count = f ? f->count : 0;
    selectEntry(entry + 1 < count ? entry + 1 : count - 1);
}

void PresetBarModel::applySetup(const PresetSetup* setup)
{
    if (!master || !setup) return;
    applying = 1;
    master->setParameter(GuiNotification::BeginEditGroup, 1.0);
    for (int index : kAppliedParameters)
        master->setParameter(index, setup->values[index]);
    master->setParameter(GuiNotification::EndEditGroup, 1.0);
    applying = 0;
}

void PresetBarModel::parameterChanged(int index, double value)
{
    // A setup holds ten values; anything else is not ours to record.
    if (index < 0 || index >= parameterCount || index >= kSetupValueCount) return;
    if (!(value >= 0.0)) value = 0.0;
    if (value > 1.0) value = 1.0;
    value += 0.0; // no negative zero, so byte-wise comparisons agree
    double old = activeSetup->values[index];

    if (!applying && !undoing && differsAtResolution(old, value))
    {
        unsigned now = getTickCountMs();
        unsigned elapsed = now - lastChangeTick;
        lastChangeTick = now;
        // Only a parameter step that is still the newest may absorb a quick
        // change; joining an undone step or a preset switch would hide it.
        bool merge = elapsed <= kUndoMergeMs && current == newest && current != oldest &&
                     !ring[newest].isPresetSwitch;
        if (merge)
            ring[newest].after.values[index] = static_cast<float>(value);
        else
        {
            int slot = ringNext(current);
            newest = current = slot;
            UndoStep& step = ring[slot];
            step = UndoStep();
            step.isPresetSwitch = 0;
            step.before = *activeSetup;
            step.after = *activeSetup;
            step.after.values[index] = static_cast<float>(value);
            if (slot == oldest) oldest = ringNext(oldest);
        }
        switchPending = 0;
        updateUndoState();
    }

    if (!applying)
    {
        activeSetup->values[index] = static_cast<float>(value);
        refreshModified();
    }
}

void PresetBarModel::undo()
{
    undoing = 1;
    if (current != oldest)
    {
        const UndoStep& step = ring[current];
        if (step.isPresetSwitch)
        {
            if (step.beforeTree != tree)
            {
                tree = step.beforeTree;
                if (tree == kUserTree) scanUserPresets();
            }
            folder = step.beforeFolder;
            entry = step.beforeEntry;
            *activeSaved = step.beforeSaved;
        }
        restoreStep(*activeSetup, step.before, step.isPresetSwitch);
        refreshModified();
        applySetup(activeSetup);
        current = ringPrevious(current);
    }
    updateUndoState();
    undoing = 0;
}

void PresetBarModel::redo()
{
    undoing = 1;
    if (current != newest)
    {
        current = ringNext(current);
        const UndoStep& step = ring[current];
        if (step.isPresetSwitch)
        {
            if (step.afterTree != tree)
            {
                tree = step.afterTree;
                if (tree == kUserTree) scanUserPresets();
            }
            folder = step.afterFolder;
            entry = step.afterEntry;
            *activeSaved = step.afterSaved;
        }
        restoreStep(*activeSetup, step.after, step.isPresetSwitch);
        refreshModified();
        applySetup(activeSetup);
    }
    updateUndoState();
    undoing = 0;
}

void PresetBarModel::beginPresetSwitch()
{
    if (undoing) return;
    int slot = ringNext(current);
    displacedStep = ring[slot];
    displacedOldest = oldest;
    displacedNewest = newest;
    switchPending = 1;

    newest = current = slot;
    UndoStep& step = ring[slot];
    step = UndoStep();
    step.isPresetSwitch = 1;
    step.beforeTree = tree;
    step.beforeFolder = folder;
    step.beforeEntry = entry;
    step.before = *activeSetup;
    step.beforeSaved = *activeSaved;
    step.afterTree = step.afterFolder = step.afterEntry = -1;
    if (slot == oldest) oldest = ringNext(oldest);
}

void PresetBarModel::endPresetSwitch()
{
    if (undoing) return;
    UndoStep& step = ring[newest];
    step.afterTree = tree;
    step.afterFolder = folder;
    step.afterEntry = entry;
    step.after = *activeSetup;
    step.afterSaved = *activeSaved;
    bool nothingChanged = step.isPresetSwitch && step.beforeTree == tree &&
                          step.beforeFolder == folder && step.beforeEntry == entry &&
                          sameSetup(step.before, *activeSetup);
    if (nothingChanged)
    {
        if (switchPending)
        {
            // Give back what the switch displaced: the oldest step of a full
            // ring and any redo steps stay valid.
            ring[newest] = displacedStep;
            oldest = displacedOldest;
            newest = displacedNewest;
            current = ringPrevious(current);
        }
        else
            newest = current = ringPrevious(newest);
    }
    switchPending = 0;
    updateUndoState();
}

void PresetBarModel::updateUndoState()
{
    if (newest > oldest)
    {
        canUndo = current > oldest;
        canRedo = current < newest;
    }
    else if (newest < oldest)
    {
        canUndo = current != oldest;
        canRedo = current != newest;
    }
    else
        canUndo = canRedo = 0;
}

void PresetBarModel::copySetupAB(bool toB)
{
    if (toB)
    {
        setupB = setupA;
        savedB = savedA;
        modifiedB = modifiedA;
    }
    else
    {
        setupA = setupB;
        savedA = savedB;
        modifiedA = modifiedB;
    }
}

void PresetBarModel::loadFactoryPrograms()
{
    std::fputs("\n\n#############   Validation of preset names   #############\n", stderr);
    for (int slot = 0; slot < kProgramCount; ++slot)
    {
        double values[kSetupValueCount];
        char name[kPresetNameSize];
        getFactoryPreset(slot, values, name, nullptr);
        PresetSetup& program = programs[slot];
        setSetupName(program, name);
        for (int i = 0; i < kSetupValueCount; ++i)
            program.values[i] = static_cast<float>(values[i]);
    }
    copyBuffer = programs[0];
}

double PresetBarModel::getZoom() const
{
    return zoomFactorFromPercent(zoomPercent);
}

void PresetBarModel::setZoom(double factor)
{
    zoomPercent = zoomPercentFromFactor(factor);
    DefaultZoomPercent = zoomPercent;
    writeSetting(kZoomSetting, zoomFactorFromPercent(zoomPercent) / 10.0);
}
