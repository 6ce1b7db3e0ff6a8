#pragma once
// The per-instance preset state behind the preset bar and the browser: the
// selected library entry, setups A and B with their saved references and
// modified markers, the undo ring, the program table that travels in the host
// state, the copy-buffer setup, bypass and zoom. Used from the host's
// user-interface thread only.

#include "PresetBlock.h"
#include "PresetSetup.h"

#include <cstddef>
#include <cstdint>

class QorMasterController;

constexpr int kUndoRingSize = 32;
constexpr int kProgramCount = 16;
constexpr size_t kHostChunkBufferSize = 8177;
constexpr unsigned kUndoMergeMs = 50;

struct UndoStep
{
    PresetSetup after;
    PresetSetup before;
    uint8_t isPresetSwitch;
    int beforeTree, beforeFolder, beforeEntry;
    int afterTree, afterFolder, afterEntry;
    // The saved references around a preset switch, so undo and redo restore
    // the modified marker exactly and need not read preset files again.
    PresetSetup beforeSaved;
    PresetSetup afterSaved;
};

struct PresetBarModel
{
    int tree;
    int folder;
    int entry; // -1: no library entry selected
    uint8_t applying;
    uint8_t undoing;
    UndoStep ring[kUndoRingSize];
    int oldest, newest, current;
    unsigned lastChangeTick;
    uint8_t canUndo, canRedo;
    PresetSetup setupA, savedA;
    uint8_t modifiedA;
    PresetSetup setupB, savedB;
    uint8_t modifiedB;
    PresetSetup* activeSetup;
    PresetSetup* activeSaved;
    uint8_t* activeModified;
    uint8_t* chunkBuffer;
    int chunkSize;
    PresetSetup* programs;
    PresetSetup defaultProgram;
    PresetSetup copyBuffer;
    int parameterCount;
    int zoomPercent;
    int bypass;
    QorMasterController* master;

    // What a pending preset switch displaced, restored when it turns out to
    // change nothing.
    UndoStep displacedStep;
    int displacedOldest, displacedNewest;
    uint8_t switchPending;

    void selectEntry(int newEntry);
    void selectNextEntry();
    void applySetup(const PresetSetup* setup);
    void parameterChanged(int index, double value);
    void undo();
    void redo();
    void beginPresetSwitch();
    void endPresetSwitch();
    void updateUndoState();
    void copySetupAB(bool toB);
    // Makes A's or B's members the active ones.
    void chooseSetup(bool useB);
    bool isSetupBActive() const { return activeSetup == &setupB; }
    void loadFactoryPrograms();
    double getZoom() const;
    void setZoom(double factor);

    // A kind-56 block of programs 0 to 2 (program 0 := the active setup first).
    // Returns 1217, or 0 when out is too short.
    size_t writeStateBlock(uint8_t* out, size_t outSize);
    // Loads a state block; false (and nothing changed) when it is refused.
    bool readStateBlock(const uint8_t* records, size_t length, const PresetBlockHeader* header,
                        bool swap);
    // Whether readStateBlock would load the block; changes nothing.
    bool acceptsStateBlock(const uint8_t* records, size_t length, const PresetBlockHeader& header,
                           bool swap) const;
    // The first part of a product chunk in the model's own buffer: version,
    // code and the state block. Returns 1225, or 0 without a buffer.
    int writeHostChunk(const uint8_t** out);

    // Recomputes the active modified marker against the saved reference.
    void refreshModified();
};

PresetBarModel* createPresetBarModel(QorMasterController* master);
void destroyPresetBarModel(PresetBarModel* model);

// Loads a library entry's preset values (flag 0x08) and name into out; on
// failure the name becomes "error loading preset" and the values stay.
// Returns whether the entry loaded.
bool loadEntryIntoSetup(int tree, int folder, int entry, PresetSetup* out);

// How many models exist in the module; the preset library lives while any do.
int getPresetModelCount();
