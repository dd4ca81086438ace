/*
 * Reads named layouts from XML, keeps their positions as fractions of the parents' sizes, and
 * moves components to one layout on request. Create reads the layouts first, then the ordered list
 * whose index selects a layout, and hands both to the plain or the parameter-driven positioner.
 * The constructor checks the list against the layouts, and UseLayout turns the fractions back into
 * pixels with the parent sizes of that moment. The positioner owns its layouts but not the
 * components, so it looks at their pointers again on each use.
 */
#include "jucecorvelllib/src/actions/Positionner.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/actions/PositionnerControlled.h"

#include <algorithm>
#include <cfloat>
#include <functional>

namespace Corvell::JuceCorvellLib
{

namespace
{
using XMLUtilsInternal::NameOf;

// The result points into `layouts` and holds only until that vector changes; null means no layout
// has the name.
const PositionnerLayout* FindLayout(const std::vector<PositionnerLayout>& layouts, const std::string& name)
{
    const auto found = std::find_if(layouts.begin(), layouts.end(),
                                    [&](const PositionnerLayout& layout) { return layout.mName == name; });
    return found != layouts.end() ? &*found : nullptr;
}

template <typename Visit>
void ForEachChildNamed(const XmlNode& node, std::string_view name, Visit visit)
{
    // The first lookup takes the name but the step to the next sibling does not, so the name is
    // compared again for every child visited.
    for (const XmlNode* child = XMLUtilsInternal::FirstChildElement(&node, name); child != nullptr;
         child = XMLUtilsInternal::NextSiblingElement(child))
        if (NameOf(child) == name)
            visit(*child);
}

// The fractions divide by the parent's size: without a parent, or with an empty one, the
// item cannot be read and is left out of the layout.
bool ReadItem(const XmlNode& node, const std::string& title, const std::string& layoutName,
              DeclarativeUI::SShared& shared, PositionnerItem& item)
{
    const double x = GetRequiredAttribute<double>("x", &node, nullptr, shared.mNumericConstants, "", DBL_MAX);
    const double y = GetRequiredAttribute<double>("y", &node, nullptr, shared.mNumericConstants, "", DBL_MAX);
    const juce::Component* parent = item.mComponent->getParentComponent();
    if (parent == nullptr || parent->getWidth() <= 0 || parent->getHeight() <= 0)
    {
        CLog::Log("gui", kLogError, "[Positionner] ", title, " - layout ", layoutName, " - component ",
                  item.mComponentName, " has no parent with a size: left out");
        return false;
    }
    // An x of 50 in a parent 200 wide is kept as 0.25; once that parent is 400 wide, the same
    // fraction gives 100.
    item.mX = static_cast<float>(x) / static_cast<float>(parent->getWidth());
    item.mY = static_cast<float>(y) / static_cast<float>(parent->getHeight());
    // The attribute says "hide" while the item stores "visible", hence the negation: a component
    // without the attribute is shown.
    item.mVisible = !GetBoolAttributeOrDefault("hide", &node, nullptr, false, shared.mNumericConstants);
    return true;
}

PositionnerLayout ReadLayout(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                             const std::vector<PositionnerLayout>& earlier)
{
    PositionnerLayout layout;
    layout.mName = shared.GetRequiredStringAttribute("name", &node, nullptr, "");
    // `earlier` holds the layouts read before this one, so a repeated name is caught here and a
    // later lookup by name has one answer.
    if (FindLayout(earlier, layout.mName) != nullptr)
        CORVELL_THROW("[Positionner] " + title + " - layout " + layout.mName + " already found");
    // Names are gathered apart from the items because ReadItem may leave an item out; a second
    // entry for that component is still a duplicate and throws.
    std::vector<std::string> names;
    ForEachChildNamed(node, "component", [&](const XmlNode& child) {
        PositionnerItem item;
        item.mComponentName = shared.GetRequiredStringAttribute("name", &child, nullptr, "");
        if (std::find(names.begin(), names.end(), item.mComponentName) != names.end())
            CORVELL_THROW("[Positionner] " + title + " - layout " + layout.mName + " - component "
                          + item.mComponentName + " already found");
        names.push_back(item.mComponentName);
        item.mComponent = shared.FindComponent(item.mComponentName);
        // An unknown component is an error that stops the creation, while a known one whose parent
        // has no size only costs its own entry.
        if (item.mComponent == nullptr)
            CORVELL_THROW("Component " + item.mComponentName + " not found for Positionner " + title);
        if (ReadItem(child, title, layout.mName, shared, item))
            layout.mItems.push_back(std::move(item));
    });
    return layout;
}
} // namespace

std::unique_ptr<Positionner> Positionner::Create(const XmlNode& node, const std::string& title,
                                                 DeclarativeUI::SShared& shared)
{
    const std::string parentName = shared.GetRequiredStringAttribute("parent", &node, nullptr, "");
    DeclarativeUI::SmartComponent* parent = shared.FindComponent(parentName);
    if (parent == nullptr)
        CORVELL_THROW(title + ": Component " + parentName + " not found.");
    // Later expressions anywhere in the view see the size of the last positioner's parent.
    shared.mNumericConstants["PW"] = parent->getWidth();
    shared.mNumericConstants["PH"] = parent->getHeight();

    // Must follow the setting of PW and PH, which the x and y expressions may use: with a parent
    // 400 wide, "PW - 60" reads as 340. The division in ReadItem uses the component's direct
    // parent, which need not be this one.
    std::vector<PositionnerLayout> layouts;
    ForEachChildNamed(node, "layout", [&](const XmlNode& child) {
        layouts.push_back(ReadLayout(child, title, shared, layouts));
    });

    const XmlNode* listNode = XMLUtilsInternal::FirstChildElement(&node, "layouts");
    if (listNode == nullptr)
        CORVELL_THROW("Node (layouts) required not defined ");
    // The order here defines the index given to UseLayout. It is independent of the order of the
    // layout nodes, and a layout may be listed twice or not at all.
    std::vector<std::string> layoutList;
    ForEachChildNamed(*listNode, "item", [&](const XmlNode& item) {
        layoutList.push_back(shared.GetRequiredStringAttribute("name", &item, nullptr, ""));
    });

    if (XMLUtilsInternal::OwnAttribute(&node, "param") == nullptr)
        return std::make_unique<Positionner>(title, std::move(layouts), std::move(layoutList), parent);
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(node, title, shared, "param");
    return std::make_unique<PositionnerControlled>(title, parameters.mGenerator, parameters.mId, std::move(layouts),
                                                   std::move(layoutList), parent);
}

Positionner::Positionner(const std::string& title, std::vector<PositionnerLayout> layouts,
                         std::vector<std::string> layoutList, DeclarativeUI::SmartComponent* parent)
    : ISmartComponentListener(title), mTitle(title), mLayouts(std::move(layouts)), mLayoutList(std::move(layoutList)),
      mParent(parent)
{
    // Checked before listening to the parent: the destructor does not run when this constructor
    // throws, so a registration made earlier would not be taken back by it.
    for (const std::string& name : mLayoutList)
        if (FindLayout(mLayouts, name) == nullptr)
            CORVELL_THROW("[Positionner] " + mTitle + " - layout " + name + " not found");
    if (mParent != nullptr)
        mParent->AddListener(this);
}

Positionner::~Positionner()
{
    // Slot calls run UseLayout on this object through a captured pointer, so they are ended first,
    // while the layouts still exist.
    EndSlotLifetime();
    if (mParent != nullptr)
        mParent->RemoveListener(this);
}

void Positionner::UseLayout(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= mLayoutList.size())
        return;
    // The list stores names, so the index takes two steps: with the list "left", "right", index 1
    // gives "right", which is then searched among the layouts.
    const PositionnerLayout* layout = FindLayout(mLayouts, mLayoutList[static_cast<std::size_t>(index)]);
    if (layout == nullptr)
        return;
    for (const PositionnerItem& item : layout->mItems)
    {
        // A component deleted or taken out of the tree since creation has nowhere to be placed.
        DeclarativeUI::SmartComponent* component = item.mComponent.getComponent();
        const juce::Component* parent = component != nullptr ? component->getParentComponent() : nullptr;
        if (parent == nullptr)
            continue;
        // A hidden component is still placed below, so it is already in position when something
        // shows it later.
        component->setVisible(item.mVisible);
        // The fractions come from XML expressions: one that is no number or far too large must
        // not reach the int conversion.
        const int x = Utils::LayoutPixels(static_cast<float>(parent->getWidth()) * item.mX);
        const int y = Utils::LayoutPixels(static_cast<float>(parent->getHeight()) * item.mY);
        // A layout sets only the corner; the component keeps the width and height it has now.
        component->setBounds(x, y, component->getWidth(), component->getHeight());
    }
}

void Positionner::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    // Forgetting the parent keeps the destructor from calling RemoveListener on a deleted
    // component. The layouts stay usable, since their items hold pointers of their own.
    if (component == mParent)
        mParent = nullptr;
}

bool Positionner::CreateSlot(const std::string& name)
{
    if (name != "UseLayout")
        return Slots::CreateSlot(name);
    // The slot captures `this`, which is why the destructor has to end the slots' lifetime.
    RegisterSlot<void(int)>(name, std::function<void(int)>([this](int index) { UseLayout(index); }));
    return true;
}

} // namespace Corvell::JuceCorvellLib
