/*
 * Implements the recording product editor. createProductEditor makes an editor that writes to the
 * log chosen by setNextProductEditorLog, or makes none when makeEditor was false, and each wrapper
 * call is counted or appended into that log. A count of live editors goes up in the constructor
 * and down in the destructor, so tests can check that the wrapper deleted every editor it made.
 */
#include "EditorWrapperFixture.h"

#include "ProductEditorFactory.h"

namespace qortest
{
namespace
{
// Used when a null log is set, so an editor never holds a null log pointer; its journal stays
// null, so note writes nothing.
ProductEditorLog fallbackLog;
ProductEditorLog* nextLog = &fallbackLog;
bool nextMakes = true;
int live = 0;

void note(ProductEditorLog* log, const std::string& what)
{
    if (log->journal) log->journal->push_back(what);
}

} // namespace

RecordingProductEditor::RecordingProductEditor(ProductEditorLog* l) : log(l)
{
    // 778 x 231 is the size that the wrapper tests expect the frame and content container to take.
    rect = QorEditorRect{0.0, 0.0, 778.0, 231.0};
    ++live;
}

RecordingProductEditor::~RecordingProductEditor()
{
    --live;
}

void RecordingProductEditor::open()
{
    ++log->opens;
}

void RecordingProductEditor::close()
{
    ++log->closes;
}

void RecordingProductEditor::parameterChanged(int index, double value)
{
    log->parameters.emplace_back(index, value);
    note(log, "editor parameter " + std::to_string(index));
}

void RecordingProductEditor::controlValueChanged(int tag, double value)
{
    log->controls.emplace_back(tag, value);
    note(log, "editor control " + std::to_string(tag));
}

void RecordingProductEditor::idle()
{
    ++log->idles;
}

void setNextProductEditorLog(ProductEditorLog* log, bool makeEditor)
{
    nextLog = log ? log : &fallbackLog;
    nextMakes = makeEditor;
}

int liveProductEditors()
{
    return live;
}

} // namespace qortest

QorBaseEditor* createProductEditor(QorMasterGraphicalEngine*)
{
    if (!qortest::nextMakes) return nullptr;
    return new qortest::RecordingProductEditor(qortest::nextLog);
}
