/*
 * Stores the host's pointers for the GUI base and swaps view containers around the subclass hooks.
 */
#include "AAX_CEffectGUI.h"

AAX_Result AAX_CEffectGUI::Initialize(AAX_IController* controller,
                                      AAX_IEffectParameters* effectParameters)
{
    mController = controller;
    mEffectParameters = effectParameters;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::Uninitialize()
{
    // Passing null only closes the current container, if there is one.
    return SetViewContainer(nullptr);
}

AAX_Result AAX_CEffectGUI::SetViewContainer(AAX_IViewContainer* container)
{
    // A new container replaces the old one, which is closed first.
    if (mViewContainer)
    {
        // Runs while mViewContainer still points at the old container, so the hook can still reach
        // it before it is forgotten.
        DeleteViewContainer();
        mViewContainer = nullptr;
    }
    if (container)
    {
        mViewContainer = container;
        CreateViewContainer();
        CreateViewContents();
    }
    return AAX_SUCCESS;
}

int32_t AAX_CEffectGUI::GetViewContainerType() const
{
    return mViewContainer ? mViewContainer->GetType() : AAX_eViewContainer_Type_NULL;
}

void* AAX_CEffectGUI::GetViewContainerPtr() const
{
    return mViewContainer ? mViewContainer->GetPtr() : nullptr;
}
