/*
 * Keeps preference values in memory and exchanges them with an XML file that several instances
 * share. Load parses the file into the four collections and takes a snapshot of them in mStored;
 * the setters and the editor then change the collections alone. Save compares the collections with
 * the snapshot, reads the file afresh into a second Preferences, lays the differences over it and
 * has that object write the whole file. Elements that could not be interpreted travel along in
 * mKept and return to their positions, and a file marked as unreadable blocks the save.
 */
#include "wrapperlib/src/Params/Preferences.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

namespace Corvell::WrapperLib
{

/** The document read, kept alive for the elements it did not take: each with its position
    among the root's elements. */
struct Preferences::KeptElements
{
    xml_tools::Document document;
    std::string text;
    std::vector<std::pair<size_t, const xml_tools::Element*>> elements;
};

namespace
{
constexpr std::string_view kTmpFolder = "/tmp/";
constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Turns three bytes at a time into four characters of six bits, filling up a short last group with
// '='. The single byte 0x4D gives the group 0x4D0000, whose top two sextets are 19 and 16, hence
// "TQ==".
std::string EncodeBase64(const std::vector<uint8_t>& bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        const size_t remaining = bytes.size() - i;
        uint32_t group = static_cast<uint32_t>(bytes[i]) << 16;
        if (remaining > 1)
            group |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (remaining > 2)
            group |= bytes[i + 2];
        text += kBase64Alphabet[(group >> 18) & 63];
        text += kBase64Alphabet[(group >> 12) & 63];
        text += remaining > 1 ? kBase64Alphabet[(group >> 6) & 63] : '=';
        text += remaining > 2 ? kBase64Alphabet[group & 63] : '=';
    }
    return text;
}

/** Standard Base64 with padding; false for any other text. `bytes` then holds what decoded
    before the first bad group. */
bool DecodeBase64(std::string_view text, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    // Padding makes whole groups of four, so another length is refused with `bytes` empty; an
    // empty text is valid and gives no bytes.
    if (text.size() % 4 != 0)
        return false;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4)
    {
        const bool lastGroup = i + 4 == text.size();
        uint32_t group = 0;
        int padding = 0;
        for (size_t k = 0; k < 4; ++k)
        {
            const char c = text[i + k];
            // '=' counts as padding in the last two places of the last group; elsewhere it falls
            // through to the alphabet search and fails. The shift still happens, so the real bits
            // stay where they are in a full group. A character after '=', as in "TQ=A", is refused
            // below.
            if (c == '=' && lastGroup && k >= 2)
            {
                ++padding;
                group <<= 6;
                continue;
            }
            const size_t value = kBase64Alphabet.find(c);
            if (value == std::string_view::npos || padding > 0)
                return false;
            group = (group << 6) | static_cast<uint32_t>(value);
        }
        bytes.push_back(static_cast<uint8_t>(group >> 16));
        if (padding < 2)
            bytes.push_back(static_cast<uint8_t>(group >> 8));
        if (padding < 1)
            bytes.push_back(static_cast<uint8_t>(group));
    }
    return true;
}

// Writes a point whatever the locale, so 0.5f becomes "0.500000". The largest float has 39 digits
// before the point, which with sign, point and six decimals fits the 64 characters.
std::string FormatSixDecimals(float value)
{
    std::array<char, 64> buffer {};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<double>(value),
                                            std::chars_format::fixed, 6);
    if (error != std::errc())
        return "0.000000";
    return std::string(buffer.data(), end);
}

// For a repeated key the first entry counts. The pointer refers into `prefs` and is valid until
// that vector changes.
template <class Pref>
const Pref* FindFirst(const std::vector<Pref>& prefs, const std::string& key)
{
    const auto found = std::find_if(prefs.begin(), prefs.end(), [&](const Pref& pref) { return pref.mKey == key; });
    return found != prefs.end() ? &*found : nullptr;
}

/** Compared in the file's form: a difference the file cannot hold is no change. */
bool SameInFile(float a, float b)
{
    // For example, 0.5f and the next float above it both give "0.500000". Comparing texts also
    // makes a NaN equal to itself, so it does not count as a change at every save.
    return FormatSixDecimals(a) == FormatSixDecimals(b);
}

std::optional<float> ParseDecimal(std::string_view text)
{
    float value = 0.0f;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text has to be a number: "0,5" stops at the comma and is refused, as are an empty
    // text and a value out of a float's range.
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

// A missing attribute ends the reading of that one element by an exception, which LoadElements
// catches before going on to the next.
const xml_tools::Attribute& RequireAttribute(const xml_tools::Element& element, std::string_view name)
{
    const xml_tools::Attribute* attribute = xml_tools::FindAttribute(&element, name);
    if (attribute == nullptr)
        CORVELL_THROW("Attribute (" + std::string(name) + ") required not defined");
    return *attribute;
}

std::string_view ValueOf(const xml_tools::Attribute& attribute)
{
    return std::string_view(attribute.value(), attribute.value_size());
}

std::string_view NameOf(const xml_tools::Element& element)
{
    return std::string_view(element.name(), element.name_size());
}

/** Why the file at `path` cannot be opened for reading: "" when it can, std::nullopt when
    there is no file. Nothing but a regular file is opened (a pipe would block the open). */
std::optional<std::string> WhyUnreadable(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(Utf8ToPath(path), error);
    // Tested ahead of `error`, which std::filesystem::status may set for a missing file too; the
    // other order could report an absent file as unreadable and so block saving.
    if (status.type() == std::filesystem::file_type::not_found)
        return std::nullopt;
    if (error)
        return error.message();
    if (status.type() == std::filesystem::file_type::directory)
        return std::string("a folder stands in its place");
    if (status.type() != std::filesystem::file_type::regular)
        return std::string("it is no regular file");
    // A stream need not set errno on failure, so it is cleared first; otherwise a code left by an
    // earlier call could be reported as the reason.
    errno = 0;
    if (!std::ifstream(path, std::ios::binary).is_open())
        return errno != 0 ? std::generic_category().message(errno) : std::string("it cannot be opened");
    return std::string();
}
} // namespace

void Preferences::GetPreferencesFilePath(const std::string& basePath)
{
    mFilePath = EarlierFilePath(basePath);
}

std::string Preferences::EarlierFilePath(const std::string& basePath)
{
    const std::string folder = GetFolderPath(basePath);
    if (folder.empty())
    {
        // A bare name would put the file at the file-system root (the shared /tmp here).
        CORVELL_LOG_ERROR("gui", " No folder in the preferences base path : ", basePath);
        return {};
    }
    return folder + std::string(kTmpFolder) + std::string(kFileName);
}

void Preferences::Place(const std::string& folder, std::string earlierPath)
{
    mFilePath = folder.empty() ? std::string() : folder + "/" + std::string(kFileName);
    mEarlierFilePath = std::move(earlierPath);
}

void Preferences::SetFloat(const std::string& key, float value)
{
    // An explicit value is no longer a default, even when equal to it, so Save stops giving way to
    // the file's value for this key.
    mSeeds.erase(key);
    for (auto& pref : mFloatPrefs)
        if (pref.mKey == key)
        {
            pref.mValue = value;
            return;
        }
    mFloatPrefs.push_back({ key, value });
}

// mStored is left alone, so the default counts as a change and reaches the file at the next Save
// if no value is there by then.
void Preferences::SeedFloat(const std::string& key, float value)
{
    if (FindFirst(mFloatPrefs, key) != nullptr)
        return;
    mFloatPrefs.push_back({ key, value });
    mSeeds.insert(key);
}

bool Preferences::GetFloat(const std::string& key, float& value) const
{
    for (const auto& pref : mFloatPrefs)
        if (pref.mKey == key)
        {
            value = pref.mValue;
            return true;
        }
    return false;
}

bool Preferences::Holds(const std::string& key) const
{
    return FindFirst(mFloatPrefs, key) != nullptr || FindFirst(mDataPrefs, key) != nullptr;
}

void Preferences::SetString(const std::string& key, const void* bytes, size_t byteCount)
{
    // A null `bytes` yields `byteCount` zero bytes. The copy is made before the old block is
    // replaced, so `bytes` may point into that block.
    const auto* first = static_cast<const uint8_t*>(bytes);
    std::vector<uint8_t> data = (first != nullptr) ? std::vector<uint8_t>(first, first + byteCount) : std::vector<uint8_t>(byteCount, 0);
    for (auto& pref : mDataPrefs)
        if (pref.mKey == key)
        {
            pref.mData = std::move(data);
            return;
        }
    mDataPrefs.push_back({ key, std::move(data) });
}

// Leaves the paths, the log switch and the unreadable mark alone. Releasing mKept gives up this
// object's share; copies keep theirs.
void Preferences::Clear()
{
    mFloatPrefs.clear();
    mDataPrefs.clear();
    mGuiValues.clear();
    mGuiStrings.clear();
    mKept.reset();
    mStored = {};
    mSeeds.clear();
}

Preferences::StoredValues Preferences::CurrentValues() const
{
    return { mFloatPrefs, mDataPrefs, mGuiValues, mGuiStrings };
}

bool Preferences::Load()
{
    std::string path = mFilePath;
    mUnreadableFile.clear();
    mUnreadableReason.clear();
    try
    {
        Clear();
        path = FileToRead(mFilePath, mEarlierFilePath);
        // No value means no file, an empty text a readable one, any other text the reason it
        // cannot be read. An empty path counts as no file.
        const std::optional<std::string> unreadable = path.empty() ? std::nullopt : WhyUnreadable(path);
        if (!unreadable)
        {
            if (mReportFaults)
                CORVELL_LOG_NOTICE("gui", " xml pref file not found : ", mFilePath);
            return false;
        }
        if (!unreadable->empty())
        {
            // Taken for missing, it would be saved over with this instance's values alone.
            if (mReportFaults)
                CORVELL_LOG_ERROR("gui", " The preferences file cannot be read (", *unreadable, ") : ", path);
            // The guard is for the own file, the one Save writes to: an unreadable earlier file
            // does not keep a new one from being created.
            if (path == mFilePath)
            {
                mUnreadableFile = path;
                mUnreadableReason = *unreadable;
                if (mReportFaults)
                    CORVELL_LOG_ERROR("gui", " The preferences file is kept as it is and not saved over : ", path);
            }
            return false;
        }

        auto kept = std::make_shared<KeptElements>();
        const xml_tools::Element* root = nullptr;
        // A parse error is turned into a missing root here so that the file gets marked below. In
        // the outer handler it would go unmarked, and the next Save could write over it.
        try
        {
            if (xml_tools::LoadDocument(path, kept->document, kept->text))
                root = kept->document.first_node("rootnode");
        }
        catch (const std::exception&)
        {
            root = nullptr;
        }
        if (root == nullptr)
        {
            if (mReportFaults)
                CORVELL_LOG_ERROR("gui", " Error on opening preferences XML file : ", path);
            // Written over, it would be lost for good: the user may still mend it by hand. An
            // empty file holds nothing to lose.
            std::error_code sizeError;
            const auto size = std::filesystem::file_size(Utf8ToPath(path), sizeError);
            if (path == mFilePath && !sizeError && size > 0)
            {
                mUnreadableFile = path;
                mUnreadableReason = "it is no preferences document";
                if (mReportFaults)
                    CORVELL_LOG_ERROR("gui", " The preferences file is kept as it is and not saved over : ", path);
            }
            return false;
        }

        LoadElements(*root, path, *kept);
        if (!kept->elements.empty())
            mKept = std::move(kept);
        mStored = CurrentValues();
        return true;
    }
    catch (const std::exception& e)
    {
        if (mReportFaults)
            CORVELL_LOG_ERROR("gui", "[XML] Error on parse preferences file ", path, " : ", e.what());
    }
    catch (...)
    {
        if (mReportFaults)
            CORVELL_LOG_ERROR("gui", "[XML] Error on parse preferences file ", path);
    }
    // What was read before the failure becomes the reference, so it does not pass for this
    // object's own changes.
    mStored = CurrentValues();
    return false;
}

void Preferences::LoadElements(const rapidxml::xml_node<char>& root, const std::string& path, KeptElements& kept)
{
    // Counts elements alone, taken or not. In A, X, B with X not understood, X is kept with index
    // 1, its place in the complete list.
    size_t index = 0;
    for (const xml_tools::Element* element = root.first_node(); element != nullptr; element = element->next_sibling())
    {
        if (element->type() != rapidxml::node_element)
            continue;
        // One bad entry costs only itself: the entries after it are read and saved again. What
        // is not read (a later version's entry) is saved again as it was.
        bool taken = false;
        try
        {
            taken = LoadElement(*element);
        }
        catch (const std::exception& e)
        {
            if (mReportFaults)
                CORVELL_LOG_ERROR("gui", "[XML] Error on parse preferences file ", path, " : ", e.what());
        }
        if (!taken)
            kept.elements.emplace_back(index, element);
        ++index;
    }
}

bool Preferences::LoadElement(const rapidxml::xml_node<char>& element)
{
    const std::string key(ValueOf(RequireAttribute(element, "name")));

    // A data attribute decides before the tag is looked at, so no `value` is needed then.
    if (const xml_tools::Attribute* data = xml_tools::FindAttribute(&element, "data"))
    {
        std::vector<uint8_t> bytes;
        if (!DecodeBase64(ValueOf(*data), bytes) && mReportFaults)
            CORVELL_LOG_ERROR("Preferences ", " Error while reading preference (bad data for data pref ", key, ")");
        mDataPrefs.push_back({ key, std::move(bytes) });
        return true;
    }

    const std::string_view value = ValueOf(RequireAttribute(element, "value"));
    const std::string_view tag = NameOf(element);
    if (tag == "guiStr")
    {
        mGuiStrings[key] = std::string(value);
        return true;
    }
    if (tag != "param" && tag != "gui")
        return false;
    const std::optional<float> number = ParseDecimal(value);
    // An unparsable number returns false rather than becoming a zero, so the element is kept and
    // written back with its original text.
    if (!number)
    {
        if (mReportFaults)
            CORVELL_LOG_ERROR("gui", " Error while reading preference (bad value for pref ", key, ")");
        return false;
    }
    // A repeated key is appended here and the first one counts; in the two maps the last one read
    // wins.
    if (tag == "param")
        mFloatPrefs.push_back({ key, *number });
    else
        mGuiValues[key] = *number;
    return true;
}

// Compares entry by entry with mStored; with a null `target` it merely answers whether there is
// something to save. The test runs one way: an entry present in mStored but gone from this object
// is no change and is not removed from `target`.
bool Preferences::CopyChangesTo(Preferences* target) const
{
    bool changed = false;
    // The setters change the first entry of a key: later ones are as they were read.
    std::set<std::string> seen;
    for (const FloatPref& pref : mFloatPrefs)
    {
        if (!seen.insert(pref.mKey).second)
            continue;
        const FloatPref* stored = FindFirst(mStored.mFloatPrefs, pref.mKey);
        if (stored != nullptr && SameInFile(stored->mValue, pref.mValue))
            continue;
        changed = true;
        if (target != nullptr)
            target->SetFloat(pref.mKey, pref.mValue);
    }
    // Float and data preferences may share a key, so the two passes must not share what they have
    // seen.
    seen.clear();
    for (const DataPref& pref : mDataPrefs)
    {
        if (!seen.insert(pref.mKey).second)
            continue;
        const DataPref* stored = FindFirst(mStored.mDataPrefs, pref.mKey);
        if (stored != nullptr && stored->mData == pref.mData)
            continue;
        changed = true;
        if (target != nullptr)
            target->SetString(pref.mKey, pref.mData.data(), pref.mData.size());
    }
    for (const auto& [key, value] : mGuiValues)
    {
        const auto stored = mStored.mGuiValues.find(key);
        if (stored != mStored.mGuiValues.end() && SameInFile(stored->second, value))
            continue;
        changed = true;
        if (target != nullptr)
            target->mGuiValues[key] = value;
    }
    for (const auto& [key, value] : mGuiStrings)
    {
        const auto stored = mStored.mGuiStrings.find(key);
        if (stored != mStored.mGuiStrings.end() && stored->second == value)
            continue;
        changed = true;
        if (target != nullptr)
            target->mGuiStrings[key] = value;
    }
    return changed;
}

bool Preferences::Save()
{
    try
    {
        std::error_code missing;
        const bool exists = !mFilePath.empty() && std::filesystem::exists(Utf8ToPath(mFilePath), missing);
        if (exists && !CopyChangesTo(nullptr))
            return true;

        // Every instance keeps its own copy of the one file: what this one changed goes over
        // the file as it is now, so that what another saved since stays.
        Preferences current;
        current.mFilePath = mFilePath;
        current.mEarlierFilePath = mEarlierFilePath;
        current.mReportFaults = false;
        // The result is not checked: a missing file also gives false, and the save must then go on
        // to create one. The unreadable mark is what stops it.
        current.Load();
        if (!current.mUnreadableFile.empty())
        {
            CORVELL_LOG_ERROR("gui", " The preferences file could not be read and is not saved over : ", mFilePath, " (",
                              current.mUnreadableReason, "); this session's values are kept in memory");
            return false;
        }
        // A default is no choice of this instance's: a value the file holds by now stays.
        for (FloatPref& pref : mFloatPrefs)
            if (mSeeds.count(pref.mKey) != 0 && current.GetFloat(pref.mKey, pref.mValue))
                mStored.mFloatPrefs.push_back(pref);
        // A seeded 0.8 with 0.3 in the file is 0.3 here and in mStored by now, so it is not
        // copied. CopyChangesTo stands first so that it runs even when the file is missing; a
        // write is then needed without changes too, for instance to carry over what was read from
        // the earlier file.
        if ((CopyChangesTo(&current) || !exists) && !current.Write())
            return false;
        // Reached after a successful write or when none was needed. After a failed one the
        // defaults stay defaults and the differences remain for the next Save.
        mSeeds.clear();
        mStored = CurrentValues();
        return true;
    }
    catch (const std::exception& e)
    {
        CORVELL_LOG_ERROR("gui", "[XML] Error on write preferences file ", mFilePath, " : ", e.what());
    }
    catch (...)
    {
        CORVELL_LOG_ERROR("gui", "[XML] Error on write preferences file ", mFilePath);
    }
    return false;
}

bool Preferences::Write()
{
    xml_tools::Document document;
    xml_tools::Element* root = xml_tools::CreateDocument(&document);
    if (root == nullptr)
    {
        CORVELL_LOG_ERROR("gui", " Error on opening XML document.");
        return false;
    }

    const auto appendPref = [&](std::string_view tag, const std::string& key, std::string_view valueName,
                                const std::string& value) {
        xml_tools::Element* element = xml_tools::AppendChild(document, tag, root);
        xml_tools::AppendAttribute(document, *element, "name", key);
        xml_tools::AppendAttribute(document, *element, valueName, value);
    };
    for (const auto& pref : mFloatPrefs)
        appendPref("param", pref.mKey, "value", FormatSixDecimals(pref.mValue));
    for (const auto& [key, value] : mGuiValues)
        appendPref("gui", key, "value", FormatSixDecimals(value));
    for (const auto& [key, value] : mGuiStrings)
        appendPref("guiStr", key, "value", value);
    for (const auto& pref : mDataPrefs)
        appendPref("param", pref.mKey, "data", EncodeBase64(pref.mData));
    // The elements not read go back at their places; their texts stay in the kept document.
    if (mKept)
        for (const auto& [index, element] : mKept->elements)
        {
            // Indexes ascend, so each insertion finds the earlier ones already in place: with A
            // and B written and X kept at 1, X goes before B. An index past the end appends.
            xml_tools::Element* at = root->first_node();
            for (size_t i = 0; at != nullptr && i < index; ++i)
                at = at->next_sibling();
            // A copy is needed since a node belongs to a single tree, and the kept document is
            // shared and must stay unchanged.
            xml_tools::Element* copy = document.clone_node(element);
            if (at != nullptr)
                root->insert_node(at, copy);
            else
                root->append_node(copy);
        }

    // A fresh data root has no preferences folder yet.
    if (!mFilePath.empty())
    {
        // The error is not looked at: if the folder cannot be made, the save below fails and is
        // logged.
        std::error_code error;
        std::filesystem::create_directories(Utf8ToPath(GetFolderPath(mFilePath)), error);
    }
    if (mFilePath.empty() || !xml_tools::SaveDocument(mFilePath, &document))
    {
        CORVELL_LOG_ERROR("gui", " Failed to save preferences on file ", mFilePath);
        return false;
    }
    return true;
}

} // namespace Corvell::WrapperLib
