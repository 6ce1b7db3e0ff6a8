#pragma once
// The product's controller: turns the instance's preset model plus IN and
// Channel (which presets never apply) into the ProductChunk that hosts store,
// and back. Created by the binding with its master; user-interface thread only.

#include "ProductChunk.h"
#include "QorBaseParametersController.h"

#include <cstdint>

class QorMasterController;

class QorKestrinController : public QorBaseParametersController
{
public:
    explicit QorKestrinController(QorMasterController* master);
    ~QorKestrinController() override;

    void initialize() override {}
    void setParameter(int index, double value) override;
    // 1737 bytes, or 0 when the master has no preset model. The bytes stay
    // valid until the next call.
    int getChunk(void** data) override;
    // False, with nothing changed, for a state it refuses.
    bool setChunk(const void* data, int size, bool isPreset) override;
    bool receiveMessage(const void*, size_t) override { return true; }
    void idle() override {}

    double getIn() const { return in; }
    double getChannel() const { return channel; }

private:
    QorMasterController* master;
    uint8_t* chunkBuffer = nullptr;
    double in = 1.0;
    double channel = 0.5;
};
