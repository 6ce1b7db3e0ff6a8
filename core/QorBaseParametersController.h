#pragma once
// The product's controller as the host bindings see it. All calls come from
// the host's user-interface thread.

#include <cstddef>

class QorBaseParametersController
{
public:
    virtual ~QorBaseParametersController() {}

    // Called once, right after the controller and the instance's preset model exist.
    virtual void initialize() {}
    // Parameter values 0 to 9 and notifications.
    virtual void setParameter(int index, double value) = 0;
    // Hands out the state to store; the bytes stay owned by the controller
    // until the next call. Returns their size.
    virtual int getChunk(void** data) = 0;
    // Restores a state. The bytes belong to the host and are never written.
    // A state is taken whole (true) or refused with nothing changed (false).
    virtual bool setChunk(const void* data, int size, bool isPreset) = 0;
    // A message the processor sent to the controller side.
    virtual bool receiveMessage(const void* data, size_t size) = 0;
    virtual void idle() = 0;
};
