// The NKS view of the parameters: arrangement, display hints, the metadata record and the text
// listing. Texts are compared byte-wise and lower-cased as ASCII: names are UTF-8.

#include "wrapperlib/src/NKS/NKSParameterSections.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <algorithm>

namespace Corvell::WrapperLib
{

namespace v1 = nks::metadata::v1;
using v1::parameter_descriptive_info::Attributes;

namespace
{

constexpr const char* kBlanks = " \t\n\v\f\r";

// Blank or empty text comes back as an empty string, which StripNamePrefix and
// NKSMetadataParameterName both take as "nothing left" and answer by keeping the original.
std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// Changes A to Z only and keeps the byte count, so a position found in the lowered copy is also
// valid in the original text; NKSMetadataParameterName relies on this.
std::string AsciiLower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Looks an entry up by exact name and creates it when absent: at the front if the name equals
// `firstName`, otherwise at the end, which keeps first-seen order. The returned reference points
// into the vector, so the next insertion into that vector can invalidate it.
template <typename Item>
Item& FindOrInsert(std::vector<Item>& items, const std::string& name, const char* firstName)
{
    auto found = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.mName == name; });
    if (found != items.end())
        return *found;
    auto where = name == firstName ? items.begin() : items.end();
    Item item;
    item.mName = name;
    return *items.insert(where, std::move(item));
}

} // namespace

// The helper is recognised by equality of the whole flag word, not by testing a bit.
bool TakesPartInNKSArrangement(const ParameterDescriptor& descriptor) noexcept
{
    return descriptor.mHostFlags != ParamFlags::kHostMidiCCHelper
           && descriptor.HasFlag(ParamFlags::kSavedInState | ParamFlags::kSavedInPreset);
}

void StripNamePrefix(std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size() || text.compare(0, prefix.size(), prefix) != 0)
        return;
    // Trailing blanks go as well, but only once the prefix has matched; otherwise the text is left
    // untouched.
    const std::string rest = Trim(text.substr(prefix.size()));
    if (!rest.empty() && !(rest.front() >= '0' && rest.front() <= '9'))
        text = rest;
}

std::vector<NKSGroup> BuildNKSSections(const std::vector<const ParameterDescriptor*>& descriptors)
{
    std::vector<NKSGroup> groups;
    // The index doubles as the parameter id, so skipped entries must still advance it.
    for (size_t index = 0; index < descriptors.size(); ++index)
    {
        const ParameterDescriptor* descriptor = descriptors[index];
        if (descriptor == nullptr || !TakesPartInNKSArrangement(*descriptor))
            continue;
        const std::string group = descriptor->mParentGroupName.empty() ? "Master" : descriptor->mParentGroupName;
        std::string section = descriptor->mGroupName.empty() ? "Main" : descriptor->mGroupName;
        std::string name = descriptor->mDisplayName;
        // The longest prefix goes first. With group "Osc" and section "Pitch", "Osc Pitch Fine"
        // becomes "Fine" here; the two single strips below would only reach "Pitch Fine", since
        // the section is tried before the group.
        StripNamePrefix(name, group + " " + section);
        StripNamePrefix(name, section);
        StripNamePrefix(name, group);
        // Comes after the name strips because they need the full section name. It can also merge
        // sections: in group "Osc", "Osc Pitch" and "Pitch" both end up in "Pitch".
        StripNamePrefix(section, group);

        NKSGroup& groupEntry = FindOrInsert(groups, group, "Master");
        NKSSection& sectionEntry = FindOrInsert(groupEntry.mSections, section, "Main");
        sectionEntry.mParameters.push_back({ static_cast<int32_t>(index), std::move(name) });
    }
    return groups;
}

// The tests run from top to bottom and the first substring found wins, so their order matters:
// "Random Square" gives "Rand". Only a text that is exactly "off" or "on" yields no value;
// anything unrecognised gives "default".
std::optional<std::string> NKSWaveformValue(const std::string& itemText)
{
    const std::string t = AsciiLower(itemText);
    if (t == "off" || t == "on")
        return std::nullopt;
    if (Contains(t, "rand"))
        return "Rand";
    if (Contains(t, "noise"))
        return "noise";
    if (Contains(t, "square"))
        return "square";
    // "Saw Up" gives "saw", "Saw Down" gives "saw2" and a plain "Saw" gives "saw3".
    if (Contains(t, "saw"))
    {
        if (Contains(t, "up"))
            return "saw";
        if (Contains(t, "down"))
            return "saw2";
        return "saw3";
    }
    if (Contains(t, "sine"))
        return "sine";
    if (Contains(t, "tri"))
        return "triangle";
    if (Contains(t, "s & h") || Contains(t, "s&h") || Contains(t, "snh"))
        return "S&H";
    return "default";
}

std::optional<Attributes> NKSAttributesOf(const ParameterDescriptor& descriptor)
{
    const float minimum = descriptor.mMapping.GetMin();
    const float maximum = descriptor.mMapping.GetMax();
    // Bipolar means an exactly symmetric range: -12 to 12 qualifies, -12 to 24 does not. This is
    // tested first, so it also takes precedence for discrete parameters.
    if (minimum < 0.0f && maximum == -minimum)
        return Attributes { 1, 0, 0, {} };

    if (Contains(AsciiLower(descriptor.mDisplayName), "on/off") && !descriptor.mDiscrete)
        return Attributes { 2, 0, 2, { "Off", "On" } };

    const auto& items = descriptor.GetItemList().mItems;
    const std::string name = AsciiLower(descriptor.mName);
    // The waveform test reads the internal name, while the on/off test above reads the display
    // name.
    if (descriptor.mDiscrete && items.size() >= 3 && (Contains(name, "wave") || Contains(name, "shape")))
    {
        // The count is set up front and stays correct because the loop adds exactly one display
        // value per item or abandons the result.
        Attributes attributes { 3, 6, static_cast<uint32_t>(items.size()), {} };
        for (const std::string& item : items)
        {
            auto value = NKSWaveformValue(item);
            if (!value)
                return std::nullopt; // the count and the values would disagree
            attributes.displayValues.push_back(std::move(*value));
        }
        return attributes;
    }
    return std::nullopt;
}

// "Filter On/Off" becomes "Filter", and anything after the marker is dropped too. A name that is
// just "On/Off" is returned whole, so shortening never produces an empty name.
std::string NKSMetadataParameterName(const std::string& name)
{
    const size_t position = AsciiLower(name).find("on/off");
    if (position == std::string::npos)
        return name;
    std::string before = Trim(name.substr(0, position));
    return before.empty() ? name : before;
}

v1::Metadata BuildNKSMetadata(const NKSPerformanceAssignments& performance, const std::vector<NKSGroup>& groups,
                              const std::vector<const ParameterDescriptor*>& descriptors)
{
    v1::Metadata record;

    v1::Section main { "Main", {} };
    for (const auto& [id, name] : performance)
    {
        CLog::Log("parameters", kLogInfo, "[NKS] Performance: ", name);
        main.parameters.push_back({ id, name });
    }
    // Added even when there are no assignments, so the record then holds one "Main" section
    // without parameters.
    record.performanceMode.push_back(std::move(main));

    for (const NKSGroup& group : groups)
    {
        v1::Group out { group.mName, {} };
        for (const NKSSection& section : group.mSections)
        {
            v1::Section sectionOut { section.mName, {} };
            for (const NKSParameterEntry& entry : section.mParameters)
            {
                const std::string name = NKSMetadataParameterName(entry.mName);
                CLog::Log("parameters", kLogInfo, "[NKS] Group: ", group.mName, " Section:", section.mName,
                          " Parameter:", name);
                sectionOut.parameters.push_back({ static_cast<uint32_t>(entry.mId), name });
            }
            out.sections.push_back(std::move(sectionOut));
        }
        record.groups.push_back(std::move(out));
    }

    // The hints are keyed by index, so `descriptors` must be the same list, in the same order,
    // that `groups` was built from; otherwise hints attach to the wrong ids.
    for (size_t index = 0; index < descriptors.size(); ++index)
    {
        const ParameterDescriptor* descriptor = descriptors[index];
        if (descriptor == nullptr || !TakesPartInNKSArrangement(*descriptor))
            continue;
        // A descriptor that no rule matches gets no map entry at all.
        if (auto attributes = NKSAttributesOf(*descriptor))
            record.parameterDescriptiveInfo[static_cast<uint32_t>(index)] = std::move(*attributes);
    }
    return record;
}

// Prints the names as stored in `groups`, so "on/off" stays visible here although the metadata
// record drops it.
void WriteNKSTextFile(std::ostream& out, const NKSPerformanceAssignments& performance,
                      const std::vector<NKSGroup>& groups)
{
    out << "# PERFORMANCE\n";
    for (const auto& [id, name] : performance)
        out << "--- " << id << " " << name << "\n";
    out << "# GROUPS\n";
    for (const NKSGroup& group : groups)
    {
        out << "# " << group.mName << "\n";
        for (const NKSSection& section : group.mSections)
        {
            out << "=== " << section.mName << "\n";
            for (const NKSParameterEntry& entry : section.mParameters)
                out << "----- " << entry.mId << " " << entry.mName << "\n";
        }
    }
}

std::string NKSTextFileName(const std::string& instrumentDisplayName)
{
    return instrumentDisplayName + "_NKS2.txt";
}

} // namespace Corvell::WrapperLib
