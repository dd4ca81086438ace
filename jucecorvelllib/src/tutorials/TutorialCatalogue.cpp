/*
 * Turns a folder of XML files into tutorials. ListTutorialFiles collects the files, then
 * GetTutosAndParams sorts them and passes each parsed root to ParseRoot, which gives "set"
 * elements to ReadSet and "screen" elements to ReadScreen. A set and the screen after it fill the
 * same step, so their order in the file matters. Content errors are logged and mark the tutorial
 * invalid while reading goes on where it can; exceptions end the reading of that one file.
 * Parameter ids and the running category are kept even when their tutorial is dropped.
 */
#include "jucecorvelllib/src/tutorials/TutorialCatalogue.h"

#include "basictools/constants/TutorialTextStyles.h"
#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/XmlNesting.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace
{

using DeclarativeUI::SShared;
using namespace XMLUtilsInternal;

constexpr int kMaxInt = std::numeric_limits<int>::max();

void LogError(const std::string& text)
{
    CLog::Log("gui", kLogError, text);
}

// Gives an empty string both for an absent attribute and for one with an empty value; callers that
// must tell the two apart ask Has first.
std::string Raw(const XmlNode& node, std::string_view name)
{
    const XmlAttribute* attribute = OwnAttribute(&node, name);
    return attribute != nullptr ? std::string(ValueOf(attribute)) : std::string();
}

bool Has(const XmlNode& node, std::string_view name)
{
    return OwnAttribute(&node, name) != nullptr;
}

/** The next element sibling named `name` (any name when empty). */
const XmlNode* NextNamed(const XmlNode* node, std::string_view name)
{
    for (node = NextSiblingElement(node); node != nullptr; node = NextSiblingElement(node))
        if (name.empty() || NameOf(node) == name)
            return node;
    return nullptr;
}

/** "skip" and "hide": the builder's integer reader (expressions, too large a value raises). */
int IntegerAttribute(const XmlNode& node, std::string_view name, const SShared& shared)
{
    // Read as a double: the int form saturates, and a value past the int range must fail.
    const double value = GetAttribute<double>(name, &node, nullptr, 0.0, shared.mNumericConstants,
                                              static_cast<double>(kMaxInt));
    // NaN has no int value and counts as 0. Values below the int range are clamped, because
    // casting them would be undefined, and the cast drops fractions, so 2.9 becomes 2.
    if (std::isnan(value))
        return 0;
    return value < static_cast<double>(std::numeric_limits<int>::min()) ? std::numeric_limits<int>::min()
                                                                          : static_cast<int>(value);
}

/** The leading integer of a coordinate, 0 when the text does not start with one. */
int LeadingInt(const std::string& text)
{
    // strtol sets errno only on failure, so a stale ERANGE from an earlier call would otherwise
    // turn a good number into 0.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Where long is wider than int, ERANGE alone doesn't catch values past the int range, hence
    // the explicit bounds. "12px" gives 12, while "px12" and "99999999999" give 0.
    if (end == text.c_str() || errno == ERANGE || value < std::numeric_limits<int>::min() || value > kMaxInt)
        return 0;
    return static_cast<int>(value);
}

// Grows the step list on demand, so a set can create the step before its screen is read. The
// reference is valid only until the list grows again.
TutoStep& StepAt(Tutorial& tutorial, std::size_t index)
{
    if (tutorial.steps.size() <= index)
        tutorial.steps.resize(index + 1);
    return tutorial.steps[index];
}

// Serves both the signals inside a set and those directly inside a screen. The value may be absent
// and is then empty.
TutoSignal ReadSignal(const XmlNode& node, const SShared& shared)
{
    TutoSignal signal;
    signal.dest = shared.GetRequiredStringAttribute("dest", &node, nullptr, "set");
    signal.slot = shared.GetRequiredStringAttribute("slot", &node, nullptr, "set");
    signal.value = shared.GetOptionalStringAttribute("value", &node, nullptr, "");
    return signal;
}

// Appends parameter settings and signals to a step whose screen hasn't been read yet. Ids go to
// paramIndices separately, because a parameter can be named here without being given a value.
void ReadSet(const XmlNode& set, TutoStep& step, std::vector<std::int32_t>& paramIndices, SShared& shared,
             const std::string& tutorialName)
{
    DeclarativeUI::ExpandNodeChildren(&set, shared, "multiple_params", [&](XmlNode& child) {
        const XmlAttribute* param = OwnAttribute(&child, "param");
        const DeclarativeUI::ParamAttribute attribute(child, tutorialName, param, shared);
        // Checked before the title is read, so a child that resolves to no parameter adds neither
        // an id nor a setting.
        if (attribute.mId == -1)
            return;
        const std::string title = shared.GetRequiredStringAttribute("title", &child, nullptr, "multiple_params");
        paramIndices.push_back(attribute.mId);
        const std::size_t colon = title.find(':');
        // Without a colon there is no value to set; the id recorded just above is all that is kept
        // from this child.
        if (colon == std::string::npos)
            return;
        TutoParamSet setting;
        setting.paramIndex = attribute.mId;
        // The text before the colon picks the mode and the text after it is the number.
        // "SetToMapped:0.5" has its colon at 11, so the whole prefix matches and the value is 0.5;
        // with another prefix setToMapped is false. Text that isn't a number reads as 0.
        setting.setToMapped = title.compare(0, colon, "SetToMapped") == 0;
        setting.value = static_cast<float>(std::strtod(title.c_str() + colon + 1, nullptr));
        step.paramSets.push_back(setting);
    }, 0);
    for (const XmlNode* child = FirstChildElement(&set, "signal"); child != nullptr;
         child = NextNamed(child, "signal"))
        step.signals.push_back(ReadSignal(*child, shared));
}

// An empty name passes, since a step need not load a preset. Otherwise the name is tried below the
// presets root first, then as a path of its own. The error_code overloads make a failed lookup
// count as not found instead of throwing.
bool PresetExists(const std::string& preset)
{
    if (preset.empty())
        return true;
    std::error_code error;
    const std::filesystem::path root = GetPresetsRootFolder();
    if (!root.empty() && std::filesystem::exists(root / preset, error))
        return true;
    return std::filesystem::exists(preset, error);
}

/** Reads one screen into `step`; false (logged) when the tutorial must be dropped. A false
    `stored` means the screen was abandoned before it was stored. */
bool ReadScreen(const XmlNode& node, TutoStep& pending, const Tutorial& tutorial, SShared& shared, bool& stored)
{
    // Set first so that the early returns below report an abandoned screen; it turns true only
    // once pending has been filled in.
    stored = false;
    bool valid = true;
    TutoScreen screen;
    const std::string cond = Raw(node, "cond");
    if (Has(node, "cond"))
    {
        const std::optional<std::int32_t> found = TutoConditionByName.Lookup(cond);
        if (!found)
        {
            LogError("Tutorials - The specified condition is unknown" + cond + " " + tutorial.name);
            // Returning here leaves pending untouched, so ParseRoot doesn't advance to the next
            // step.
            return false;
        }
        screen.cond = *found;
    }
    // The tutorial's name stands in for a missing title, also in the log messages below, but only
    // an explicit title is added to the texts shown.
    screen.title = tutorial.name;
    if (Has(node, "title"))
    {
        screen.title = shared.GetOptionalStringAttribute("title", &node, nullptr, "");
        screen.texts.emplace_back(kTutoStyleTitle, screen.title);
    }
    const std::string preset = Has(node, "preset") ? shared.GetOptionalStringAttribute("preset", &node, nullptr, "")
                                                   : std::string();
    if (!PresetExists(preset))
    {
        LogError("Tutorials - Preset not found  : " + preset + " " + tutorial.name);
        return false;
    }
    if (Has(node, "text"))
        screen.texts.emplace_back(kTutoStyleBody, Raw(node, "text"));
    screen.components = Raw(node, "components");

    // Held back until the end, so that a screen abandoned or interrupted by an exception adds none
    // of its signals to the step.
    std::vector<TutoSignal> signals;
    for (const XmlNode* child = FirstChildElement(&node, ""); child != nullptr; child = NextNamed(child, ""))
    {
        const std::string_view name = NameOf(child);
        if (name != "body" && name != "signal")
            continue;
        // Tested before the style, so a hidden body with an unknown style is no error.
        if (IntegerAttribute(*child, "hide", shared) > 0)
            continue;
        if (name == "signal")
        {
            signals.push_back(ReadSignal(*child, shared));
            continue;
        }
        // A body without a style is an unknown style, not a crash.
        const std::string style = Raw(*child, "style");
        const std::optional<int> number = TutorialTextStyleNumberByName.Lookup(style);
        if (!Has(*child, "style") || !number)
        {
            LogError("Tutorials - Style doesn't exists  : " + style + " " + tutorial.name);
            valid = false;
            continue;
        }
        // An image body carries its file in "path" instead of "text"; both end up in the same
        // list, which keeps document order after the title and the screen's own text.
        const std::string text = *number == kTutoStyleImage
                                     ? shared.GetRequiredStringAttribute("path", child, nullptr, "body")
                                     : shared.GetRequiredStringAttribute("text", child, nullptr, "body");
        screen.texts.emplace_back(static_cast<TutoTextStyle>(*number), text);
    }

    for (const XmlNode* child = FirstChildElement(&node, "zone"); child != nullptr;
         child = NextNamed(child, "zone"))
    {
        if (!Has(*child, "x") || !Has(*child, "y") || !Has(*child, "w") || !Has(*child, "h"))
        {
            LogError("Tutorials - A zone is missing a mandatory argument for step " + screen.title + " " + tutorial.name);
            // Marks the tutorial invalid and gives up on the remaining zones, but the tooltips are
            // still read so that their errors are logged in the same run.
            valid = false;
            break;
        }
        TutoZone zone;
        zone.area = { LeadingInt(Raw(*child, "x")), LeadingInt(Raw(*child, "y")), LeadingInt(Raw(*child, "w")),
                      LeadingInt(Raw(*child, "h")) };
        zone.id = Raw(*child, "id");
        if (Has(*child, "parent"))
        {
            zone.parent = Raw(*child, "parent");
            // Read only together with a parent. Unlike LeadingInt, stoi throws on text without a
            // number, and GetTutosAndParams then drops the whole tutorial.
            if (Has(*child, "offset-y"))
                zone.offsetY = std::stoi(Raw(*child, "offset-y"));
        }
        // Tested last, so even a hidden zone must carry all four coordinates.
        if (IntegerAttribute(*child, "hide", shared) == 0)
            screen.zones.push_back(std::move(zone));
    }

    for (const XmlNode* child = FirstChildElement(&node, "tooltip"); child != nullptr;
         child = NextNamed(child, "tooltip"))
    {
        if (!Has(*child, "id") || !Has(*child, "text"))
        {
            LogError("Tutorials - A tooltip is missing a mandatory argument for step " + screen.title + " "
                     + tutorial.name);
            valid = false;
            break;
        }
        TutoTooltip tooltip;
        tooltip.id = Raw(*child, "id");
        std::string text = Raw(*child, "text");
        // The XML holds a backslash followed by the letter n; each such pair becomes one line
        // break. The text shrinks by one character per replacement, so searching from at + 1
        // resumes right after the new break.
        for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
            text.replace(at, 2, "\n");
        tooltip.text = std::move(text);
        // All of x, y and w are needed: a tooltip with only x and y counts as having no
        // coordinates. A height is never read, and the area gets 1.
        tooltip.noCoords = !(Has(*child, "x") && Has(*child, "y") && Has(*child, "w"));
        if (!tooltip.noCoords)
            tooltip.area = { LeadingInt(Raw(*child, "x")), LeadingInt(Raw(*child, "y")), LeadingInt(Raw(*child, "w")), 1 };
        std::vector<TutoTooltip>& list = screen.tooltips[tooltip.id];
        // Tooltips sharing an id are grouped, and at most one of them may lack coordinates. A
        // second one is logged and makes the tutorial invalid; several with coordinates are fine.
        if (tooltip.noCoords
            && std::any_of(list.begin(), list.end(), [](const TutoTooltip& other) { return other.noCoords; }))
        {
            LogError("Tutorials - This tooltip already has empty coords " + screen.title + " " + tutorial.name);
            valid = false;
        }
        list.push_back(std::move(tooltip));
    }

    // Any condition other than kTutoCondNext fails the tutorial, even one the lookup knows. The
    // screen is still stored, so later screens are read into their own steps.
    if (screen.cond != kTutoCondNext)
    {
        LogError("Tutorials - No condition has been specified to go to the next step : " + screen.title + " "
                 + tutorial.name);
        valid = false;
    }
    pending.preset = preset;
    // Appended after the signals of a preceding set, which therefore come first. The set's
    // parameter settings in pending are left as they are.
    pending.signals.insert(pending.signals.end(), signals.begin(), signals.end());
    pending.screen = std::move(screen);
    stored = true;
    return valid;
}

constexpr std::string_view kSetWithoutScreen = "Tutorials - The node 'Set' isn't followed by a node 'Screen'";

/** Parses one loaded root; false when the tutorial has an error. Readers' exceptions pass. */
bool ParseRoot(const XmlNode& root, Tutorial& tutorial, std::vector<std::int32_t>& paramIndices, SShared& shared,
               bool& hasCategories)
{
    bool valid = true;
    std::size_t index = 0;
    // Name of the last element taken. Skipped elements, elements refused after a set and screens
    // that weren't stored leave it unchanged, so a pending set goes on waiting for its screen.
    std::string previous;
    for (const XmlNode* child = FirstChildElement(&root, ""); child != nullptr; child = NextNamed(child, ""))
    {
        if (IntegerAttribute(*child, "skip", shared) > 0)
            continue;
        const std::string name(NameOf(child));
        // For set, category, screen the category is refused and makes the tutorial invalid, yet
        // the screen still completes the set's step. A second set in a row is refused the same
        // way.
        if (previous == "set" && name != "screen")
        {
            LogError(std::string(kSetWithoutScreen) + tutorial.name);
            valid = false;
            continue;
        }
        if (name == "set")
            ReadSet(*child, StepAt(tutorial, index), paramIndices, shared, tutorial.name);
        else if (name == "category")
        {
            // A category without a title is the tutorial's error, not a crash.
            if (!Has(*child, "title"))
            {
                LogError("Tutorials - A category is missing its title " + tutorial.name);
                valid = false;
            }
            else
            {
                tutorial.category = Raw(*child, "title");
                hasCategories = true;
            }
        }
        else if (name == "screen")
        {
            // A preceding "set" already made the step this screen completes.
            TutoStep pending = index < tutorial.steps.size() ? tutorial.steps[index] : TutoStep {};
            bool stored = false;
            // ReadScreen stands on the left of && so that it runs even after an earlier error; the
            // other way round, later screens would never be read or logged.
            valid = ReadScreen(*child, pending, tutorial, shared, stored) && valid;
            // The index stays put, so the next screen that is stored takes this step, together
            // with what a preceding set put into it.
            if (!stored)
                continue;
            StepAt(tutorial, index) = std::move(pending);
            ++index;
        }
        previous = name;
    }
    // Catches a set that closes the file, which the check inside the loop can't see because no
    // element follows it.
    if (previous == "set")
    {
        LogError(std::string(kSetWithoutScreen) + tutorial.name);
        valid = false;
    }
    // A "set" after the last screen made a step no screen completes.
    tutorial.steps.resize(index);
    return valid;
}

} // namespace

// Adds to files without clearing it, skipping paths already present, so several folders can be
// gathered by repeated calls. A missing folder is passed over without a log entry.
void ListTutorialFiles(const std::string& folder, std::vector<TutorialFileEntry>& files)
{
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error))
        return;
    std::filesystem::recursive_directory_iterator walk(folder, std::filesystem::directory_options::skip_permission_denied,
                                                       error);
    // Stepping with increment(error) instead of ++ keeps a failing directory from throwing. The
    // walk then stops, the files found so far stay listed, and the error is logged below.
    for (const std::filesystem::recursive_directory_iterator end; !error && walk != end; walk.increment(error))
    {
        const std::string path = walk->path().generic_string();
        if (path.size() < 4 || path.compare(path.size() - 4, 4, ".xml") != 0)
            continue;
        if (std::any_of(files.begin(), files.end(), [&](const TutorialFileEntry& entry) { return entry.path == path; }))
            continue;
        std::string name = walk->path().filename().string();
        // Cuts the ".xml" just matched, so "Intro.xml" is named "Intro".
        name.resize(name.size() - 4);
        files.push_back({ std::move(name), path });
    }
    if (error)
        LogError("Tutorials - Couldn't list the tutorial folder " + folder + " : " + error.message());
}

// Appends to tutorials and paramIndices but resets hasCategories, and leaves files sorted. An
// empty file or one without a "rootnode" is skipped without an error of its own.
void GetTutosAndParams(std::vector<TutorialFileEntry>& files, std::vector<Tutorial>& tutorials, bool& hasCategories,
                       std::vector<std::int32_t>& paramIndices, SShared& shared)
{
    CLog::Log("gui", kLogNotice, "Parsing tutorials");
    hasCategories = false;
    std::string category;
    // The order decides the result, because a tutorial without a category takes that of the file
    // before it. Comparing paths when names are equal keeps the order independent of how the
    // folder was walked.
    std::sort(files.begin(), files.end(), [](const TutorialFileEntry& a, const TutorialFileEntry& b) {
        return a.name != b.name ? a.name < b.name : a.path < b.path;
    });
    for (const TutorialFileEntry& entry : files)
    {
        Tutorial tutorial;
        tutorial.name = entry.name;
        tutorial.path = entry.path;
        bool valid = false;
        bool parsed = false;
        // One bad file drops its tutorial only: what the shared readers raise is caught here.
        std::vector<std::int32_t> indices;
        // Passed by reference, like indices, so what ParseRoot found before an exception still
        // counts after the catch.
        bool sawCategory = false;
        try
        {
            std::string text = xml_tools::ReadFileToString(entry.path);
            if (text.empty())
                continue;
            // Has to come before the parse, since rapidxml descends into nested elements by
            // recursion and very deep nesting could exhaust the stack.
            xml_tools::RefuseDeepNesting(text, entry.name);
            xml_tools::Document document;
            try
            {
                // rapidxml works inside this buffer and its nodes point into it, so text must be
                // declared before document and stay unchanged while the nodes are in use.
                document.parse<xml_tools::kParseDefault>(text.data());
            }
            catch (const rapidxml::parse_error& error)
            {
                xml_tools::ReportParseError(error, text, entry.name);
            }
            const XmlNode* root = document.first_node("rootnode");
            if (root == nullptr)
                continue;
            // From here a failing element still passes the running category on.
            parsed = true;
            valid = ParseRoot(*root, tutorial, indices, shared, sawCategory);
        }
        catch (const std::exception& error)
        {
            LogError(entry.name + "\n" + error.what());
            valid = false;
        }
        // The parameters a "set" named are bound even when their tutorial is dropped.
        paramIndices.insert(paramIndices.end(), indices.begin(), indices.end());
        if (!parsed)
            continue;
        if (sawCategory)
            hasCategories = true;
        // If "A" sets "Synth" and "B" sets nothing, B gets "Synth" too, even when A itself was
        // dropped as invalid. Before any category is known, "Main Panel" is used.
        if (tutorial.category.empty())
            tutorial.category = category.empty() ? std::string("Main Panel") : category;
        category = tutorial.category;
        if (!valid)
            continue;
        tutorials.push_back(std::move(tutorial));
    }
}

} // namespace Corvell::JuceCorvellLib
