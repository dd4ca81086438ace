#pragma once

/** The object behind the "Plugin Compatibility Class": tells the host that the VST3 class
    replaces the VST 2 plug-in of the same product, so projects saved with the VST 2 version
    open with this one.
    @code
    IPtr<IPluginCompatibility> compat = ...;   // created through the factory
    compat->getCompatibilityJSON(stream);      // [{"New": "...","Old": ["..."],},]
    @endcode
*/

#include "platform/vst3/IPluginCompatibility.h"

#include "base/source/fobject.h"
#include "pluginterfaces/base/ibstream.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace Corvell::WrapperLib
{

/** A class id as 32 upper-case hex digits in COM GUID order (first three fields read as
    little-endian numbers, then the last eight bytes in order). */
std::string FormatClassIdAsGuid(const Steinberg::TUID classId);

/** The VST3 class id hosts assign to a VST 2 plug-in of that unique id and name, in the form
    of FormatClassIdAsGuid. */
std::string MakeVst2ClassIdText(uint32_t vst2UniqueId, std::string_view pluginName);

/** The compatibility JSON of the given VST3 class replacing that VST 2 plug-in. */
std::string MakeCompatibilityJson(const Steinberg::TUID newClassId, uint32_t vst2UniqueId,
                                  std::string_view pluginName);

class PluginCompatibility : public Steinberg::FObject, public Steinberg::IPluginCompatibility
{
public:
    PluginCompatibility() = default;

    /** The factory's create function: a new object as IPluginCompatibility, one reference;
        null (logged) on failure. */
    static Steinberg::FUnknown* CreateInstance(void* context) noexcept;

    Steinberg::tresult PLUGIN_API getCompatibilityJSON(Steinberg::IBStream* stream) override;

    // Only FUnknown and IPluginCompatibility are answered; the count starts at 1.
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override;
    Steinberg::uint32 PLUGIN_API release() override;

private:
    ~PluginCompatibility() override = default;

    std::atomic<int32_t> mRefCount { 1 };
};

} // namespace Corvell::WrapperLib
