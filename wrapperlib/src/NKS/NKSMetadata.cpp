// The NKS metadata record: its checks and its MessagePack encoding. The keys, their order and the
// value types are the format the host reads; msgpack-c picks the shortest header forms.

#include "wrapperlib/src/NKS/NKSMetadata.h"

#include <msgpack.hpp>

#include <cstdarg>
#include <cstdio>
#include <stdexcept>

namespace nks::metadata::v1
{

using parameter_descriptive_info::Attributes;

namespace
{

// printf rules, length first: a message of any length, never cut.
std::string Format(const char* format, ...)
{
    // Measuring the text uses up the argument list, so the second pass needs its own copy, made
    // before the first one runs.
    va_list arguments;
    va_start(arguments, format);
    va_list copy;
    va_copy(copy, arguments);
    // With a null buffer and size 0, vsnprintf writes nothing and returns the length needed, not
    // counting the terminator.
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    // An empty result counts as an error as well as a negative one. The copy must be released
    // before the throw.
    if (length <= 0)
    {
        va_end(copy);
        throw std::runtime_error("Formatting error");
    }
    // The extra character holds the terminator that vsnprintf writes; the resize below drops it. A
    // text of 5 characters is written into 6 and cut back to 5.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, copy);
    va_end(copy);
    text.resize(static_cast<size_t>(length));
    return text;
}

// The messages print with %d, which needs an int, so 64-bit sizes and unsigned ids pass through
// here. Only the low 32 bits count, read as signed: id 0xFFFFFFFF prints as -1.
int AsInt(uint64_t value) noexcept
{
    return static_cast<int>(static_cast<int32_t>(value));
}

// The rules on value counts and display values apply to these two types only.
bool IsDiscrete(const Attributes& a) noexcept
{
    return a.type == 3 || a.type == 4;
}

// Styles 0 and 2 go with every type; the others depend on it. Type 3 with style 6 is accepted,
// while type 4 with style 6 and type 2 with style 1 are refused.
bool AcceptsStyle(const Attributes& a) noexcept
{
    if (a.style == 0 || a.style == 2)
        return true;
    switch (a.type)
    {
        case 0:
        case 1: return a.style == 1;
        case 2: return a.style == 3 || a.style == 4;
        case 3: return a.style == 5 || a.style == 6 || a.style == 7;
        case 4: return false;
        default: return true; // refused by the encoding
    }
}

// ---- encoding ----

using Packer = msgpack::packer<msgpack::sbuffer>;

// Writes the record piece by piece. MessagePack containers carry only a count in front, so after
// Map(n) exactly n keys with their values must follow, and after Array(n) exactly n elements.
// Nothing here checks that: adding a field means raising the count too, or the reader takes later
// data for the wrong field.
class Encoder
{
public:
    Encoder(Packer& packer, uint64_t maxContainerSize) : mPacker(packer), mMax(maxContainerSize) {}

    void String(const std::string& text)
    {
        // The header holds the length in bytes, not in characters, which matters for UTF-8 names.
        mPacker.pack_str(Checked(text.size()));
        mPacker.pack_str_body(text.data(), static_cast<uint32_t>(text.size()));
    }
    void Map(uint64_t size) { mPacker.pack_map(Checked(size)); }
    void Array(uint64_t size) { mPacker.pack_array(Checked(size)); }
    void Unsigned(uint32_t value) { mPacker.pack_uint32(value); }
    void Enumeration(uint8_t value, uint8_t highest)
    {
        // Catches the types that AcceptsStyle lets through: type 5 with style 1 passes there, then
        // throws here because 5 is above 4, and Write turns that into kEncodingFailed.
        if (value > highest)
            throw std::runtime_error("bad cast");
        mPacker.pack_uint8(value);
    }

    // The parameter type is qualified because inside the class the plain name means this method.
    // Section and Group do the same with v1.
    void Attributes(const parameter_descriptive_info::Attributes& a)
    {
        Map(4);
        String("type");
        Enumeration(a.type, 4);
        String("style");
        Enumeration(a.style, 7);
        String("value_count");
        Unsigned(a.valueCount);
        String("display_values");
        Array(a.displayValues.size());
        for (const std::string& value : a.displayValues)
            String(value);
    }

    void Section(const v1::Section& section)
    {
        Map(2);
        String("name");
        String(section.name);
        String("parameters");
        Array(section.parameters.size());
        for (const Parameter& parameter : section.parameters)
        {
            Map(2);
            String("id");
            Unsigned(parameter.id);
            String("name");
            String(parameter.name);
        }
    }

    void Group(const v1::Group& group)
    {
        Map(2);
        String("name");
        String(group.name);
        String("sections");
        Array(group.sections.size());
        for (const v1::Section& section : group.sections)
            Section(section);
    }

private:
    // Sizes go into 32-bit headers: anything larger would be cut silently.
    uint32_t Checked(uint64_t size) const
    {
        // Applies to strings, maps and arrays alike. The caller's limit can tighten the fixed one
        // but not loosen it. The fixed keys count too: "parameter_descriptive_info" has 26 bytes,
        // so a limit below 26 makes every record fail.
        if (size > mMax || size > kMaxContainerSize)
            throw std::length_error("container size overflow");
        return static_cast<uint32_t>(size);
    }

    Packer& mPacker;
    uint64_t mMax;
};

} // namespace

// Each rule walks all the parameters before the next rule starts, so the order of the rules
// decides which error is reported, not the order of the ids. If one parameter has too few values
// and a later one has an incompatible style, the style is reported. Merging the loops would change
// the result codes callers get.
Result ValidateParameterDescriptiveInfo(const Metadata& record)
{
    const auto& info = record.parameterDescriptiveInfo;
    for (const auto& [id, a] : info)
        if (!AcceptsStyle(a))
            return { kIncompatibleStyle,
                     Format("Parameter Descriptive Information: Attributes for parameter id '%d' define an "
                            "incompatible style '%d' for the given parameter type '%d'",
                            AsInt(id), a.style, a.type) };
    // Either source of values is enough: a count alone or display values alone passes this rule.
    for (const auto& [id, a] : info)
        if (IsDiscrete(a) && a.valueCount == 0 && a.displayValues.empty())
            return { kDiscreteWithoutValues,
                     Format("Parameter Descriptive Information: Attributes for parameter id '%d' define it as a "
                            "discrete parameter type, but 'display values' is empty and 'value count' is set to `0`",
                            AsInt(id)) };
    // Compared only when both are given. A count of 4 with 3 display values fails; a count of 0
    // with 5 display values means the count was left out, and passes.
    for (const auto& [id, a] : info)
        if (IsDiscrete(a) && a.valueCount != 0 && !a.displayValues.empty() && a.valueCount != a.displayValues.size())
            return { kValueCountMismatch,
                     Format("Parameter Descriptive Information: Attributes for parameter id '%d' define a 'value "
                            "count' '%d' that does not match the defined 'display values' size '%d'",
                            AsInt(id), AsInt(a.valueCount), AsInt(a.displayValues.size())) };
    // A count of 0 isn't too few in itself, as the values may come from the display list. A count
    // of 2 alone fails, and so do 2 display values with a count of 0; 3 is the smallest number
    // accepted.
    for (const auto& [id, a] : info)
        if (IsDiscrete(a)
            && (a.valueCount == 1 || a.valueCount == 2 || (!a.displayValues.empty() && a.displayValues.size() < 3)))
            return { kTooFewValues,
                     Format("Parameter Descriptive Information: Attributes for parameter id '%d' define a 'value "
                            "count' of '%d' and 'display values' of size '%d' of which at least one is less than "
                            "'3'. Please consider either using a toggle parameter type instead or increasing the "
                            "defined 'value count'/'display values'",
                            AsInt(id), AsInt(a.valueCount), AsInt(a.displayValues.size())) };
    // The limit is inclusive: 128 values pass, 129 fail.
    for (const auto& [id, a] : info)
        if (IsDiscrete(a) && (a.valueCount > 128 || a.displayValues.size() > 128))
            return { kTooManyValues,
                     Format("Parameter Descriptive Information: Attributes for parameter id '%d' define a 'value "
                            "count' of '%d' and 'display values' of size '%d' of which at least one is greater "
                            "than '128'. Please consider either using a toggle parameter type instead or "
                            "increasing the defined 'valuecount'/'display values'",
                            AsInt(id), AsInt(a.valueCount), AsInt(a.displayValues.size())) };
    // Catches what a count alone gets past the earlier rules: type 3 with style 6, a value count
    // of 5 and no display values reaches this point and fails.
    for (const auto& [id, a] : info)
        if ((a.style == 6 || a.style == 7) && a.displayValues.empty())
            return { kStyleWithoutDisplayValues,
                     Format("Parameter Descriptive Information: Attribute for parameter id '%d' defines style '%d' "
                            "but no display values",
                            AsInt(id), a.style) };
    return {};
}

// Stops at the first problem. At least one performance section is required, but an empty group
// list passes, and so does a group without sections.
Result ValidateParameterNavigation(const std::vector<Section>& performanceMode, const std::vector<Group>& groups)
{
    // The id 0xFFFFFFFF marks an entry without a parameter. A section may contain such entries as
    // long as one other id is present; a section with no entries at all fails.
    auto hasValidId = [](const Section& section) {
        for (const Parameter& parameter : section.parameters)
            if (parameter.id != 0xFFFFFFFFu)
                return true;
        return false;
    };

    if (performanceMode.empty())
        return { kNoPerformanceMode, "Parameter navigation: The Performance Mode is undefined" };
    // All group names are checked before any section, so the messages further down can identify a
    // group by its name.
    for (size_t g = 0; g < groups.size(); ++g)
        if (groups[g].name.empty())
            return { kGroupWithoutName,
                     Format("Parameter navigation: Undefined name for group at index '%d' (0-based)", AsInt(g)) };
    for (size_t i = 0; i < performanceMode.size(); ++i)
    {
        const Section& section = performanceMode[i];
        if (section.name.empty())
            return { kSectionWithoutName,
                     Format("Parameter navigation: Undefined name for section at index '%d' (0-based) in "
                            "Performance Mode",
                            AsInt(i)) };
        if (!hasValidId(section))
            return { kSectionWithoutValidId,
                     Format("Parameter navigation: Section '%s' in Performance Mode does not define any parameter "
                            "with a valid id",
                            section.name.c_str()) };
    }
    for (const Group& group : groups)
        for (size_t j = 0; j < group.sections.size(); ++j)
        {
            const Section& section = group.sections[j];
            if (section.name.empty())
                return { kSectionWithoutName,
                         Format("Parameter navigation: Undefined name for section at index '%d' (0-based) of "
                                "group '%s'",
                                AsInt(j), group.name.c_str()) };
            if (!hasValidId(section))
                return { kSectionWithoutValidId,
                         Format("Parameter navigation: Section '%s' in group '%s' does not define any parameter "
                                "with a valid id",
                                section.name.c_str(), group.name.c_str()) };
        }
    return {};
}

namespace detail
{

// Doesn't validate; Write does that first. The calls below fix the order of the keys in the
// output. Throws when a size exceeds the limit or an enumeration is out of range.
std::vector<uint8_t> Encode(const Metadata& record, uint64_t maxContainerSize)
{
    msgpack::sbuffer buffer;
    Packer packer(buffer);
    Encoder encoder(packer, maxContainerSize);

    // Three top-level keys follow: the version, the descriptive info and the navigation, which is
    // itself a map of two.
    encoder.Map(3);
    encoder.String("version");
    encoder.Unsigned(1);
    encoder.String("parameter_descriptive_info");
    encoder.Map(record.parameterDescriptiveInfo.size());
    for (const auto& [id, attributes] : record.parameterDescriptiveInfo)
    {
        encoder.Unsigned(id);
        encoder.Attributes(attributes);
    }
    encoder.String("parameter_navigation");
    encoder.Map(2);
    encoder.String("performance_mode");
    encoder.Array(record.performanceMode.size());
    for (const Section& section : record.performanceMode)
        encoder.Section(section);
    encoder.String("groups");
    encoder.Array(record.groups.size());
    for (const Group& group : record.groups)
        encoder.Group(group);

    // The buffer ends with this function, so its bytes are copied out.
    const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.data());
    return std::vector<uint8_t>(bytes, bytes + buffer.size());
}

// Validation comes before encoding, so a broken rule is reported with its own code instead of
// kEncodingFailed. On any error returned, out keeps its previous content.
Result Write(const Metadata& record, std::vector<uint8_t>& out, uint64_t maxContainerSize)
{
    if (Result result = ValidateParameterDescriptiveInfo(record); result.code != kSuccess)
        return result;
    if (Result result = ValidateParameterNavigation(record.performanceMode, record.groups); result.code != kSuccess)
        return result;
    // Encoding goes into a local vector, and out is replaced only after it has succeeded.
    std::vector<uint8_t> bytes;
    try
    {
        bytes = Encode(record, maxContainerSize);
    }
    catch (const std::exception& error)
    {
        // Everything derived from std::exception ends up here, including the size and enumeration
        // errors of Encoder and a failed allocation.
        return { kEncodingFailed, Format("Error on writing metadata: %s", error.what()) };
    }
    out = std::move(bytes);
    return {};
}

} // namespace detail

// Passes the largest limit that Encoder accepts, so only the fixed maximum applies.
Result Write(const Metadata& record, std::vector<uint8_t>& out)
{
    return detail::Write(record, out, kMaxContainerSize);
}

} // namespace nks::metadata::v1
