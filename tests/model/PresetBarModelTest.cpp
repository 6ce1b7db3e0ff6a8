/*
 * Tests the preset bar model, which keeps setups A and B, their saved references, modified
 * markers, a ring of undo steps, preset selection and the host state chunk. A ManualClock sets the
 * gap between parameter changes, so a test decides whether two changes merge into one undo step. A
 * RecordingMaster logs each index and value sent to the host, which lets a test compare the model
 * with what the host would hold. The fixture empties the test preset folder before each test, so
 * user presets start empty.
 */
#include "PresetFiles.h"
#include "PresetLibrary.h"
#include "ProductChunk.h"
#include "RegistrySettings.h"
#include "TestHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
// Each test gets a fresh model from its own RecordingMaster; the fixture never frees `model`
// itself.
class ModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetFolder(testPresetRoot());
        // The folder is reset before the model is made, so the model sees no user presets from an
        // earlier test.
        model = master.makeModel();
    }

    // A change the way a binding reports it, some time after the last one.
    void change(int index, double value, unsigned afterMs = 100)
    {
        // The default gap of 100 ms keeps each change its own undo step; a gap such as 10 or 30 ms
        // lets it merge with the change before it.
        clock.advance(afterMs);
        model->parameterChanged(index, value);
    }
    // The active setup stores floats, so doubles sent to the model come back rounded to float.
    float active(int index) const { return model->activeSetup->values[index]; }

    ManualClock clock;
    RecordingMaster master;
    PresetBarModel* model = nullptr;
};

// Loads the state block of a host chunk (as writeHostChunk writes it) into
// a model, as a state load does.
::testing::AssertionResult loadHostChunk(PresetBarModel* model, const uint8_t* chunk)
{
    // The chunk has an 8-byte prefix before the header: the 1225-byte chunk leaves 1217 bytes for
    // the header and 1176 bytes for the state block that starts at byte 49.
    PresetBlockHeader header;
    bool swap = false;
    // `swap` reports whether the header was in the other byte order, and the state block reader
    // uses it.
    if (!readPresetHeader(chunk + 8, 1217, &header, &swap))
        return ::testing::AssertionFailure() << "header refused";
    if (!model->readStateBlock(chunk + 49, 1176, &header, swap))
        return ::testing::AssertionFailure() << "state block refused";
    return ::testing::AssertionSuccess();
}
} // namespace

TEST_F(ModelTest, FreshModel)
{
    // Both live setups and A's saved reference start as the "Default" preset: 0.5 everywhere
    // except index 9, which is 0.
    for (const PresetSetup* s : {&model->setupA, &model->setupB, &model->savedA})
    {
        EXPECT_STREQ(s->name, "Default");
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(s->values[i], i == 9 ? 0.0f : 0.5f) << i;
    }
    EXPECT_EQ(model->activeSetup, &model->setupA);
    EXPECT_FALSE(model->modifiedA || model->modifiedB || model->canUndo || model->canRedo);
    // The sum is zero only if tree, folder and entry are all 0, since none of them is negative
    // here.
    EXPECT_EQ(model->tree + model->folder + model->entry, 0);
    EXPECT_STREQ(model->programs[14].name, "Curves Lrg Rng Hold 10s");
    EXPECT_STREQ(model->programs[15].name, "Init");
    EXPECT_EQ(model->programs[0].values[0], 1.0f);
    // The copy buffer starts as a byte-for-byte copy of program 0.
    EXPECT_EQ(0, std::memcmp(&model->copyBuffer, &model->programs[0], sizeof(PresetSetup)));
}

TEST_F(ModelTest, QuickChangesFormOneStepAndUndoRestoresTheValueBeforeThem)
{
    // These two changes are 30 ms apart, so they merge into one step; a single undo goes back to
    // 0.5, not to 0.8.
    change(kParamRms, 0.8);
    change(kParamRms, 0.9, 30);
    EXPECT_TRUE(model->canUndo);
    EXPECT_TRUE(model->modifiedA);
    model->undo();
    EXPECT_FALSE(model->canUndo);
    EXPECT_TRUE(model->canRedo);
    EXPECT_EQ(master.lastSent(kParamRms), 0.5);
    // What the host was sent is what the model now holds and saves.
    EXPECT_EQ(active(kParamRms), 0.5f);
    EXPECT_FALSE(model->modifiedA);
    model->redo();
    EXPECT_FLOAT_EQ(master.lastSent(kParamRms), 0.9);
    EXPECT_EQ(active(kParamRms), 0.9f);
    EXPECT_TRUE(model->modifiedA);
}

TEST_F(ModelTest, TheRingKeepsThirtyOneSteps)
{
    // Gaps of 60 ms keep the 40 changes as 40 separate steps, which is more than the ring holds.
    for (int i = 1; i <= 40; ++i)
        change(kParamZeroDbRef, i / 100.0, 60);
    int undos = 0;
    while (model->canUndo && undos < 100)
    {
        model->undo();
        ++undos;
    }
    // Only the newest 31 steps survive. Undoing them from 0.40 lands on 0.40 - 0.31 = 0.09, which
    // was the value after the 9th change.
    EXPECT_EQ(undos, 31);
    EXPECT_FLOAT_EQ(active(kParamZeroDbRef), 0.09f);
    // With no step left, undo changes nothing.
    model->undo(); // nothing left: nothing sent
    EXPECT_FLOAT_EQ(active(kParamZeroDbRef), 0.09f);
    while (model->canRedo)
        model->redo();
    EXPECT_FLOAT_EQ(active(kParamZeroDbRef), 0.40f);
}

TEST_F(ModelTest, ChangesBelowTheResolutionAreNoEdit)
{
    // 0.50004 is within the resolution of the saved 0.5, so it makes no step and no modified
    // marker, but the model still stores the value.
    change(kParamZeroDbRef, 0.50004);
    EXPECT_FALSE(model->canUndo);
    EXPECT_FALSE(model->modifiedA);
    EXPECT_FLOAT_EQ(active(kParamZeroDbRef), 0.50004f);
    // A difference of 0.0001 counts as an edit.
    change(kParamZeroDbRef, 0.5001);
    EXPECT_TRUE(model->canUndo);
    EXPECT_TRUE(model->modifiedA);
    // Going back to the saved value clears the marker, although the undo step stays.
    change(kParamZeroDbRef, 0.5);
    EXPECT_FALSE(model->modifiedA); // back at the saved reference
}

// A host that keeps its own copy of each value at six decimal digits
// (Qtractor) applies that copy right after it restored the state.
TEST_F(ModelTest, AHostsSixDigitCopyOfARestoredStateIsNoEdit)
{
    // Hand-picked values near the six-digit rounding edges and the range ends come first, and
    // seeded random values fill the list up to 400.
    std::vector<float> values = {0.5714285f, 0.57144998f, 0.57145001f, 0.00004999f,
                                 0.99995f,   0.0f,        1.0f,        0.12345678f};
    std::mt19937 random(20);
    std::uniform_real_distribution<float> anyValue(0.0f, 1.0f);
    while (values.size() < 400)
        values.push_back(anyValue(random));

    const int indices[] = {kParamPeak, kParamRms, kParamZeroDbRef, kParamRange, kParamPeakHold};
    // Each round saves five values with one model, restores them into a second model, then sends
    // them back rounded to six decimals.
    for (size_t first = 0; first < values.size(); first += 5)
    {
        RecordingMaster saver;
        PresetBarModel* saved = saver.makeModel();
        for (int k = 0; k < 5; ++k)
            saved->parameterChanged(indices[k], values[(first + k) % values.size()]);
        const uint8_t* chunk = nullptr;
        // 1225 is the full host chunk size that loadHostChunk expects.
        ASSERT_EQ(saved->writeHostChunk(&chunk), 1225);

        RecordingMaster host;
        PresetBarModel* restored = host.makeModel();
        ASSERT_TRUE(loadHostChunk(restored, chunk));
        for (int index : indices)
        {
            char sixDigits[32];
            // "%f" prints six digits after the point, so 0.57144998 becomes "0.571450".
            std::snprintf(sixDigits, sizeof sixDigits, "%f", restored->setupA.values[index]);
            restored->parameterChanged(index, std::strtod(sixDigits, nullptr));
        }
        EXPECT_FALSE(restored->modifiedA) << "values from " << first;
        EXPECT_FALSE(restored->canUndo) << "values from " << first;
    }
}

TEST_F(ModelTest, OutOfRangeIndicesAreIgnored)
{
    // Copies the whole model by value, to compare against it after the ignored changes.
    PresetBarModel before = *model;
    // 10 is one past the last setup value, so only indices 0 to 9 are accepted.
    for (int index : {-1, 10, 11, 76})
        change(index, 1.0);
    EXPECT_EQ(0, std::memcmp(&before.setupA, &model->setupA, sizeof(PresetSetup)));
    EXPECT_EQ(0, std::memcmp(&before.setupB, &model->setupB, sizeof(PresetSetup)));
    EXPECT_EQ(before.current, model->current);
}

TEST_F(ModelTest, ANewChangeOrPresetDropsRedoSteps)
{
    for (double v : {0.1, 0.2, 0.3})
        change(kParamPeak, v);
    // Two undos leave Peak at 0.1 with two redo steps.
    model->undo();
    model->undo();
    EXPECT_TRUE(model->canRedo);
    change(kParamPeak, 0.9);
    EXPECT_FALSE(model->canRedo);

    // Undoing 0.9 and then 0.1 still leaves steps to undo, so the preset switch below has history
    // before it.
    model->undo();
    model->undo();
    model->selectEntry(3);
    EXPECT_FALSE(model->canRedo);
    EXPECT_TRUE(model->canUndo);
}

TEST_F(ModelTest, AQuickChangeAfterUndoIsItsOwnStep)
{
    change(kParamPeak, 0.1);
    change(kParamPeak, 0.2);
    model->undo();                // Peak 0.1
    // A 10 ms gap would merge with the last step, but after an undo the change starts a new step.
    change(kParamRange, 1.0, 10); // within 50 ms of the last recorded change
    EXPECT_FALSE(model->canRedo);
    // This undo removes only the Range change, so Peak keeps the 0.1 that the earlier undo left.
    model->undo();
    EXPECT_EQ(active(kParamRange), 0.5f);
    EXPECT_FLOAT_EQ(active(kParamPeak), 0.1f);
}

TEST_F(ModelTest, QuickChangeAfterAPresetSwitchIsUndoneOnItsOwn)
{
    change(kParamPeak, 0.1);
    model->selectEntry(4);
    // The switch ends the merge window, so the RMS change made 10 ms later is its own step.
    change(kParamRms, 1.0, 10);
    model->undo();
    EXPECT_EQ(model->entry, 4);
    EXPECT_EQ(active(kParamRms), 0.5f);
    // Undoing the switch brings back entry 0 together with the edited setup and its marker.
    model->undo();
    EXPECT_EQ(model->entry, 0);
    EXPECT_FLOAT_EQ(active(kParamPeak), 0.1f);
    EXPECT_TRUE(model->modifiedA); // the edit made before the switch is back
}

TEST_F(ModelTest, ReselectingTheSelectedEntryLeavesNoStepAndLosesNone)
{
    // Selecting the entry that is already selected, with nothing edited, records nothing.
    model->selectEntry(0);
    EXPECT_FALSE(model->canUndo);

    // 41 changes at 100 ms fill the ring; the last one puts the value back to the preset's 0.5.
    for (int i = 1; i <= 40; ++i)
        change(kParamZeroDbRef, i / 100.0);
    change(kParamZeroDbRef, 0.5); // back to the preset's own value, the ring is full
    // `oldest` is compared after the reselection to show that no step was pushed in and none was
    // dropped.
    int oldest = model->oldest;
    model->selectEntry(0);
    EXPECT_EQ(model->oldest, oldest);
    int undos = 0;
    while (model->canUndo)
    {
        model->undo();
        ++undos;
    }
    EXPECT_EQ(undos, 31);
}

TEST_F(ModelTest, ReselectingAnUnchangedPresetKeepsRedoSteps)
{
    change(kParamPeak, 1.0);
    change(kParamPeak, 0.5);
    change(kParamRms, 1.0);
    // After this undo, Peak is 0.5 and RMS is 0.5 again, the same as entry 0.
    model->undo(); // the setup equals the preset again
    ASSERT_TRUE(model->canRedo);
    model->selectEntry(0);
    EXPECT_TRUE(model->canRedo);
    model->redo();
    EXPECT_EQ(active(kParamRms), 1.0f);
}

TEST_F(ModelTest, ReselectingAnEditedPresetCanBeUndone)
{
    change(kParamPeak, 0.0);
    // The setup differs from entry 0, so reselecting it reloads the preset as an undoable step.
    model->selectEntry(0);
    EXPECT_EQ(active(kParamPeak), 0.5f);
    model->undo();
    EXPECT_EQ(active(kParamPeak), 0.0f);
    EXPECT_TRUE(model->modifiedA);
}

TEST_F(ModelTest, UndoingAnEditTakenOnAKeepsTheNameOfB)
{
    // Entry 4 is loaded into A, whose name becomes "Peak Hold 10s"; B keeps "Default".
    model->selectEntry(4);
    change(kParamRms, 1.0);
    model->chooseSetup(true);
    model->applySetup(model->activeSetup);
    // A step is applied to whichever setup is active when it is undone, so A's RMS edit is undone
    // on B here.
    model->undo(); // the edit of A's RMS, now sent from B
    EXPECT_STREQ(model->setupB.name, "Default");
    EXPECT_EQ(model->setupB.values[kParamRms], 0.5f);
    EXPECT_EQ(master.lastSent(kParamRms), 0.5);
    model->undo(); // the switch to entry 4 brings its name back with it
    EXPECT_STREQ(model->setupB.name, "Default");
    // Redoing the switch to entry 4 loads that entry into the active setup B, name included.
    model->redo();
    EXPECT_STREQ(model->setupB.name, "Peak Hold 10s");
}

TEST_F(ModelTest, NextEntryStopsAtTheLast)
{
    // Entry 14 is the last of the 15 listed presets.
    model->selectEntry(14);
    model->selectNextEntry();
    EXPECT_EQ(model->entry, 14);
    EXPECT_STREQ(model->activeSetup->name, "Curves Lrg Rng Hold 10s");
    // At the end, the model still closes an edit group with the host.
    EXPECT_EQ(master.lastSent(GuiNotification::EndEditGroup), 1.0);
}

TEST_F(ModelTest, UndoThenSaveThenLoadKeepsTheUndoneValue)
{
    change(kParamPeak, 1.0);
    // The undo sets Peak back to 0.5, and the chunk written next must hold that value.
    model->undo();
    const uint8_t* chunk = nullptr;
    ASSERT_EQ(model->writeHostChunk(&chunk), 1225);

    RecordingMaster other;
    PresetBarModel* loaded = other.makeModel();
    ASSERT_TRUE(loadHostChunk(loaded, chunk));
    EXPECT_EQ(loaded->setupA.values[kParamPeak], 0.5f);
    // A loaded state selects no preset entry, so the entry is -1.
    EXPECT_EQ(loaded->entry, -1);
}

TEST_F(ModelTest, AStateLoadStartsAFreshHistory)
{
    change(kParamPeak, 1.0);
    change(kParamRms, 1.0);
    const uint8_t* chunk = nullptr;
    model->writeHostChunk(&chunk);
    // Copies the chunk before the next change, which may rewrite the model's chunk buffer.
    std::vector<uint8_t> saved(chunk, chunk + 1225);
    change(kParamRange, 1.0);

    ASSERT_TRUE(loadHostChunk(model, saved.data()));
    EXPECT_FALSE(model->canUndo || model->canRedo);
    size_t sentBefore = master.sent.size();
    // An undo right after the load must send nothing to the host.
    model->undo();
    EXPECT_EQ(master.sent.size(), sentBefore);
    // The load replaces the Range change made after the save with the saved 0.5.
    EXPECT_EQ(active(kParamRange), 0.5f);
    EXPECT_EQ(active(kParamPeak), 1.0f);
}

// Whatever the user does in whatever order, the active setup must hold what
// the host holds (so the next saved state stores it) and its modified marker
// must tell exactly whether it differs from its saved reference.
TEST_F(ModelTest, ActiveSetupFollowsTheHostThroughAnySequence)
{
    const std::string root = testPresetRoot();
    resetFolder(root + "/Mix");
    const int applied[] = {kParamPeak, kParamRms, kParamZeroDbRef, kParamRange, kParamPeakHold};
    // `host` mirrors the host's copy of each value, built only from what the model sent plus the
    // direct changes below.
    double host[kSetupValueCount] = {};
    size_t seen = 0;
    auto hostTakesWhatWasSent = [&]()
    {
        // `seen` remembers how far the log was read, so each sent value is applied once, in order.
        for (; seen < master.sent.size(); ++seen)
            if (master.sent[seen].first >= 0 && master.sent[seen].first < kSetupValueCount)
                host[master.sent[seen].first] = master.sent[seen].second;
    };
    // First sends the whole active setup so `host` starts equal to the model.
    model->applySetup(model->activeSetup);
    hostTakesWhatWasSent();

    std::mt19937 random(7);
    std::vector<uint8_t> state;
    for (int step = 0; step < 3000; ++step)
    {
        const char* what = "";
        // Gaps of 10 or 100 ms mix merged steps and separate ones.
        clock.advance(random() % 2 ? 10 : 100);
        switch (random() % 12)
        {
        case 0:
        case 1:
        case 2:
        {
            const int index = applied[random() % 5];
            // The value is one of 0, 0.25, 0.5, 0.75 or 1, set on the host first the way an
            // automation change would arrive.
            host[index] = (random() % 5) / 4.0;
            model->parameterChanged(index, host[index]);
            what = "change";
            break;
        }
        case 3:
            model->undo();
            what = "undo";
            break;
        case 4:
            model->redo();
            what = "redo";
            break;
        case 5:
            // The range is -1 to 14, so an index out of range is tried as well.
            model->selectEntry(static_cast<int>(random() % 16) - 1);
            what = "select";
            break;
        case 6:
            model->chooseSetup(random() % 2);
            model->applySetup(model->activeSetup);
            what = "A/B";
            break;
        case 7:
            // Copies into whichever setup is not active.
            model->copySetupAB(!model->isSetupBActive());
            what = "copy A/B";
            break;
        case 8:
        {
            const uint8_t* chunk = nullptr;
            const int size = model->writeHostChunk(&chunk);
            state.assign(chunk, chunk + size);
            what = "save";
            break;
        }
        // Loads the last saved state with the same 8- and 49-byte offsets as loadHostChunk, then
        // sends it to the host.
        case 9:
            if (!state.empty())
            {
                PresetBlockHeader header;
                bool swap = false;
                ASSERT_TRUE(readPresetHeader(state.data() + 8, state.size() - 8, &header, &swap));
                ASSERT_TRUE(
                    model->readStateBlock(state.data() + 49, state.size() - 49, &header, swap));
                model->applySetup(model->activeSetup);
            }
            what = "load";
            break;
        case 10:
        {
            // The browser: any tree, folder and entry as one preset switch.
            model->beginPresetSwitch();
            model->tree = static_cast<int>(random() % 3);
            const PresetTree* tree = getPresetTree(model->tree);
            model->folder = static_cast<int>(random() % tree->count);
            const int count = tree->folders[model->folder]->count;
            model->entry = count ? static_cast<int>(random() % count) : 0;
            loadEntryIntoSetup(model->tree, model->folder, model->entry, model->activeSetup);
            *model->activeSaved = *model->activeSetup;
            *model->activeModified = 0;
            model->applySetup(model->activeSetup);
            model->endPresetSwitch();
            what = "browse";
            break;
        }
        case 11:
        {
            const std::string file =
                root + (random() % 2 ? "/Mix/p" : "/p") + std::to_string(random() % 3) + ".qor";
            if (random() % 2)
                ASSERT_TRUE(savePresetFile(model, file.c_str()));
            else
                std::remove(file.c_str());
            scanUserPresets();
            what = "disk";
            break;
        }
        }
        hostTakesWhatWasSent();
        // The host's double is cast to float because the model stores floats.
        for (int index : applied)
            ASSERT_EQ(model->activeSetup->values[index], static_cast<float>(host[index]))
                << "step " << step << " after " << what << ", parameter " << index;
        // The marker must be set exactly when the values differ bit for bit from the saved
        // reference.
        const bool differs = std::memcmp(model->activeSetup->values, model->activeSaved->values,
                                         sizeof model->activeSetup->values) != 0;
        ASSERT_EQ(*model->activeModified != 0, differs) << "step " << step << " after " << what;
    }
}

TEST_F(ModelTest, SetupsAAndB)
{
    // The copies are checked from the values: after this change on A, copying with `true` fills B
    // with A's Peak of 1.0.
    change(kParamPeak, 1.0);
    model->copySetupAB(true);
    EXPECT_EQ(model->setupB.values[kParamPeak], 1.0f);
    EXPECT_TRUE(model->modifiedB);
    model->chooseSetup(true);
    change(kParamPeak, 0.0);
    EXPECT_EQ(model->setupA.values[kParamPeak], 1.0f);
    // With B active and Peak 0 on B, copying with `false` sets A's Peak to 0.
    model->copySetupAB(false);
    EXPECT_EQ(model->setupA.values[kParamPeak], 0.0f);
    size_t before = master.sent.size();
    // Copying into the active setup sends nothing to the host.
    model->copySetupAB(true);
    EXPECT_EQ(master.sent.size(), before); // nothing goes to the host
}

TEST_F(ModelTest, ApplyingSendsThePresetParametersOnly)
{
    master.sent.clear();
    model->applySetup(&model->programs[4]);
    std::vector<int> indices;
    for (auto& s : master.sent)
        indices.push_back(s.first);
    // Only the stored parameters 2 to 5 and 9 are sent, between two entries whose indices lie
    // outside the setup values.
    EXPECT_EQ(indices, (std::vector<int>{117, 2, 3, 4, 5, 9, 118}));
    EXPECT_EQ(master.lastSent(kParamPeakHold), 1.0);
}

TEST_F(ModelTest, ZoomLimits)
{
    struct Case
    {
        double factor;
        int percent;
    };
    // Each factor gives a percent that becomes both the model's value and DefaultZoomPercent; 1.25
    // gives 125, stored as 0.125.
    for (Case c : {Case{0.005, 100}, Case{5.0, 400}, Case{0.5, 70}, Case{1.25, 125}})
    {
        model->setZoom(c.factor);
        EXPECT_EQ(model->zoomPercent, c.percent) << c.factor;
        EXPECT_EQ(DefaultZoomPercent, c.percent);
        double stored = -1.0;
        readSetting(kZoomSetting, &stored);
        EXPECT_FLOAT_EQ(stored, c.percent / 1000.0f);
    }
    model->zoomPercent = 50;
    // A percent of 50 set directly is read back as a zoom of 0.7.
    EXPECT_EQ(model->getZoom(), 0.7);
    // Resets the global default so later tests start at 100.
    DefaultZoomPercent = 100;
}

// The preset library is built when the first model is made, shared by later models and freed when
// the last model is destroyed.
TEST(ModelLifetime, TheLibraryLivesWhileAnyModelDoes)
{
    RecordingMaster first, second;
    first.makeModel();
    EXPECT_TRUE(isPresetLibraryBuilt());
    const PresetTree* tree = getPresetTree(kApplicationTree);
    const PresetFolder* all = tree->folders[0];
    second.makeModel();
    EXPECT_EQ(tree->folders[0], all); // reused, not rebuilt
    EXPECT_EQ(getPresetModelCount(), 2);
    destroyPresetBarModel(first.model);
    // Cleared after the model is destroyed, so the master does not still hold it.
    first.model = nullptr;
    EXPECT_TRUE(isPresetLibraryBuilt());
    destroyPresetBarModel(second.model);
    second.model = nullptr;
    EXPECT_FALSE(isPresetLibraryBuilt());
    EXPECT_EQ(getPresetModelCount(), 0);
}
