#pragma once
// The binding linked into the test: the same host, with a view of the
// plug-in's own objects behind the host interfaces.

#include "AaxHost.h"
#include "AaxPrivateData.h"
#include "QorKestrinEffect.h"
#include "Qor_Qokn_0x010001_AAX_Parameters_Wrapper.h"

#include <gtest/gtest.h>

namespace AaxTestHost
{

// The module registered through the entry points linked into the test.
Module& linkedModule();

struct BindingInstance : Instance
{
    explicit BindingInstance(AAX_CTypeID nativeId = AAX_FourCC("Qoks"))
        : Instance(linkedModule(), nativeId)
    {
    }
    Qor_Qokn_0x010001_AAX_Parameters_Wrapper& wrapper()
    {
        return *dynamic_cast<Qor_Qokn_0x010001_AAX_Parameters_Wrapper*>(parameters);
    }
    Qor_AAX_ControllerWrapper& adapter() { return wrapper().controllerWrapper(); }
    AaxProcessorParameterBlock& parameterBlock()
    {
        return *reinterpret_cast<AaxProcessorParameterBlock*>(block(kFieldParameterBlock));
    }
    AaxMessageMailbox& mailbox()
    {
        return *reinterpret_cast<AaxMessageMailbox*>(block(kFieldMailbox));
    }
    QorKestrinEffect& effect() { return *reinterpret_cast<QorKestrinEffect*>(block(kFieldEffect)); }
    void silence(int frames = 64)
    {
        std::vector<float> in(static_cast<size_t>(frames)), left(in.size()), right(in.size());
        process({in.data(), in.data()}, {left.data(), right.data()}, frames);
    }
};

} // namespace AaxTestHost
