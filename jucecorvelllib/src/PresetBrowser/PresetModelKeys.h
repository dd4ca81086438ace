#pragma once

/** Reading keys and numbers from database texts, for the model's own row readers. */

#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** A whole decimal number in the signed 64-bit range; nothing for any other text, out of
    range included. */
inline std::optional<std::int64_t> ParseKey(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

inline std::optional<std::uint64_t> ParseUnsigned(std::string_view text)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

/** ParseKey inside a row reader: a text that is no key fails the statement. */
inline std::int64_t RequireKey(const char* text)
{
    const auto key = ParseKey(text != nullptr ? std::string_view(text) : std::string_view());
    if (!key)
        throw std::invalid_argument("key is no number");
    return *key;
}

/** A table or column name of the calling code: letters, digits and "_" only. */
inline bool IsPlainIdentifier(std::string_view name)
{
    if (name.empty())
        return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

} // namespace Corvell::JuceCorvellLib
