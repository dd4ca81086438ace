/*
 * Turns the text of a screen description into a live component tree with its constants, actions
 * and signal connections, with SysexShared holding the tables that all the steps read and fill.
 * Control runs from file to text to parsed document, then through constants, components, actions
 * and hooks in that order. Each stage leans on the earlier ones: attributes are evaluated against
 * the constants, and connections look up their two ends by name. Components are built by mutual
 * recursion between BuildChildren and BuildSysexComponentNode. A failure throws from wherever it
 * happens and undoes nothing, so a half-built tree and its tables remain for the caller to
 * discard.
 */
#include "wrapperlib/src/Midi/Controllers/SysexUIBuilder.h"

#include "basictools/log/CLog.h"
#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/utils.h"
#include "basictools/xml_tools/XmlDocument.h"
#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvelllib/src/Utils/FindOverlappingConstantName.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "wrapperlib/src/Midi/Controllers/SysexComponent.h"
#include "wrapperlib/src/Midi/Controllers/SysexComponentTags.h"
#include "wrapperlib/src/Midi/Controllers/SysexShared.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace Corvell::WrapperLib::SysexUIBuilder
{

using JuceCorvellLib::XmlAttribute;
using JuceCorvellLib::XmlNode;

namespace
{

// Looks at direct children only and takes the first match, so a second <constants> or <actions>
// under the root is ignored. Comments and text nodes are passed over.
const XmlNode* FirstChild(const XmlNode& parent, std::string_view name) noexcept
{
    for (const XmlNode* child = parent.first_node(); child != nullptr; child = child->next_sibling())
        if (child->type() == rapidxml::node_element && NameOf(*child) == name)
            return child;
    return nullptr;
}

// Asked only once a name is known to be taken. With the flag the earlier value stays and the new
// element is skipped; without it the caller goes on to its conflict check.
bool IgnoreIfExists(const SysexShared& shared, const XmlNode& element)
{
    return JuceCorvellLib::GetBoolAttributeOrDefault("ignore-if-exists", &element, nullptr, false,
                                                     shared.mNumericConstants);
}

// Each kind of constant is checked against its own table, so a colour and a string may share a
// name. Within one table `Blue` and `DarkBlue` cannot stand together, whichever comes first.
template <typename Table>
void CheckNoOverlap(const std::string& name, const Table& table, std::string_view kind)
{
    std::string other;
    if (JuceCorvellLib::FindOverlappingConstantName(name, table, other))
        CORVELL_THROW("[SYXML] Conflict in " + std::string(kind) +
                      " constant names (one is a substring of the other): " + name + " vs " + other + " ");
}

void AddDoubleConstant(SysexShared& shared, const XmlNode& element, const std::string& name)
{
    if (shared.mNumericConstants.count(name) != 0 && IgnoreIfExists(shared, element))
        return;
    // The evaluator's own measure of a name has to reach the last character, so that an expression
    // can refer to the constant by its whole name.
    if (name.empty() || ArithmeticExpression::NameLength(name) != name.size())
        CORVELL_THROW("[SYXML] Constant `" + name + "` is not valid");
    const std::string value = JuceCorvellLib::GetRequiredAttributeValue("value", &element, {});
    // Evaluated at once against the table as it stands, so a constant can use only those defined
    // above it: with W = 10 already there, `W*2` is stored as 20.
    const double number = ArithmeticExpression::EvaluateOrThrow(value, shared.mNumericConstants);
    if (!shared.mNumericConstants.emplace(name, number).second)
        CORVELL_THROW("[SYXML] Conflict in constant names: `" + name + "` already exists");
}

void AddColourConstant(SysexShared& shared, const XmlNode& element, const std::string& name)
{
    if (shared.mColourConstants.count(name) != 0 && IgnoreIfExists(shared, element))
        return;
    CheckNoOverlap(name, shared.mColourConstants, "color");
    const std::string value = JuceCorvellLib::GetRequiredAttributeValue("value", &element, {});
    shared.mColourConstants.emplace(name, JuceCorvellLib::AColour::ParseColour(shared, value));
}

void AddStringConstant(SysexShared& shared, const XmlNode& element, const std::string& name)
{
    if (shared.mTextConstants.count(name) != 0 && IgnoreIfExists(shared, element))
        return;
    CheckNoOverlap(name, shared.mTextConstants, "string");
    const std::string value = shared.GetRequiredStringAttribute("value", &element, nullptr, {});
    shared.mTextConstants.emplace(name, value);
}

// Ownership goes to the shared registry first; what AddOwnedAction hands back is then entered
// under the action's name.
void BuildActionObject(SysexShared& shared, const XmlNode& element, SysexActionCreator create)
{
    // The title is taken as written: it is the action's name.
    const std::string title = JuceCorvellLib::GetRequiredAttributeValue("title", &element, {});
    // A second action of a taken name lives with the build but is never reached by name.
    shared.RegisterAction(shared.AddOwnedAction(create(shared, element, title)));
}

void RunInitialisationHooks(SysexShared& shared)
{
    // Copied first: a hook must not see the tables change under it.
    std::vector<SysexComponent*> components;
    for (const auto& entry : shared.GetComponents())
        components.push_back(entry.second);
    std::vector<ISysexAction*> actions;
    for (const auto& entry : shared.GetActions())
        actions.push_back(entry.second);
    // Components come before actions, so an action's hook finds them initialised: a tab group
    // selects its default tab here, which switches buttons and pages. Within either group the
    // order is that of the table, so a hook must not count on a sibling having run.
    for (SysexComponent* component : components)
        component->InitAfterAllLoaded(shared);
    for (ISysexAction* action : actions)
        action->InitAfterAllLoaded(shared);
}

} // namespace

bool BuildSysexBrowserFromFile(SysexShared& shared, const std::string& path)
{
    try
    {
        // Throws when the file is missing, and the catch below turns that into a log line. The
        // path is taken as UTF-8.
        const std::uintmax_t size = std::filesystem::file_size(std::filesystem::u8path(path));
        if (size > kMaxFileBytes)
            CORVELL_THROW("[SYXML] File larger than " + std::to_string(kMaxFileBytes) + " bytes: " + path);
        std::ifstream file;
        // With these exceptions on, a failed open throws, and so does a read that delivers fewer
        // than `size` bytes, as when the file shrinks after it was measured.
        file.exceptions(std::ios::failbit | std::ios::badbit);
        file.open(std::filesystem::u8path(path), std::ios::binary);
        std::string text(static_cast<std::size_t>(size), '\0');
        file.read(text.data(), static_cast<std::streamsize>(size));
        return BuildSysexBrowserFromXML(shared, std::move(text), path);
    }
    catch (const std::exception& error)
    {
        CLog::LogError("controllers", "[SysexUIBuilder::BuildSysexBrowserFromFile] : [SYXML] File error: ",
                       error.what());
    }
    catch (...)
    {
        CLog::LogError("controllers", "[SysexUIBuilder::BuildSysexBrowserFromFile] : [SYXML] Unknown error");
    }
    return false;
}

bool BuildSysexBrowserFromXML(SysexShared& shared, std::string text, const std::string& path)
{
    // Checked here too, because this function can be called with a text that did not come through
    // the file reader.
    if (text.size() > kMaxFileBytes)
        CORVELL_THROW("[SYXML] File larger than " + std::to_string(kMaxFileBytes) + " bytes: " + path);
    // The parser recurses once per level: the nesting is measured before it runs.
    if (MeasureElementDepth(text) > kMaxElementDepth)
        CORVELL_THROW("[SYXML] Elements nested deeper than " + std::to_string(kMaxElementDepth) + " levels: " + path);
    // The nodes used below belong to this document, so none of them may be kept after the function
    // returns.
    xml_tools::XmlDocument document(std::move(text), false, path);

    const XmlNode* root = nullptr;
    // Declarations and comments ahead of the root are skipped, as is a top-level element of
    // another name.
    for (const XmlNode* node = document.mDocument.first_node(); node != nullptr && root == nullptr;
         node = node->next_sibling())
        if (node->type() == rapidxml::node_element && NameOf(*node) == "rootnode")
            root = node;
    if (root == nullptr)
    {
        CLog::LogError("controllers", "[SysexUIBuilder::BuildSysexBrowserFromXML]  Error on opening XML document ",
                       path);
        return false;
    }

    // The budget is per build, and the components and the actions draw on it together. The
    // children of <constants> are not counted, since they are read without the walker.
    shared.mWalkedElements = 0;
    BuildConstantsNode(shared, FirstChild(*root, "constants"));

    const XmlNode* components = FirstChild(*root, "syxcomponents");
    if (components == nullptr)
        CORVELL_THROW((path.empty() ? std::string() : path + ": ") + "Node (" + "syxcomponents" +
                      ") required not defined ");
    // <syxcomponents> stands for the root that the caller already made: its text, color and hide
    // go to that root, and no component is created for it. Without a root the components are
    // skipped, but actions and hooks still run.
    if (SysexComponent* treeRoot = shared.GetRoot())
    {
        ReadCommonAttributes(shared, *treeRoot, *components);
        BuildChildren(shared, *components, *treeRoot, 0);
    }

    if (const XmlNode* actions = FirstChild(*root, "actions"))
        BuildActionsNode(shared, *actions);

    RunInitialisationHooks(shared);
    return true;
}

// IS_PATCHERY is set even when there is no <constants> element, and by assignment, so a second
// build on the same registry does not clash with the first. A <double> of that name in the
// description fails as a duplicate, or is skipped if it carries ignore-if-exists. <for> and <if>
// have no effect here.
void BuildConstantsNode(SysexShared& shared, const XmlNode* constants)
{
    // Shared layouts test it: these trees never run inside the sibling product.
    shared.mNumericConstants["IS_PATCHERY"] = 0.0;
    if (constants == nullptr)
        return;
    for (const XmlNode* child = constants->first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string_view tag = NameOf(*child);
        if (tag == "xmlfile")
            CORVELL_THROW("[SYXML] No support for xmlfile in constants node.");
        // Read before the tag is looked at, so an element of an unknown tag needs a name too,
        // although it is then ignored.
        const std::string name = JuceCorvellLib::GetRequiredAttributeValue("name", child, {});
        if (tag == "double")
            AddDoubleConstant(shared, *child, name);
        else if (tag == "color")
            AddColourConstant(shared, *child, name);
        else if (tag == "string")
            AddStringConstant(shared, *child, name);
    }
}

// The walker unrolls <for> and <if>, so their contents become direct children of `parent` at the
// same level: a loop of 3 passes over 2 elements adds 6 siblings.
void BuildChildren(SysexShared& shared, const XmlNode& element, SysexComponent& parent, int level)
{
    VisitChildNodes(element, shared,
                    [&](XmlNode& child) { BuildSysexComponentNode(shared, child, parent, level); });
}

// The component joins the tree before its children are built, and OnChildrenLoaded runs once the
// whole subtree below it is complete, so the innermost components get that call first. `level`
// serves only the error message; the recursion is bounded by the nesting check made before
// parsing.
void BuildSysexComponentNode(SysexShared& shared, const XmlNode& element, SysexComponent& parent, int level)
{
    const std::string tag(NameOf(element));
    const std::string title = shared.GetRequiredStringAttribute("title", &element, nullptr, {});
    std::unique_ptr<SysexComponent> created = CreateComponent(shared, element, tag, title);
    // An unknown tag has already thrown in CreateComponent; this catches a creator that returned
    // null.
    if (created == nullptr)
        CORVELL_THROW("[SYXML] Node does not exist " + tag + " title = '" + title + "' at level " +
                      std::to_string(level) + " ");
    SysexComponent& component = AddComponentToTree(shared, parent, std::move(created), element);
    BuildChildren(shared, element, component, level + 1);
    component.OnChildrenLoaded();
}

std::unique_ptr<SysexComponent> CreateComponent(SysexShared& shared, const XmlNode& element, std::string_view tag,
                                                const std::string& title)
{
    const auto& tags = GetSysexComponentTags();
    const auto found = tags.find(tag);
    if (found == tags.end())
        CORVELL_THROW("[SYXML] Cannot create component with tag " + std::string(tag) + ": tag not recognized");
    return found->second(shared, element, title);
}

SysexComponent& AddComponentToTree(SysexShared& shared, SysexComponent& parent,
                                   std::unique_ptr<SysexComponent> component, const XmlNode& element)
{
    // Components and actions share one set of names, because connections refer to their ends by
    // name alone. A <for> body that yields the same name on every pass therefore fails on the
    // second pass.
    const std::string name = component->GetName();
    // Refused before it joins the tree: a component never stands there under a taken name.
    if (shared.FindComponent(name) != nullptr || shared.FindAction(name) != nullptr)
        CORVELL_THROW("[SYXML] Component " + name + " already found.");
    SysexComponent& attached = parent.AddChild(std::move(component));
    // The store is in place before the attributes are read, so SetText and SetColour already run
    // with it. Registration comes last, so a component whose attributes fail is not entered under
    // its name.
    attached.SetConstantStore(&shared);
    ReadCommonAttributes(shared, attached, element);
    shared.RegisterComponent(attached);
    return attached;
}

void ReadCommonAttributes(SysexShared& shared, SysexComponent& component, const XmlNode& element)
{
    // Presence counts, not content: text="" still sets an empty text and turns the display on.
    // With neither text nor color, Display is not called.
    if (JuceCorvellLib::FindAttributeNode("text", &element, nullptr) != nullptr)
    {
        component.SetText(shared.GetOptionalStringAttribute("text", &element, nullptr, {}));
        component.Display(true);
    }
    if (const XmlAttribute* colour = JuceCorvellLib::FindAttributeNode("color", &element, nullptr))
    {
        component.SetColour(JuceCorvellLib::AColour::ColourFromAttribute(colour, shared));
        component.Display(true);
    }
    // Visibility is set in either case and is separate from Display, so a component with both text
    // and hide is displayed but not visible.
    const bool hide =
        JuceCorvellLib::GetBoolAttributeOrDefault("hide", &element, nullptr, false, shared.mNumericConstants);
    component.SetVisible(!hide);
}

// Works in document order and makes connections on the spot, so both ends of a <connect> must be
// known by then; an action it names belongs above it. A nested <actions> is only a grouping and
// shares the same tables.
void BuildActionsNode(SysexShared& shared, const XmlNode& actions)
{
    VisitChildNodes(actions, shared, [&](XmlNode& child) {
        const std::string_view tag = NameOf(child);
        if (tag == "actions")
            BuildActionsNode(shared, child);
        else if (tag == "connect")
            ConnectSignal(shared, child);
        else if (tag == "multi_connect")
            ParseConnections(shared, child);
        else if (const auto found = GetSysexActionTags().find(tag); found != GetSysexActionTags().end())
            BuildActionObject(shared, child, found->second);
        else
            CORVELL_THROW("[SYXML] Unsupported action " + std::string(tag) + " title = " +
                          shared.GetRequiredStringAttribute("title", &child, nullptr, {}));
    });
}

void ConnectSignal(SysexShared& shared, const XmlNode& connect)
{
    std::string signal;
    std::string source;
    std::string slot;
    std::string destination;
    auto* signals = shared.ReadSignalConnector(&connect, signal, source);
    auto* slots = shared.ReadSlotConnector(&connect, slot, destination);
    // The null tests come first, so the connector is not built on a missing end. Both readers have
    // run by now, which lets the message name both sides.
    if (signals == nullptr || slots == nullptr ||
        !JuceCorvellLib::DeclarativeUI::SignalConnector(signals, slots).Connect(signal, slot))
        CORVELL_THROW("[SYXML] Cannot connect signal " + signal + " from component  (" + source + ") to slot " + slot +
                      " for component (" + destination + ")");
}

// Collects all sources and destinations before connecting, so <src> and <dest> may be mixed in any
// order. The children are read directly, not through the walker, so a <for> or <if> in here is
// refused as an unknown node.
void ParseConnections(SysexShared& shared, const XmlNode& multiConnect)
{
    const std::string signal = shared.GetRequiredStringAttribute("signal", &multiConnect, nullptr, {});
    const std::string slot = shared.GetRequiredStringAttribute("slot", &multiConnect, nullptr, {});
    std::vector<std::string> sources;
    std::vector<std::string> destinations;
    for (const XmlNode* child = multiConnect.first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string_view tag = NameOf(*child);
        const bool named = JuceCorvellLib::FindAttributeNode("name", child, nullptr) != nullptr;
        if (!named || (tag != "src" && tag != "dest"))
            CORVELL_THROW("[SYXML][multi_connect] Unknown node " + std::string(tag) + ", or missing name attribute");
        (tag == "src" ? sources : destinations)
            .push_back(shared.GetOptionalStringAttribute("name", child, nullptr, {}));
        // Tested after each name, so the lists stop growing at the limit. 64 sources with 64
        // destinations give 4096 and pass; a 65th source gives 4160 and fails. While there are no
        // destinations yet, the sources count as if there were one.
        if (sources.size() * std::max<std::size_t>(destinations.size(), 1) > kMaxFanOut ||
            destinations.size() > kMaxFanOut)
            CORVELL_THROW("[SYXML][multi_connect] More than " + std::to_string(kMaxFanOut) + " connections");
    }
    if (sources.empty() || destinations.empty())
        CORVELL_THROW("[SYXML][multi_connect] Missing sources or destinations");
    for (const std::string& source : sources)
        for (const std::string& destination : destinations)
        {
            // Lets a set of components be wired to one another by listing it on both sides: 3
            // names give 9 pairs and 6 connections, none to itself. The limit above still counts
            // all 9.
            if (source == destination)
                continue;
            auto* signals = shared.GetSignalSource(source);
            auto* slots = shared.GetSlotTarget(destination);
            if (!JuceCorvellLib::DeclarativeUI::SignalConnector(signals, slots).Connect(signal, slot))
                CORVELL_THROW("[SYXML][multi_connect] Cannot connect signal " + signal + " from component  (" +
                              source + ") to slot " + slot + " for component (" + destination + ")");
        }
}

} // namespace Corvell::WrapperLib::SysexUIBuilder
