/*
 * Answers per-index questions about the parameters: names, display texts, step counts, defaults
 * and flags. Display texts limit the value to 0..1 and round it to a few steps, so any stored
 * number maps to a fixed text; only the 0dB reference is shown as a number, through formatDecimal.
 * All text goes out through writeText, which cuts it to the caller's buffer.
 */
#include "ParameterTable.h"

#include <cmath>
#include <cstring>

namespace
{

// Bounded copy that always terminates inside the caller's buffer.
void writeText(const char* text, char* out, size_t outSize)
{
    // A null or zero-sized buffer is left untouched.
    if (out == nullptr || outSize == 0) return;
    size_t length = std::strlen(text);
    // Cuts to fit: an outSize of 4 turns "Channel" into "Cha" plus the terminator.
    if (length >= outSize) length = outSize - 1;
    std::memcpy(out, text, length);
    out[length] = '\0';
}

bool isValidIndex(int index)
{
    return index >= 0 && index < kParameterCount;
}

// NaN counts as the lower end so a corrupt value still shows a valid text.
double limitToUnit(double value)
{
    if (!(value >= 0.0)) return 0.0;
    return value > 1.0 ? 1.0 : value;
}

const char* threeWayText(double value, const char* off, const char* one, const char* two)
{
    // Rounds 2 * value: below 0.25 gives off, 0.25 up to 0.75 gives one, 0.75 and above gives two;
    // 0.5 makes 1.5, code 1.
    const int code = static_cast<int>(2.0 * value + 0.5);
    if (code <= 0) return off;
    return code == 1 ? one : two;
}

const char* channelText(double value)
{
    static const char* const kModes[] = {"Mid", "Left", "L+R", "Right", "Side"};
    // Steps of 0.25: 0.5 makes 2.5, code 2, "L+R"; the fallback only catches values outside 0..1.
    const int code = static_cast<int>(4.0 * value + 0.5);
    return (code >= 0 && code <= 4) ? kModes[code] : "L+R";
}

} // namespace

const int32_t ParameterStepCount[kParameterCount] = {1, 0, 2, 2, 0, 2, 0, 0, 0, 2};

int32_t getParameterStepCount(int index)
{
    return isValidIndex(index) ? ParameterStepCount[index] : 0;
}

void getParameterName(int index, char* out, size_t outSize)
{
    // Indices without a case of their own get a single space.
    const char* name = " ";
    switch (index)
    {
    case kParamIn:
        name = "IN";
        break;
    case kParamChannel:
        name = "Channel";
        break;
    case kParamPeak:
        name = "Peak";
        break;
    case kParamRms:
        name = "RMS";
        break;
    case kParamZeroDbRef:
        name = "0dB Ref";
        break;
    case kParamRange:
        name = "Range";
        break;
    case kParamPeakHold:
        name = "PeakHold";
        break;
    case kParamDisplay:
        name = "Display";
        break;
    default:
        break;
    }
    writeText(name, out, outSize);
}

void getParameterDisplay(int index, double value, char* out, size_t outSize)
{
    const double v = limitToUnit(value);
    switch (index)
    {
    case kParamIn:
        // On from 0.5 upward.
        writeText(static_cast<int>(v + 0.5) >= 1 ? "On" : "Off", out, outSize);
        return;
    case kParamChannel:
        writeText(channelText(v), out, outSize);
        return;
    case kParamPeak:
        writeText(threeWayText(v, "off", "marks", "line"), out, outSize);
        return;
    case kParamRms:
        writeText(threeWayText(v, "off", "bars", "line"), out, outSize);
        return;
    case kParamZeroDbRef:
        // Maps 0..1 to -40..0 dB; 0.5 shows "-20.0".
        formatDecimal(static_cast<float>(40.0 * v - 40.0), out, outSize);
        return;
    case kParamRange:
        writeText(threeWayText(v, "24dB", "32dB", "48dB"), out, outSize);
        return;
    case kParamPeakHold:
        writeText(threeWayText(v, "off", "2s", "10s"), out, outSize);
        return;
    default:
        writeText(" ", out, outSize);
        return;
    }
}

double getParameterDefault(int index)
{
    if (index == kParamIn) return 1.0;
    // Indices 23 through kParamLastBandMeter start at 0; any other index, including ones outside
    // the table, defaults to 0.5.
    if (index == kParamPeakHold || (index >= 23 && index <= kParamLastBandMeter)) return 0.0;
    return 0.5;
}

int getParameterFlags(int index)
{
    if (!isValidIndex(index)) return 0;
    switch (index)
    {
    case kParamIn:
    case kParamChannel:
        return kParameterFlagAutomatable | kParameterFlagStoredNotApplied;
    case kParamPeak:
    case kParamRms:
    case kParamZeroDbRef:
    case kParamRange:
    case kParamPeakHold:
        return kParameterFlagAutomatable | kParameterFlagPreset;
    default:
        break;
    }
    // The run from kParamSampleRateOut to kParamLastBandMeter is read-only; other indices without
    // a case get no flags.
    if (index >= kParamSampleRateOut && index <= kParamLastBandMeter)
        return kParameterFlagReadOnlyOutput;
    return 0;
}

void formatDecimal(float value, char* out, size_t outSize)
{
    constexpr int kBudget = 8;

    // Round to the nearest tenth, halves away from zero; the final cut after
    // the first fraction digit truncates.
    double v = value;
    const double e = 10.0 * v;
    const double f = e - std::trunc(e);
    // The 0.49999 threshold also rounds up a float stored just short of a half; 1.25 gives e =
    // 12.5 and v = 1.35, and the cut below leaves "1.3".
    if (f >= 0.49999)
        v = 0.1 * (e + 1.0);
    else if (f <= -0.49999)
        v = 0.1 * (e - 1.0);

    // Non-finite or too-large values return without writing, so the caller's buffer stays as it
    // was.
    if (!std::isfinite(v)) return;
    const bool negative = v < 0.0;
    if (negative) v = -v;

    // Sign, integer digits, point and one fraction digit must fit the budget:
    // six integer digits, five when negative. Larger magnitudes are not shown.
    const double limit = negative ? 100000.0 : 1000000.0;
    if (v >= limit) return;

    char digits[kBudget];
    int digitCount = 0;
    long quotient = static_cast<long>(std::floor(v));
    // The do-while makes a zero integer part still yield the digit '0'.
    do
    {
        digits[digitCount++] = static_cast<char>('0' + quotient % 10);
        quotient /= 10;
    } while (quotient >= 1);

    char text[kBudget + 1];
    int used = 0;
    if (negative) text[used++] = '-';
    for (int i = digitCount - 1; i >= 0; --i)
        text[used++] = digits[i];
    text[used++] = '.';

    // The fraction digits come out least significant first from a scaled
    // fraction; only the first one behind the point is kept.
    const int fractionCount = kBudget - used;
    double scaled = (v - std::floor(v)) * std::pow(10.0, fractionCount);
    char firstFraction = '0';
    // Each pass takes the lowest digit of scaled and divides by ten, so the last pass yields the
    // digit right behind the point; once scaled is zero, the remaining digits are '0'.
    for (int i = 0; i < fractionCount; ++i)
    {
        char digit = '0';
        if (scaled > 0.0)
        {
            digit = static_cast<char>('0' + static_cast<long>(scaled) % 10);
            scaled /= 10.0;
        }
        if (i == fractionCount - 1) firstFraction = digit;
    }
    text[used++] = firstFraction;
    text[used] = '\0';
    writeText(text, out, outSize);
}
