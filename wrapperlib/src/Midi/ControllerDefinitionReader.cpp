/*
 * Turns controller definition XML into ControllerDefinition records and standalone port options,
 * and separately gathers controller names. ParseControllerNames loads the files itself and follows
 * includes to any depth, while Read takes a loaded root and goes one include level down. Both
 * resolve includes through ResolveIncludePath, which keeps them under the folder of the starting
 * file. Read hands its nodes to ParseControllerNodes, ParseControllerActions and
 * ParseActionSettings in turn; an action's parameter or control number must be stored before the
 * last of these runs, because its checks read it. Malformed content throws, whereas a missing root
 * or a file without controllers is only logged.
 */
#include "wrapperlib/src/Midi/ControllerDefinitionReader.h"

#include "basictools/log/CLog.h"
#include "basictools/math/ArithmeticExpression.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/utils.h"
#include "basictools/xml_tools/XMLReader.h"
#include "jucecorvelllib/src/Preset/PresetFolders.h"
#include "jucecorvelllib/src/PresetBrowser/PresetModelKeys.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <climits>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <unordered_set>

namespace Corvell::WrapperLib
{

namespace
{

using xml_tools::Attribute;
using xml_tools::Element;
namespace fs = std::filesystem;

const Attribute* Find(const Element* node, std::string_view name) noexcept
{
    return xml_tools::FindAttribute(node, name);
}

std::string Text(const Attribute* attribute)
{
    // The value is copied by its length rather than up to a terminator. A null attribute gives an
    // empty text, so a Find result can be passed directly, but absent and empty then look the
    // same.
    return attribute != nullptr ? std::string(attribute->value(), attribute->value_size()) : std::string();
}

std::string NodeName(const Element* node)
{
    return std::string(node->name(), node->name_size());
}

std::string Required(const Element* node, std::string_view name)
{
    const Attribute* attribute = Find(node, name);
    // Only absence is refused; an attribute present with an empty value gets through.
    if (attribute == nullptr)
        CORVELL_THROW("Attribute (" + std::string(name) + ") required not defined");
    return Text(attribute);
}

const Element* RequiredChild(const Element* node, const char* name)
{
    const Element* child = node->first_node(name);
    if (child == nullptr)
        CORVELL_THROW("Node (" + std::string(name) + ") required not defined ");
    return child;
}

bool Bool(const Element* node, std::string_view name, bool fallback)
{
    const Attribute* attribute = Find(node, name);
    return attribute != nullptr ? xml_tools::ReadBoolAttribute(attribute, NodeName(node)) : fallback;
}

/** stoi/stoul with the standard texts as CException (the library's own texts differ). */
int32_t ToInt(const std::string& text, int base)
{
    try
    {
        return std::stoi(text, nullptr, base);
    }
    catch (const std::invalid_argument&)
    {
        CORVELL_THROW("invalid stoi argument");
    }
    catch (const std::out_of_range&)
    {
        CORVELL_THROW("stoi argument out of range");
    }
}

unsigned long ToUnsigned(const std::string& text)
{
    try
    {
        return std::stoul(text, nullptr, 10);
    }
    catch (const std::invalid_argument&)
    {
        CORVELL_THROW("invalid stoul argument");
    }
    catch (const std::out_of_range&)
    {
        CORVELL_THROW("stoul argument out of range");
    }
}

int32_t IntOr(const Element* node, std::string_view name, int32_t fallback, int base)
{
    const Attribute* attribute = Find(node, name);
    // The fallback covers an absent attribute, not a bad one, which throws. With base 0 the prefix
    // picks the base: "0x10" is 16 and "010" is 8.
    return attribute != nullptr ? ToInt(Text(attribute), base) : fallback;
}

/** An unsigned decimal item id: the whole text is digits (no sign, blank, hex prefix or trailing
    letter), and ids past INT32_MAX are refused since -1 marks "no item". */
int32_t ItemId(const std::string& text, const std::string& controller)
{
    const std::optional<std::uint64_t> value = JuceCorvellLib::ParseUnsigned(text);
    // Zero passes here; ParseItemNode refuses it itself because 0 has a meaning of its own in an
    // item list.
    if (!value || *value > static_cast<std::uint64_t>(INT32_MAX))
        CORVELL_THROW(controller + ": Bad itemid: " + text);
    return static_cast<int32_t>(*value);
}

std::vector<std::string> SplitList(const Element* node, std::string_view name)
{
    std::vector<std::string> pieces;
    if (const Attribute* attribute = Find(node, name))
        SplitString(Text(attribute), pieces, ",");
    return pieces;
}

/** Every occurrence of a repeatable attribute, in document order. */
std::vector<std::string> AllOf(const Element* node, const char* name)
{
    std::vector<std::string> values;
    for (const Attribute* attribute = node->first_attribute(name); attribute != nullptr;
         attribute = attribute->next_attribute(name))
        values.push_back(Text(attribute));
    return values;
}

std::string CanonicalText(const fs::path& path)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    // Gives one spelling per file, so "sub/../a.xml" and "a.xml" meet in the sets that detect
    // repeats and cycles. weakly_canonical also accepts a path that does not exist; if it still
    // fails, the path is tidied by text alone.
    const fs::path canonical = fs::weakly_canonical(absolute, error);
    return ToGenericPath(error ? absolute.lexically_normal() : canonical);
}

/** What one name pass has gathered so far. */
struct NamePass
{
    std::vector<std::string> names;
    /** Every name of `names`, for the repeat test of included names. */
    std::unordered_set<std::string> listed;
    /** The files of the include chain being read. */
    std::set<std::string> reading;
    /** Files read to the end: their names, and those of their includes, are listed already. */
    std::set<std::string> done;
};

// Appends the names of one file and then, depth first, those of its includes. `rootFolder` stays
// the folder of the top file throughout the recursion.
void ParseNamesOf(const std::string& path, const std::string& rootFolder, NamePass& pass, bool top)
{
    xml_tools::Document document;
    std::string text;
    const Element* root = xml_tools::LoadRootNode(path, document, text);
    const std::string self = CanonicalText(Utf8ToPath(path));
    if (root == nullptr)
    {
        CLog::Log("midi", kLogError, " Error on opening XML file : ", path);
        // Marked done so that another include of the same file does not try to load and log it
        // again. Names gathered so far are kept.
        pass.done.insert(self);
        return;
    }
    // A file without controllers ends here: its includes are not followed and it needs no
    // "defaultcontroller" node.
    if (root->first_node("controller") == nullptr)
    {
        CLog::Log("midi", kLogInfo, path, ": no MIDI controller.");
        pass.done.insert(self);
        return;
    }
    const std::string defaultName = Required(RequiredChild(root, "defaultcontroller"), "name");
    std::vector<std::string> own { defaultName };
    for (const Element* controller : XMLChildRange(root, "controller"))
        own.push_back(Required(controller, "name"));
    // The top file lists its names with repeats, included files add only new ones. A top file with
    // default A and controllers A and B gives A, A, B; an include with default B and controllers B
    // and C then adds just C. The insert has to stand left of the `||`, or the top file's names
    // would never be registered.
    for (std::string& name : own)
        if (pass.listed.insert(name).second || top)
            pass.names.push_back(std::move(name));

    // A file that is already being read further up would make the recursion endless; one read
    // to the end has nothing left to add, and reading it again for every path that leads to it
    // would multiply the work with each level of repeated includes.
    pass.reading.insert(self);
    for (const Element* include : XMLChildRange(root, "include"))
    {
        // The text is relative to the file holding it: "b.xml" inside "sub/a.xml" means
        // "sub/b.xml".
        const std::string included = ResolveIncludePath(path, Required(include, "controllers"), rootFolder);
        const std::string canonical = CanonicalText(Utf8ToPath(included));
        if (pass.reading.count(canonical) != 0)
            CORVELL_THROW(path + ": include cycle: " + included + " is already being read.");
        if (pass.done.count(canonical) == 0)
            ParseNamesOf(included, rootFolder, pass, false);
    }
    // Leaving the chain lets a sibling include the same file without being taken for a cycle; the
    // `done` entry then makes that second include a skip.
    pass.reading.erase(self);
    pass.done.insert(self);
}

} // namespace

std::string ResolveIncludePath(const std::string& includingFile, const std::string& text, const std::string& rootFolder)
{
    // An absolute `text` replaces the parent folder when joined, so the root test below has to
    // look at the joined path, not at the text.
    const fs::path target = Utf8ToPath(includingFile).parent_path() / Utf8ToPath(text);
    // An empty text would join to the folder itself, which is why it is refused separately.
    if (text.empty() || !JuceCorvellLib::IsPathUnderRoot(target, Utf8ToPath(rootFolder)))
        CORVELL_THROW(includingFile + ": include '" + text + "' is outside the controller folder.");
    return ToGenericPath(target);
}

ControllerDefinitionReader::ControllerDefinitionReader(ParamNameResolver resolver, ControllerParamLookup paramInfo)
    : mResolver(std::move(resolver)), mParamInfo(std::move(paramInfo))
{
}

std::vector<std::string> ControllerDefinitionReader::ParseControllerNames(const std::string& path)
{
    NamePass pass;
    ParseNamesOf(path, ToGenericPath(Utf8ToPath(path).parent_path()), pass, true);
    // The explicit move is needed because a member of a local is not moved by a plain return.
    return std::move(pass.names);
}

// Starts from cleared options, so nothing from an earlier read remains. The default controller's
// attribute is applied first and survives as the fallback when the "standalone" node is absent or
// does not mention the inputs.
void ParseStandaloneNode(const Element* standalone, const Attribute* openAllInputs, StandaloneMidiOptions& options)
{
    options = {};
    if (openAllInputs != nullptr)
        options.mOpenAllInputs = xml_tools::ReadBoolAttribute(openAllInputs, "defaultcontroller");
    if (standalone == nullptr)
        return;
    // The pointer is kept because a later check has to tell an explicit "0" from an attribute that
    // was not given.
    const Attribute* enable = Find(standalone, "enablemidioutput");
    if (enable != nullptr)
        options.mEnableMidiOutput = Bool(standalone, "enablemidioutput", false);
    const bool hasInputs = Find(standalone, "openallinputs") != nullptr;
    const bool hasOutputs = Find(standalone, "openalloutputs") != nullptr;
    // "openallports" sets both directions at once, so its mere presence next to either single
    // attribute is refused, whatever the values.
    if (Find(standalone, "openallports") != nullptr)
    {
        if (hasInputs || hasOutputs)
            CORVELL_THROW("<standalone> node : Can't use both openallports and (openallinputs or openalloutputs)");
        options.mOpenAllInputs = options.mOpenAllOutputs = Bool(standalone, "openallports", false);
    }
    else
    {
        // The present value as fallback keeps what "standaloneopenallinputs" set above.
        options.mOpenAllInputs = Bool(standalone, "openallinputs", options.mOpenAllInputs);
        options.mOpenAllOutputs = Bool(standalone, "openalloutputs", options.mOpenAllOutputs);
        if (options.mOpenAllOutputs)
        {
            // Opening all outputs implies MIDI output. With openalloutputs="1" alone the output is
            // switched on below; only an explicit "0" contradicts it and throws.
            if (enable != nullptr && !options.mEnableMidiOutput)
                CORVELL_THROW("<standalone> node : openalloutputs=\"1\" and enablemidioutput=\"0\" are incompatible.");
            options.mEnableMidiOutput = true;
        }
    }
    options.mExcludedMidiOutputs = SplitList(standalone, "excludedmidioutputs");
    options.mExcludedMidiInputs = SplitList(standalone, "excludedmidiinputs");
    options.mMidiOutputs = SplitList(standalone, "midioutputs");
    options.mMidiInputs = SplitList(standalone, "midiinputs");
}

// Fills `out` from the root and its direct includes. It returns false for a null root or a root
// without controllers, in which case `standalone` is left as it was. When a node throws, `out` may
// already hold the controllers read before it.
bool ControllerDefinitionReader::Read(const Element* root, const std::string& path, ControllerDefinitionSet& out,
                                      StandaloneMidiOptions& standalone) const
{
    out = {};
    if (root == nullptr)
    {
        CLog::Log("midi", kLogError, " Error on opening XML file : ", path);
        return false;
    }
    if (root->first_node("controller") == nullptr)
    {
        CLog::Log("midi", kLogInfo, path, ": no output midi config.");
        return false;
    }
    const Element* defaultController = RequiredChild(root, "defaultcontroller");
    out.mDefaultName = Required(defaultController, "name");
    ParseStandaloneNode(root->first_node("standalone"), Find(defaultController, "standaloneopenallinputs"), standalone);
    // The file's own controllers go in before the included ones, so they come first in the list.
    ParseControllerNodes(root, path, out.mControllers);

    // Only the controllers of included files count here; their own includes are not followed.
    const std::string rootFolder = ToGenericPath(Utf8ToPath(path).parent_path());
    // A file named again would only repeat its controllers, at the cost of reading it again.
    std::set<std::string> includedFiles;
    for (const Element* include : XMLChildRange(root, "include"))
    {
        const std::string included = ResolveIncludePath(path, Required(include, "controllers"), rootFolder);
        // Compared by canonical path, so two spellings of one file count as a repeat.
        if (!includedFiles.insert(CanonicalText(Utf8ToPath(included))).second)
        {
            CLog::Log("midi", kLogWarning, path, ": ", included, " is included more than once; read once.");
            continue;
        }
        // The root node belongs to `document`, so both locals must outlast the parsing call below.
        // The records copy their strings and do not depend on them afterwards.
        xml_tools::Document document;
        std::string text;
        // An included file that fails to load adds nothing and the loop goes on. Unlike in the
        // name pass, it needs no "defaultcontroller" node.
        if (const Element* includedRoot = xml_tools::LoadRootNode(included, document, text))
            ParseControllerNodes(includedRoot, path, out.mControllers);
    }

    const bool defined = std::any_of(out.mControllers.begin(), out.mControllers.end(),
                                     [&](const ControllerDefinition& d) { return d.mName == out.mDefaultName; });
    // A default name that no node defines gets a record without ports or actions, so after a
    // successful read the default can be found in the list.
    if (!defined)
    {
        ControllerDefinition placeholder;
        placeholder.mName = out.mDefaultName;
        out.mControllers.push_back(std::move(placeholder));
    }
    return true;
}

void ControllerDefinitionReader::ParseControllerNodes(const Element* root, const std::string& path,
                                                      std::vector<ControllerDefinition>& controllers) const
{
    for (const Element* node : XMLChildRange(root, "controller"))
    {
        ControllerDefinition definition;
        definition.mName = Required(node, "name");
        (void) Required(node, "midiname");
        definition.mMatchSubstring = Bool(node, "substr", false);
        // Base 0 lets patch ids be written in decimal or hex, "0x10" being 16.
        definition.mPatchIdSetValues = IntOr(node, "patchid_setvalues", 0, 0);
        definition.mPatchIdGlobal = IntOr(node, "patchid_global", 0, 0);
        definition.mOutputNames = AllOf(node, "midiname");
        definition.mInputNames = AllOf(node, "inputname");
        // Without input names the output names serve for both directions. Given input names must
        // match in number: two "midiname" and one "inputname" throw.
        if (definition.mInputNames.empty())
            definition.mInputNames = definition.mOutputNames;
        if (definition.mInputNames.size() != definition.mOutputNames.size())
            CORVELL_THROW(path + ": " + definition.mName
                          + " : there must be as much midi input names as output names.(or don't give any input "
                            "name to use the same as output).");
        definition.mOpenOutput = Bool(node, "openoutput", true);
        (void) Bool(node, "synth", false);
        definition.mSleepBetweenMessages = Bool(node, "sleep_between_messages", true);
        // An absent attribute keeps 0. The stored 2 is written "parts" in the file; the text "2"
        // is refused.
        if (const Attribute* forward = Find(node, "midiforward"))
        {
            const std::string text = Text(forward);
            if (text == "0")
                definition.mMidiForward = 0;
            else if (text == "1" || text == "all")
                definition.mMidiForward = 1;
            else if (text == "parts")
                definition.mMidiForward = 2;
            else
                CORVELL_THROW(path + ": midiforward: expected (0/1/all/parts), got '" + text + "'.");
        }
        // The record is stored first and its actions are parsed in place. The reference from
        // back() stays valid because nothing is added to `controllers` during that call.
        controllers.push_back(std::move(definition));
        ParseControllerActions(node, controllers.back());
    }
}

namespace
{

// What an "action" node says of itself, or an "actions" node on behalf of its children.
struct TypeAndVersion
{
    uint64_t mType = 0;
    int32_t mSubCommand = -1;
    int32_t mVersion = 1;
};

TypeAndVersion ParseTypeAndVersion(const Element* node, const std::string& name)
{
    TypeAndVersion result;
    const std::string typeText = Required(node, "type");
    const auto type = FindActionType(typeText);
    if (!type)
        CORVELL_THROW(name + ": Unknown midi message type '" + typeText + "'");
    result.mType = *type;
    result.mSubCommand = IntOr(node, "subcommandid", -1, 0);
    // The types "send_current_values", "rpn" and "nrpn" leave here with version 1, without needing
    // the attribute or the writer test.
    if (!kActionTypes[result.mType].mReadsVersion)
        return result;
    const std::string versionText = Required(node, "version");
    int32_t version = 0;
    // stoi reports both a non-number and an overflow with exceptions derived from logic_error, so
    // one handler covers them.
    try
    {
        version = std::stoi(versionText, nullptr, 10);
    }
    catch (const std::logic_error&)
    {
        CORVELL_THROW(name + ": Bad version for action node: '" + versionText + "'");
    }
    // HasWriterFor would refuse these numbers too; testing the range first gives them a message
    // that names the highest version.
    if (version < 1 || version > kMaxProtocolVersion)
        CORVELL_THROW(name + ": Bad version for action node: '" + versionText + "'. Max version is "
                      + std::to_string(kMaxProtocolVersion));
    // A version in range can still lack a writer for the type: "set_led_color" has only bit 2 set,
    // so version 1 or 3 throws here.
    if (!HasWriterFor(result.mType, version))
        CORVELL_THROW(name + ": Action '" + typeText + "' not supported by protocol version " + std::to_string(version));
    result.mVersion = version;
    return result;
}

bool IsLcdOrSoftConnect(uint64_t type) noexcept
{
    // These are the two types whose mAllowedAtInit is false in kActionTypes. The init checks use
    // this function, so a further type of that kind has to be added here as well.
    return type == kActionLcd || type == kActionSoftConnect;
}

uint32_t ParseItemNode(const Element* node, const std::string& name)
{
    const Attribute* itemId = Find(node, "itemid");
    const Attribute* allOff = Find(node, "all_items_off");
    // The two tests are equal when both attributes are present or both are missing, so this
    // refuses either case.
    if ((itemId == nullptr) == (allOff == nullptr))
        CORVELL_THROW(name + ": must have EITHER an itemid=Item HW or all_items_off='1' (all others items are off)");
    if (allOff != nullptr)
    {
        if (Text(allOff) != "1")
            CORVELL_THROW(name + ": noitem=1 is the only syntax enabled with attribute all_items_off");
        return 0;
    }
    const int32_t id = ItemId(Text(itemId), name);
    // A returned 0 already means "all other items off", so an item of that number could not be
    // told apart from it.
    if (id == 0)
        CORVELL_THROW(name + ": cannot have itemid=0. You must use all_items_off='1' (all others items are off)");
    return static_cast<uint32_t>(id);
}

} // namespace

uint32_t ControllerDefinitionReader::ParseParamAttribute(const Element* node, const ControllerDefinition& definition) const
{
    const std::string text = Required(node, "param");
    const uint32_t id = mResolver ? mResolver(text) : 0xFFFFFFFFu;
    // A missing resolver counts as an unknown name. Refusing this value also keeps a resolved id
    // from turning into -1 when stored as int32_t, where -1 means no parameter.
    if (id == 0xFFFFFFFFu)
        CORVELL_THROW(definition.mName + ": bad parameter name: " + text);
    return id;
}

// Reads the single "action" nodes, then the "actions" groups, then the flags. Both action forms
// fill the same parameter map, so a parameter named once in each form is caught as a repeat.
void ControllerDefinitionReader::ParseControllerActions(const Element* controller, ControllerDefinition& definition) const
{
    const std::string& name = definition.mName;
    for (const Element* node : XMLChildRange(controller, "action"))
    {
        const TypeAndVersion tv = ParseTypeAndVersion(node, name);
        // Points into one of the definition's containers. It is used up before the next iteration
        // adds an element, which could move a vector's contents.
        ControllerAction* action = nullptr;
        // The attributes are tried in this order, so "init" wins over "on_close" and both win over
        // "param". Actions of the first two kinds keep mParamId at -1.
        if (Find(node, "init") != nullptr)
        {
            if (IsLcdOrSoftConnect(tv.mType))
                CORVELL_THROW(name + ": lcd or soft_connect action can't be done at init.");
            action = &definition.mInitActions.emplace_back();
        }
        else if (Find(node, "on_close") != nullptr)
            action = &definition.mCloseActions.emplace_back();
        else if (Find(node, "param") != nullptr)
        {
            const uint32_t id = ParseParamAttribute(node, definition);
            auto [slot, inserted] = definition.mParamActions.try_emplace(id);
            if (!inserted)
                CORVELL_THROW(name + ": param " + Text(Find(node, "param")) + " has been assigned twice.");
            action = &slot->second;
            // Must precede ParseActionSettings, which looks up the parameter's shape by this id.
            action->mParamId = static_cast<int32_t>(id);
        }
        else
            CORVELL_THROW("  " + name
                          + ": single action node requires \"init\" \"on_close\" or \"param\" attribute.\n  Did you "
                            "mean \"actions\" instead of \"action\" ?\n");
        ParseActionSettings(node, *action, tv.mType, tv.mSubCommand, tv.mVersion, definition);
    }

    for (const Element* group : XMLChildRange(controller, "actions"))
    {
        // Type, sub-command and version are read once from the group and passed to each child.
        const TypeAndVersion tv = ParseTypeAndVersion(group, name);
        const Attribute* indexAttribute = Find(group, "index");
        // Keeps the low 8 bits, so 258 is stored as 2; without the attribute the index is 255.
        // Only the "param" and "control" children receive it, the others keep 0.
        const auto index = static_cast<uint8_t>(indexAttribute != nullptr ? ToUnsigned(Text(indexAttribute)) & 0xFF : 255);
        if (Find(group, "init") != nullptr || Find(group, "param") != nullptr || Find(group, "on_close") != nullptr)
            CORVELL_THROW("  " + name
                          + ": actions node can't have \"init\" \"on_close\" or \"param\" attribute (must be child "
                            "nodes).\n  Did you mean \"action\" instead of \"actions\" ?\n");
        for (const Element* node : XMLChildRange(group, "param"))
        {
            const uint32_t id = ParseParamAttribute(node, definition);
            auto [slot, inserted] = definition.mParamActions.try_emplace(id);
            if (!inserted)
                CORVELL_THROW(name + ": paramid " + std::to_string(id) + " have been assigned two times.");
            slot->second.mIndex = index;
            slot->second.mParamId = static_cast<int32_t>(id);
            ParseActionSettings(node, slot->second, tv.mType, tv.mSubCommand, tv.mVersion, definition);
        }
        for (const Element* node : XMLChildRange(group, "control"))
        {
            static const NumericConstantsHash kNoConstants;
            const int control = JuceCorvellLib::GetRequiredAttribute<int>("control", node, nullptr, kNoConstants, "",
                                                                           2147483647);
            // Control numbers key the assignment lookups; a negative one could never match.
            if (control < 0)
                CORVELL_THROW(name + ": Bad control: " + std::to_string(control));
            auto [slot, inserted] = definition.mCcActions.try_emplace(static_cast<uint32_t>(control));
            if (!inserted)
                CORVELL_THROW(name + ": cc " + std::to_string(control) + " has been assigned twice.");
            ControllerAction& action = slot->second;
            action.mIndex = index;
            // With no parameter id, the shape lookups find nothing and 'senddiscreteval' is
            // refused for a control.
            action.mParamId = -1;
            action.mCc = control;
            // Set before the settings are parsed, which take the current value as fallback. A
            // control thus sends only on change unless its "onlyifchanged" attribute says
            // otherwise.
            action.mOnlyIfChanged = true;
            ParseActionSettings(node, action, tv.mType, tv.mSubCommand, tv.mVersion, definition);
        }
        for (const Element* node : XMLChildRange(group, "init"))
        {
            // Tested per child, so an lcd group holding only "param" children passes.
            if (IsLcdOrSoftConnect(tv.mType))
                CORVELL_THROW(name + ": lcd, display_value or soft_connect action can't be done at init.");
            ParseActionSettings(node, definition.mInitActions.emplace_back(), tv.mType, tv.mSubCommand, tv.mVersion,
                                definition);
        }
        for (const Element* node : XMLChildRange(group, "on_close"))
            ParseActionSettings(node, definition.mCloseActions.emplace_back(), tv.mType, tv.mSubCommand, tv.mVersion,
                                definition);
    }

    static constexpr std::pair<const char*, uint32_t> kFlagNames[] = {
        { "display_values", kFlagDisplayValues },
        { "can_select_filtering_mode", kFlagCanSelectFilteringMode },
        { "fix_browsing_params", kFlagFixBrowsingParams },
        { "lock_in_category", kFlagLockInCategory },
        { "add_back_button_in_category", kFlagAddBackButtonInCategory },
        { "select_first_preset_on_category_change", kFlagSelectFirstPresetOnCategoryChange },
        { "send_third_line", kFlagSendThirdLine },
        { "dont_display_like_animation", kFlagDontDisplayLikeAnimation },
        { "include_all_type_subtype", kFlagIncludeAllTypeSubtype },
    };
    // Each attribute present sets or clears its own bit, and an absent one leaves it alone. With
    // several "flags" nodes the last mention wins: display_values="1" followed by "0" ends with
    // bit 0x1 clear.
    for (const Element* node : XMLChildRange(controller, "flags"))
        for (const auto& [flagName, bit] : kFlagNames)
            if (Find(node, flagName) != nullptr)
                definition.mFlags = Bool(node, flagName, false) ? (definition.mFlags | bit) : (definition.mFlags & ~bit);
}

// Fills the part of an action that both node forms share. The caller has already stored the
// parameter or control number and any group index; values it set beforehand act as defaults for
// the attributes read here.
void ControllerDefinitionReader::ParseActionSettings(const Element* node, ControllerAction& action, uint64_t type,
                                                     int32_t subCommand, int32_t version,
                                                     const ControllerDefinition& definition) const
{
    const std::string& name = definition.mName;
    // `type` indexes the table directly, so it has to be one that ParseTypeAndVersion accepted.
    const ActionTypeInfo& info = kActionTypes[type];
    const std::string typeText = Text(Find(node, "type"));
    const bool isParamNode = NodeName(node) == "param";
    const std::string paramText = Text(Find(node, "param"));
    // Gives nothing when there is no lookup, no parameter, or no answer from the lookup. The count
    // checks below are then skipped instead of failing.
    const auto paramInfo = [&]() -> std::optional<ControllerParamInfo> {
        if (!mParamInfo || action.mParamId == -1)
            return std::nullopt;
        return mParamInfo(action.mParamId);
    };

    action.mType = type;
    action.mVersion = version;
    action.mSubCommandId = subCommand;

    if (const Attribute* onValue = Find(node, "onvalue"))
    {
        if (!info.mAllowsOnValue)
            CORVELL_THROW(name + ": " + typeText + ": can't have 'onvalue' attribute.");
        int32_t value = 0;
        try
        {
            value = std::stoi(Text(onValue), nullptr, 0);
        }
        catch (const std::logic_error&)
        {
            CORVELL_THROW(name + ": Bad onvalue: " + Text(onValue));
        }
        // The cast folds both limits into one test: -1 becomes 4294967295 and is refused along
        // with 128.
        if (static_cast<uint32_t>(value) > 127u)
            CORVELL_THROW(name + ": onvalue must be between 0 and 127.");
        action.mOnValue = value;
    }
    // Comes after 'onvalue' because it has to see whether that was given; a value of "0" skips
    // these checks altogether.
    if (Bool(node, "senddiscreteval", false))
    {
        if (!info.mAllowsOnValue)
            CORVELL_THROW(name + ": " + typeText + ": can't have 'senddiscreteval' attribute.");
        if (action.mOnValue != -1)
            CORVELL_THROW(name + ": can't have both 'onvalue' and 'senddiscreteval'.");
        if (action.mParamId == -1)
            CORVELL_THROW(name + ": 'senddiscreteval' needs a param.");
        // When the shape is unknown the attribute is still accepted and the count stays 0.
        if (const auto shape = paramInfo())
        {
            if (shape->mValueNameCount <= 0)
                CORVELL_THROW(name + ": param " + paramText + " has no value names for 'senddiscreteval'.");
            action.mDiscreteValueCount = shape->mValueNameCount;
        }
    }

    // A shorthand for one fixed combination of the three switches. The presence of any of them is
    // refused, even with the value it would set anyway.
    if (Bool(node, "onlyfromcc", false))
    {
        if (Find(node, "transmitfromcc") != nullptr || Find(node, "transmitfromrpn") != nullptr
            || Find(node, "transmitfromother") != nullptr)
            CORVELL_THROW(name + ": onlyfromcc can't be used with transmitfromcc, transmitfromrpn or transmitfromother.");
        action.mTransmitFromCc = true;
        action.mTransmitFromRpn = false;
        action.mTransmitFromOther = false;
    }
    else
    {
        // Without attributes the defaults hold: changes from a CC or an RPN are not transmitted,
        // those from elsewhere are.
        action.mTransmitFromCc = Bool(node, "transmitfromcc", action.mTransmitFromCc);
        action.mTransmitFromRpn = Bool(node, "transmitfromrpn", action.mTransmitFromRpn);
        action.mTransmitFromOther = Bool(node, "transmitfromother", action.mTransmitFromOther);
    }
    // The fallback is the current value, so the true preset for a control survives when the
    // attribute is absent.
    action.mOnlyIfChanged = Bool(node, "onlyifchanged", action.mOnlyIfChanged);
    action.mAsync = Bool(node, "async", action.mAsync);

    const Attribute* itemId = Find(node, "itemid");
    const bool hasItems = node->first_node("item") != nullptr;
    const bool hasMultiple = node->first_node("multiple_item") != nullptr;
    const std::string where = isParamNode ? ": action on param " + paramText : std::string(": action on init ");
    // From here to the final else an action gets its items in one form: the "itemid" attribute,
    // "item" children or "multiple_item" children. A type that takes no items refuses them all;
    // the others must have one.
    if (!info.mNeedsItems)
    {
        if (itemId != nullptr || hasItems || hasMultiple)
            CORVELL_THROW(name + ": " + typeText + " action can't have an itemid attribute or a list of items.'");
    }
    else if (itemId != nullptr)
    {
        if (hasItems || hasMultiple)
            CORVELL_THROW(name + where + ": can't have an itemid attribute and a list of items'");
        action.mItemId = ItemId(Text(itemId), name);
    }
    else if (hasItems)
    {
        for (const Element* item : XMLChildRange(node, "item"))
            action.mItems.push_back(ParseItemNode(item, name));
        // A discrete parameter needs one entry per value. With three values, two "itemid" entries
        // and one "all_items_off" fit, since the latter is stored as 0 and counts too.
        if (const auto shape = paramInfo(); shape && shape->mDiscrete
            && static_cast<int64_t>(action.mItems.size()) != shape->mValueCount)
            CORVELL_THROW(name + ": nb items (" + std::to_string(action.mItems.size()) + ") MUST BE EQUAL to param nb items ("
                          + std::to_string(shape->mValueCount) + ")");
    }
    else if (hasMultiple)
    {
        // Both child forms land in mItems, and this switch tells them apart. The number of entries
        // is not compared with the parameter's values here.
        action.mUseMultipleItems = true;
        for (const Element* item : XMLChildRange(node, "multiple_item"))
            action.mItems.push_back(ParseItemNode(item, name));
    }
    else
        CORVELL_THROW(name + where + ": must have either an itemid attribute or a list of items'");

    // Runs after the caller stored the group's index, so an index on the node itself replaces it.
    if (const Attribute* index = Find(node, "index"))
    {
        if (type != kActionSetProperty)
            CORVELL_THROW(name + ": action " + typeText + " does not support 'index' attribute");
        action.mIndex = static_cast<uint8_t>(ToInt(Text(index), 10));
    }

    if (node->first_node("value") != nullptr)
    {
        // Tests the node's own attribute, so "value" children are refused on a node without
        // "param", such as a "control" child.
        if (Find(node, "param") == nullptr)
            CORVELL_THROW(name + ": action " + typeText + " on param - missing parameter attribute.");
        if (type != kActionSetLedColorString)
            CORVELL_THROW(name + ": action " + typeText + " don't support group values.");
        for (const Element* value : XMLChildRange(node, "value"))
        {
            const Attribute* string = Find(value, "string");
            if (string == nullptr)
                CORVELL_THROW(name + ": action " + typeText + "value node only support string values for now.'");
            const std::string text = Text(string);
            // Only a leading "0x" marks hex: "0x0A1B" hands "0A1B" to HexToBytes, and any other
            // text is stored as it is.
            action.mValues.push_back(text.rfind("0x", 0) == 0 ? HexToBytes(text.substr(2)) : text);
        }
        // As with items, a discrete parameter needs exactly one string per value, so three values
        // with two strings throw.
        if (const auto shape = paramInfo(); shape && shape->mDiscrete
            && static_cast<int64_t>(action.mValues.size()) != shape->mValueCount)
            CORVELL_THROW(name + ": Param values nb items (" + std::to_string(action.mValues.size())
                          + ") MUST BE EQUAL to param (id=" + std::to_string(action.mParamId) + ", itemid="
                          + std::to_string(action.mItemId) + ") nb items (" + std::to_string(shape->mValueCount) + ")");
    }
}

} // namespace Corvell::WrapperLib
