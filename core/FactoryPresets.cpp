/*
 * Answers the preset browser from two fixed tables: factory presets lay five values over the
 * parameter defaults, and designer rows give a credit name, a link built on the maker's site and a
 * photo image id. Photos resolve through the lookup the GUI installs with setDesignerPhotoLookup,
 * and stay null until it does. Every factory preset credits row 6, whose null name stands for the
 * maker's web address.
 */
#include "FactoryPresets.h"

#include "MakerInfo.h"
#include "ParameterTable.h"

#include <cstdio>
#include <cstring>

namespace
{
// One factory preset: its name and normalised values for the five parameters that presets vary;
// every other value comes from the parameter defaults.
struct FactorySlot
{
    const char* name;
    double peak, rms, zeroDbRef, range, peakHold;
};

// Slots 0 to 14 are reached by index; slot 15, Init, is also the fallback for any index out of
// that range.
const FactorySlot FactoryPresetTable[kFactoryPresetSlots] = {
    {"Default", 0.5, 0.5, 0.5, 0.5, 0.0},
    {"Peak Curves Only", 1.0, 0.0, 0.5, 0.5, 0.0},
    {"RMS Bars Only", 0.0, 0.5, 0.5, 0.5, 0.0},
    {"Peak Hold 2s", 0.5, 0.5, 0.5, 0.5, 0.5},
    {"Peak Hold 10s", 0.5, 0.5, 0.5, 0.5, 1.0},
    {"Peak Curve", 1.0, 0.5, 0.5, 0.5, 0.0},
    {"RMS Curve", 0.5, 1.0, 0.5, 0.5, 0.0},
    {"Curves Only", 1.0, 1.0, 0.5, 0.5, 0.0},
    {"Curves Peak Hold 2s", 1.0, 1.0, 0.5, 0.5, 0.5},
    {"Curves Peak Hold 10s", 1.0, 1.0, 0.5, 0.5, 1.0},
    {"Small Range", 0.5, 0.5, 0.5, 0.0, 0.0},
    {"Large Range", 0.5, 0.5, 0.5, 1.0, 0.0},
    {"Low Signal", 0.5, 0.5, 0.2, 0.0, 0.0},
    {"High Signal", 0.5, 0.5, 0.8, 0.0, 0.0},
    {"Curves Lrg Rng Hold 10s", 1.0, 1.0, 0.5, 1.0, 1.0},
    {"Init", 0.5, 0.5, 0.5, 0.5, 0.0},
};

struct DesignerRow
{
    const char* name;    // null: the maker's web address
    const char* urlPath; // appended to the maker's site
    int photoImageId;
};

const DesignerRow kDesignerTable[kDesignerRows] = {
    {"Brelvik Sound Lab", "/designers/sound-lab", 90014},
    {"Northgate Studio", "/designers/northgate", 90063},
    {"Tidewater Mastering", "/designers/tidewater", 90029},
    {"Ferrum Audio Team", "/designers/ferrum", 90064},
    {"Glasshouse Mixing", "/designers/glasshouse", 90015},
    {"Lowlight Studio", "/designers/lowlight", 90032},
    {nullptr, "", 90001},
    {"Brelvik firends", "", 91001},
};

DesignerPhotoLookup gPhotoLookup = nullptr;

// With a nonzero size, snprintf cuts text to size - 1 characters and NUL-terminates, so long names
// are truncated rather than overrun.
void copyBounded(char* out, size_t size, const char* text)
{
    std::snprintf(out, size, "%s", text);
}
} // namespace

void getFactoryPreset(int index, double* values, char* name, int* categoryDesigner)
{
    // Negative indices, 15 and anything above all give Init.
    if (index < 0 || index >= kFactoryInitSlot) index = kFactoryInitSlot;
    const FactorySlot& slot = FactoryPresetTable[index];
    if (values)
    {
        for (int i = 0; i < kFactoryValueCount; ++i)
            values[i] = getParameterDefault(i);
        values[kParamPeak] = slot.peak;
        values[kParamRms] = slot.rms;
        values[kParamZeroDbRef] = slot.zeroDbRef;
        values[kParamRange] = slot.range;
        values[kParamPeakHold] = slot.peakHold;
    }
    if (name) copyBounded(name, kPresetNameSize, slot.name);
    if (categoryDesigner)
    {
        categoryDesigner[0] = kFactoryCategory;
        categoryDesigner[1] = kMakerDesignerRow;
    }
}

const char* getFactoryCategoryName(int category)
{
    return category == kFactoryCategory ? "Tutorial" : nullptr;
}

void getDesignerInfo(int index, DesignerInfo* out)
{
    if (!out) return;
    if (index < 0 || index >= kDesignerRows)
    {
        out->name[0] = '\0';
        out->photo = nullptr;
        out->photoImageId = 0;
        return;
    }
    const DesignerRow& row = kDesignerTable[index];
    copyBounded(out->name, sizeof out->name, row.name ? row.name : kMakerWebAddress);
    // Rows 6 and 7 have empty paths, so their url is the maker's site alone; longer urls are cut
    // to fit.
    std::snprintf(out->url, sizeof out->url, "%s%s", kMakerWebSite, row.urlPath);
    out->photoImageId = row.photoImageId;
    out->photo = gPhotoLookup ? gPhotoLookup(row.photoImageId) : nullptr;
}

void setDesignerPhotoLookup(DesignerPhotoLookup lookup)
{
    gPhotoLookup = lookup;
}
