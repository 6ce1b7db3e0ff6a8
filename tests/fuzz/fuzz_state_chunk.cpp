// A host's state chunk given to the product controller of a live instance.
// Beyond reading only the bytes given: a chunk the controller refuses
// reports nothing and leaves the state it saves and the zoom as they were;
// one it takes reports bypass, zoom and every value once, and the zoom, the
// values and the message are those of the state it saves next. Anything
// else aborts, so that libFuzzer reports it.

#include "GuiNotification.h"
#include "PresetBarModel.h"
#include "PrivateHome.h"
#include "ProductStateBytes.h"
#include "QorKestrinController.h"
#include "QorMasterController.h"
#include "ZoomRange.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
class QuietMaster : public QorMasterController
{
public:
    void setParameter(int index, double value) override
    {
        if (index >= 0 && index < 10 && !(value >= 0.0 && value <= 1.0)) std::abort();
        indices.push_back(index);
        values.push_back(value);
    }
    int writeSetting(int, double) override { return 0; }
    int readSetting(int, double*) override { return 0; }
    bool sendMessageToProcessor(const void* data, size_t size) override
    {
        if (size > kMaxControllerMessageSize) std::abort();
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        messages.emplace_back(bytes, bytes + size);
        return true;
    }
    PresetBarModel* getPresetBarModel() override { return model; }
    QorBaseParametersController* getParametersController() override { return nullptr; }
    QorBaseEditor* getEditor() override { return nullptr; }
    PresetBarModel* model = nullptr;
    std::vector<int> indices;
    std::vector<double> values;
    std::vector<std::vector<uint8_t>> messages;
};

QuietMaster* gMaster = nullptr;
QorKestrinController* gController = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The model builds the preset library under HOME: keep it away from the user's.
    usePrivateHome();
    unsetenv("XDG_DOCUMENTS_DIR");
    gMaster = new QuietMaster();
    gMaster->model = createPresetBarModel(gMaster);
    gController = new QorKestrinController(gMaster);
    return 0;
}

namespace
{
std::vector<uint8_t> savedState()
{
    void* chunk = nullptr;
    const int size = gController->getChunk(&chunk);
    if (size != 1737 || !chunk) std::abort();
    const uint8_t* bytes = static_cast<const uint8_t*>(chunk);
    return std::vector<uint8_t>(bytes, bytes + size);
}

double messageValue(const std::vector<uint8_t>& message, size_t at)
{
    double value;
    std::memcpy(&value, &message[at], sizeof value);
    return value;
}

// What the controller reported of a state it took: bypass, zoom, then each
// value once, in order, and those are what it saves; the zoom is the model's.
bool reportedWhole(const std::vector<uint8_t>& saved)
{
    const QorTestSupport::SavedState next = QorTestSupport::readSavedState(saved);
    const std::vector<int>& sent = gMaster->indices;
    if (!next.valid || sent.size() != 12 || sent[0] != GuiNotification::Bypass ||
        sent[1] != GuiNotification::ZoomChanged || gMaster->values[0] != (next.bypass ? 1.0 : 0.0))
        return false;
    if (gMaster->values[1] != zoomFactorFromPercent(next.zoomPercent) ||
        gMaster->values[1] != gMaster->model->getZoom())
        return false;
    for (int i = 0; i < 10; ++i)
        if (sent[2 + static_cast<size_t>(i)] != i) return false;
    const double* values = &gMaster->values[2];
    if (values[0] != next.in || values[1] != next.channel) return false;
    for (int index : {2, 3, 4, 5, 9})
        if (static_cast<float>(values[index]) != next.values[index]) return false;
    return gMaster->messages.size() == 1 && messageValue(gMaster->messages[0], 18) == next.in &&
           messageValue(gMaster->messages[0], 34) == next.channel;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> before = savedState();
    const int zoomBefore = gMaster->model->zoomPercent;
    gMaster->indices.clear();
    gMaster->values.clear();
    gMaster->messages.clear();
    // An exact-size copy, so any read past the host's bytes is caught.
    std::vector<uint8_t> bytes(data, data + size);
    const std::vector<uint8_t> original = bytes;
    const bool taken = gController->setChunk(bytes.data(), static_cast<int>(bytes.size()), false);
    if (bytes != original) std::abort();
    const std::vector<uint8_t> after = savedState();
    if (taken ? !reportedWhole(after)
              : !gMaster->indices.empty() || !gMaster->messages.empty() || after != before ||
                    gMaster->model->zoomPercent != zoomBefore)
        std::abort();
    return 0;
}
