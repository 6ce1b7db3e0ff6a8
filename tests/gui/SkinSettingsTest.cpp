/*
 * Checks how loadModuleSettings turns stored hint and zoom values into the globals
 * HintsEnabledSetting and DefaultZoomPercent. The fixture gives each test its own empty
 * configuration folder, so writeSetting and loadModuleSettings meet only the values this test
 * stores.
 */
#include "RegistrySettings.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace
{
// Points the settings store at a fresh, empty folder for the test's lifetime.
class SkinSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* previous = std::getenv("XDG_CONFIG_HOME");
        // Keeping both the text and whether the variable existed lets TearDown tell an unset
        // variable from an empty one, and unset it rather than leave it set to "".
        saved = previous ? previous : "";
        hadPrevious = previous != nullptr;
        // The process id in the name keeps test processes apart, and remove_all clears what an
        // earlier run with the same id left behind.
        folder = std::filesystem::temp_directory_path() /
                 ("qor-skin-settings-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    void TearDown() override
    {
        if (hadPrevious)
            ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::string saved;
    bool hadPrevious = false;
};
} // namespace

TEST_F(SkinSettingsTest, NothingStoredMeansHintsOnAndFullSize)
{
    // Zeroing first means a pass can only come from loadModuleSettings writing the defaults, not
    // from state left by another test.
    HintsEnabledSetting = 0;
    DefaultZoomPercent = 0;
    loadModuleSettings();
    EXPECT_EQ(HintsEnabledSetting, 1);
    EXPECT_EQ(DefaultZoomPercent, 100);
}

TEST_F(SkinSettingsTest, StoredValuesBecomeTheSettings)
{
    // Each case pairs stored doubles with the expected integers, for example zoom 0.05 gives 70,
    // 0.25 gives 250 and 0.0 gives 100, and hints 0.5 gives 0.
    struct Case
    {
        double hints;
        double zoom;
        int hintsSetting;
        int zoomPercent;
    } cases[] = {
        {1.0, 0.0, 1, 100}, {0.5, 0.05, 0, 70},  {0.0, 0.125, 0, 125},
        {1.0, 0.5, 1, 400}, {1.0, 0.25, 1, 250}, {1.5, 1.5, 1, 100}, // out of range: defaults
    };
    for (const Case& c : cases)
    {
        // ASSERT ends the loop on a failed write, since the checks below would then read the
        // previous case's values.
        ASSERT_EQ(writeSetting(kHintsSetting, c.hints), 0);
        ASSERT_EQ(writeSetting(kZoomSetting, c.zoom), 0);
        loadModuleSettings();
        EXPECT_EQ(HintsEnabledSetting, c.hintsSetting) << c.hints;
        EXPECT_EQ(DefaultZoomPercent, c.zoomPercent) << c.zoom;
    }
}
