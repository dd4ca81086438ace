/*
 * Converts the text and float properties of the slots to one JSON text and back. The writer drops
 * or replaces what the JSON could not carry, while the reader is strict: one bad entry refuses the
 * whole block. Both sides must agree on the keys "version", "slots", "text" and "float".
 */
#include "wrapperlib/src/VST3/SlotPropertiesBlock.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Corvell::WrapperLib
{

namespace
{

constexpr int kBlockVersion = 1;

} // namespace

std::string WriteSlotPropertiesBlock(std::span<const SlotPropertyMaps> slots)
{
    // Created as an explicit array, so that no slots give [] and not null, which the reader would
    // refuse.
    nlohmann::json list = nlohmann::json::array();
    for (const SlotPropertyMaps& slot : slots)
    {
        nlohmann::json floats = nlohmann::json::object();
        // JSON has no NaN or infinity; the library would write null, and the reader would then
        // reject the whole block over that one value.
        for (const auto& [key, value] : slot.mFloats)
            if (std::isfinite(value))
                floats[key] = value;
        list.push_back({ { "text", slot.mText }, { "float", std::move(floats) } });
    }
    const nlohmann::json document = { { "version", kBlockVersion }, { "slots", std::move(list) } };
    // Invalid UTF-8 in a property becomes the replacement character; the default handler would
    // throw instead.
    std::string text = document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The host state is found by its archive signature: a property must not repeat it. The
    // phrase only occurs inside JSON strings, where an escaped colon reads back the same.
    constexpr std::string_view phrase = "serialization::archive";
    constexpr std::string_view escaped = "serialization\\u003a:archive";
    for (size_t at = text.find(phrase); at != std::string::npos; at = text.find(phrase, at + escaped.size()))
        text.replace(at, phrase.size(), escaped);
    return text;
}

bool ReadSlotPropertiesBlock(std::string_view block, std::vector<SlotPropertyMaps>& slots) noexcept
{
    // Checked before parsing, so an oversized block costs no parse.
    if (block.size() > kMaxSlotPropertiesBlockSize)
        return false;
    try
    {
        const nlohmann::json document = nlohmann::json::parse(block);
        const nlohmann::json& list = document.at("slots");
        if (!document.at("version").is_number_integer() || !list.is_array() || list.size() > kMaxSlotPropertiesSlots)
            return false;
        // Filled on the side and moved out at the end, so the caller's slots stay unchanged on
        // every failure.
        std::vector<SlotPropertyMaps> read(list.size());
        for (size_t i = 0; i < list.size(); ++i)
        {
            const nlohmann::json& text = list[i].at("text");
            const nlohmann::json& floats = list[i].at("float");
            if (!text.is_object() || !floats.is_object())
                return false;
            for (const auto& [key, value] : text.items())
                read[i].mText.emplace(key, value.get<std::string>());
            for (const auto& [key, value] : floats.items())
            {
                const double number = value.get<double>();
                // A double such as 1e300 is finite but has no float value, and casting it would be
                // undefined.
                if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max())
                    return false;
                read[i].mFloats.emplace(key, static_cast<float>(number));
            }
        }
        slots = std::move(read);
        return true;
    }
    catch (...)
    {
        // A damaged block is refused whole; the caller logs it.
        return false;
    }
}

} // namespace Corvell::WrapperLib
