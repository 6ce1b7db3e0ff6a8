/*
 * Defines a parameter template that stores its value normalized to 0..1. It converts through two
 * delegates it owns: a taper between normalized and real values of type T, and a display that
 * turns a real value into text. Binary and linear tapers are provided, along with binary and
 * two-decimal number displays. Every stored value is clamped and passed through the taper both
 * ways, so it stays on values the taper can produce. Packets for the algorithm carry the real
 * value in four bytes.
 */
#pragma once
// Typed parameters with their taper (normalized <-> real value) and display
// delegates: what the effect-parameters object registers with its manager.

#include "AAX_IParameter.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

template <typename T> class AAX_ITaperDelegate
{
public:
    virtual ~AAX_ITaperDelegate() = default;
    virtual T NormalizedToReal(double normalized) const = 0;
    virtual double RealToNormalized(T real) const = 0;
};

template <typename T> class AAX_IDisplayDelegate
{
public:
    virtual ~AAX_IDisplayDelegate() = default;
    virtual std::string ValueToString(T value) const = 0;
};

template <typename T> class AAX_CBinaryTaperDelegate : public AAX_ITaperDelegate<T>
{
public:
    // Anything from 0.5 up is true; 0.49 gives false.
    T NormalizedToReal(double normalized) const override { return normalized >= 0.5; }
    double RealToNormalized(T real) const override { return real ? 1.0 : 0.0; }
};

template <typename T> class AAX_CLinearTaperDelegate : public AAX_ITaperDelegate<T>
{
public:
    AAX_CLinearTaperDelegate(T minimum, T maximum) : minimum(minimum), maximum(maximum) {}
    T NormalizedToReal(double normalized) const override
    {
        // For an integer T the result truncates toward zero: 0..10 at 0.33 gives 3.3, stored as 3.
        return static_cast<T>(minimum + normalized * (maximum - minimum));
    }
    double RealToNormalized(T real) const override
    {
        // A zero-width range maps every value to 0 instead of dividing by zero; 0..10 with 2.5
        // gives 0.25.
        return maximum == minimum ? 0.0 : (real - minimum) / static_cast<double>(maximum - minimum);
    }

private:
    T minimum;
    T maximum;
};

template <typename T> class AAX_CBinaryDisplayDelegate : public AAX_IDisplayDelegate<T>
{
public:
    AAX_CBinaryDisplayDelegate(const char* falseText, const char* trueText)
        : falseText(falseText), trueText(trueText)
    {
    }
    std::string ValueToString(T value) const override { return value ? trueText : falseText; }

private:
    std::string falseText;
    std::string trueText;
};

template <typename T> class AAX_CNumberDisplayDelegate : public AAX_IDisplayDelegate<T>
{
public:
    std::string ValueToString(T value) const override
    {
        char text[32];
        // Always two decimals whatever T: a value of 3 shows as "3.00".
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
        return text;
    }
};

template <typename T> class AAX_CParameter : public AAX_IParameter
{
public:
    // The delegates are copied: the caller may pass temporaries.
    template <typename Taper, typename Display>
    AAX_CParameter(AAX_CParamID id, const char* name, T defaultValue, const Taper& taper,
                   const Display& display, bool automatable)
        : id(id ? id : ""), name(name ? name : ""), taper(new Taper(taper)),
          display(new Display(display)), automatable(automatable),
          defaultNormalized(limit(taper.RealToNormalized(defaultValue))),
          normalized(defaultNormalized)
    {
    }
    ~AAX_CParameter() override
    {
        // The parameter owns both delegates, which is why copying is deleted.
        delete taper;
        delete display;
    }
    AAX_CParameter(const AAX_CParameter&) = delete;
    AAX_CParameter& operator=(const AAX_CParameter&) = delete;

    AAX_CParamID Identifier() const override { return id.c_str(); }
    const char* Name() const override { return name.c_str(); }
    double GetNormalizedValue() const override { return normalized; }
    void SetNormalizedValue(double value) override
    {
        // Clamping, then converting to the real value and back, snaps the value to what T can
        // hold. A linear int parameter over 0..10 set to 0.37 stores 0.3, and a binary one set to
        // 0.7 stores 1.0.
        normalized = limit(taper->RealToNormalized(taper->NormalizedToReal(limit(value))));
    }
    double GetNormalizedDefaultValue() const override { return defaultNormalized; }
    int32_t GetNumberOfSteps() const override { return steps; }
    void SetNumberOfSteps(int32_t newSteps) override { steps = newSteps; }
    bool IsDiscrete() const override { return discrete; }
    void SetDiscrete(bool newDiscrete) override { discrete = newDiscrete; }
    bool Automatable() const override { return automatable; }
    bool GetValueString(double value, char* text, int32_t maxLength) const override
    {
        if (!text || maxLength <= 0) return false;
        // Shows the value passed in, not the stored one, after the same clamping.
        const std::string shown = display->ValueToString(taper->NormalizedToReal(limit(value)));
        const size_t room = static_cast<size_t>(maxLength - 1);
        const size_t length = shown.size() < room ? shown.size() : room;
        std::memcpy(text, shown.data(), length);
        text[length] = '\0';
        // Returns false when the text was cut: with maxLength 5, "12.50" needs 6 bytes, so "12.5"
        // is written and false returned.
        return shown.size() <= room;
    }
    void GetSingleValuePacket(unsigned char (&packet)[4]) const override
    {
        // A bool goes out as a 32-bit 1 or 0 and a float as its raw bits; only these two types
        // have a packing.
        packValue(taper->NormalizedToReal(normalized), packet);
    }

private:
    static double limit(double value)
    {
        // Written as a negated test so that NaN, which fails every comparison, also becomes 0.
        if (!(value >= 0.0)) return 0.0;
        return value > 1.0 ? 1.0 : value;
    }
    static void packValue(bool value, unsigned char (&packet)[4])
    {
        const int32_t word = value ? 1 : 0;
        std::memcpy(packet, &word, sizeof word);
    }
    static void packValue(float value, unsigned char (&packet)[4])
    {
        std::memcpy(packet, &value, sizeof value);
    }

    std::string id;
    std::string name;
    const AAX_ITaperDelegate<T>* taper;
    const AAX_IDisplayDelegate<T>* display;
    bool automatable;
    double defaultNormalized;
    double normalized;
    int32_t steps = 0;
    bool discrete = false;
};
