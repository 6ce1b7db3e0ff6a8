#pragma once
// The direct-data object of one AAX plug-in instance: on the host's timer it
// reports the processor's latency, carries the controller's pending values
// into the processor's parameter block and exchanges the mailbox messages.

#include "AAX_CEffectDirectData.h"
#include "ParameterTable.h"

class Qor_AAX_DirectData : public AAX_CEffectDirectData
{
public:
    Qor_AAX_DirectData();
    static AAX_IEffectDirectData* createInstance();

    AAX_Result TimerWakeup_PrivateDataAccess(AAX_IPrivateDataAccess* access) override;

private:
    AAX_Result updateLatency(AAX_IPrivateDataAccess& access);
    AAX_Result deliverPendingValues(AAX_IPrivateDataAccess& access);
    AAX_Result exchangeMessages(AAX_IPrivateDataAccess& access, bool& readFailed);

    double pendingCopy[kParameterCount];
    int32_t lastLatency = -1;
};
