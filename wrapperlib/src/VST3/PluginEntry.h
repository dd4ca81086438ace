#pragma once

/** The entry of the plug-in module: the exported functions a VST3 host calls first, the
    factory with the module's two classes, and the process-wide module state.

    Loading the module only runs static initializers. A host then calls `ModuleEntry` (Linux)
    or `InitDll`, and `GetPluginFactory`, whose "Audio Module Class" creates one controller
    object per `createInstance`:
    @code
    auto* factory = GetPluginFactory();        // one reference for the caller
    factory->createInstance(cid, Steinberg::Vst::IComponent::iid, &obj);
    factory->release();                        // the last release deletes the factory
    @endcode
*/

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/base/ipluginbase.h"

#include <cstdint>
#include <string>

/** Creates one controller object and returns its IEditController interface with one
    reference. Defined by the product (its controller class), so the same entry code serves
    every module built on the shell. May throw: the factory guards it. */
Steinberg::FUnknown* CreateControllerInstance(void* context);

extern "C" {
/** The VST3 factory; a new reference on every call (the factory is created on the first). */
SMTG_EXPORT_SYMBOL Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory();

/** Counting entries of the module; they create and destroy nothing. */
SMTG_EXPORT_SYMBOL bool InitDll();
/** False once the count has gone negative (more exits than entries). */
SMTG_EXPORT_SYMBOL bool ExitDll();

/** The Linux VST3 entries: the same counter as InitDll/ExitDll; the entry also records the
    module handle the host passes. */
SMTG_EXPORT_SYMBOL bool ModuleEntry(void* sharedLibraryHandle);
SMTG_EXPORT_SYMBOL bool ModuleExit();
}

namespace Corvell::WrapperLib
{

/** The 16 ASCII bytes of the instrument class id, in order. */
inline constexpr char kAudioModuleClassIdText[] = "tzqWVASIKstdProc";
/** The VST 2 unique id the VST3 class replaces ("Kstd"). */
inline constexpr uint32_t kVst2UniqueId = 0x4B737464;

inline constexpr const char* kFactoryVendor = "Corvell";
inline constexpr const char* kPluginName = "Keystrand";
inline constexpr const char* kPluginSubCategories = "Instrument|Synth";
inline constexpr const char* kPluginVersion = "1.7.1.5024";
inline constexpr const char* kPluginSdkVersion = "VST 3.7.5";
inline constexpr const char* kAudioModuleClassCategory = "Audio Module Class";
inline constexpr const char* kCompatibilityClassCategory = "Plugin Compatibility Class";

/** The class id of the "Audio Module Class". */
const Steinberg::TUID& GetAudioModuleClassId() noexcept;

/** The factory and class records the module registers (built once per process). */
const Steinberg::PFactoryInfo& GetModuleFactoryInfo();
const Steinberg::PClassInfo2& GetAudioModuleClassInfo();
const Steinberg::PClassInfo2& GetCompatibilityClassInfo();

/** The module handle given to ModuleEntry (null before, or under a host that never calls it). */
void* GetModuleHandle() noexcept;

/** The folder of this module with a trailing "/", from the path the loader gave it, made
    absolute while the module loaded; empty when the loader cannot tell. */
std::string GetModuleFolder();

/** The current InitDll/ModuleEntry count. */
int32_t GetModuleEntryCount() noexcept;

/** The factory's create function of the "Audio Module Class": CreateControllerInstance with
    every exception caught and logged; null on failure. */
Steinberg::FUnknown* CreateControllerInstanceGuarded(void* context) noexcept;

} // namespace Corvell::WrapperLib
