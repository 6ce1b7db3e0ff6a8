#pragma once
// The base of a plug-in's direct-data object: runs on the host's timer with
// access to the instance's private data.

#include "AAX_IEffect.h"

class AAX_CEffectDirectData : public AAX_IEffectDirectData
{
public:
    AAX_Result Initialize(AAX_IController* controller,
                          AAX_IEffectParameters* effectParameters) override;
    AAX_Result TimerWakeup(AAX_IPrivateDataAccess* access) override;

    virtual AAX_Result TimerWakeup_PrivateDataAccess(AAX_IPrivateDataAccess*)
    {
        return AAX_SUCCESS;
    }

    AAX_IController* Controller() const { return mController; }
    AAX_IEffectParameters* EffectParameters() const { return mEffectParameters; }

private:
    AAX_IController* mController = nullptr;
    AAX_IEffectParameters* mEffectParameters = nullptr;
};
