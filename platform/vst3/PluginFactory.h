#pragma once
// The module's class factory: factory information and a short fixed list of
// classes with their create functions. It answers the host's class queries in
// the plain, second and wide forms, and destroys itself with its last
// reference, after which the module forgets it.

#include "pluginterfaces/base/ipluginbase.h"

#include <atomic>

namespace Steinberg
{

using CreateInstanceFunction = FUnknown* (*)(void* context);

class CPluginFactory : public IPluginFactory3
{
public:
    static constexpr int32 kMaxClasses = 8;

    explicit CPluginFactory(const PFactoryInfo& info);
    virtual ~CPluginFactory();

    // False when the list is full or a function is missing.
    bool registerClass(const PClassInfo2& info, CreateInstanceFunction createFunction,
                       void* context = nullptr);
    bool isClassRegistered(const FUID& cid) const;

    DECLARE_FUNKNOWN_METHODS

    tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) SMTG_OVERRIDE;
    int32 PLUGIN_API countClasses() SMTG_OVERRIDE;
    tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) SMTG_OVERRIDE;
    tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** obj) SMTG_OVERRIDE;
    tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) SMTG_OVERRIDE;
    tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) SMTG_OVERRIDE;
    tresult PLUGIN_API setHostContext(FUnknown* context) SMTG_OVERRIDE;

private:
    struct ClassEntry
    {
        PClassInfo2 info;
        CreateInstanceFunction createFunction;
        void* context;
    };

    PFactoryInfo factoryInfo;
    ClassEntry classes[kMaxClasses];
    int32 classCount = 0;
};

// The module's one factory, or null; cleared when that factory is destroyed.
extern IPluginFactory* gPluginFactory;

// Copies text into a fixed field, cut to fit and padded with zero bytes.
void copyPaddedText(char8* destination, const char8* source, size_t fieldSize);

} // namespace Steinberg
