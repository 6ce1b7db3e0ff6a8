#pragma once
// What the product offers to every host binding. The binding calls these one
// at a time: processing, parameter and output calls from the host's
// processing thread, set-up calls outside processing.
//
// Audio buffers are two channel pointers, left then right; a null second
// pointer means a mono bus. In-place processing is allowed and a call with
// 0 frames is a block too.

#include <cstddef>
#include <cstdint>

class QorBaseAudioProcessor
{
public:
    virtual ~QorBaseAudioProcessor() = default;

    virtual void processFloat(const float* const* inputs, float* const* outputs,
                              int32_t frames) = 0;
    virtual void processDouble(const double* const* inputs, double* const* outputs,
                               int32_t frames) = 0;
    virtual void bypassFloat(const float* const* inputs, float* const* outputs, int32_t frames) = 0;
    virtual void bypassDouble(const double* const* inputs, double* const* outputs,
                              int32_t frames) = 0;

    virtual int32_t getLatencySamples() = 0;
    // Negative means an infinite tail.
    virtual int32_t getTailSamples() = 0;

    // False when the rate had to be limited to the supported range.
    virtual bool setSampleRate(double rate) = 0;
    // Clears all processing state for the current rate; parameters stay.
    virtual void reset() = 0;

    virtual bool canProcessFloat() = 0;
    virtual bool canProcessDouble() = 0;

    // Takes any value; the implementation limits it to 0..1.
    virtual void setParameter(int32_t index, double value) = 0;
    // True with a value in 0..1 when one is available now.
    virtual bool getOutputParameter(int32_t index, double* value) = 0;
    virtual bool receiveMessage(const void* data, size_t size) = 0;
};
