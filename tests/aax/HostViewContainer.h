#pragma once
// The host's X window for an AAX GUI, as the view container hands it over. As the VST hosts
// on Linux do, the X11 window id stands in the place of a native window pointer.

#include "AAX_IEffectGUI.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

namespace AaxTestHost
{
class HostViewContainer : public AAX_IViewContainer
{
public:
    explicit HostViewContainer(xcb_window_t window) : window(window) {}
    int32_t GetType() override { return AAX_eViewContainer_Type_HWND; }
    void* GetPtr() override { return reinterpret_cast<void*>(static_cast<uintptr_t>(window)); }
    AAX_Result SetViewSize(AAX_Point& size) override
    {
        sizes.push_back(size);
        return AAX_SUCCESS;
    }
    AAX_Result HandleParameterMouseDown(AAX_CParamID, uint32_t) override { return AAX_SUCCESS; }

    xcb_window_t window;
    // What the GUI asked of the host, oldest first.
    std::vector<AAX_Point> sizes;
};
} // namespace AaxTestHost
