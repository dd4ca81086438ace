/*
 * Builds a short JSON text that pairs the module's VST3 class id with the id derived from a VST 2
 * unique id and name, and writes it to a stream the host passes in. CreateInstance makes the
 * object, getCompatibilityJSON is then called on it, and MakeCompatibilityJson assembles the text.
 * Both ids end in FormatClassIdAsGuid, so they share one digit order. The object counts its own
 * references and deletes itself when the last one is released.
 */
#include "wrapperlib/src/VST3/PluginCompatibility.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/VST3/PluginEntry.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>

namespace Corvell::WrapperLib
{

namespace
{

constexpr std::string_view kParametersCategory = "parameters";

uint32_t ReadLittleEndian(const Steinberg::TUID bytes, size_t offset, size_t count)
{
    // The cast to uint8_t keeps a negative char from sign-extending over the other bytes.
    uint32_t value = 0;
    for (size_t index = 0; index < count; ++index)
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + index])) << (8 * index);
    return value;
}

void WriteLittleEndian(Steinberg::TUID bytes, size_t offset, size_t count, uint32_t value)
{
    for (size_t index = 0; index < count; ++index)
        bytes[offset + index] = static_cast<char>((value >> (8 * index)) & 0xFF);
}

// Expects hex digits only and checks nothing. Beyond eight digits the first ones are shifted out,
// so callers pass at most eight.
uint32_t ParseHex(std::string_view digits)
{
    uint32_t value = 0;
    for (const char digit : digits)
    {
        const int nibble = std::isdigit(static_cast<unsigned char>(digit)) ? digit - '0'
                                                                          : std::toupper(digit) - 'A' + 10;
        value = (value << 4) | static_cast<uint32_t>(nibble & 0xF);
    }
    return value;
}

} // namespace

std::string FormatClassIdAsGuid(const Steinberg::TUID classId)
{
    char text[33] = {};
    std::snprintf(text, sizeof(text), "%08X%04X%04X", ReadLittleEndian(classId, 0, 4),
                  ReadLittleEndian(classId, 4, 2), ReadLittleEndian(classId, 6, 2));
    // Each call also writes a terminator, which the next pair overwrites; the last pair lands at
    // 30 and its terminator at 32, the end of the buffer.
    for (size_t index = 8; index < 16; ++index)
        std::snprintf(text + 16 + (index - 8) * 2, 3, "%02X", static_cast<uint8_t>(classId[index]));
    return text;
}

std::string MakeVst2ClassIdText(uint32_t vst2UniqueId, std::string_view pluginName)
{
    char digits[33] = {};
    std::snprintf(digits, sizeof(digits), "%06X%08X", 0x565354u, vst2UniqueId);
    // The 14 digits above plus nine name bytes at two digits each make 32. Shorter names are
    // padded with 00, longer ones are cut after nine bytes.
    for (size_t index = 0; index < 9; ++index)
    {
        // Lower case of the classic locale, whatever locale the host has set.
        unsigned char byte = index < pluginName.size() ? static_cast<unsigned char>(pluginName[index]) : 0;
        if (byte >= 'A' && byte <= 'Z')
            byte = static_cast<unsigned char>(byte - 'A' + 'a');
        std::snprintf(digits + 14 + index * 2, 3, "%02X", byte);
    }

    // Read back as a class id the way hosts parse it, then print it in GUID order.
    const std::string_view text(digits, 32);
    // Unique id 0x41424344 gives a first field of "56535441", stored as bytes 41 54 53 56;
    // FormatClassIdAsGuid reads them lowest byte first and prints the same digits.
    Steinberg::TUID classId = {};
    WriteLittleEndian(classId, 0, 4, ParseHex(text.substr(0, 8)));
    WriteLittleEndian(classId, 4, 2, ParseHex(text.substr(8, 4)));
    WriteLittleEndian(classId, 6, 2, ParseHex(text.substr(12, 4)));
    for (size_t index = 0; index < 8; ++index)
        classId[8 + index] = static_cast<char>(ParseHex(text.substr(16 + index * 2, 2)));
    return FormatClassIdAsGuid(classId);
}

std::string MakeCompatibilityJson(const Steinberg::TUID newClassId, uint32_t vst2UniqueId,
                                  std::string_view pluginName)
{
    // JSON5 as hosts read it: the trailing commas belong to the format.
    std::string json;
    // The name enters only as hex digits, so nothing here needs escaping.
    json += "[";
    json += "{";
    json += "\"New\": \"";
    json += FormatClassIdAsGuid(newClassId);
    json += "\",";
    json += "\"Old\": [\"";
    json += MakeVst2ClassIdText(vst2UniqueId, pluginName);
    json += "\"],";
    json += "},";
    json += "]";
    return json;
}

//==============================================================================
Steinberg::FUnknown* PluginCompatibility::CreateInstance(void*) noexcept
{
    try
    {
        // Both bases derive from FUnknown, so the cast picks which one the caller gets.
        return static_cast<Steinberg::IPluginCompatibility*>(new PluginCompatibility());
    }
    catch (const std::exception& error)
    {
        CLog::Log("internal", kLogError, "could not create the plug-in compatibility object: ", error.what());
    }
    catch (...)
    {
        CLog::Log("internal", kLogError, "could not create the plug-in compatibility object");
    }
    return nullptr;
}

Steinberg::tresult PLUGIN_API PluginCompatibility::getCompatibilityJSON(Steinberg::IBStream* stream)
{
    if (stream == nullptr)
    {
        CLog::Log(kParametersCategory, kLogError, "[VST2 -> VST3] Failed to open the stream");
        return Steinberg::kResultFalse;
    }
    // An exception must not cross into the host, so failures end as a result code.
    try
    {
        const std::string json = MakeCompatibilityJson(GetAudioModuleClassId(), kVst2UniqueId, kPluginName);
        const Steinberg::tresult result =
            stream->write(const_cast<char*>(json.data()), static_cast<Steinberg::int32>(json.size()), nullptr);
        if (result != Steinberg::kResultOk)
            CLog::Log(kParametersCategory, kLogError, "[VST2 -> VST3] Failed to write into the stream");
        return result;
    }
    catch (...)
    {
        CLog::Log(kParametersCategory, kLogError, "[VST2 -> VST3] Failed to write into the stream");
        return Steinberg::kResultFalse;
    }
}

Steinberg::tresult PLUGIN_API PluginCompatibility::queryInterface(const Steinberg::TUID iid, void** obj)
{
    if (obj == nullptr)
        return Steinberg::kInvalidArgument;
    // Both ids yield the same pointer, so a host can compare FUnknown pointers for identity.
    if (Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::FUnknown::iid)
        || Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::IPluginCompatibility::iid))
    {
        addRef();
        *obj = static_cast<Steinberg::IPluginCompatibility*>(this);
        return Steinberg::kResultOk;
    }
    *obj = nullptr;
    return Steinberg::kNoInterface;
}

Steinberg::uint32 PLUGIN_API PluginCompatibility::addRef()
{
    return static_cast<Steinberg::uint32>(mRefCount.fetch_add(1, std::memory_order_relaxed) + 1);
}

Steinberg::uint32 PLUGIN_API PluginCompatibility::release()
{
    // The count is kept in a local because the member is gone after the delete; acquire-release
    // ordering lets the deleting thread see the other owners' writes.
    const int32_t remaining = mRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (remaining == 0)
        delete this;
    return static_cast<Steinberg::uint32>(remaining < 0 ? 0 : remaining);
}

} // namespace Corvell::WrapperLib
