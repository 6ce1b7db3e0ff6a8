#pragma once
// A host's plug frame that grants every size the view asks for and keeps
// what it was asked. It lives on the test's stack, so it counts no references.

#include "pluginterfaces/gui/iplugview.h"

#include <vector>

namespace QorTestHost
{
class AcceptingPlugFrame : public Steinberg::IPlugFrame
{
public:
    Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view,
                                             Steinberg::ViewRect* newSize) override
    {
        requests.push_back(*newSize);
        return view->onSize(newSize);
    }
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID, void** obj) override
    {
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    std::vector<Steinberg::ViewRect> requests;
};
} // namespace QorTestHost
