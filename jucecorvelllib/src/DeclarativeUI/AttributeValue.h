#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The value of one attribute read or written by name at run time: a small tagged value with
    checked conversions.

    The alternatives, by tag: 0 bool, 1 signed 64-bit, 2 unsigned 64-bit, 3 double, 4 owned
    string, 5 reference to a string owned elsewhere (read like 4), 6 colour. A conversion that
    makes no sense throws std::invalid_argument, one whose value does not fit std::out_of_range.
    @code
    AttributeValue width(std::int64_t(120));
    int w = width.ToInt();                      // 120
    AttributeValue(3.9).ToInt64();              // 3, truncated toward zero
    AttributeValue(std::string("x")).ToInt();   // throws std::invalid_argument
    @endcode
    A tag-5 value must not outlive the string it refers to.
*/
class AttributeValue
{
public:
    using Storage = std::variant<bool, std::int64_t, std::uint64_t, double, std::string,
                                 std::reference_wrapper<const std::string>, juce::Colour>;

    AttributeValue() noexcept : mValue(false) {}
    AttributeValue(bool value) noexcept : mValue(value) {}
    AttributeValue(int value) noexcept : mValue(static_cast<std::int64_t>(value)) {}
    AttributeValue(std::int64_t value) noexcept : mValue(value) {}
    AttributeValue(unsigned value) noexcept : mValue(static_cast<std::uint64_t>(value)) {}
    AttributeValue(std::uint64_t value) noexcept : mValue(value) {}
    AttributeValue(float value) noexcept : mValue(static_cast<double>(value)) {}
    AttributeValue(double value) noexcept : mValue(value) {}
    AttributeValue(std::string value) noexcept : mValue(std::move(value)) {}
    AttributeValue(const char* value) : mValue(std::string(value)) {}
    /** Refers to `value` without copying it (tag 5). */
    static AttributeValue Referring(const std::string& value) noexcept { return AttributeValue(std::cref(value)); }
    AttributeValue(juce::Colour value) noexcept : mValue(value) {}

    /** The tag, 0 to 6. */
    std::size_t GetTag() const noexcept { return mValue.index(); }
    const Storage& GetStorage() const noexcept { return mValue; }

    bool ToBool() const;
    std::int64_t ToInt64() const;
    std::uint64_t ToUInt64() const;
    int ToInt() const;
    unsigned ToUnsigned() const;
    double ToDouble() const;
    float ToFloat() const;
    /** The text of either string alternative. */
    const std::string& ToString() const;
    std::string_view ToStringView() const { return ToString(); }
    juce::Colour ToColour() const;

    /** `other` converted to this value's alternative, then compared (strings by their text). */
    bool operator==(const AttributeValue& other) const;

    /** For messages: numbers in decimal (doubles with six decimals), colours as AARRGGBB. */
    std::string Describe() const;

private:
    explicit AttributeValue(std::reference_wrapper<const std::string> value) noexcept : mValue(value) {}

    bool IsString() const noexcept { return mValue.index() == 4 || mValue.index() == 5; }
    bool IsColour() const noexcept { return mValue.index() == 6; }
    [[noreturn]] void RefuseNumberFromText(std::string_view target, std::string_view use) const;
    [[noreturn]] void RefuseColour(std::string_view target) const;

    Storage mValue;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
