/*
 * Turns "midiconfig" XML elements into MidiAssignmentConfig objects and back. When reading, the
 * attributes of each assignment are gathered in wide types, checked against their ranges, and only
 * then narrowed and put into the configuration's tables. An assignment refused on the way is
 * logged and dropped, while its siblings still load. When writing, the tables are walked in sorted
 * key order, and a relative flag, minimum or maximum equal to the reader's default is left out.
 * Both directions share the locale-free number helpers defined here.
 */
#include "jucecorvelllib/src/Midi/MidiConfigFile.h"

#include "basictools/log/CLog.h"
#include "basictools/xml_tools/XMLReader.h"
#include "jucecorvelllib/src/Midi/MidiConfigNames.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace
{

using xml_tools::Attribute;
using xml_tools::Element;

// The view borrows the attribute's characters, so it must not outlive the parsed document.
std::string_view ValueOf(const Attribute& attribute) noexcept
{
    return { attribute.value(), attribute.value_size() };
}

// Keeps an absent attribute (none) apart from one that is present but empty (an empty view).
std::optional<std::string_view> Find(const Element& element, std::string_view name) noexcept
{
    if (const Attribute* attribute = xml_tools::FindAttribute(&element, name))
        return ValueOf(*attribute);
    return std::nullopt;
}

// The fallback covers absence only: channel="" reads as 0, not as the -1 given for a missing
// channel.
int64_t IntOr(const Element& element, std::string_view name, int64_t fallback) noexcept
{
    const auto value = Find(element, name);
    return value ? ParseLeadingInteger(*value) : fallback;
}

std::string_view SkipBlanks(std::string_view text) noexcept
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    return text;
}

/** One "assignment" element as read, before it is stored. */
struct ReadAssignment
{
    // Each of the three stays empty when its number is absent or negative, which is how
    // StoreAssignment tells the kind of control the element names.
    std::optional<int64_t> controller;
    std::optional<int64_t> rpn;
    std::optional<int64_t> nrpn;
    // Integers stay 64 bits wide until CheckNumbers has run: a paramid of 3000000000 is held as
    // 2147483648, just past int32, and can still be recognised as out of range.
    int64_t paramId = -1;
    int64_t relative = 0;
    double min = 0.0;
    double max = 1.0;
    // A missing channel stays at -1, which is outside 0 to 15, so CheckNumbers refuses the
    // assignment.
    int64_t channel = -1;
    bool editable = false;
    int32_t takeover = kTakeoverNone;
    bool ignore = false;
    bool onlyIfChanged = false;
    bool nonExclusive = false;
    bool sendByAction = false;
};

// The position of the keyword in kTakeoverKeywords is the mode number, so that array must keep the
// order of the kTakeover constants. The match is exact, including case.
std::optional<int32_t> TakeoverFromKeyword(std::string_view keyword) noexcept
{
    for (size_t i = 0; i < MidiConfigNames::kTakeoverKeywords.size(); ++i)
        if (MidiConfigNames::kTakeoverKeywords[i] == keyword)
            return static_cast<int32_t>(i);
    return std::nullopt;
}

/** The attributes of an assignment, or none when it is skipped (logged here). */
std::optional<ReadAssignment> ReadAssignmentElement(const Element& element, const ParamNameResolver& resolver)
{
    ReadAssignment read;
    // A negative number is what an absent one reads as (-1): it names no control.
    const auto control = [&element](std::string_view name) -> std::optional<int64_t> {
        const auto value = Find(element, name);
        if (!value)
            return std::nullopt;
        const int64_t number = ParseLeadingInteger(*value);
        return number >= 0 ? std::optional<int64_t>(number) : std::nullopt;
    };
    read.controller = control("controller");
    read.rpn = control("rpn");
    read.nrpn = control("nrpn");
    const auto paramIdText = Find(element, "paramid");
    const auto paramName = Find(element, "param");
    read.relative = IntOr(element, "isrelative", 0);
    if (const auto value = Find(element, "min"))
        read.min = ParseLeadingDecimal(*value);
    if (const auto value = Find(element, "max"))
        read.max = ParseLeadingDecimal(*value);
    read.channel = IntOr(element, "channel", -1);
    read.editable = IntOr(element, "editable", 0) != 0;
    // Takes exactly 1, unlike editable, for which any number other than 0 counts as set.
    read.ignore = IntOr(element, "ignore", 0) == 1;
    read.onlyIfChanged = IntOr(element, "onlyifchanged", 0) != 0;
    read.nonExclusive = IntOr(element, "non-exclusive-param-assignment", 0) != 0;
    read.sendByAction = IntOr(element, "sendrpnbyaction", 0) != 0;

    if (paramIdText && paramName)
    {
        CLog::LogError("midi", " Can't have both 'param' and 'paramid' attributes.");
        return std::nullopt;
    }
    if (paramName)
    {
        // Calling an empty std::function throws, so this test has to come before the call. Imports
        // and the plug-in state pass no resolver and can use ids only.
        if (!resolver)
        {
            CLog::LogError("midi", "Can't use a param name in that context. Please use paramid instead.");
            return std::nullopt;
        }
        const int32_t id = resolver(std::string(*paramName));
        // -1 is the resolver's answer for an unknown name. An element with neither "param" nor
        // "paramid" also ends up with -1, but is not refused for it.
        if (id == -1)
        {
            CLog::LogError("midi", "Can't load param name ", *paramName);
            return std::nullopt;
        }
        read.paramId = id;
    }
    else if (paramIdText)
    {
        read.paramId = ParseLeadingInteger(*paramIdText);
    }
    // An unknown mode drops the whole assignment instead of storing it without takeover.
    if (const auto keyword = Find(element, "takeover"))
    {
        const auto mode = TakeoverFromKeyword(*keyword);
        if (!mode)
        {
            CLog::LogError("midi", " Unknown takeover mode : ", *keyword);
            return std::nullopt;
        }
        read.takeover = *mode;
    }
    return read;
}

/** Range checks of what came from outside: nothing out of range becomes a table key. */
bool CheckNumbers(const ReadAssignment& read)
{
    if (read.paramId < std::numeric_limits<int32_t>::min() || read.paramId > std::numeric_limits<int32_t>::max())
    {
        CLog::LogError("midi", " Error : invalid paramid ", read.paramId, ": assignment skipped");
        return false;
    }
    // The clamp keeps one value beyond each end, so a channel of 2147483648 is tested as 16 and
    // refused, where a plain cast to int32 would change its value. The controller and RPN checks
    // below work the same way.
    if (!MidiAssignmentConfig::IsValidChannel(static_cast<int32_t>(std::clamp<int64_t>(read.channel, -1, 16))))
    {
        CLog::LogError("midi", " Error : invalid channel ", read.channel, " (0 to 15): assignment skipped");
        return false;
    }
    if (read.controller && !read.rpn && !read.nrpn
        && !MidiAssignmentConfig::IsValidController(static_cast<int32_t>(std::clamp<int64_t>(*read.controller, -1, 130))))
    {
        CLog::LogError("midi", " Error : invalid controller ", *read.controller, " (0 to 129): assignment skipped");
        return false;
    }
    // NRPN goes before RPN when both are present, the same choice StoreAssignment makes, so the
    // number checked is the number stored.
    const auto number = read.nrpn ? read.nrpn : read.rpn;
    if (!read.controller && number
        && !MidiAssignmentConfig::IsValidRpnNumber(static_cast<int32_t>(std::clamp<int64_t>(*number, -1, 16384))))
    {
        CLog::LogError("midi", " Error : invalid RPN/NRPN number ", *number, " (0 to 16383): assignment skipped");
        return false;
    }
    return true;
}

// Refuses a mix of CC and RPN/NRPN first, then an element with no control, then numbers out of
// range. The Add call precedes the setters, which address the entry by its number and channel.
void StoreAssignment(MidiAssignmentConfig& config, const ReadAssignment& read)
{
    if (read.controller && (read.rpn || read.nrpn))
    {
        CLog::LogError("midi", " Error : We cannot have CC and RPN/NRPN assigned to the same param");
        return;
    }
    if (!read.controller && !read.rpn && !read.nrpn)
    {
        CLog::LogError("midi", " Error : assignment without controller, rpn or nrpn: skipped");
        return;
    }
    if (!CheckNumbers(read))
        return;
    const auto paramId = static_cast<int32_t>(read.paramId);
    const auto channel = static_cast<int32_t>(read.channel);
    // Values outside 0 to 1 are pulled to the nearest end. A minimum above the maximum is passed
    // on in that order.
    const float minimum = static_cast<float>(std::clamp(read.min, 0.0, 1.0));
    const float maximum = static_cast<float>(std::clamp(read.max, 0.0, 1.0));
    if (read.controller)
    {
        const auto cc = static_cast<int32_t>(*read.controller);
        // These controllers are reported, yet the assignment is stored all the same.
        if (cc == 0 || cc == 32)
            CLog::LogError("midi", " Error : CC ", cc, " is used internally for playlist/song selection. Please use another CC");
        else if (cc > 119)
            CLog::LogError("midi", " Error : CC >= 120 are used internally for VST3 Program Changes. Please use another CC.");
        config.AddCCAssignment(cc, channel, paramId, read.ignore, read.onlyIfChanged);
        config.SetRange(cc, channel, minimum, maximum);
        config.SetRelative(cc, channel, read.relative == 1);
        config.SetTakeoverMode(cc, channel, read.takeover);
        config.SetEditable(cc, channel, read.editable);
        config.SetNonExclusive(cc, channel, read.nonExclusive);
        return;
    }
    const bool nrpn = read.nrpn.has_value();
    const auto number = static_cast<int32_t>(nrpn ? *read.nrpn : *read.rpn);
    config.AddRpnNrpnAssignment(number, channel, paramId, read.sendByAction, nrpn);
    config.SetRpnNrpnRange(number, channel, minimum, maximum, nrpn);
    config.SetRpnNrpnEditableFlag(number, channel, read.editable, nrpn);
    config.SetRpnNrpnNonExclusiveFlag(number, channel, read.nonExclusive, nrpn);
}

void AppendInt(xml_tools::Document& document, Element& element, std::string_view name, int64_t value)
{
    xml_tools::AppendAttribute(document, element, name, std::to_string(value));
}

} // namespace

// Reading stops at the first character that is not a digit: " -12ab" gives -12, and "--5" gives 0
// because one sign is taken and the next is no digit.
int64_t ParseLeadingInteger(std::string_view text) noexcept
{
    text = SkipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int64_t value = 0;
    // One above the int32 maximum: negated it is exactly the int32 minimum, while a positive
    // overflow stays outside int32, where a caller can detect it.
    constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            break;
        // Limiting after each digit keeps the product small, so a text of any length cannot
        // overflow int64.
        value = std::min<int64_t>(value * 10 + (c - '0'), kLimit);
    }
    return negative ? -value : value;
}

double ParseLeadingDecimal(std::string_view text) noexcept
{
    text = SkipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // std::from_chars accepts a minus sign of its own, so without this test "--0.5" would be
    // negated twice and read as 0.5.
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // std::from_chars also reads words such as "inf" and "nan", hence the finite test. Text after
    // the number is ignored: "0,5" reads as 0.
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}

std::string FormatFixed6(double value)
{
    // Room for more than fifty digits before the point. A larger value makes to_chars report an
    // error, and the text becomes "0.000000".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
    if (result.ec != std::errc())
        return "0.000000";
    return std::string(buffer, result.ptr);
}

void GetMidiConfigsFromXmlDocument(std::vector<MidiAssignmentConfig>& configs, const xml_tools::Element* root,
                                   const ParamNameResolver& resolver)
{
    if (root == nullptr)
        return;
    for (const Element* node : XMLChildRange(const_cast<Element*>(root), "midiconfig"))
    {
        // A configuration without the attribute is skipped and does not count towards the limit;
        // an empty name is accepted.
        const auto name = Find(*node, "name");
        if (!name)
            continue;
        // The count includes what `configs` held before the call, so a file and the files it
        // includes share one limit.
        if (configs.size() >= kMaxMidiConfigsRead)
        {
            CLog::LogError("midi", " Error : more than ", kMaxMidiConfigsRead, " midi configs: the others are skipped");
            return;
        }
        // The reference is valid until the next emplace_back, so it is used within this turn of
        // the loop only.
        MidiAssignmentConfig& config = configs.emplace_back();
        config.SetName(*name);
        config.factory = IntOr(*node, "factory", 0) > 0;
        config.readOnly = IntOr(*node, "readonly", 0) > 0;
        for (const Element* child : XMLChildRange(const_cast<Element*>(node), "assignment"))
            if (const auto read = ReadAssignmentElement(*child, resolver))
                StoreAssignment(config, *read);
    }
}

void WriteMidiConfigNode(xml_tools::Document& document, xml_tools::Element& parent, const MidiAssignmentConfig& config,
                         bool controllerFileForm)
{
    Element* node = xml_tools::AppendChild(document, "midiconfig", &parent);
    xml_tools::AppendAttribute(document, *node, "name", config.GetName());
    xml_tools::AppendAttribute(document, *node, "factory", config.factory ? "1" : "0");

    // The table holds a few of the 2,080 controllers: walk it, in channel then controller
    // order (the order of the key), rather than look every controller up.
    std::vector<std::pair<uint32_t, const MidiCCAssignment*>> ccEntries;
    // The controller-file form keeps an editable entry whose parameter is -1, while the plain form
    // drops it. The stored pointers stay valid because the table is not changed here.
    for (const auto& [key, entry] : config.ccTable)
        if (key < static_cast<uint32_t>(MidiAssignmentConfig::kNbAssignableControllers)
            && (controllerFileForm ? entry.editable : entry.paramId != -1))
            ccEntries.emplace_back(key, &entry);
    std::sort(ccEntries.begin(), ccEntries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, entry] : ccEntries)
    {
        // The key is controller + channel * controllers per channel. With 130 per channel, key 137
        // is controller 7 on channel 1.
        const int32_t cc = static_cast<int32_t>(key % MidiAssignmentConfig::kNbControllersPerChannel);
        const int32_t ch = static_cast<int32_t>(key / MidiAssignmentConfig::kNbControllersPerChannel);
        Element* assignment = xml_tools::AppendChild(document, "assignment", node);
        AppendInt(document, *assignment, "controller", cc);
        AppendInt(document, *assignment, "paramid", entry->paramId);
        if (entry->relative != 0)
            xml_tools::AppendAttribute(document, *assignment, "isrelative", "1");
        // Limits are held on a 0 to 127 scale and written as fractions: 64 becomes "0.503937".
        // Dividing by 127.0 avoids an integer division.
        if (entry->min != 0)
            xml_tools::AppendAttribute(document, *assignment, "min", FormatFixed6(entry->min / 127.0));
        if (entry->max != 127)
            xml_tools::AppendAttribute(document, *assignment, "max", FormatFixed6(entry->max / 127.0));
        AppendInt(document, *assignment, "channel", ch);
        if (controllerFileForm)
            xml_tools::AppendAttribute(document, *assignment, "editable", "1");
    }
    if (!controllerFileForm)
        return;

    for (const bool nrpn : { true, false })
    {
        const auto& table = nrpn ? config.nrpnTable : config.rpnTable;
        std::vector<uint32_t> keys;
        for (const auto& [key, entry] : table)
            if (entry.editable)
                keys.push_back(key);
        std::sort(keys.begin(), keys.end()); // a stable file for equal tables
        for (const uint32_t key : keys)
        {
            const MidiRpnAssignment& entry = table.at(key);
            Element* assignment = xml_tools::AppendChild(document, "assignment", node);
            // Here the key is number + channel * 16384, so key 16484 is number 100 on channel 1.
            AppendInt(document, *assignment, nrpn ? "nrpn" : "rpn", key % MidiAssignmentConfig::kNbRpnNumbers);
            AppendInt(document, *assignment, "paramid", entry.paramId);
            if (entry.min != 0)
                xml_tools::AppendAttribute(document, *assignment, "min", FormatFixed6(entry.min / 16383.0));
            if (entry.max != 16383)
                xml_tools::AppendAttribute(document, *assignment, "max", FormatFixed6(entry.max / 16383.0));
            AppendInt(document, *assignment, "channel", key / MidiAssignmentConfig::kNbRpnNumbers);
            xml_tools::AppendAttribute(document, *assignment, "editable", "1");
        }
    }
}

} // namespace Corvell::JuceCorvellLib
