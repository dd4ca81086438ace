/*
 * Builds, writes and reads back the YAML description of a sound pack. BuildPackDescription
 * condenses preset ids into a PackDescription, FormatPackDescription turns that into text with
 * fixed indents, and the reading side takes the same layout apart again. Reading runs in two
 * stages: SplitLines cuts the text into numbered lines with their indent, then ParseLines assigns
 * them to fields and lists by that indent. The lines are views into the caller's text, so it must
 * outlive the parse, while the finished description owns its strings. Refusals travel inside as
 * ParseError and leave ParsePackDescription as an error text.
 */
#include "jucecorvelllib/src/debug/PackDescriptionFile.h"

#include "basictools/log/CLog.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <locale>
#include <map>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr std::string_view kLogCategory = "sounddesign";
constexpr std::string_view kIndent = "  ";
// Key of the host that is listed for every pack; its generation also serves as the version of the
// hosts that have a fixed slug.
constexpr std::uint32_t kContainerHostKey = 60;
// Hosts listed only when all presets of the pack belong to that one instrument.
constexpr std::uint32_t kAllPresetHostKeys[] = {22, 66, 48};
constexpr int kPreviewSlots = 5;
/** What the author replaces by hand. */
constexpr const char* kPlaceholder = "TBD";

// ---------------------------------------------------------------------------------------------
// Writing

std::string Slug(std::uint32_t key) { return std::string(GetInstrumentFolderId(key)); }

// Collects the output text. Everything but the opening "---" goes through Line and so starts two
// blanks in, which is the depth ParseLines expects for top-level fields; deeper levels bring their
// extra blanks in the text itself.
class YamlLines
{
public:
    void Line(std::string_view text = {})
    {
        // An empty text gives a bare line break without the indent, so separator lines carry no
        // trailing blanks.
        if (!text.empty())
            mText.append(kIndent).append(text);
        mText += '\n';
    }
    void First(std::string_view text) { mText.append(text).append("\n"); }
    void Field(std::string_view key, std::string_view rawValue) { Line(std::string(key) + ": " + std::string(rawValue)); }
    void Quoted(std::string_view key, std::string_view value) { Field(key, QuoteYamlScalar(value)); }
    // Moves the text out, so it is the last call on the object.
    std::string Take() { return std::move(mText); }

private:
    std::string mText;
};

// ---------------------------------------------------------------------------------------------
// Reading

struct YamlLine
{
    std::size_t number = 0;
    std::size_t indent = 0;
    bool item = false;
    std::string_view body; ///< after the indent and, for an item, after "-" and its blank
};

// Carries a refusal from any depth of the reader up to ParsePackDescription. It does not derive
// from std::exception, so a handler has to name this type.
class ParseError
{
public:
    explicit ParseError(std::string text) : mText(std::move(text)) {}
    const std::string& Text() const noexcept { return mText; }

private:
    std::string mText;
};

// Being noreturn, it lets callers go on as if the checked condition holds, with no return or break
// after the call.
[[noreturn]] void Fail(std::size_t line, const std::string& text)
{
    throw ParseError("line " + std::to_string(line) + ": " + text);
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Takes both letter cases and gives -1 for any other character, which ParseScalar uses as its
// validity test.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A scalar: double-quoted with the escapes the writer uses, or plain text taken as it stands.
std::string ParseScalar(std::string_view text, std::size_t line)
{
    text = TrimBlanks(text);
    // Without a leading quote the trimmed text is the value, so backslashes stay literal and an
    // empty value gives an empty string.
    if (text.empty() || text.front() != '"')
        return std::string(text);
    std::string value;
    std::size_t i = 1;
    for (; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '"')
            break;
        if (c != '\\')
        {
            value += c;
            continue;
        }
        // Steps onto the character after the backslash; a backslash at the very end has none and
        // is refused before text[i] is read.
        if (++i == text.size())
            Fail(line, "unfinished escape");
        switch (text[i])
        {
            case '\\': value += '\\'; break;
            case '"': value += '"'; break;
            case '/': value += '/'; break;
            case 'n': value += '\n'; break;
            case 'r': value += '\r'; break;
            case 't': value += '\t'; break;
            case '0': value += '\0'; break;
            case 'x':
            {
                // Both digits must lie inside the text, and the second is looked at only when the
                // first is valid. For \x1B the digits are 1 and 11, giving 1 * 16 + 11 = 27.
                const int high = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
                const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
                if (low < 0)
                    Fail(line, "bad \\x escape");
                value += static_cast<char>(high * 16 + low);
                // Stops on the second digit, since the loop's own increment moves past it.
                i += 2;
                break;
            }
            default: Fail(line, std::string("unknown escape \\") + text[i]);
        }
    }
    // The loop leaves i on the closing quote when it finds one; reaching the end means there was
    // none.
    if (i >= text.size())
        Fail(line, "unterminated quoted text");
    if (!TrimBlanks(text.substr(i + 1)).empty())
        Fail(line, "text after the closing quote");
    return value;
}

// The whole trimmed text must be the number: "12 x" stops from_chars early and is refused, as are
// an empty text, a value out of range for Number and a minus sign for an unsigned type.
template <class Number>
Number ParseNumber(std::string_view text, std::size_t line)
{
    text = TrimBlanks(text);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        Fail(line, "not a number: " + std::string(text.substr(0, 40)));
    return value;
}

// "key: value" or "key:"; the key is lower-case letters and underscores.
std::pair<std::string_view, std::string_view> SplitField(std::string_view body, std::size_t line)
{
    // Splits at the first colon, so a value may hold further colons. The value keeps its leading
    // blank, which ParseScalar and ParseNumber trim: "nb: 3" gives "nb" and " 3".
    const std::size_t colon = body.find(':');
    if (colon == std::string_view::npos || colon == 0)
        Fail(line, "expected a field");
    const std::string_view key = body.substr(0, colon);
    if (!std::all_of(key.begin(), key.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; }))
        Fail(line, "bad field name");
    std::string_view value = body.substr(colon + 1);
    if (!value.empty() && value.front() != ' ')
        Fail(line, "expected a blank after the colon");
    return {key, value};
}

// Drops blank lines and the "---" start line but counts them, so error messages name the line as
// an editor shows it.
std::vector<YamlLine> SplitLines(std::string_view text)
{
    std::vector<YamlLine> lines;
    std::size_t number = 0;
    bool sawStart = false;
    while (!text.empty())
    {
        const std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        // Accepts files saved with "\r\n" line ends.
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        if (TrimBlanks(raw).empty())
            continue;
        if (!sawStart)
        {
            if (raw != "---")
                Fail(number, "the document does not start with ---");
            sawStart = true;
            continue;
        }
        YamlLine line;
        line.number = number;
        // Only blanks count as indent. A line indented by a tab therefore has indent 0, which
        // ParseLines refuses.
        while (line.indent < raw.size() && raw[line.indent] == ' ')
            ++line.indent;
        std::string_view body = raw.substr(line.indent);
        // The body cannot be empty here, because blank lines were skipped above. The dash must
        // stand alone or be followed by a blank, so "-5" is not taken for an item.
        if (body.front() == '-' && (body.size() == 1 || body[1] == ' '))
        {
            line.item = true;
            body = TrimBlanks(body.substr(1));
        }
        line.body = body;
        lines.push_back(line);
    }
    if (!sawStart)
        Fail(number, "empty document");
    return lines;
}

using ItemFields = std::map<std::string, std::string_view, std::less<>>;

// The line passed in is that of the item's dash, so a missing field is reported where the item
// starts.
std::string_view RequireField(const ItemFields& fields, std::string_view key, std::size_t line)
{
    const auto found = fields.find(key);
    if (found == fields.end())
        Fail(line, "missing " + std::string(key));
    return found->second;
}

// Walks the lines once, remembering the last top-level key as the section to which the following
// items belong. Sections may come in any order, and unknown keys are accepted and ignored, but a
// repeated key is refused.
PackDescription ParseLines(const std::vector<YamlLine>& lines)
{
    constexpr std::size_t kTopIndent = 2;
    constexpr std::size_t kItemIndent = 4;
    constexpr std::size_t kItemFieldIndent = 6;
    PackDescription description;
    std::map<std::string, std::size_t, std::less<>> seen;
    std::optional<std::uint32_t> presetCount;
    std::string section;
    std::size_t entries = 0;

    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const YamlLine& line = lines[i];
        if (line.indent == kTopIndent && !line.item)
        {
            const auto [key, value] = SplitField(line.body, line.number);
            if (!seen.emplace(std::string(key), line.number).second)
                Fail(line.number, "repeated field " + std::string(key));
            section = std::string(key);
            if (key == "name")
                description.mName = ParseScalar(value, line.number);
            else if (key == "sound_designer")
                description.mSoundDesigners = ParseScalar(value, line.number);
            else if (key == "preset_count")
                presetCount = ParseNumber<std::uint32_t>(value, line.number);
            continue;
        }
        // Fields at indent 6 are consumed together with their item further down, so one arriving
        // here has no mapping item directly above it and is refused.
        if (line.indent != kItemIndent || !line.item)
            Fail(line.number, "unexpected indentation");
        if (section.empty())
            Fail(line.number, "list item outside a list");
        // Counts the items of all lists together, not per list.
        if (++entries > kMaxPackDescriptionEntries)
            Fail(line.number, "too many entries");

        // An item's fields: the one on its own line and those indented below it.
        ItemFields fields;
        // Items of these two lists are plain scalars; splitting them as fields would refuse a
        // preset name without a colon.
        const bool mapping = section != "all_presets" && section != "previewable";
        if (mapping && !line.body.empty())
        {
            const auto [key, value] = SplitField(line.body, line.number);
            fields.emplace(std::string(key), value);
            // Advances the outer index past the item's own fields, so the main loop continues with
            // the next item or top-level key.
            while (i + 1 < lines.size() && lines[i + 1].indent == kItemFieldIndent && !lines[i + 1].item)
            {
                ++i;
                const auto [more, moreValue] = SplitField(lines[i].body, lines[i].number);
                if (!fields.emplace(std::string(more), moreValue).second)
                    Fail(lines[i].number, "repeated field " + std::string(more));
            }
        }

        if (section == "all_presets")
            description.mPresetNames.push_back(ParseScalar(line.body, line.number));
        else if (section == "sounds_distribution")
            description.mSoundsDistribution.push_back(
                {ParseScalar(RequireField(fields, "type", line.number), line.number),
                 ParseNumber<std::uint32_t>(RequireField(fields, "nb", line.number), line.number)});
        else if (section == "plugins_distribution")
            description.mPluginsDistribution.push_back(
                {ParseScalar(RequireField(fields, "slug", line.number), line.number),
                 ParseNumber<std::int32_t>(RequireField(fields, "version", line.number), line.number),
                 ParseNumber<std::uint32_t>(RequireField(fields, "nb", line.number), line.number)});
        else if (section == "hosts")
            description.mHosts.push_back(
                {ParseScalar(RequireField(fields, "slug", line.number), line.number),
                 ParseNumber<std::int32_t>(RequireField(fields, "version", line.number), line.number)});
        // The placeholders' lists (previews, genres, demo songs) are for the author alone.
    }

    // Only the name and the preset count are mandatory; a list that is absent stays empty.
    if (seen.count("name") == 0)
        Fail(lines.empty() ? 0 : lines.back().number, "missing name");
    if (!presetCount)
        Fail(lines.empty() ? 0 : lines.back().number, "missing preset_count");
    // Catches a name list that was edited without its count, or the reverse. The lookup in seen
    // cannot insert, because presetCount is set only after its key was recorded there.
    if (*presetCount != description.mPresetNames.size())
        Fail(seen["preset_count"], "preset_count " + std::to_string(*presetCount) + " does not match the "
                                       + std::to_string(description.mPresetNames.size()) + " listed presets");
    return description;
}
} // namespace

std::string QuoteYamlScalar(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted = "\"";
    for (const char c : text)
    {
        // Compared as unsigned, since a signed char would make the bytes of UTF-8 letters negative
        // and have them escaped as control characters. Bytes from 0x80 up pass through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c)
        {
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            case '\n': quoted += "\\n"; break;
            case '\r': quoted += "\\r"; break;
            case '\t': quoted += "\\t"; break;
            default:
                if (byte < 0x20 || byte == 0x7F)
                {
                    // Two upper-case digits, high half first: byte 0x1B becomes \x1B, which
                    // ParseScalar reads back.
                    quoted += "\\x";
                    quoted += kHex[byte >> 4];
                    quoted += kHex[byte & 0xF];
                }
                else
                    quoted += c;
        }
    }
    return quoted + "\"";
}

PackDescription BuildPackDescription(const std::string& packName, const std::vector<PresetDataId>& presets,
                                     const std::function<void(double)>& progress)
{
    // Progress gets increments, not a running total. With 10 presets the step is 0.025 and the
    // four passes make 40 calls, adding up to 1. An empty list avoids the division and makes no
    // calls.
    const double step = presets.empty() ? 0.0 : 0.25 / static_cast<double>(presets.size());
    const auto advance = [&] { if (progress) progress(step); };
    PackDescription description;
    description.mName = packName;

    // A designer whose name is inside one already listed is taken as listed.
    for (const PresetDataId& id : presets)
    {
        // The result depends on order: "Kitty" then "Kit" lists only "Kitty", while "Kit" then
        // "Kitty" lists both. An empty designer is found in any string and so is never added.
        if (description.mSoundDesigners.find(id.mSoundDesigner) == std::string::npos)
            description.mSoundDesigners += id.mSoundDesigner + " , ";
        advance();
    }
    for (const PresetDataId& id : presets)
    {
        description.mPresetNames.push_back(id.mName);
        advance();
    }

    std::map<std::string, std::uint32_t> types;
    for (const PresetDataId& id : presets)
    {
        ++types[id.mType];
        advance();
    }
    const std::locale locale;
    // The map orders entries by the type as stored in the preset; lower-casing comes after the
    // counting.
    for (const auto& [type, count] : types)
    {
        std::string lower = type;
        for (char& c : lower)
            c = std::tolower(c, locale);
        description.mSoundsDistribution.push_back({lower, count});
    }

    std::map<std::uint32_t, std::uint32_t> instruments;
    for (const PresetDataId& id : presets)
    {
        ++instruments[id.mInstrumentKey];
        advance();
    }
    // Entries come out in ascending order of instrument key, not in preset order.
    for (const auto& [key, count] : instruments)
        description.mPluginsDistribution.push_back({Slug(key), GetInstrumentGeneration(key), count});

    // True for an empty list as well, so a pack without presets gets all of kAllPresetHostKeys as
    // hosts. Otherwise at most one of them can match.
    const auto allHaveKey = [&](std::uint32_t key)
    { return std::all_of(presets.begin(), presets.end(), [key](const PresetDataId& id) { return id.mInstrumentKey == key; }); };
    const std::int32_t containerVersion = GetInstrumentGeneration(kContainerHostKey);
    description.mHosts.push_back({Slug(kContainerHostKey), containerVersion});
    for (const std::uint32_t key : kAllPresetHostKeys)
        if (allHaveKey(key))
            description.mHosts.push_back({Slug(key), GetInstrumentGeneration(key)});
    description.mHosts.push_back({"patchery-intro", containerVersion});
    description.mHosts.push_back({"patchery-play", containerVersion});
    // One excluded preset is enough to drop the keyboard. A pack made only of key 66 lists that
    // instrument as host but not "fennick-61", because 66 is among the excluded keys; a pack made
    // only of key 22 lists both.
    const bool keyboardCannotPlay = std::any_of(presets.begin(), presets.end(), [](const PresetDataId& id)
    {
        return std::find(std::begin(kHardwareKeyboardExcludedKeys), std::end(kHardwareKeyboardExcludedKeys),
                         id.mInstrumentKey) != std::end(kHardwareKeyboardExcludedKeys);
    });
    if (!keyboardCannotPlay)
        description.mHosts.push_back({"fennick-61", containerVersion});
    return description;
}

// The blanks inside the texts must match the indents in ParseLines: with the two that Line adds, "
// - " puts an item at 4 and "    nb" puts its field at 6. Changing one side alone makes the reader
// refuse the output.
std::string FormatPackDescription(const PackDescription& description)
{
    YamlLines yaml;
    yaml.First("---");
    yaml.Field("product_id", kPlaceholder);
    yaml.Field("slug", kPlaceholder);
    yaml.Field("is_inapp", "true");
    yaml.Quoted("name", description.mName);
    yaml.Field("baseline", kPlaceholder);
    yaml.Field("intro_phrase", kPlaceholder);
    // Quoting also keeps the trailing " , " intact; as plain text the reader would trim its last
    // blank.
    yaml.Quoted("sound_designer", description.mSoundDesigners);
    // Taken from the list itself, so it agrees with the check at the end of ParseLines.
    yaml.Field("preset_count", std::to_string(description.mPresetNames.size()));
    yaml.Field("price", "500");
    yaml.Field("title_color", "0xFFFF0000");
    yaml.Field("bg_color", "0xFFFF0000");
    yaml.Field("description", kPlaceholder);
    yaml.Line();
    yaml.Line("previewable: ");
    for (int i = 0; i < kPreviewSlots; ++i)
        yaml.Line("  - ");
    yaml.Line();
    yaml.Line("subgenres: ");
    yaml.Line(std::string("  - genre: ") + kPlaceholder);
    yaml.Line(std::string("    subgenre: ") + kPlaceholder);
    yaml.Line();
    yaml.Line("all_presets: ");
    for (const std::string& name : description.mPresetNames)
        yaml.Line("  - " + QuoteYamlScalar(name));
    yaml.Line();
    yaml.Line("sounds_distribution: ");
    for (const auto& type : description.mSoundsDistribution)
    {
        yaml.Line("  - type: " + QuoteYamlScalar(type.mType));
        yaml.Line("    nb: " + std::to_string(type.mCount));
    }
    yaml.Line();
    yaml.Line("plugins_distribution: ");
    for (const auto& instrument : description.mPluginsDistribution)
    {
        yaml.Line("  - slug: " + instrument.mSlug);
        yaml.Line("    version: " + std::to_string(instrument.mVersion));
        yaml.Line("    nb: " + std::to_string(instrument.mCount));
    }
    yaml.Line();
    yaml.Line("hosts: ");
    for (const auto& host : description.mHosts)
    {
        yaml.Line("  - slug: " + host.mSlug);
        yaml.Line("    version: " + std::to_string(host.mVersion));
    }
    yaml.Line();
    yaml.Line("demo_songs: ");
    yaml.Line("  - title:");
    yaml.Line("    file:");
    return yaml.Take();
}

// Leaves error untouched on success. Only ParseError is turned into a reason; other exceptions,
// such as a failed allocation, pass through to the caller.
std::optional<PackDescription> ParsePackDescription(std::string_view text, std::string& error)
{
    if (text.size() > kMaxPackDescriptionSize)
    {
        error = "file larger than " + std::to_string(kMaxPackDescriptionSize) + " bytes";
        return std::nullopt;
    }
    try
    {
        return ParseLines(SplitLines(text));
    }
    catch (const ParseError& failure)
    {
        error = failure.Text();
    }
    return std::nullopt;
}

std::optional<PackDescription> ReadPackDescriptionFile(const std::string& path)
{
    std::error_code code;
    const auto size = std::filesystem::file_size(std::filesystem::path(path), code);
    std::string error;
    std::optional<PackDescription> description;
    // The code is tested before the size, because file_size returns the largest possible value on
    // failure, which would be reported as an oversized file.
    if (code)
        error = "cannot open the file";
    else if (size > kMaxPackDescriptionSize)
        error = "file larger than " + std::to_string(kMaxPackDescriptionSize) + " bytes";
    else
    {
        // The size check comes before reading, so an oversized file is not loaded.
        // ParsePackDescription checks again on the text actually read, which covers a file that
        // grew in between.
        bool complete = false;
        const std::string text = xml_tools::ReadFileToString(path, &complete);
        if (!complete)
            error = "cannot read the whole file";
        else
            description = ParsePackDescription(text, error);
    }
    if (!description)
        CLog::Log(kLogCategory, kLogError, "Pack description ", path, " refused: ", error);
    return description;
}

} // namespace Corvell::JuceCorvellLib
