#pragma once

/** The host context a plain VST3 host hands to `initialize`: its application name, and the
    message and attribute objects plug-ins create through it. Owned by the host; it must
    outlive every plug-in object initialized with it (reference counting is a no-op).
    @code
    Corvell::Tools::PlainHostApplication host;       // "Keystrand Host"
    component->initialize(host.AsUnknown());
    @endcode
*/

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <string>

namespace Corvell::Tools
{

/** The name the tools give: any name the plug-in does not treat as a wrapper of its own. */
inline constexpr const char* kPlainHostName = "Keystrand Host";

class PlainHostApplication : public Steinberg::Vst::HostApplication
{
public:
    explicit PlainHostApplication(std::string name = kPlainHostName) : mName(std::move(name)) {}

    Steinberg::tresult PLUGIN_API getName(Steinberg::Vst::String128 name) override;

    Steinberg::FUnknown* AsUnknown() noexcept { return static_cast<Steinberg::Vst::IHostApplication*>(this); }

private:
    std::string mName;
};

} // namespace Corvell::Tools
