#include "ProductProcessorFactory.h"

#include "QorKestrinEffect.h"

namespace Brelvik
{

// The VST deliverables keep measuring the delayed input while bypassed.
static_assert(kDeliverableBypassFeed == BypassFeed::DelayedInput,
              "the VST3 deliverable builds with the delayed bypass feed");

QorBaseAudioProcessor* createProductProcessor(QorMasterAudioProcessor* master)
{
    auto* effect = new QorKestrinEffect(kDeliverableBypassFeed);
    effect->setMaster(master);
    return effect;
}

} // namespace Brelvik
