/*
 * Tests the preset library: the factory trees, the user tree scanned from the test preset root,
 * and saving preset files. The user tree lists "All" first, then subfolders one level deep, sorted
 * without regard to case. "All" holds the root's files and those of the subfolders, and each entry
 * points back to its folder. The fixture builds files from the golden block with a chosen
 * PeakHold, so a loaded value shows which file was read. TearDown frees the library and clears
 * XDG_DOCUMENTS_DIR so that the next test scans from scratch.
 */
#include "PresetLibrary.h"
#include "GoldenBlocks.h"
#include "ParameterTable.h"
#include "PresetFiles.h"
#include "TestHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
class PresetFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = testPresetRoot();
        resetFolder(root);
    }
    void TearDown() override
    {
        // Frees only when a test built the library, since some tests never do.
        freeIfBuilt();
        unsetenv("XDG_DOCUMENTS_DIR");
    }

    void freeIfBuilt()
    {
        if (isPresetLibraryBuilt()) freePresetLibrary();
    }

    // A preset file whose PeakHold tells which file was loaded.
    void addPreset(const std::string& relative, float peakHold = 1.0f)
    {
        std::vector<uint8_t> block = goldenDefaultPresetBlock(false);
        // Record 6 is PeakHold, which loads into values[9].
        GoldenWriter{block, false}.f32(41 + 168 + 6 * 32 + 24, peakHold);
        writeBytes(root + "/" + relative, block);
    }
    void addFolder(const std::string& relative) { mkdir((root + "/" + relative).c_str(), 0755); }

    std::vector<std::string> folderNames(int tree)
    {
        std::vector<std::string> names;
        const PresetTree* t = getPresetTree(tree);
        for (int i = 0; i < t->count; ++i)
            names.push_back(t->folders[i]->name);
        return names;
    }
    std::vector<std::string> entryNames(int tree, int folder)
    {
        std::vector<std::string> names;
        const PresetFolder* f = getPresetTree(tree)->folders[folder];
        for (int i = 0; i < f->count; ++i)
        {
            char name[64];
            getPresetEntryName(tree, folder, i, name, sizeof name);
            names.push_back(name);
        }
        return names;
    }

    std::string root;
};

using Names = std::vector<std::string>;
} // namespace

TEST_F(PresetFolderTest, FactoryTreesListFifteenPresets)
{
    initPresetLibrary();
    EXPECT_EQ(folderNames(kApplicationTree), (Names{"All", "Tutorial"}));
    Names designers = folderNames(kDesignerTree);
    ASSERT_EQ(designers.size(), 9u);
    EXPECT_EQ(designers[7], "www.brelvik.example");
    // Folder names are compared exactly as the factory table spells them.
    EXPECT_EQ(designers[8], "Brelvik firends");
    EXPECT_EQ(getPresetTree(kApplicationTree)->folders[0]->count, 15);
    EXPECT_EQ(getPresetTree(kApplicationTree)->folders[1]->count, 15);
    EXPECT_EQ(getPresetTree(kDesignerTree)->folders[7]->count, 15);
    // A designer folder may be empty.
    EXPECT_EQ(getPresetTree(kDesignerTree)->folders[1]->count, 0);
    // Factory folders keep the table's order; "Init" is not listed.
    Names all = entryNames(kApplicationTree, 0);
    EXPECT_EQ(all.front(), "Default");
    EXPECT_EQ(all.back(), "Curves Lrg Rng Hold 10s");
    // The table's "Init" program is kept out of every folder listing.
    EXPECT_EQ(std::count(all.begin(), all.end(), "Init"), 0);
}

TEST_F(PresetFolderTest, OrdersFilesAndFoldersAndIgnoresWhatIsNotAPreset)
{
    addPreset("b.qor");
    addPreset("A.qor");
    // Only a lowercase ".qor" counts, so "c.QOR" is left out, as are the bare ".qor", the text
    // file and the hidden folder.
    addPreset("c.QOR");
    addPreset(".qor");
    writeBytes(root + "/notes.txt", {1, 2, 3});
    addFolder("x.qor");
    for (const char* folder : {"gamma", "beta", "Alpha", "Drums", ".hidden"})
        addFolder(folder);
    addPreset("Drums/kick.qor", 0.5f);
    addPreset(".hidden/secret.qor");
    addFolder("Drums/deeper");
    // Files two levels down are not scanned.
    addPreset("Drums/deeper/too-deep.qor");

    initPresetLibrary();
    // A folder named like a preset file is still a folder.
    EXPECT_EQ(folderNames(kUserTree), (Names{"All", "Alpha", "beta", "Drums", "gamma", "x.qor"}));
    EXPECT_EQ(entryNames(kUserTree, 0), (Names{"A", "b", "kick"}));
    EXPECT_EQ(entryNames(kUserTree, 3), (Names{"kick"}));
    // The third entry of "All" is kick, which points back to folder 3, Drums.
    EXPECT_EQ(getPresetEntry(kUserTree, 0, 2)->folder, 3);

    double values[10];
    ASSERT_TRUE(loadPresetEntry(kUserTree, 0, 2, values)); // kick, through "All"
    EXPECT_EQ(values[9], 0.5);
    ASSERT_TRUE(loadPresetEntry(kUserTree, 0, 0, values)); // A, in the root
    EXPECT_EQ(values[9], 1.0);

    // A rescan sees what changed on disk and reuses the folder objects.
    addPreset("Alpha/new.qor");
    std::remove((root + "/b.qor").c_str());
    scanUserPresets();
    // "All" drops b and gains new; folder 1, Alpha, now lists new.
    EXPECT_EQ(entryNames(kUserTree, 0), (Names{"A", "kick", "new"}));
    EXPECT_EQ(entryNames(kUserTree, 1), (Names{"new"}));

    // Entries past a shrunken folder's count are gone, not stale.
    resetFolder(root);
    scanUserPresets();
    EXPECT_EQ(folderNames(kUserTree), (Names{"All"}));
    // After the shrink, lookups past the new counts fail and do not return stale entries.
    EXPECT_FALSE(loadPresetEntry(kUserTree, 0, 0, values));
    EXPECT_FALSE(getPresetEntry(kUserTree, 0, 2));
}

TEST_F(PresetFolderTest, WithoutAUsableFolderOnlyAnEmptyAllRemains)
{
    writeBytes(testHome() + "/not-a-folder", {0});
    // Points the documents folder at a plain file, so no user folder can be scanned.
    setenv("XDG_DOCUMENTS_DIR", (testHome() + "/not-a-folder").c_str(), 1);
    initPresetLibrary();
    EXPECT_EQ(folderNames(kUserTree), (Names{"All"}));
    EXPECT_EQ(getPresetTree(kUserTree)->folders[0]->count, 0);
}

TEST_F(PresetFolderTest, LimitsOfEntriesFoldersAndNames)
{
    for (int i = 0; i < 530; ++i)
        addPreset("p" + std::to_string(1000 + i) + ".qor");
    for (int i = 0; i < 130; ++i)
        addFolder("f" + std::to_string(100 + i));
    addPreset("f100/" + std::string(63, 'n') + ".qor");
    addPreset("f100/" + std::string(64, 'm') + ".qor");
    addFolder(std::string(64, 'L'));

    initPresetLibrary();
    const PresetTree* user = getPresetTree(kUserTree);
    // 131 folders on disk are capped at 126 subfolders besides "All".
    EXPECT_EQ(user->count, 127); // "All" and 126 subfolders
    // 530 root files are capped at 512 in "All" and in the root's own slot; the last one kept is
    // p1511, since names run from p1000.
    EXPECT_EQ(user->folders[0]->count, 512);
    EXPECT_EQ(user->folders[kUserRootFolderSlot]->count, 512); // the root's own files
    EXPECT_EQ(user->folders[kUserRootFolderSlot]->entries[511]->name, std::string("p1511"));
    // f100 sorts first, so it is folder 1: the 63-character name is listed and the 64-character
    // one is dropped.
    EXPECT_EQ(entryNames(kUserTree, 1), (Names{std::string(63, 'n')}));

    double values[10];
    EXPECT_TRUE(loadPresetEntry(kUserTree, 1, 0, values));
    // Entry 512, folder 128, tree 3 and entry -1 are all out of range and fail to load.
    EXPECT_FALSE(loadPresetEntry(kUserTree, 0, 512, values));
    EXPECT_FALSE(loadPresetEntry(kUserTree, 128, 0, values));
    EXPECT_FALSE(loadPresetEntry(3, 0, 0, values));
    EXPECT_FALSE(loadPresetEntry(kUserTree, 0, -1, values));
}

TEST_F(PresetFolderTest, JunkAndReadOnlyFiles)
{
    // A file is listed whenever its name fits; its bytes are only checked at load time.
    writeBytes(root + "/junk.qor", {'n', 'k', 'o', 'Q', 34, 1, 2});
    writeBytes(root + "/tiny.qor", {'n', 'k', 'o', 'Q'});
    std::vector<uint8_t> state = goldenDefaultPresetBlock(false);
    // Changes the kind byte of an otherwise valid block.
    state[4] = 56;
    writeBytes(root + "/state.qor", state);
    addPreset("locked.qor", 0.5f);
    chmod((root + "/locked.qor").c_str(), 0444);
    // Opening a pipe nobody writes to would wait forever.
    ASSERT_EQ(0, mkfifo((root + "/pipe.qor").c_str(), 0644));

    initPresetLibrary();
    // Entries sort as junk 0, locked 1, pipe 2, state 3, tiny 4.
    EXPECT_EQ(entryNames(kUserTree, 0), (Names{"junk", "locked", "pipe", "state", "tiny"}));
    PresetSetup setup{};
    setSetupName(setup, "keep");
    EXPECT_FALSE(loadEntryIntoSetup(kUserTree, 0, 0, &setup));
    // A failed load replaces the setup's name with the error text.
    EXPECT_STREQ(setup.name, "error loading preset");
    for (int entry : {2, 3, 4})
        EXPECT_FALSE(loadEntryIntoSetup(kUserTree, 0, entry, &setup));
    // A protected preset still loads; it is not opened for writing.
    ASSERT_TRUE(loadEntryIntoSetup(kUserTree, 0, 1, &setup));
    EXPECT_STREQ(setup.name, "locked");
    EXPECT_EQ(setup.values[9], 0.5f);
}

TEST_F(PresetFolderTest, SavingReplacesWholeFilesAndRespectsProtectedOnes)
{
    RecordingMaster master;
    PresetBarModel* model = master.makeModel();
    // Sets PeakHold so the saved file can be told from a default one.
    model->parameterChanged(kParamPeakHold, 1.0);

    std::string path = root + "/mine";
    ASSERT_TRUE(savePresetFile(model, path.c_str()));
    std::vector<uint8_t> saved = readBytes(path + ".qor");
    // A saved preset file is exactly one 433-byte block.
    ASSERT_EQ(saved.size(), 433u);
    PresetSetup setup{};
    ASSERT_TRUE(readPresetFileAt((path + ".qor").c_str(), &setup));
    EXPECT_EQ(setup.values[9], 1.0f);

    // The same name again with ".qor.qor" lands on the same file.
    model->parameterChanged(kParamPeakHold, 0.0);
    ASSERT_TRUE(savePresetFile(model, (path + ".qor.qor").c_str()));
    ASSERT_TRUE(readPresetFileAt((path + ".qor").c_str(), &setup));
    EXPECT_EQ(setup.values[9], 0.0f);

    chmod((path + ".qor").c_str(), 0444);
    model->parameterChanged(kParamPeakHold, 0.5);
    // The save fails on a read-only file, and the file keeps its earlier value of 0.
    EXPECT_FALSE(savePresetFile(model, path.c_str()));
    ASSERT_TRUE(readPresetFileAt((path + ".qor").c_str(), &setup));
    EXPECT_EQ(setup.values[9], 0.0f);

    EXPECT_FALSE(savePresetFile(model, (root + "/missing/x").c_str()));
    // Saving into a missing folder, or under a name of 1100 characters, fails.
    EXPECT_FALSE(savePresetFile(model, (root + "/" + std::string(1100, 'z')).c_str()));

    scanUserPresets();
    EXPECT_EQ(entryNames(kUserTree, 0), (Names{"mine"})); // no temporary files left behind
}

TEST(PresetFileNames, ExtensionsAndDefaultNames)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // ".qor" is added unless the name already ends in lowercase ".qor", and a doubled ".qor.qor"
    // is cut to one.
    const Case extensions[] = {{"a.qor.qor", "a.qor"},
                               {"a", "a.qor"},
                               {"a.QOR", "a.QOR.qor"},
                               {".qor", ".qor"},
                               {"", ".qor"}};
    for (const Case& c : extensions)
    {
        char name[32];
        std::snprintf(name, sizeof name, "%s", c.in);
        ASSERT_TRUE(ensurePresetExtension(name, sizeof name));
        EXPECT_STREQ(name, c.out) << c.in;
    }
    // A 6-byte buffer holding "abcde" has no room for the extension, so the call fails and keeps
    // the name.
    char full[6] = "abcde";
    EXPECT_FALSE(ensurePresetExtension(full, sizeof full));
    EXPECT_STREQ(full, "abcde");

    // Default names drop slashes and leading dots; a name left with nothing becomes "current".
    const Case defaults[] = {
        {"My Preset", "My Preset.qor"}, {"../../etc/x", "etcx.qor"}, {"a/b", "ab.qor"},
        {"./.", "current.qor"},         {"..", "current.qor"},       {"", "current.qor"}};
    for (const Case& c : defaults)
    {
        char name[64];
        ASSERT_TRUE(makePresetFileName(c.in, name, sizeof name));
        EXPECT_STREQ(name, c.out) << c.in;
    }
}
