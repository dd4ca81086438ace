/*
 * Builds a modulation manager from its XML element, and a configuration mistake ends the build
 * with an exception. Create first reads parameters, colours and flags, then walks the element's
 * children and those of its style, which fill one shared attributes struct. Destinations and
 * sources are numbered by counters in that struct, so reading order fixes their place in the
 * parameter matrix. Once the counts are final, the manager is constructed from the struct. Slot
 * and signal children come last, because they register on the live manager and look up group
 * members in the lists read before.
 */
#include "jucecorvelllib/src/actions/ModulationManager.h"

#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvelllib/src/actions/SignalDispatcher.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonControlled.h"
#include "jucecorvelllib/src/widgets/sliders/features/ModulationManagerDest.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::IViewControlled;
using DeclarativeUI::SmartComponent;

namespace
{

constexpr int kMaxInt = std::numeric_limits<int>::max();
// Equals the size of DestTitleEntry::mGroups. ParseDestNode checks against it before writing by
// index, so the two must change together.
constexpr std::size_t kMaxDestGroups = 3;

/** Leading blanks, a sign, then the digits up to the first other character; 0 for none.
    Kept within 32 bits. */
std::int32_t AsciiToInt(const std::string& text)
{
    // strtoll sets errno on overflow but does not clear it on success, so a leftover ERANGE would
    // make a good number look out of range.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE)
        return value < 0 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    // The parse is done in a wider type, so values past 32 bits saturate instead of wrapping:
    // "3000000000" gives 2147483647, and "12abc" gives 12.
    return static_cast<std::int32_t>(std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

/** The parts of `text` between the separator, empty ones kept. */
std::vector<std::string> SplitAt(const std::string& text, char separator)
{
    // The result has at least one part: an empty text gives one empty string, and "a;;b" gives
    // "a", "" and "b". Callers that don't want empty parts must skip them.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        // After a trailing separator, start equals the text's length. Both find and substr accept
        // that position, so the next pass adds an empty last part and returns.
        start = end + 1;
    }
}

/** Every value of the element's own attribute `name`, in order, constants put in. */
std::vector<std::string> RepeatedValues(const XmlNode& element, const char* name, const DeclarativeUI::SShared& shared)
{
    std::vector<std::string> values;
    // An attribute may be repeated on one element, as in title="A" title="B", and next_attribute
    // with the same name steps to the next repeat. An element without it gives an empty list, not
    // an error.
    for (const XmlAttribute* attribute = element.first_attribute(name); attribute != nullptr;
         attribute = attribute->next_attribute(name))
        values.push_back(shared.ReplaceConstants(XMLUtilsInternal::ValueOf(attribute)));
    return values;
}

/** The groups of a "transfer-to-group" or "from-group" list: each item an expression. */
std::vector<std::int32_t> ReadGroupList(const XmlNode& element, const char* attributeName, const std::string& name,
                                        const DeclarativeUI::SShared& shared)
{
    const XmlAttribute* attribute = XMLUtilsInternal::OwnAttribute(&element, attributeName);
    RequireAttribute(attribute, __FILE__, __LINE__, attributeName, name);
    std::vector<std::int32_t> groups;
    // Splitting comes before evaluation, so a comma can't be part of an expression. Items here are
    // computed, whereas the "group" of a dest goes through AsciiToInt: "1+1" is group 2 here but
    // group 1 there.
    for (const std::string& item : SplitAt(shared.ReplaceConstants(XMLUtilsInternal::ValueOf(attribute)), ','))
        groups.push_back(XMLUtilsInternal::TruncateToInt32(
            ArithmeticExpression::EvaluateOrThrow(item, shared.mNumericConstants)));
    return groups;
}

/** The declared parameters: titled lists by their titles, untitled ones by position. */
DeclarativeUI::ParamListDeclaration ReadDeclaration(const XmlNode& node, const std::string& name,
                                                    DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters = ReadParametersAttributes(node, name, shared, "param");
    DeclarativeUI::ParamListDeclaration declaration;
    declaration.mDeclaredNames = ModulationManager::RoleNames();
    declaration.mIds = parameters.mIds;
    if (parameters.mNames.empty())
    {
        // Without titles, the k-th id takes the k-th role name, so two ids get the first two
        // names. The smaller size is used to stay inside the role list; ids beyond it stay in mIds
        // without a title.
        const std::size_t count = std::min(parameters.mIds.size(), declaration.mDeclaredNames.size());
        declaration.mTitles.assign(declaration.mDeclaredNames.begin(),
                                   declaration.mDeclaredNames.begin() + static_cast<std::ptrdiff_t>(count));
    }
    else
        declaration.mTitles = parameters.mNames;
    return declaration;
}

// Gives a component a group without giving it a source or destination index, so that group slots
// and signals can reach it. The group is required here, while a src falls back to 0.
void ParseMiscNode(ModulationManagerAttributes& attributes, const XmlNode& element, const std::string& name,
                   DeclarativeUI::SShared& shared)
{
    const std::string title = shared.GetRequiredStringAttribute("title", &element, nullptr, name);
    const int group = GetRequiredAttribute<int>("group", &element, nullptr, shared.mNumericConstants, name, kMaxInt);
    SmartComponent* component = shared.FindComponent(title);
    if (component == nullptr)
        CORVELL_THROW(name + ": misc Component " + title + " not found.");
    attributes.mMiscEntries.emplace_back(group, component);
}

/** Reads one child of the element or of its style; counts "dest" and "src" children. */
void ParseSourceNode(ModulationManagerAttributes& attributes, const XmlNode& child, const std::string& name,
                     DeclarativeUI::SShared& shared)
{
    // The length is passed along because a parsed name need not end in a zero byte. Tags not
    // matched below, such as "slot" and "signal", are ignored here; Create reads those two in
    // later passes.
    const std::string_view tag(child.name(), child.name_size());
    if (tag == "dest")
    {
        // The counter before the increment is the index, so the first dest is 0, and the final
        // counter is the number of destinations. Sources are counted the same way, on their own.
        ModulationManager::ParseDestNode(attributes, child, static_cast<std::int32_t>(attributes.mNbDest), name, shared);
        ++attributes.mNbDest;
    }
    else if (tag == "src")
    {
        ModulationManager::ParseModSrcNode(attributes, child, static_cast<std::int32_t>(attributes.mNbSrc), name, shared);
        ++attributes.mNbSrc;
    }
    else if (tag == "misc")
        ParseMiscNode(attributes, child, name, shared);
}

} // namespace

// The steps depend on each other: children need the attributes struct, the constructor needs final
// counts, and slots and signals need the constructed manager.
std::unique_ptr<DeclarativeUI::ISmartComponentListener> ModulationManager::Create(const DeclarativeUI::ActionCreation& creation)
{
    const XmlNode& node = creation.mElement;
    const std::string& name = creation.mTitle;
    DeclarativeUI::SShared& shared = creation.mShared;

    const DeclarativeUI::ParamListDeclaration declaration = ReadDeclaration(node, name, shared);
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);

    ModulationManagerAttributes attributes;
    const auto colour = [&](const char* attributeName, std::uint32_t& target) {
        // A colour that isn't given leaves the target at kUnsetColour, which the mUseColours test
        // below relies on.
        const XmlAttribute* attribute = FindAttributeNode(attributeName, &node, style);
        if (attribute == nullptr)
            return;
        const std::uint32_t value = AColour::ColourFromAttribute(attribute, shared);
        // Transparent white stands for a colour not given.
        if (value == ModulationManagerAttributes::kUnsetColour)
            CORVELL_THROW("Cannot use transparentwhite colour for attribute " + std::string(attributeName)
                          + " on component " + name + "as it is the default value");
        target = value;
    };
    colour("src-color-assigned", attributes.mSrcColourAssigned);
    colour("src-color-default", attributes.mSrcColourDefault);
    // One given colour is enough, so with mUseColours set, the other one can still be
    // kUnsetColour.
    attributes.mUseColours = attributes.mSrcColourAssigned != ModulationManagerAttributes::kUnsetColour
                             || attributes.mSrcColourDefault != ModulationManagerAttributes::kUnsetColour;

    // Counts ids and doesn't look at their titles, so passing this check doesn't show which roles
    // were declared.
    if (declaration.mIds.size() < 2)
        CORVELL_THROW(name + ": ModulationManager requires at least 2 parameters: first mod amount and current mod src");

    attributes.mHoverOnSrc = GetBoolAttributeOrDefault("hover-on-src", &node, style, false, shared.mNumericConstants);
    attributes.mSignalAssignedToDst
        = GetBoolAttributeOrDefault("signal-assigned-to-dst", &node, style, false, shared.mNumericConstants);
    attributes.mAllowRmPopup = GetBoolAttributeOrDefault("allow-rm-popup", &node, style, false, shared.mNumericConstants);

    // The order of children must match the order of the parameters. With a first amount id of 100
    // and 4 sources, destination 2 and source 1 use 100 + 2 x 4 + 1 = 109; a fifth source moves
    // that pair to 111.
    DeclarativeUI::ExpandNodeChildren(&node, shared, "", [&](XmlNode& child) {
        ParseSourceNode(attributes, child, name, shared);
    }, 0);
    if (style != nullptr)
    {
        // Indices follow reading order, so one place declares them all.
        const std::uint32_t ownDests = attributes.mNbDest;
        // Both counts are copied before the style is read, because ParseSourceNode raises the live
        // counters. Testing those instead would reject the style's own second dest or src.
        const std::uint32_t ownSrcs = attributes.mNbSrc;
        DeclarativeUI::ExpandNodeChildren(style, shared, "", [&](XmlNode& child) {
            const std::string_view tag(child.name(), child.name_size());
            // Dests and srcs are checked separately, so the element may declare its dests and
            // leave the srcs to the style. Misc children carry no index and may come from both.
            if (tag == "dest" && ownDests > 0)
                CORVELL_THROW(name + ": can't have dest nodes in the predefined-style if there are dests in the "
                                     "modulationmanager node. (the order would be ambiguous)");
            if (tag == "src" && ownSrcs > 0)
                CORVELL_THROW(name + ": can't have src nodes in the predefined-style if there are srcs in the "
                                     "modulationmanager node. (the order would be ambiguous)");
            ParseSourceNode(attributes, child, name, shared);
        }, 0);
    }

    // The attributes are moved from here, so the local struct must not be read after this line.
    auto manager = std::make_unique<ModulationManager>(name, shared.mParameterControllerGenerator, declaration,
                                                       std::move(attributes));
    // Slots come before signals, and both passes are given the element, not its style. Their group
    // lookups need all sources, destinations and misc entries in place.
    DeclarativeUI::ExpandNodeChildren(&node, shared, "slot", [&](XmlNode& child) {
        manager->ParseSlotNode(child, shared);
    }, 0);
    DeclarativeUI::ExpandNodeChildren(&node, shared, "signal", [&](XmlNode& child) {
        manager->ParseSignalNode(child, shared);
    }, 0);
    return manager;
}

// Adds one title entry per named widget, all with the same index, so a destination can have
// several widgets. title="Cutoff;CutoffFader" on the first dest gives two entries with index 0.
// Titles may be repeated or joined by semicolons, while a "select" value is taken whole as one
// component name.
void ModulationManager::ParseDestNode(ModulationManagerAttributes& attributes, const XmlNode& element,
                                      std::int32_t index, const std::string& name, DeclarativeUI::SShared& shared)
{
    const bool onlyOneSrc = GetBoolAttributeOrDefault("only-one-src", &element, nullptr, false, shared.mNumericConstants);
    for (const std::string& value : RepeatedValues(element, "title", shared))
        for (const std::string& title : SplitAt(value, ';'))
        {
            // Stray separators, as in "A;;B" or "A;", are tolerated rather than looked up as a
            // component with an empty name.
            if (title.empty())
                continue;
            SmartComponent* component = shared.FindComponent(title);
            if (component == nullptr)
                CORVELL_THROW(name + ": Component " + title + " not found.");
            // A component may stand for one destination and in one role, since a lookup by
            // component must give a single answer. FindSelect is compared with -1 because 0 is a
            // valid destination.
            if (attributes.FindTitle(component) != nullptr || attributes.FindSelect(component) != -1)
                CORVELL_THROW(name + ": title Component " + title + " already used in another select or in another title");
            auto* view = dynamic_cast<IViewControlled*>(component);
            if (view == nullptr)
                CORVELL_THROW(name + ": Component " + title + " doesn't control a parameter.");
            // The widget must offer both interfaces: the view for its parameter and this one for
            // the modulation amount. Each is reached by a dynamic_cast from the component, which
            // gives null when the widget lacks it.
            auto* dest = dynamic_cast<ModulationManagerDest*>(component);
            if (dest == nullptr)
                CORVELL_THROW(name + ": Component " + title + " doesn't have a parameter for modulation amount.");
            DestTitleEntry entry;
            entry.mIndex = index;
            entry.mComponent = component;
            entry.mView = view;
            entry.mDest = dest;
            entry.mOnlyOneSrc = onlyOneSrc;
            // The index is stored in the widget itself as well as in the entry, so both must be
            // set from the same value.
            dest->SetDestIndex(index);
            const XmlAttribute* groups = XMLUtilsInternal::OwnAttribute(&element, "group");
            const std::string text = groups != nullptr ? shared.ReplaceConstants(XMLUtilsInternal::ValueOf(groups)) : "";
            if (!text.empty())
            {
                const std::vector<std::string> items = SplitAt(text, ',');
                // This must stay ahead of the loop below, which writes into a fixed array by item
                // position.
                if (items.size() > kMaxDestGroups)
                    CORVELL_THROW(name + ": dests are currently limited to " + std::to_string(kMaxDestGroups)
                                  + " groups maximum.");
                // Places without an item keep 0, so group="1" gives {1, 0, 0}. CollectGroupMembers
                // therefore also finds this entry when group 0 is listed.
                for (std::size_t k = 0; k < items.size(); ++k)
                    entry.mGroups[k] = AsciiToInt(items[k]);
            }
            attributes.mDestTitles.push_back(entry);
        }
    for (const std::string& select : RepeatedValues(element, "select", shared))
    {
        SmartComponent* component = shared.FindComponent(select);
        if (component == nullptr)
            CORVELL_THROW(name + ": select Component " + select + " not found.");
        // This element's titles are already stored at this point, so naming one widget as both
        // title and select of the same dest is refused too.
        if (attributes.FindSelect(component) != -1 || attributes.FindTitle(component) != nullptr)
            CORVELL_THROW(name + ": Component " + select + " already used in another select or in a title");
        attributes.mDestSelects.emplace_back(component, index);
    }
}

// Lines up the repeated attributes by position: the k-th title, amount, sc-amount, sidechain and
// activated go into the k-th entry. With title="A" title="B" amount="X", the first entry holds A
// and X, the second holds B and no amount. The entries share the index, group and sidechain-amount
// slot.
void ModulationManager::ParseModSrcNode(ModulationManagerAttributes& attributes, const XmlNode& element,
                                        std::int32_t index, const std::string& name, DeclarativeUI::SShared& shared)
{
    const int group = GetAttribute<int>("group", &element, nullptr, 0, shared.mNumericConstants, kMaxInt);
    const int scAmountSlot = GetAttribute<int>("sc-amount-param-index", &element, nullptr, 0, shared.mNumericConstants, kMaxInt);

    struct Column
    {
        const char* mAttribute;
        const char* mLabel;
        std::vector<std::string> mValues;
        std::size_t mNext = 0;
    };
    // The order is tied to the code below, which uses the position k to choose the field: 0 is the
    // select button, 1 to 3 are the switch cases, and 4 falls to the default. A new column needs
    // its own case.
    std::array<Column, 5> columns {Column {"title", "src: Component", {}}, Column {"amount", "Amount Component", {}},
                                   Column {"sc-amount", "sc-amount Component", {}},
                                   Column {"sidechain", "sidechain Component", {}},
                                   Column {"activated", "activated Component", {}}};
    for (Column& column : columns)
        column.mValues = RepeatedValues(element, column.mAttribute, shared);
    const auto left = [&columns] {
        return std::any_of(columns.begin(), columns.end(),
                           [](const Column& c) { return c.mNext < c.mValues.size(); });
    };
    // Runs until the longest column is used up; each pass takes at least one value, so it ends. A
    // src without any of the five attributes adds no entry, yet the caller still counts it as a
    // source.
    while (left())
    {
        SourceEntry entry;
        entry.mIndex = index;
        entry.mGroup = group;
        entry.mScAmountParamIndex = scAmountSlot;
        for (std::size_t k = 0; k < columns.size(); ++k)
        {
            Column& column = columns[k];
            // A shorter column leaves its pointer null in the later entries, so code that reads a
            // SourceEntry must check each pointer.
            if (column.mNext >= column.mValues.size())
                continue;
            const std::string& componentName = column.mValues[column.mNext++];
            SmartComponent* component = shared.FindComponent(componentName);
            if (component == nullptr)
                CORVELL_THROW(name + ": " + column.mLabel + " " + componentName + " not found.");
            if (k == 0)
            {
                entry.mSelectButton = dynamic_cast<ButtonControlled*>(component);
                if (entry.mSelectButton == nullptr)
                    CORVELL_THROW(name + ": src: Component " + componentName + " not a buttoncontrolled.");
                continue;
            }
            auto* view = dynamic_cast<IViewControlled*>(component);
            if (view == nullptr)
                CORVELL_THROW(name + ": " + column.mLabel + " " + componentName + " doesn't control a parameter.");
            switch (k)
            {
                case 1:
                    // Both forms of the amount widget are kept: the component to recognise it by
                    // pointer, the view to work with its parameter.
                    entry.mAmountComponent = component;
                    entry.mAmount = view;
                    break;
                case 2:
                    entry.mSidechainAmount = view;
                    break;
                case 3:
                    entry.mSidechain = view;
                    break;
                default:
                    entry.mActivated = view;
                    break;
            }
        }
        attributes.mSources.push_back(entry);
    }

    const XmlAttribute* restriction = XMLUtilsInternal::OwnAttribute(&element, "only-assign-to-groups");
    const std::string groups = restriction != nullptr ? shared.ReplaceConstants(XMLUtilsInternal::ValueOf(restriction)) : "";
    // A source with no list gets no map entry at all, rather than an empty list. Items are read as
    // plain integers, so an empty one counts as group 0: "1,,2" gives {1, 0, 2}.
    if (!groups.empty())
    {
        std::vector<std::int32_t> list;
        for (const std::string& item : SplitAt(groups, ','))
            list.push_back(AsciiToInt(item));
        attributes.mGroupRestrictions[index] = std::move(list);
    }
}

// The order is fixed: sources, then destinations, then misc entries, each in reading order.
// ParseSignalNode numbers its inputs by it. A source takes part through its select button alone,
// so entries without one are skipped.
std::vector<SmartComponent*> ModulationManager::CollectGroupMembers(const std::vector<std::int32_t>& groups) const
{
    const auto listed = [&groups](std::int32_t group) {
        return std::find(groups.begin(), groups.end(), group) != groups.end();
    };
    std::vector<SmartComponent*> members;
    for (const SourceEntry& entry : mSources)
        if (entry.mSelectButton != nullptr && listed(entry.mGroup))
            members.push_back(entry.mSelectButton);
    // An entry matching several listed groups is added once. Nothing removes duplicates across
    // entries, so a component that is also a misc entry of a listed group appears twice.
    for (const DestTitleEntry& entry : mDestTitles)
        if (entry.mComponent != nullptr && std::any_of(entry.mGroups.begin(), entry.mGroups.end(), listed))
            members.push_back(entry.mComponent);
    for (const auto& [group, component] : mMiscEntries)
        if (listed(group))
            members.push_back(component);
    return members;
}

// Makes one manager slot that passes its call on to the named slot of each group member. The
// members are collected now, so entries added to the lists later would not be reached.
void ModulationManager::ParseSlotNode(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    const std::string& name = GetListenerName();
    const std::string title = shared.GetRequiredStringAttribute("title", &element, nullptr, name);
    const std::vector<std::int32_t> groups = ReadGroupList(element, "transfer-to-group", name, shared);
    const std::string slot = shared.GetRequiredStringAttribute("slot", &element, nullptr, name);
    const std::string type = shared.GetRequiredStringAttribute("type", &element, nullptr, name);
    // The type chooses the dispatcher mode here and the slot signature at the end of the method. A
    // new type has to be added in both places.
    const char* mode = nullptr;
    if (type == "void")
        mode = "SignalAllVoid";
    else if (type == "int")
        mode = "SignalAllInt";
    else if (type == "string")
        mode = "SignalAllString";
    else
        CORVELL_THROW(name + ": slot \"type\" must be \"string\", \"int\" or \"void\".");

    auto dispatcher = std::make_unique<SignalDispatcher>(name + "_internal_dispatcher", mode, 0, std::vector<std::string> {});
    for (SmartComponent* member : CollectGroupMembers(groups))
        dispatcher->AddTarget(member, member->getName().toStdString(), slot);
    dispatcher->InitFromXML();
    // The raw pointer is taken before the move, which leaves the unique_ptr null. The dispatcher
    // stays at its address when the vector grows, so the lambdas can keep using it while
    // mDispatchers owns it.
    SignalDispatcher* forwarder = dispatcher.get();
    mDispatchers.push_back(std::move(dispatcher));
    if (type == "void")
        RegisterSlot<void()>(title, [forwarder] { forwarder->DispatchVoid(); });
    else if (type == "int")
        RegisterSlot<void(int)>(title, [forwarder](int value) { forwarder->DispatchInt(value); });
    else
        RegisterSlot<void(const std::string&)>(title,
                                               [forwarder](const std::string& value) { forwarder->DispatchString(value); });
}

// Chains member signals into one manager signal: each member's signal feeds a numbered dispatcher
// input, the dispatcher calls the manager's own slot named title, and that slot emits the signal
// registered under the same title.
void ModulationManager::ParseSignalNode(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    const std::string& name = GetListenerName();
    const std::string title = shared.GetRequiredStringAttribute("title", &element, nullptr, name);
    const std::vector<std::int32_t> groups = ReadGroupList(element, "from-group", name, shared);
    const std::string signal = shared.GetRequiredStringAttribute("signal", &element, nullptr, name);
    const std::string type = shared.GetRequiredStringAttribute("type", &element, nullptr, name);
    const std::string combine = shared.GetRequiredStringAttribute("combine", &element, nullptr, name);
    if (type != "int")
        CORVELL_THROW(name + ": signal \"type\" only supports \"int\".");
    if (combine != "Or" && combine != "And")
        CORVELL_THROW(name + ": signal \"combine\" method must be \"Or\" or \"And\".");

    const std::vector<SmartComponent*> members = CollectGroupMembers(groups);
    // Indexing creates a null entry for a new title. A second signal element with the same title
    // finds the existing signal and skips registration, so both dispatchers emit through the same
    // one.
    auto& combined = mGroupSignals[title];
    if (combined == nullptr)
    {
        combined = std::make_unique<boost::signals2::signal<void(int)>>();
        RegisterSignal<void(int)>(title, combined.get());
        // The lambda captures the signal's own address, since the local reference ends with this
        // method while the signal lives on in mGroupSignals.
        boost::signals2::signal<void(int)>* emitted = combined.get();
        RegisterSlot<void(int)>(title, [emitted](int value) { (*emitted)(value); });
    }

    // The dispatcher is told how many inputs to combine, which must equal the number of
    // connections made below. If no member matches, the count is 0 and nothing is connected, but
    // the signal stays registered.
    auto dispatcher = std::make_unique<SignalDispatcher>(name + "_internal_dispatcher", combine,
                                                         static_cast<std::int32_t>(members.size()),
                                                         std::vector<std::string> {});
    dispatcher->AddTarget(this, name, title);
    dispatcher->InitFromXML();
    for (std::size_t i = 0; i < members.size(); ++i)
    {
        DeclarativeUI::SignalConnector connector(members[i], dispatcher.get());
        // The input name joins the combine method and the member's position, so three members with
        // "Or" use "Or_0", "Or_1" and "Or_2".
        connector.Connect(signal, combine + "_" + std::to_string(i));
    }
    // The manager keeps the dispatcher, because the local unique_ptr would otherwise destroy it on
    // return and the chain would lose its middle link.
    mDispatchers.push_back(std::move(dispatcher));
}

} // namespace Corvell::JuceCorvellLib
