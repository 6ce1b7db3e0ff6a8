#pragma once
// The binding's controller-side services as the product sees them.

#include <cstddef>

struct PresetBarModel;
class QorBaseParametersController;
class QorBaseEditor;

// Messages between controller and processor are at most this long.
constexpr size_t kMaxControllerMessageSize = 1024;

class QorMasterController
{
public:
    virtual ~QorMasterController() {}

    // A value the product changed (0 to 9) or a notification (76, 106, 117,
    // 118), for the host, the processor and the open editor.
    virtual void setParameter(int index, double value) = 0;
    virtual int writeSetting(int index, double value) = 0;
    virtual int readSetting(int index, double* value) = 0;
    // Delivers the bytes unchanged to the processor of the same instance.
    virtual bool sendMessageToProcessor(const void* data, size_t size) = 0;
    virtual PresetBarModel* getPresetBarModel() = 0;
    virtual QorBaseParametersController* getParametersController() = 0;
    // The open product editor, or null.
    virtual QorBaseEditor* getEditor() = 0;
};
