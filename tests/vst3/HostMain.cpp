// Our command-line VST3 host: loads a bundle, runs a test signal through its
// processor and prints the band levels it reports.
//
//   qor_vst3_host --bundle <path.vst3> --print-bands --signal sine:1000|pink
//                 --rate 48000 --seconds 2 [--channel <normalized value>]

#include "HostInstance.h"
#include "HostModule.h"
#include "HostSignals.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace QorTestHost;

namespace
{
// Command-line settings, filled by parseOptions; every field but bundle has a default, so only
// --bundle is required.
struct Options
{
    std::string bundle;
    std::string signal = "sine:1000";
    double rate = 48000.0;
    double seconds = 2.0;
    // A negative value means no --channel was given, so main queues no parameter change.
    double channel = -1.0;
    bool printBands = false;
};

int usage()
{
    std::fprintf(stderr, "usage: qor_vst3_host --bundle <path.vst3> --print-bands "
                         "--signal sine:<Hz>|pink --rate <Hz> --seconds <s> "
                         "[--channel <0..1>]\n");
    // Exit status 2 marks bad arguments, as it also does for an unknown signal in main; load and
    // start failures return 1.
    return 2;
}

bool parseNumber(const char* text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text, &end);
    // Succeeds only when strtod consumed at least one character and the whole string, so "48k" or
    // "" is rejected.
    return end && end != text && *end == 0;
}

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--print-bands")
            options.printBands = true;
        else if (arg == "--bundle" && hasValue)
            options.bundle = argv[++i];
        else if (arg == "--signal" && hasValue)
            options.signal = argv[++i];
        else if (arg == "--rate" && hasValue)
        {
            // The negated comparison also rejects NaN, which fails every comparison and so would
            // slip past a plain "rate < 8000" test.
            if (!parseNumber(argv[++i], options.rate) || !(options.rate >= 8000.0) ||
                options.rate > 768000.0)
                return false;
        }
        else if (arg == "--seconds" && hasValue)
        {
            if (!parseNumber(argv[++i], options.seconds) || !(options.seconds > 0.0) ||
                options.seconds > 600.0)
                return false;
        }
        else if (arg == "--channel" && hasValue)
        {
            if (!parseNumber(argv[++i], options.channel) || !(options.channel >= 0.0) ||
                options.channel > 1.0)
                return false;
        }
        else
            return false;
    }
    // Any unknown flag or a flag missing its value has already returned false, so the only
    // remaining failure is a missing bundle.
    return !options.bundle.empty();
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) return usage();

    HostModule module;
    std::string error;
    if (!module.open(options.bundle, error))
    {
        std::fprintf(stderr, "qor_vst3_host: %s\n", error.c_str());
        return 1;
    }
    SignalGenerator generator;
    if (!generator.configure(options.signal, options.rate))
    {
        std::fprintf(stderr, "qor_vst3_host: unknown signal '%s'\n", options.signal.c_str());
        return 2;
    }
    // The inner scope ends the instance before module.close, so the plug-in's objects go while the
    // library that holds their code is still loaded.
    int status = 0;
    {
        HostInstance instance;
        constexpr int kBlock = 512;
        if (!instance.create(module.factory(), error) ||
            !instance.start(options.rate, kBlock, false))
        {
            std::fprintf(stderr, "qor_vst3_host: %s\n",
                         error.empty() ? "cannot start processing" : error.c_str());
            return 1;
        }
        // Queued once before the first block, at sample offset 0, so it reaches the processor with
        // the first processBlock call.
        if (options.channel >= 0.0) instance.inputChanges().addChange(1, 0, options.channel);

        std::vector<float> left(kBlock), right(kBlock), outLeft(kBlock), outRight(kBlock);
        void* in[2] = {left.data(), right.data()};
        void* out[2] = {outLeft.data(), outRight.data()};
        // Total frames, rounded to nearest: 2 s at 48000 Hz gives 96000 frames, that is 187 full
        // blocks of 512 and a last block of 256.
        long remaining = static_cast<long>(options.seconds * options.rate + 0.5);
        while (remaining > 0)
        {
            // The last block may be shorter than kBlock; only that many frames are generated and
            // processed.
            const int frames = remaining < kBlock ? static_cast<int>(remaining) : kBlock;
            for (int i = 0; i < frames; ++i)
                left[i] = right[i] = static_cast<float>(generator.next());
            instance.processBlock(in, out, frames);
            remaining -= frames;
        }
        if (options.printBands)
        {
            std::printf("# band  centre_hz  peak_db  rms_db\n");
            for (int slot = 0; slot < kBandCount; ++slot)
            {
                const double packed = instance.outputValue(kFirstBandMeterId + slot);
                // A negative value is taken as no reading for this band; the band prints "none"
                // and the exit status becomes 1.
                if (packed < 0.0)
                {
                    status = 1;
                    std::printf("%2d %10.1f  none  none\n", slot, bandCentreHz(slot));
                    continue;
                }
                const BandLevel level = decodeBandMeter(packed);
                std::printf("%2d %10.1f %8.2f %8.2f\n", slot, bandCentreHz(slot),
                            levelToDb(level.peak), levelToDb(level.rms));
            }
        }
        instance.destroy();
    }
    module.close();
    return status;
}
