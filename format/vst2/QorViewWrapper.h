#pragma once
// The editor view of the VST 2.4 deliverable: the VST builds' editor wrapper
// without a VST3 edit controller, reporting its edits through the plug-in's
// master controller.

#include "QorVSTBuildEditorWrapper.h"

namespace Brelvik
{

class QorVST24MasterController;

class QorViewWrapper : public QorVSTBuildEditorWrapper
{
public:
    explicit QorViewWrapper(QorVST24MasterController* masterController);

    // Edits of the analyzer editor, the bar and the settings go to the host
    // (automatable ones as whole edits) and to the product controller.
    void notifyHost(int index, double value) override;
    // The host hears that the state changed.
    void markStateDirty() override;

protected:
    // The host's own effSetChunk.
    bool isHostLoadingState() const override;

private:
    QorVST24MasterController* masterController;
};

} // namespace Brelvik
