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

// A host's chunk as it would load: where its records are, and the IN and
// Channel it brings.
struct ProductChunkView
{
    bool swap = false;
    PresetBlockHeader header{}; // in the order it is read
    const uint8_t* records = nullptr;
    size_t recordsLength = 0;
    double in = 1.0;
    double channel = 0.5;
};

// True when the model takes the whole chunk: a known code, our chunk version
// in that byte order, a state block the model accepts and a product state
// without a value that is not a number. Reads the host's bytes only; the
// header is swapped in a copy, the doubles as they are read.
bool readProductChunk(const uint8_t* bytes, size_t length, const PresetBarModel& model,
                      ProductChunkView& view)
{
    if (length < kChunkPrefixSize + kPresetHeaderSize) return false;
    const uint32_t code = getLe32(bytes + 4);
    if (code != kPresetBlockCode && code != kPresetBlockCodeSwapped) return false;
    view.swap = code == kPresetBlockCodeSwapped;
    const int32_t version = static_cast<int32_t>(getLe32(bytes));
    if (version != (view.swap ? kProductChunkVersionSwapped : kProductChunkVersion)) return false;
    std::memcpy(&view.header, bytes + kChunkPrefixSize, sizeof view.header);
    if (view.swap) swapPresetHeader(&view.header);
    view.records = bytes + kChunkPrefixSize + kPresetHeaderSize;
    view.recordsLength = length - kChunkPrefixSize - kPresetHeaderSize;
    if (!model.acceptsStateBlock(view.records, view.recordsLength, view.header, view.swap))
        return false;

    // The older layout carried no product state; any other chunk carries one
    // when exactly its 512 bytes follow the part the model writes.
    const bool olderLayout = view.header.version == kOlderStateVersion &&
                             view.header.parameterCount >= 1 && view.header.parameterCount <= 40;
    const size_t modelPart = model.chunkBuffer ? kHostChunkSize : 0;
    if (olderLayout || modelPart == 0 || length < modelPart ||
        length - modelPart != kProductStateBlockSize)
        return true;
    const uint8_t* stateAt = bytes + modelPart;
    double state[kProductStateValues];
    for (int i = 0; i < kProductStateValues; ++i)
    {
        state[i] = readStateDouble(stateAt + 8 * i, view.swap);
        if (std::isnan(state[i])) return false;
        if (i > 0) state[i] = state[i] < 0.0 ? 0.0 : (state[i] > 1.0 ? 1.0 : state[i]);
    }
    if (state[0] == kProductStateMarker)
    {
        view.in = state[1];
        view.channel = state[2];
    }
    return true;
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

bool QorKestrinController::setChunk(const void* data, int size, bool)
{
    if (!data || size < 0 || !master) return false;
    PresetBarModel* model = master->getPresetBarModel();
    if (!model) return false;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    const size_t length = static_cast<size_t>(size);

    // The whole state is checked before anything takes a value of it: a
    // state refused halfway through would leave the model with its programs
    // while the host and the processor keep the old values.
    ProductChunkView chunk;
    if (!readProductChunk(bytes, length, *model, chunk)) return false;
    if (!model->readStateBlock(chunk.records, chunk.recordsLength, &chunk.header, chunk.swap))
        return false;
    master->setParameter(GuiNotification::Bypass, model->bypass ? 1.0 : 0.0);
    master->setParameter(GuiNotification::ZoomChanged, model->getZoom());

    double values[kSetupValueCount];
    for (int i = 2; i < kSetupValueCount; ++i)
        values[i] = model->setupA.values[i];
    in = values[kParamIn] = chunk.in;
    channel = values[kParamChannel] = chunk.channel;
    for (int i = 0; i < kSetupValueCount; ++i)
        master->setParameter(i, values[i]);
    uint8_t message[kChunkMessageSize];
    writeChunkMessage(message, in, channel);
    master->sendMessageToProcessor(message, sizeof message);
    return true;
}
