#include "QorKestrinController.h"

#include "GuiNotification.h"
#include "ParameterTable.h"
#include "PresetBarModel.h"
#include "QorMasterController.h"

#include <cmath>
#include <cstring>

namespace
{
double readStateDouble(const uint8_t* at, bool swap)
{
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<uint64_t>(at[i]) << (8 * i);
    if (swap) bits = __builtin_bswap64(bits);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
} // namespace

QorKestrinController::QorKestrinController(QorMasterController* master) : master(master) {}

QorKestrinController::~QorKestrinController()
{
    delete[] chunkBuffer;
}

void QorKestrinController::setParameter(int index, double value)
{
    // Limited as the processor limits them: a value outside 0..1 stored here
    // would go into the next state, and a NaN there makes the state's own
    // reader refuse IN, Channel and every other value of it.
    if (!(value >= 0.0)) value = 0.0;
    if (value > 1.0) value = 1.0;
    if (index == kParamIn)
        in = value;
    else if (index == kParamChannel)
        channel = value;
}

int QorKestrinController::getChunk(void** data)
{
    PresetBarModel* model = master ? master->getPresetBarModel() : nullptr;
    if (!model || !data) return 0;
    const uint8_t* first = nullptr;
    int firstSize = model->writeHostChunk(&first);
    if (firstSize != static_cast<int>(kHostChunkSize)) return 0;
    delete[] chunkBuffer;
    chunkBuffer = new uint8_t[kProductChunkSize];
    std::memcpy(chunkBuffer, first, kHostChunkSize);
    writeProductStateBlock(chunkBuffer + kHostChunkSize, in, channel);
    *data = chunkBuffer;
    return static_cast<int>(kProductChunkSize);
}

void QorKestrinController::setChunk(const void* data, int size, bool)
{
    if (!data || size < 0 || !master) return;
    PresetBarModel* model = master->getPresetBarModel();
    if (!model) return;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    const size_t length = static_cast<size_t>(size);

    // The host's bytes are read-only: the header is swapped in a copy and
    // the records and doubles are reversed as they are read.
    bool known = false;
    bool swap = false;
    PresetBlockHeader header{};
    if (length >= kChunkPrefixSize + kPresetHeaderSize)
    {
        uint32_t code = getLe32(bytes + 4);
        if (code == kPresetBlockCode || code == kPresetBlockCodeSwapped)
        {
            swap = code == kPresetBlockCodeSwapped;
            std::memcpy(&header, bytes + kChunkPrefixSize, sizeof header);
            if (swap) swapPresetHeader(&header);
            known =
                model->readStateBlock(bytes + kChunkPrefixSize + kPresetHeaderSize,
                                      length - kChunkPrefixSize - kPresetHeaderSize, &header, swap);
            if (known)
            {
                master->setParameter(GuiNotification::Bypass, model->bypass ? 1.0 : 0.0);
                master->setParameter(GuiNotification::ZoomChanged, model->getZoom());
            }
        }
    }

    double values[kSetupValueCount];
    values[kParamIn] = 1.0;
    values[kParamChannel] = 0.5;
    for (int i = 2; i < kSetupValueCount; ++i)
        values[i] = model->setupA.values[i];
    // A chunk that was refused changes nothing: the model, the parameters
    // and IN and Channel keep what the host and the processor already have.
    if (!known) return;
    in = 1.0;
    channel = 0.5;

    int32_t version = static_cast<int32_t>(getLe32(bytes));
    if (version != (swap ? kProductChunkVersionSwapped : kProductChunkVersion)) return;

    bool olderLayout = header.version == kOlderStateVersion && header.parameterCount >= 1 &&
                       header.parameterCount <= 40;
    const uint8_t* stateAt = nullptr;
    if (!olderLayout)
    {
        const uint8_t* ignored = nullptr;
        int n = model->writeHostChunk(&ignored);
        if (n > 0 && length >= static_cast<size_t>(n) &&
            length - static_cast<size_t>(n) == kProductStateBlockSize)
            stateAt = bytes + n;
    }
    if (stateAt)
    {
        double state[kProductStateValues];
        for (int i = 0; i < kProductStateValues; ++i)
        {
            state[i] = readStateDouble(stateAt + 8 * i, swap);
            if (std::isnan(state[i])) return;
            if (i > 0) state[i] = state[i] < 0.0 ? 0.0 : (state[i] > 1.0 ? 1.0 : state[i]);
        }
        if (state[0] == kProductStateMarker)
        {
            in = values[kParamIn] = state[1];
            channel = values[kParamChannel] = state[2];
        }
    }

    for (int i = 0; i < kSetupValueCount; ++i)
        master->setParameter(i, values[i]);
    uint8_t message[kChunkMessageSize];
    writeChunkMessage(message, in, channel);
    master->sendMessageToProcessor(message, sizeof message);
}
