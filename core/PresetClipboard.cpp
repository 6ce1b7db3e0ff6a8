/*
 * Copies the active setup out to a shared stored preset block and pastes such a block back in.
 * Copying only renames the copy buffer and stores it. Pasting parses the stored block over the
 * current copy buffer and then makes the result the active, saved and sent setup.
 */
#include "PresetClipboard.h"

#include "PresetBarModel.h"
#include "PresetBlock.h"
#include "RegistrySettings.h"

#include <cstdio>
#include <ctime>

bool copyActiveSetupToClipboard(PresetBarModel* model)
{
    if (!model || !model->activeSetup) return false;
    model->copyBuffer = *model->activeSetup;
    char clock[kPresetNameSize] = {};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // If localtime_r fails, clock stays empty and the name becomes "clipboard ".
    if (localtime_r(&now, &local)) std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
    // "HH:MM:SS" is eight characters long.
    clock[8] = '\0';
    // Oversized so snprintf never truncates. setSetupName then limits the name to 23 characters.
    char name[kPresetNameSize + 16];
    std::snprintf(name, sizeof name, "clipboard %s", clock);
    setSetupName(model->copyBuffer, name);

    uint8_t block[kPresetBlockSize];
    size_t size = writePresetBlock(model, &model->copyBuffer, block, sizeof block);
    return size == kPresetBlockSize && writeCopyBuffer(block, size) == 0;
}

bool pasteClipboardIntoActiveSetup(PresetBarModel* model)
{
    if (!model || !model->activeSetup) return false;
    uint8_t stored[kMaxCopyBufferSize];
    size_t size = 0;
    // The size < 5 check is a quick rejection. readPresetHeader then demands the full 41 bytes.
    if (readCopyBuffer(stored, sizeof stored, &size) != 0 || size < 5) return false;
    PresetBlockHeader header;
    bool swap = false;
    if (!readPresetHeader(stored, size, &header, &swap) || header.kind != kPresetKindPreset)
        return false;
    // Values the stored block does not carry keep their copy-buffer values.
    PresetSetup pasted = model->copyBuffer;
    if (!parsePastedRecords(stored + kPresetHeaderSize, size - kPresetHeaderSize, header, swap,
                            &pasted))
        return false;
    model->copyBuffer = pasted;
    *model->activeSetup = pasted;
    *model->activeSaved = pasted;
    *model->activeModified = 0;
    // Setting saved equal to active clears the modified marker. applySetup's echoes arrive while
    // applying is set, so no undo step is recorded.
    model->applySetup(model->activeSetup);
    model->entry = -1;
    return true;
}
