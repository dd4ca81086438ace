#pragma once

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/base/ibstream.h"

/** The interfaces an NKS host and the plug-in speak beyond VST3. The plug-in implements the
    two plug-in faces and finds them by queryInterface; it asks the host context for INKSHost.
    Only the declarations live here: there is no host side in this code base. */
namespace nks
{

/** Plug-in face: the host's vendor-specific requests (read, describe and set a property). */
class INKS1Plugin : public Steinberg::FUnknown
{
public:
    /** code: request class in the upper 16 bits, property number in the lower; value: the size
        of data in bytes. Returns 1 when handled, 0 otherwise. */
    virtual Steinberg::int32 PLUGIN_API handleNKSRequest(Steinberg::int32 code, Steinberg::int64 value,
                                                         void* data) = 0;

    static const Steinberg::FUID iid;
};

/** Plug-in face: the NKS metadata of the current state, written to the host's stream. */
class INKSMetadataPlugin : public Steinberg::FUnknown
{
public:
    virtual Steinberg::tresult PLUGIN_API writeNKSMetadata(Steinberg::IBStream* stream) = 0;

    static const Steinberg::FUID iid;
};

/** Host face, queried from the host context: takes the plug-in's outgoing messages.
    Returns non-zero when the host accepted the message. */
class INKSHost : public Steinberg::FUnknown
{
public:
    virtual Steinberg::int64 PLUGIN_API hostCallback(Steinberg::int32 index, Steinberg::int64 value, void* data,
                                                     float option) = 0;

    static const Steinberg::FUID iid;
};

DECLARE_CLASS_IID(INKS1Plugin, 0x4E93AF45, 0xA4904C68, 0xBF41B535, 0x443028AE)
DECLARE_CLASS_IID(INKSMetadataPlugin, 0x5F2E1675, 0x46C24B61, 0x87684487, 0x53E4FD07)
DECLARE_CLASS_IID(INKSHost, 0x66CE0222, 0xEF124867, 0xA29B88E1, 0xF6565E61)

/** Request classes (upper 16 bits of a request code) and the class of outgoing messages. */
constexpr Steinberg::int32 kRequestRead = 0x4E490000;     // "NI"
constexpr Steinberg::int32 kRequestDescribe = 0x4E690000; // "Ni"
constexpr Steinberg::int32 kRequestSet = 0x6E690000;      // "ni"
constexpr Steinberg::int32 kOutgoingMessage = 0x4B490000; // "KI"
constexpr Steinberg::int32 kRequestClassMask = static_cast<Steinberg::int32>(0xFFFF0000u);
constexpr Steinberg::int32 kPropertyMask = 0x0000FFFF;

} // namespace nks
