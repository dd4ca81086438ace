/*
 * Exports the functions a VST3 host calls on the module and builds the class factory they hand
 * out. GetPluginFactory either adds a reference to the factory held in gFactory or has
 * CreateModuleFactory register the two classes on a new one; the last release runs the
 * ModuleFactory destructor, which clears gFactory again. Controllers are created through
 * CreateControllerInstanceGuarded, so the product's exceptions end there as a null result. The
 * entry and exit calls touch only the atomic count and the module handle, and no order between
 * them and GetPluginFactory is enforced.
 */
#include "wrapperlib/src/VST3/PluginEntry.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "platform/vst3/PluginFactory.h"
#include "platform/win/WinServices.h"
#include "wrapperlib/src/VST3/PluginCompatibility.h"

#include <atomic>
#include <cstring>
#include <exception>

#ifndef KEYSTRAND_VENDOR_URL
#define KEYSTRAND_VENDOR_URL "https://www.corvell.example"
#endif
#ifndef KEYSTRAND_VENDOR_EMAIL
#define KEYSTRAND_VENDOR_EMAIL "support@corvell.example"
#endif

namespace Corvell::WrapperLib
{

namespace
{

constexpr std::string_view kInternalCategory = "internal";

std::atomic<int32_t> gEntryCount { 0 };
// ModuleEntry is the only writer and ModuleExit leaves the value in place, so the last non-null
// handle stays readable after an exit.
std::atomic<void*> gModuleHandle { nullptr };

// Hosts call the factory from their main thread; the pointer is not guarded.
Steinberg::CPluginFactory* gFactory = nullptr;

/** The module's factory: forgets itself when the host releases the last reference, so that a
    later GetPluginFactory builds a new one instead of handing out a deleted object. */
class ModuleFactory final : public Steinberg::CPluginFactory
{
public:
    using Steinberg::CPluginFactory::CPluginFactory;

    ~ModuleFactory() override
    {
        // A factory whose registration threw was not stored in gFactory, so its destruction must
        // leave the pointer alone.
        if (gFactory == this)
            gFactory = nullptr;
    }
};

Steinberg::PClassInfo2 MakeClassInfo(const Steinberg::TUID classId, const char* category)
{
    return Steinberg::PClassInfo2(classId, Steinberg::PClassInfo::kManyInstances, category, kPluginName, 0,
                                  kPluginSubCategories, "", kPluginVersion, kPluginSdkVersion);
}

Steinberg::IPluginFactory* CreateModuleFactory()
{
    // The new object starts with one reference, which passes to the caller of GetPluginFactory;
    // gFactory itself owns none, which is why the destructor has to clear it.
    auto* factory = new ModuleFactory(GetModuleFactoryInfo());
    try
    {
        factory->registerClass(&GetAudioModuleClassInfo(), &CreateControllerInstanceGuarded, nullptr);
        factory->registerClass(&GetCompatibilityClassInfo(), &PluginCompatibility::CreateInstance, nullptr);
    }
    catch (...)
    {
        // Drops the sole reference and so deletes the half-registered object; the rethrow lets
        // GetPluginFactory turn the failure into null.
        factory->release();
        throw;
    }
    // Published only once complete, so a failed build is never handed out later.
    gFactory = factory;
    return factory;
}

} // namespace

const Steinberg::TUID& GetAudioModuleClassId() noexcept
{
    // Copied byte by byte because the text array has 17 elements with its terminating zero while a
    // TUID has 16, and an array cannot be initialized from another array.
    static const Steinberg::TUID classId = { kAudioModuleClassIdText[0],  kAudioModuleClassIdText[1],
                                             kAudioModuleClassIdText[2],  kAudioModuleClassIdText[3],
                                             kAudioModuleClassIdText[4],  kAudioModuleClassIdText[5],
                                             kAudioModuleClassIdText[6],  kAudioModuleClassIdText[7],
                                             kAudioModuleClassIdText[8],  kAudioModuleClassIdText[9],
                                             kAudioModuleClassIdText[10], kAudioModuleClassIdText[11],
                                             kAudioModuleClassIdText[12], kAudioModuleClassIdText[13],
                                             kAudioModuleClassIdText[14], kAudioModuleClassIdText[15] };
    return classId;
}

const Steinberg::PFactoryInfo& GetModuleFactoryInfo()
{
    static const Steinberg::PFactoryInfo info(kFactoryVendor, KEYSTRAND_VENDOR_URL, "mailto:" KEYSTRAND_VENDOR_EMAIL,
                                              Steinberg::PFactoryInfo::kUnicode);
    return info;
}

const Steinberg::PClassInfo2& GetAudioModuleClassInfo()
{
    static const Steinberg::PClassInfo2 info = MakeClassInfo(GetAudioModuleClassId(), kAudioModuleClassCategory);
    return info;
}

const Steinberg::PClassInfo2& GetCompatibilityClassInfo()
{
    static const Steinberg::PClassInfo2 info =
        MakeClassInfo(Steinberg::IPluginCompatibility::iid, kCompatibilityClassCategory);
    return info;
}

void* GetModuleHandle() noexcept
{
    return gModuleHandle.load();
}

std::string GetModuleFolder()
{
    // An unknown folder stays empty: adding the slash anyway would turn it into "/", the root of
    // the file system.
    const std::string folder = GetFolderPath(GetDyLibFullPath());
    return folder.empty() ? folder : folder + "/";
}

int32_t GetModuleEntryCount() noexcept
{
    return gEntryCount.load();
}

Steinberg::FUnknown* CreateControllerInstanceGuarded(void* context) noexcept
{
    try
    {
        return ::CreateControllerInstance(context);
    }
    catch (const std::exception& error)
    {
        CLog::Log(kInternalCategory, kLogError, "could not create instance of controller\n", error.what());
    }
    catch (...)
    {
        CLog::Log(kInternalCategory, kLogError, "could not create instance of controller\n");
    }
    return nullptr;
}

} // namespace Corvell::WrapperLib

using namespace Corvell::WrapperLib;

extern "C" {

SMTG_EXPORT_SYMBOL Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory()
{
    try
    {
        if (gFactory != nullptr)
        {
            gFactory->addRef();
            return gFactory;
        }
        return CreateModuleFactory();
    }
    catch (...)
    {
        // An exception must not leave through the C interface into the host, so a failed build
        // ends as a null factory.
        Corvell::CLog::Log(kInternalCategory, Corvell::kLogError, "could not create the plug-in factory");
        return nullptr;
    }
}

SMTG_EXPORT_SYMBOL bool InitDll()
{
    ++gEntryCount;
    return true;
}

SMTG_EXPORT_SYMBOL bool ExitDll()
{
    // The decrement and the test use one atomic result: after a single entry, two exits see 0 and
    // then -1, and return true and then false.
    return --gEntryCount >= 0;
}

SMTG_EXPORT_SYMBOL bool ModuleEntry(void* sharedLibraryHandle)
{
    // The module's folder was taken while it loaded; only the handle is new here.
    if (sharedLibraryHandle != nullptr)
        gModuleHandle.store(sharedLibraryHandle);
    return InitDll();
}

SMTG_EXPORT_SYMBOL bool ModuleExit()
{
    return ExitDll();
}

} // extern "C"
