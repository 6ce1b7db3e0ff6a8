#pragma once
// What the analyzers see while IN is off or the host bypasses the plug-in.
// The AAX deliverable clears them; the VST3 and VST 2.4 deliverables keep
// measuring the input, delayed through the processor's delay lines.

enum class BypassFeed
{
    ClearAnalyzers,
    DelayedInput,
};

// Each deliverable picks its variant at compile time: the VST deliverables
// build with QOR_BYPASS_DELAYED_FEED defined (link qor_bypass_delayed_feed),
// the AAX deliverable without it.
#if defined(QOR_BYPASS_DELAYED_FEED)
constexpr BypassFeed kDeliverableBypassFeed = BypassFeed::DelayedInput;
#else
constexpr BypassFeed kDeliverableBypassFeed = BypassFeed::ClearAnalyzers;
#endif
