// The entry points an AAX host calls: start-up with its services, the
// registration that hands it the plug-in's description, and shut-down.

#include "AAX_CCollection.h"
#include "AAX_HostServices.h"
#include "AAX_IEffect.h"

#include <cstdio>
#include <exception>
#include <new>

// Gives these functions C names and default visibility so the host can find them in the loaded
// binary.
#define QOR_AAX_EXPORT extern "C" __attribute__((visibility("default")))

// The product's description hook.
AAX_Result GetEffectDescriptions(AAX_ICollection* collection);

QOR_AAX_EXPORT AAX_Result ACFStartup(AAX_IHostServices* host)
{
    AAX_HostServices::Set(host);
    return AAX_SUCCESS;
}

QOR_AAX_EXPORT AAX_Result ACFShutdown()
{
    // After this, asserts and traces go nowhere.
    AAX_HostServices::Set(nullptr);
    return AAX_SUCCESS;
}

QOR_AAX_EXPORT AAX_Result ACFRegisterPlugin(AAX_IHostServices*, AAX_ICollection** out)
{
    if (!out) return AAX_ERROR_NULL_OBJECT;
    *out = nullptr;
    AAX_CCollection* collection = nullptr;
    AAX_Result result = AAX_SUCCESS;
    const char* what = nullptr;
    char code[32];
    try
    {
        collection = new AAX_CCollection();
        result = GetEffectDescriptions(collection);
        if (result != AAX_SUCCESS)
        {
            std::snprintf(code, sizeof code, "error %d", static_cast<int>(result));
            what = code;
        }
    }
    catch (const std::exception& e)
    {
        // An exception from the description hook, including a failed allocation, is turned into
        // this result instead of leaving the entry point.
        result = AAX_ERROR_NULL_OBJECT;
        what = e.what();
    }
    catch (...)
    {
        result = AAX_ERROR_NULL_OBJECT;
        what = "unknown";
    }
    if (result != AAX_SUCCESS)
    {
        AAX_HostServices::Trace(AAX_eTracePriority_Normal, "AAXRegisterPlugin exception caught: %s",
                                what);
        // A partly filled collection is deleted on any failure; only a fully described one is
        // handed over.
        delete collection;
        return result;
    }
    *out = collection;
    return AAX_SUCCESS;
}
