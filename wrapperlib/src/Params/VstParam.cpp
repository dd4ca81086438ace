/*
 * Converts a parameter's value between the forms a host deals with: normalized, plain and text.
 * The two text methods go through toPlain and toNormalized, which use the item count for a
 * discrete parameter and the mapping curve for a continuous one. Construction fills the SDK's info
 * structure with values adapted to the host, while the base part keeps the given ones. Later
 * changes reach the SDK's normalized value through ApplyValue, and a rename rewrites both titles.
 */
#include "wrapperlib/src/Params/VstParam.h"

#include "platform/vst3/HostNormalizedValue.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Params/ChangeSource.h"

#include <base/source/fstring.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Corvell::WrapperLib
{

namespace
{
using Steinberg::Vst::String128;
using Steinberg::Vst::TChar;

constexpr char16_t kReplacementCharacter = 0xFFFD;

/** UTF-8 into a zero-filled 128-character buffer, at most 127 characters; a surrogate pair
    that would not fit whole is left out. Invalid bytes become U+FFFD. */
void Utf8ToString128(const std::string& text, String128 out) noexcept
{
    std::fill(out, out + 128, TChar(0));
    size_t written = 0;
    size_t i = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    while (i < text.size())
    {
        char32_t cp = kReplacementCharacter;
        const unsigned char lead = bytes[i];
        size_t length = 1;
        if (lead < 0x80)
            cp = lead;
        else if ((lead >> 5) == 0x6)
            length = 2, cp = lead & 0x1F;
        else if ((lead >> 4) == 0xE)
            length = 3, cp = lead & 0x0F;
        else if ((lead >> 3) == 0x1E)
            length = 4, cp = lead & 0x07;
        else
            length = 0;

        // Each following byte adds six bits: for C3 A9 the lead gives 3, and (3 << 6) | 0x29 is
        // U+00E9. The length test comes first, so a sequence cut off by the end of the text is not
        // read past it.
        if (length > 1)
        {
            bool valid = i + length <= text.size();
            for (size_t k = 1; valid && k < length; ++k)
            {
                valid = (bytes[i + k] & 0xC0) == 0x80;
                cp = (cp << 6) | (bytes[i + k] & 0x3F);
            }
            // Only the bad lead byte is consumed, so decoding resumes at the very next byte and a
            // valid character there is kept.
            if (!valid || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
                cp = kReplacementCharacter, length = 1;
        }
        i += std::max<size_t>(length, 1);

        if (cp >= 0x10000)
        {
            // With 126 units written a pair would need 128, so the text ends at 126.
            if (written + 2 > static_cast<size_t>(VstParam::kMaxTextLength))
                break;
            // U+1F600 leaves 0xF600 here, which splits into D83D and DE00.
            cp -= 0x10000;
            out[written++] = static_cast<TChar>(0xD800 + (cp >> 10));
            out[written++] = static_cast<TChar>(0xDC00 + (cp & 0x3FF));
        }
        else
        {
            if (written + 1 > static_cast<size_t>(VstParam::kMaxTextLength))
                break;
            out[written++] = static_cast<TChar>(cp);
        }
    }
}

/** A UTF-16 character matches an item byte only when the byte is ASCII and equal to it. */
bool MatchesItemText(const TChar* text, const std::string& item) noexcept
{
    size_t i = 0;
    // The text's terminator is tested before each comparison, so a shorter text is not read past
    // its end. The final test rejects a longer one, such as "Sine" against the item "Sin".
    for (; i < item.size(); ++i)
    {
        const auto byte = static_cast<unsigned char>(item[i]);
        if (text[i] == 0 || byte >= 0x80 || text[i] != static_cast<TChar>(byte))
            return false;
    }
    return text[i] == 0;
}

// Decimals shrink as the value grows: 0.5 shows as 0.500, 12.34 as 12.3 and 250 as 250. The choice
// is made before rounding, so 9.999 takes two decimals and shows as 10.00.
int PrecisionFor(double plain) noexcept
{
    const float magnitude = std::fabs(static_cast<float>(plain));
    if (magnitude >= 100.0f)
        return 0;
    if (magnitude >= 10.0f)
        return 1;
    if (magnitude >= 1.0f)
        return 2;
    return 3;
}

float FloatOrZero(const ParamValue& value) noexcept
{
    return value.IsFloat() ? value.GetFloat() : 0.0f;
}
} // namespace

VstParam::VstParam(uint32_t id, const ParameterDescriptor& descriptor, ParameterNotifier* notifier)
    : VstParam(id, descriptor.mDiscrete, descriptor.mDisplayName, descriptor.mUnit, FloatOrZero(descriptor.mDefaultValue),
               descriptor.mHostFlags, &descriptor.GetItemList().mItems, descriptor.mMapping, notifier)
{
}

VstParam::VstParam(uint32_t id, bool discrete, const std::string& displayName, const std::string& unit,
                   float defaultValue, uint32_t hostFlags, const std::vector<std::string>* itemTexts,
                   const MappingTools::PotardMappingHolder& mapping, ParameterNotifier* notifier)
    : BaseParameter(id, displayName, unit, itemTexts, notifier, defaultValue, discrete, ParamValue(defaultValue)),
      mMapping(mapping)
{
    info.id = id;
    Utf8ToString128(displayName, info.title);
    Utf8ToString128(displayName, info.shortTitle);
    Utf8ToString128(HostUnit(unit), info.units);
    // The SDK counts steps, not values: four items give 3, and no items give 0 rather than −1.
    info.stepCount = static_cast<Steinberg::int32>(std::max<int64_t>(0, GetNbValues() - 1));
    // The info is what hosts read: the helpers' default −1 reads 0, our own flag bits stay
    // out. The base part keeps both as they are.
    info.defaultNormalizedValue = Steinberg::Vst::ToHostNormalized(defaultValue);
    info.unitId = Steinberg::Vst::kRootUnitId;
    info.flags = static_cast<Steinberg::int32>(hostFlags) & Steinberg::Vst::kHostParameterFlags;
    precision = 4;
    valueNormalized = std::clamp(static_cast<double>(defaultValue), 0.0, 1.0);
}

VstParam::VstParam(const VstParam& other) : Parameter(other), BaseParameter(other), mMapping(other.mMapping)
{
}

VstParam::~VstParam() = default;

std::string VstParam::HostUnit(const std::string& unit)
{
    if (unit.compare(0, 4, "s-ms") == 0)
        return "s";
    if (unit.compare(0, 4, "ms-s") == 0)
        return "ms";
    return unit;
}

Steinberg::Vst::ParamValue VstParam::toPlain(Steinberg::Vst::ParamValue valueNormalized) const
{
    // Hosts may pass any double; outside [0, 1] the curve and the integer cast are undefined.
    const auto x = static_cast<float>(Steinberg::Vst::ToHostNormalized(valueNormalized));
    if (mDiscrete)
    {
        const int64_t n = GetNbValues();
        if (n <= 0)
            return 0.0;
        // The range is cut into n equal parts: with 4 items, 0.5 gives index 2. At x = 1 the
        // product is 4, which the clamp brings back to the last index, 3.
        const auto index = static_cast<int64_t>(static_cast<float>(n) * x);
        return static_cast<double>(std::clamp<int64_t>(index, 0, n - 1));
    }
    return mMapping.Map(x);
}

Steinberg::Vst::ParamValue VstParam::toNormalized(Steinberg::Vst::ParamValue plainValue) const
{
    if (mDiscrete)
    {
        const float steps = static_cast<float>(GetNbValues() - 1);
        // Without items there is no step to divide by.
        if (steps <= 0.0f)
            return 0.0;
        // A host's plain value may be any double: only the item numbers are converted.
        if (!(plainValue > 0.0))
            return 0.0;
        if (plainValue >= static_cast<double>(steps))
            return 1.0;
        // Items are spread over the gaps between them: with 4 items, index 2 gives 2/3, which
        // toPlain turns back into 2 (4 × 0.667 = 2.67). A fraction is dropped first, so 2.9 counts
        // as 2.
        return static_cast<float>(static_cast<int64_t>(plainValue)) / steps;
    }
    return Steinberg::Vst::ToHostNormalized(mMapping.Unmap(static_cast<float>(plainValue)));
}

void VstParam::toString(Steinberg::Vst::ParamValue valueNormalized, Steinberg::Vst::String128 string) const
{
    if (string == nullptr)
        return;
    std::fill(string, string + 128, TChar(0));
    const double plain = toPlain(valueNormalized);
    if (mDiscrete)
    {
        const auto& items = GetItemTexts();
        const auto index = static_cast<size_t>(plain);
        if (index < items.size())
            Utf8ToString128(items[index], string);
        return;
    }
    char text[kMaxTextLength + 1] = {};
    // snprintf cuts the number at 127 characters, so the copy below stays inside the host's 128
    // and the terminator from the fill survives.
    std::snprintf(text, sizeof(text), "%.*lf", PrecisionFor(plain), plain);
    for (size_t i = 0; text[i] != 0; ++i)
        string[i] = static_cast<TChar>(static_cast<unsigned char>(text[i]));
}

bool VstParam::fromString(const Steinberg::Vst::TChar* string, Steinberg::Vst::ParamValue& valueNormalized) const
{
    if (string == nullptr)
        return false;
    if (mDiscrete)
    {
        if (string[0] == 0)
            return false;
        const auto& items = GetItemTexts();
        // Item texts come before numbers: if the third item reads "10", that text gives index 2,
        // not step 10.
        for (int32_t i = 0; i <= info.stepCount && static_cast<size_t>(i) < items.size(); ++i)
        {
            if (MatchesItemText(string, items[static_cast<size_t>(i)]))
            {
                valueNormalized = toNormalized(i);
                return true;
            }
        }
        // Not an item text: maybe the step number itself.
        char digits[kMaxTextLength + 1] = {};
        // A non-ASCII character becomes a question mark, which ends the number; a bare cast would
        // turn 0x0132 into the digit 2.
        for (int i = 0; i < kMaxTextLength && string[i] != 0; ++i)
            digits[i] = string[i] < 0x80 ? static_cast<char>(string[i]) : '?';
        char* end = nullptr;
        errno = 0;
        const long long number = std::strtoll(digits, &end, 10);
        // Text after the digits is accepted, so "2 voices" reads as step 2 if no item has that
        // text. No digits, an overflow or a step outside the range is refused, and valueNormalized
        // keeps its old value.
        if (end == digits || errno == ERANGE || number < 0 || number > info.stepCount)
            return false;
        valueNormalized = toNormalized(static_cast<double>(number));
        return true;
    }
    double number = 0.0;
    if (!Steinberg::String(string).scanFloat(number))
        return false;
    valueNormalized = toNormalized(number);
    return true;
}

void VstParam::ApplyValue(const ParamValue& value, uint32_t changeSource)
{
    // A value that is not a float counts as 0. A host edit of 1.2 is kept as 1.2, while the same
    // value from another source is clamped to 1.
    const float x = FloatOrZero(value);
    // Host edits and state restores are the host's own values: stored as they are, silently.
    if (changeSource == ChangeSource::kHost || changeSource == ChangeSource::kStateRestore)
        valueNormalized = x;
    else
        setNormalized(x);
}

void VstParam::SetName(const std::string& name)
{
    const std::string text = name.empty() ? std::string("Undefined") : name;
    BaseParameter::SetName(text);
    Utf8ToString128(text, info.title);
    Utf8ToString128(text, info.shortTitle);
}

} // namespace Corvell::WrapperLib
