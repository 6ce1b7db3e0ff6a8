/*
 * Stores the controller and parameters given at initialization, and passes each timer wakeup that
 * has non-null private-data access on to TimerWakeup_PrivateDataAccess.
 */
#include "AAX_CEffectDirectData.h"

AAX_Result AAX_CEffectDirectData::Initialize(AAX_IController* controller,
                                             AAX_IEffectParameters* effectParameters)
{
    mController = controller;
    mEffectParameters = effectParameters;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectDirectData::TimerWakeup(AAX_IPrivateDataAccess* access)
{
    if (!access) return AAX_ERROR_NULL_OBJECT;
    return TimerWakeup_PrivateDataAccess(access);
}
