#pragma once
// Every test process runs with HOME and XDG_CONFIG_HOME in a fresh temporary
// folder (set up by this file's main), so no test touches the real user's
// settings or presets.

#include "GuiNotification.h"
#include "ParameterTable.h"
#include "PresetBarModel.h"
#include "QorMasterController.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

const std::string& testHome();
std::string testPresetRoot();
std::string testSettingsFolder();
// Empties a folder (or creates it) and everything below it.
void resetFolder(const std::string& path);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> readBytes(const std::string& path);

// Tick seam: time moves only when a test says so.
struct ManualClock
{
    ManualClock();
    ~ManualClock();
    void advance(unsigned ms);
};

// The binding's side as the product sees it: records what it is sent.
class RecordingMaster : public QorMasterController
{
public:
    ~RecordingMaster() override;
    void setParameter(int index, double value) override { sent.emplace_back(index, value); }
    int writeSetting(int, double) override { return 0; }
    int readSetting(int, double*) override { return 0; }
    bool sendMessageToProcessor(const void* data, size_t size) override;
    PresetBarModel* getPresetBarModel() override { return model; }
    QorBaseParametersController* getParametersController() override { return nullptr; }
    QorBaseEditor* getEditor() override { return nullptr; }

    // Creates the instance's model with this master.
    PresetBarModel* makeModel();
    // The last value sent for a parameter, or -1.
    double lastSent(int index) const;

    PresetBarModel* model = nullptr;
    std::vector<std::pair<int, double>> sent;
    std::vector<std::vector<uint8_t>> messages;
};
