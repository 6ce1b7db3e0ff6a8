#pragma once
// A product editor that records what the editor wrappers ask of it; the
// wrappers open on the offscreen windows of these tests.

#include "QorBaseEditor.h"

#include "OffscreenWindows.h"

#include <string>
#include <utility>
#include <vector>

namespace qortest
{
struct ProductEditorLog
{
    int opens = 0;
    int closes = 0;
    int idles = 0;
    std::vector<std::pair<int, double>> parameters;
    std::vector<std::pair<int, double>> controls;
    // Every call in order, e.g. "control 7", for ordering checks.
    std::vector<std::string>* journal = nullptr;
};

class RecordingProductEditor : public QorBaseEditor
{
public:
    explicit RecordingProductEditor(ProductEditorLog* log);
    ~RecordingProductEditor() override;
    void open() override;
    void close() override;
    void parameterChanged(int index, double value) override;
    void controlValueChanged(int tag, double value) override;
    void idle() override;

    ProductEditorLog* log;
};

// What createProductEditor makes next: an editor writing to this log, or none
// when null is set (a wrapper without product editor).
void setNextProductEditorLog(ProductEditorLog* log, bool makeEditor = true);
// Live product editors made by createProductEditor and not yet deleted.
int liveProductEditors();
} // namespace qortest
