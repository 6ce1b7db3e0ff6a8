/*
 * Checks the factory preset table and the designer credit rows. getFactoryPreset fills values,
 * name and a credit pair for a slot, takes nullptr for any output it should skip, and gives "Init"
 * for slots outside the table. getDesignerInfo fills a row and gets its photo through whatever
 * lookup setDesignerPhotoLookup installed.
 */
#include "FactoryPresets.h"
#include "MakerInfo.h"
#include "ParameterTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
QorBitmap* fakeBitmapFor(int imageId)
{
    // The pointer is only ever compared. Distinct ids give distinct pointers, so a match shows
    // which id was looked up.
    return reinterpret_cast<QorBitmap*>(imageId * 16);
}
} // namespace

TEST(FactoryPresets, SlotsOutsideTheTableGiveInit)
{
    for (int index : {15, 16, -1, 1000})
    {
        // Zeroed values and the name "x" make a missing write show up as a failure.
        double values[10] = {};
        char name[24] = "x";
        getFactoryPreset(index, values, name, nullptr);
        EXPECT_STREQ(name, "Init") << index;
        const double expected[10] = {1.0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.0};
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(values[i], expected[i]) << index << " " << i;
    }
}

TEST(FactoryPresets, SlotValuesNamesAndCredits)
{
    double values[10];
    char name[24];
    getFactoryPreset(12, values, name, nullptr);
    EXPECT_STREQ(name, "Low Signal");
    EXPECT_EQ(values[kParamIn], 1.0);
    EXPECT_EQ(values[kParamZeroDbRef], 0.2);
    EXPECT_EQ(values[kParamRange], 0.0);

    // The 23 characters plus terminator exactly fill the 24-byte buffer.
    getFactoryPreset(14, nullptr, name, nullptr);
    EXPECT_STREQ(name, "Curves Lrg Rng Hold 10s");
    EXPECT_EQ(std::strlen(name), 23u);

    // Slot 0 holds exactly the parameter defaults.
    getFactoryPreset(0, values, nullptr, nullptr);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(values[i], getParameterDefault(i)) << i;

    for (int index : {0, 7, 15, -3})
    {
        // The -1 starting values show the call writes. Every slot tried, including 15 and -3,
        // gives the credit pair 0 and 6.
        int cd[2] = {-1, -1};
        getFactoryPreset(index, nullptr, nullptr, cd);
        EXPECT_EQ(cd[0], 0);
        EXPECT_EQ(cd[1], 6);
    }
}

TEST(DesignerCredits, RowsLinkUnderTheMakersSiteAndResolvePhotosThroughTheSeam)
{
    DesignerInfo info{};
    getDesignerInfo(0, &info);
    EXPECT_EQ(info.photo, nullptr); // no GUI yet
    EXPECT_EQ(info.photoImageId, 90014);

    setDesignerPhotoLookup(fakeBitmapFor);
    for (int row = 0; row < 8; ++row)
    {
        getDesignerInfo(row, &info);
        EXPECT_GT(std::strlen(info.name), 0u) << row;
        EXPECT_EQ(std::string(info.url).rfind(kMakerWebSite, 0), 0u) << row;
        EXPECT_EQ(info.photo, fakeBitmapFor(info.photoImageId)) << row;
    }
    getDesignerInfo(6, &info);
    EXPECT_STREQ(info.name, "www.brelvik.example");
    getDesignerInfo(7, &info);
    EXPECT_STREQ(info.name, "Brelvik firends");
    EXPECT_EQ(info.photoImageId, 91001);

    // Row 8 lies past the eight rows: the name is emptied and the photo cleared, but the url is
    // left untouched.
    std::strcpy(info.url, "kept");
    getDesignerInfo(8, &info);
    EXPECT_STREQ(info.name, "");
    EXPECT_EQ(info.photo, nullptr);
    EXPECT_STREQ(info.url, "kept");
    getDesignerInfo(0, nullptr);
    // Resetting the lookup stops later tests from getting the fake pointers.
    setDesignerPhotoLookup(nullptr);
}
