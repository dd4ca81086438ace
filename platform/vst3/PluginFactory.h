#pragma once

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/base/smartpointer.h"

#include <atomic>
#include <vector>

namespace Steinberg
{

/** The module's class factory: a table of classes, each with its information, a create
    function and a context handed to that function.

    Classes registered with 8-bit information are answered in 16-bit form too (IPluginFactory3),
    converted from UTF-8. The factory starts with one reference and deletes itself on the last
    release.

    @code
    auto* factory = new CPluginFactory (PFactoryInfo ("Vendor", "https://example.org", "", PFactoryInfo::kUnicode));
    factory->registerClass (&classInfo, &CreateMyEffect);
    @endcode
*/
class CPluginFactory : public IPluginFactory3
{
public:
    /** Creates an instance; returns it with one reference (as the interface it names), or null. */
    using CreateFunction = FUnknown* (*)(void* context);

    explicit CPluginFactory(const PFactoryInfo& info);
    virtual ~CPluginFactory();

    CPluginFactory(const CPluginFactory&) = delete;
    CPluginFactory& operator=(const CPluginFactory&) = delete;

    /** Adds a class; false for a null info or create function, or a class id already present. */
    bool registerClass(const PClassInfo* info, CreateFunction createFunc, void* context = nullptr);
    bool registerClass(const PClassInfo2* info, CreateFunction createFunc, void* context = nullptr);
    bool registerClass(const PClassInfoW* info, CreateFunction createFunc, void* context = nullptr);

    /** Whether a class with this id is in the table. */
    bool isRegistered(const TUID cid) const;
    /** Empties the table. */
    void removeAllClasses();

    /** The context the last setHostContext gave (held with a reference), or null. */
    FUnknown* getHostContext() const noexcept { return hostContext; }

    //---IPluginFactory
    tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) override;
    int32 PLUGIN_API countClasses() override;
    tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) override;
    tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** obj) override;

    //---IPluginFactory2
    tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) override;

    //---IPluginFactory3
    tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) override;
    tresult PLUGIN_API setHostContext(FUnknown* context) override;

    //---FUnknown
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    uint32 PLUGIN_API addRef() override;
    uint32 PLUGIN_API release() override;

private:
    struct ClassEntry
    {
        PClassInfo2 info8;
        PClassInfoW info16;
        CreateFunction createFunc = nullptr;
        void* context = nullptr;
    };

    const ClassEntry* findClass(const char* cid) const;

    PFactoryInfo factoryInfo;
    std::vector<ClassEntry> classes;
    IPtr<FUnknown> hostContext;
    std::atomic<uint32> refCount { 1 };
};

} // namespace Steinberg
