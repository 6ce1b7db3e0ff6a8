// A host's state chunk given to the product controller of a live instance.

#include "PresetBarModel.h"
#include "PrivateHome.h"
#include "QorKestrinController.h"
#include "QorMasterController.h"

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
    }
    int writeSetting(int, double) override { return 0; }
    int readSetting(int, double*) override { return 0; }
    bool sendMessageToProcessor(const void*, size_t size) override
    {
        if (size > kMaxControllerMessageSize) std::abort();
        return true;
    }
    PresetBarModel* getPresetBarModel() override { return model; }
    QorBaseParametersController* getParametersController() override { return nullptr; }
    QorBaseEditor* getEditor() override { return nullptr; }
    PresetBarModel* model = nullptr;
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so any read past the host's bytes is caught.
    std::vector<uint8_t> bytes(data, data + size);
    const std::vector<uint8_t> original = bytes;
    gController->setChunk(bytes.data(), static_cast<int>(bytes.size()), false);
    if (bytes != original) std::abort();
    void* chunk = nullptr;
    if (gController->getChunk(&chunk) != 1737) std::abort();
    return 0;
}
