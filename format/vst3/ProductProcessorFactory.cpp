#include "ProductProcessorFactory.h"

#if QOR_HAVE_KESTRIN_EFFECT
#include "QorKestrinEffect.h"
#else
#include <cstring>
#endif

namespace Brelvik
{

#if QOR_HAVE_KESTRIN_EFFECT
// The VST deliverables keep measuring the delayed input while bypassed.
static_assert(kDeliverableBypassFeed == BypassFeed::DelayedInput,
              "the VST3 deliverable builds with the delayed bypass feed");

QorBaseAudioProcessor* createProductProcessor(QorMasterAudioProcessor* master)
{
    auto* effect = new QorKestrinEffect(kDeliverableBypassFeed);
    effect->setMaster(master);
    return effect;
}
#else
namespace
{
// Stand-in until the product processor is part of the core: passes audio
// through and reports no outputs.
class PassThroughProcessor : public QorBaseAudioProcessor
{
public:
    template <typename Sample>
    static void copy(const Sample* const* in, Sample* const* out, int32_t frames)
    {
        const Sample* in1 = in[1] ? in[1] : in[0];
        Sample* out1 = out[1] ? out[1] : out[0];
        for (int32_t i = 0; i < frames; ++i)
        {
            Sample left = in[0][i];
            Sample right = in1[i];
            out1[i] = right;
            out[0][i] = left;
        }
    }
    void processFloat(const float* const* i, float* const* o, int32_t n) override { copy(i, o, n); }
    void processDouble(const double* const* i, double* const* o, int32_t n) override
    {
        copy(i, o, n);
    }
    void bypassFloat(const float* const* i, float* const* o, int32_t n) override { copy(i, o, n); }
    void bypassDouble(const double* const* i, double* const* o, int32_t n) override
    {
        copy(i, o, n);
    }
    int32_t getLatencySamples() override { return 0; }
    int32_t getTailSamples() override { return 0; }
    bool setSampleRate(double) override { return true; }
    void reset() override {}
    bool canProcessFloat() override { return true; }
    bool canProcessDouble() override { return true; }
    void setParameter(int32_t, double) override {}
    bool getOutputParameter(int32_t, double*) override { return false; }
    bool receiveMessage(const void*, size_t) override { return true; }
};
} // namespace

QorBaseAudioProcessor* createProductProcessor(QorMasterAudioProcessor*)
{
    return new PassThroughProcessor();
}
#endif

} // namespace Brelvik
