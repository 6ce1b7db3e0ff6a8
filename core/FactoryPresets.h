#pragma once
// The compiled factory presets and the designer credits shown by the preset
// browser. Stateless lookups apart from the photo resolver the GUI installs.

constexpr int kFactoryPresetSlots = 16;
constexpr int kFactoryInitSlot = 15;
constexpr int kFactoryValueCount = 10;
constexpr int kPresetNameSize = 24;
constexpr int kDesignerRows = 8;
constexpr int kDesignerTextSize = 64;
constexpr int kFactoryCategory = 0;
constexpr int kMakerDesignerRow = 6;

class QorBitmap;

struct DesignerInfo
{
    char name[kDesignerTextSize];
    char url[kDesignerTextSize];
    QorBitmap* photo;
    // The skin image the photo comes from; 0 when the row has none.
    int photoImageId;
};

// Writes whichever outputs are given: values (defaults of 0 to 9, then the
// slot's values), the NUL-terminated name, and {category, designer}. Indices
// outside 0 to 14 give slot 15, "Init".
void getFactoryPreset(int index, double* values, char* name, int* categoryDesigner);

// The name of a factory category, or null when the index has none.
const char* getFactoryCategoryName(int category);

// Rows 0 to 7 fill name, url, photo and its image id; any other index gives
// an empty name and no photo and leaves url alone. Null out does nothing.
void getDesignerInfo(int index, DesignerInfo* out);

// The skin bitmaps belong to the GUI, which installs this lookup when it has
// built them; until then every photo is null.
using DesignerPhotoLookup = QorBitmap* (*)(int imageId);
void setDesignerPhotoLookup(DesignerPhotoLookup lookup);
