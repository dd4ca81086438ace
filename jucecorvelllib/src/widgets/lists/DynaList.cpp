/*
 * Builds a list whose items are run-time copies of one hidden template child, and lays them out as
 * a column or as wrapping rows. Resize, EmplaceBack and DeleteBack change the count at the back of
 * the list, from code or through slots of the same names. A new item is cloned, given its
 * arguments, added to the component tree, wired by ConnectItem and then placed by Relayout, in
 * that order. Its index is put in front of the names inside it, which lets signal connections find
 * their ends within one item. The template must be resolved in UpdateAfterChildrenLoading before
 * items can be added.
 */
#include "jucecorvelllib/src/widgets/lists/DynaList.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentMouseGroup.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/lists/ListWidgetNames.h"
#include "jucecorvelllib/src/widgets/meters/ProgressBar.h"
#include "jucecorvelllib/src/widgets/displays/Shadower.h"
#include "jucecorvelllib/src/widgets/displays/Spinner.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

namespace Corvell::JuceCorvellLib
{

namespace Names = DynaListNames;
using DeclarativeUI::Flex;
using DeclarativeUI::SmartComponent;

namespace
{
constexpr int kColumnDirection = 2;

std::string NameOf(const juce::Component& component)
{
    return component.getName().toStdString();
}

// The drawable part of a component only: the copy keeps its own name, links and handler.
void CopyDrawableSettings(const ADrawable& from, ADrawable& to, SmartComponent& owner)
{
    // The assignment below overwrites the whole drawable, including its name and its links. Name
    // and parent are saved first and put back, while repaint handler and scale are pointed at the
    // new owner, so a copy does not repaint the template.
    IDrawable* parent = to.GetParent();
    const std::string name = to.GetName();
    to = from;
    to.SetName(name);
    to.SetParent(parent);
    to.SetRepaintHandler(&owner);
    to.SetScaleHolder(owner.GetRenderState());
}

// A copy made at run time shares the list's repaint handler and GUI scale, as the builder
// gives every component it places.
void AttachRenderStates(SmartComponent& component)
{
    component.AttachRenderState();
    // A child that is not a SmartComponent ends the descent: components below it are not reached.
    for (juce::Component* child : component.getChildren())
        if (auto* smart = dynamic_cast<SmartComponent*>(child))
            AttachRenderStates(*smart);
}

// The item itself or its descendant of that name.
SmartComponent* FindInItem(SmartComponent& item, const std::string& name)
{
    return NameOf(item) == name ? &item : item.FindChildComponent(name, true);
}
} // namespace

DynaListAttributes DynaListAttributes::Read(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    DynaListAttributes attributes;
    const std::string display = shared.GetOptionalStringAttribute(Names::kDisplay, &node, nullptr, Names::kDisplayValues[0]);
    // Only the second display value selects the wrapping rows; any other text falls back to the
    // column.
    attributes.mDisplay = display == Names::kDisplayValues[1] ? 1 : 0;
    attributes.mPadding = GetAttribute<int>(Names::kPadding, &node, nullptr, 0, shared.mNumericConstants, INT_MAX);
    attributes.mTemplateName = shared.GetRequiredStringAttribute(Names::kTemplateComp, &node, nullptr, Names::kTag);
    attributes.mInitialCount = GetAttribute<unsigned>(Names::kInitialNbElem, &node, nullptr, 0u,
                                                      shared.mNumericConstants, static_cast<unsigned>(kMaxItems));
    for (const XmlNode* child = node.first_node(); child != nullptr; child = child->next_sibling())
    {
        if (std::string_view(child->name(), child->name_size()) != Names::kSignals)
            continue;
        // Children are expanded first, so connections produced by the expansion are read too;
        // nodes other than connections are skipped. All four attributes are required, and a
        // half-described connection never gets into the list.
        DeclarativeUI::ExpandNodeChildren(child, shared, "", [&](XmlNode& connect) {
            if (std::string_view(connect.name(), connect.name_size()) != Names::kConnect)
                return;
            DynaListConnection connection;
            connection.mSrc = shared.GetRequiredStringAttribute(Names::kSrc, &connect, nullptr, Names::kConnect);
            connection.mSignal = shared.GetRequiredStringAttribute(Names::kSignal, &connect, nullptr, Names::kConnect);
            connection.mDest = shared.GetRequiredStringAttribute(Names::kDest, &connect, nullptr, Names::kConnect);
            connection.mSlot = shared.GetRequiredStringAttribute(Names::kSlot, &connect, nullptr, Names::kConnect);
            attributes.mConnections.push_back(std::move(connection));
        }, DeclarativeUI::kExpandNumericConstants);
    }
    return attributes;
}

DynaList::DynaList(const std::string& name, DynaListAttributes attributes)
    : Flex(name), DynaListAttributes(std::move(attributes))
{
    // The rows of the other display are placed by Relayout itself, so only the column needs a flex
    // direction.
    if (mDisplay == 0)
        SetDirection(kColumnDirection);
}

DynaList::~DynaList()
{
    // The slots registered in CreateSlot capture this object, so they are ended first, while its
    // members still exist.
    EndSlotLifetime();
}

std::unique_ptr<DynaList> DynaList::Create(const XmlNode& node, const std::string& name, DeclarativeUI::SShared& shared)
{
    return std::make_unique<DynaList>(name, DynaListAttributes::Read(node, shared));
}

// Slots are registered on request by name; a name that is not one of the three below is left to
// the base class.
bool DynaList::CreateSlot(const std::string& name)
{
    // A slot runs inside a toolkit callback: the guard logs what the operations throw.
    const std::string component = NameOf(*this);
    if (name == Names::kResize)
        RegisterSlot<void(int)>(name, DeclarativeUI::GuardSlot<int>(name, component, [this](int count) { Resize(count); }));
    else if (name == Names::kEmplaceBack)
        RegisterSlot<void()>(name, DeclarativeUI::GuardSlot<>(name, component, [this] { EmplaceBack(); }));
    else if (name == Names::kDeleteBack)
        RegisterSlot<void()>(name, DeclarativeUI::GuardSlot<>(name, component, [this] { DeleteBack(); }));
    else
        return Flex::CreateSlot(name);
    return true;
}

void DynaList::UpdateAfterChildrenLoading()
{
    // The search is not recursive, so a template nested deeper is not found and loading fails with
    // the message below.
    mTemplate = FindChildComponent(mTemplateName, false);
    if (mTemplate == nullptr)
        CORVELL_THROW(NameOf(*this) + ": can't find template_comp '" + mTemplateName + "'. Must be a direct child of "
                      + NameOf(*this) + ".");
    // The template serves only as a pattern: it stays a child but is hidden, and items are made
    // visible one by one as they are added.
    mTemplate->setVisible(false);
    Resize(mInitialCount);
}

// Only the column is laid out by the flex base class; letting it run for the other display would
// compete with the positions Relayout sets.
void DynaList::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    if (mDisplay == 0)
        Flex::InitAfterAllGUILoaded(shared);
    else
        Relayout(0);
}

// Items are added or removed at the back, and existing ones keep their contents; the arguments
// reach new items only. Going from 5 to 2 removes items 4, 3 and 2, then lays out once from item
// 1. Growing lays out after each added item, and an equal count does nothing. The wide count type
// lets values beyond int arrive unchanged and be refused.
void DynaList::Resize(std::int64_t count, const ItemArguments& arguments)
{
    if (count < 0 || count > kMaxItems)
    {
        CLog::Log("gui", kLogError, "DynaList ", NameOf(*this), ": Resize to ", count, " refused (0 to ", kMaxItems,
                  " items)");
        return;
    }
    const auto current = static_cast<std::int64_t>(mListItems.size());
    if (count < current)
    {
        while (static_cast<std::int64_t>(mListItems.size()) > count)
            RemoveLastItem();
        Relayout(static_cast<int>(std::max<std::int64_t>(count - 1, 0)));
    }
    else
        for (std::int64_t k = current; k < count; ++k)
            EmplaceBack(arguments);
}

void DynaList::RemoveLastItem()
{
    SmartComponent* item = mListItems.back();
    // The item leaves the list and loses its listener before it is detached and destroyed, so
    // callbacks raised on the way cannot find it in the list or trigger a relayout for it.
    mListItems.pop_back();
    item->RemoveListener(this);
    removeChildComponent(item);
    DeleteChild(item);
}

void DynaList::DeleteBack()
{
    if (!mListItems.empty())
        RemoveLastItem();
    // With 3 items left this starts at 2. With none left it starts at 0, where Relayout shrinks
    // the list to its gap.
    Relayout(std::max(static_cast<int>(mListItems.size()), 1) - 1);
}

void DynaList::EmplaceBack(const ItemArguments& arguments)
{
    if (mTemplate == nullptr)
        CORVELL_THROW(NameOf(*this) + ": can't find template_comp '" + mTemplateName + "'. Must be a direct child of "
                      + NameOf(*this) + ".");
    if (static_cast<std::int64_t>(mListItems.size()) >= kMaxItems)
    {
        CLog::Log("gui", kLogError, "DynaList ", NameOf(*this), ": already ", kMaxItems, " items, none added");
        return;
    }
    const int k = static_cast<int>(mListItems.size());
    // The index is the prefix for the whole copy: with a template named "Row" holding "Title", the
    // fourth item is "3Row" and holds "3Title". Since items come and go only at the back, an index
    // stays valid for the life of its item.
    const std::string prefix = std::to_string(k);
    std::unique_ptr<SmartComponent> created = CloneTemplate(*mTemplate, prefix);
    // Applied while the copy is still outside the list, so a size set here needs no relayout of
    // its own. Visibility is set afterwards and wins over an argument that changes it on the item
    // itself.
    ApplyItemArguments(*created, arguments);
    // The reference stays valid after the pointer is moved into the owned children, since the
    // object itself does not move.
    SmartComponent& item = *created;
    item.setVisible(true);
    addAndMakeVisible(item);
    mListItems.push_back(&item);
    AddOwnedChild(std::move(created));
    item.UpdateAfterChildrenLoading();
    AttachRenderStates(item);
    try
    {
        // Connections come last because both ends have to exist inside the finished item.
        ConnectItem(item, prefix);
    }
    catch (...)
    {
        // An item that cannot be wired is not kept.
        RemoveLastItem();
        throw;
    }
    Relayout(k);
}

// With prefix "2", a connection from "Button" to "Label" joins "2Button" to "2Label". Both ends
// are looked up inside the item alone, either as the item itself or as a descendant, so a
// connection cannot reach a neighbour or a component outside. The first end that is missing
// throws.
void DynaList::ConnectItem(SmartComponent& item, const std::string& prefix)
{
    for (const DynaListConnection& connection : DynaListAttributes::mConnections)
    {
        const std::string sourceName = prefix + connection.mSrc;
        const std::string destinationName = prefix + connection.mDest;
        SmartComponent* source = FindInItem(item, sourceName);
        if (source == nullptr)
            CORVELL_THROW(NameOf(*this) + ": can't find signal src " + sourceName);
        SmartComponent* destination = FindInItem(item, destinationName);
        if (destination == nullptr)
            CORVELL_THROW(NameOf(*this) + ": can't find signal dest " + destinationName);
        DeclarativeUI::SignalConnector(source, destination).Connect(connection.mSignal, connection.mSlot);
    }
}

// Hook for subclasses that need a type CloneTemplate does not know. Null means no special copy,
// and a plain SmartComponent is made instead.
std::unique_ptr<SmartComponent> DynaList::CreateCustomClone(const SmartComponent& /*templateComponent*/,
                                                            const std::string& /*name*/)
{
    return nullptr;
}

// Copies the tree recursively: the type is chosen first, then bounds and drawables are copied,
// then the owned children with the same prefix. The type tests run from top to bottom and the
// first match wins, so a class derived from a tested one is copied as that base unless its own
// test comes earlier. Signal connections are not copied, and the visibility of the root is left to
// the caller.
std::unique_ptr<SmartComponent> DynaList::CloneTemplate(const SmartComponent& templateComponent,
                                                        const std::string& prefix)
{
    const std::string name = prefix + NameOf(templateComponent);
    std::unique_ptr<SmartComponent> copy;
    Flex* flexCopy = nullptr;
    if (const auto* button = dynamic_cast<const Button*>(&templateComponent))
        copy = std::make_unique<Button>(name, button->IsLatching());
    else if (const auto* shadower = dynamic_cast<const Shadower*>(&templateComponent))
    {
        auto created = std::make_unique<Shadower>(name);
        created->CopyShadowSettings(*shadower);
        copy = std::move(created);
    }
    else if (dynamic_cast<const ProgressBar*>(&templateComponent) != nullptr)
        copy = std::make_unique<ProgressBar>(name);
    else if (const auto* spinner = dynamic_cast<const Spinner*>(&templateComponent))
        copy = std::make_unique<Spinner>(name, spinner->GetPeriod());
    else if (dynamic_cast<const DeclarativeUI::SmartComponentMouseGroup*>(&templateComponent) != nullptr)
        copy = std::make_unique<DeclarativeUI::SmartComponentMouseGroup>(name);
    else if (const auto* flex = dynamic_cast<const Flex*>(&templateComponent))
    {
        auto created = std::make_unique<Flex>(name);
        // A copied column must stay a column.
        created->GetSettings() = flex->GetSettings();
        flexCopy = created.get();
        copy = std::move(created);
    }
    else
    {
        // Reached only by types that none of the tests above matched, so a subclass cannot use the
        // hook to replace, say, the copying of a Button.
        copy = CreateCustomClone(templateComponent, name);
        if (copy == nullptr)
            copy = std::make_unique<SmartComponent>(name);
    }

    copy->setBounds(templateComponent.getBounds());
    CopyDrawableSettings(templateComponent, *copy, *copy);
    CopyDrawableSettings(templateComponent.GetHoverDrawable(), copy->GetHoverDrawable(), *copy);
    CopyDrawableSettings(templateComponent.GetDisabledDrawable(), copy->GetDisabledDrawable(), *copy);
    for (const auto& drawable : templateComponent.GetExtraDrawables())
        copy->AddExtraDrawable(SmartComponent::CopyDrawable(drawable.get()));
    for (std::size_t k = 0; k < templateComponent.GetOwnedChildCount(); ++k)
    {
        const SmartComponent* child = templateComponent.GetOwnedChild(static_cast<int>(k));
        if (child == nullptr)
            continue;
        std::unique_ptr<SmartComponent> childCopy = CloneTemplate(*child, prefix);
        SmartComponent& placed = *childCopy;
        // A child hidden in the template stays hidden in the copy, which is why it is added with
        // addChildComponent and not made visible.
        placed.setVisible(child->isVisible());
        copy->addChildComponent(placed);
        copy->AddOwnedChild(std::move(childCopy));
        // Each child is completed after its own children, which the recursive call has already
        // placed. The root gets this call from EmplaceBack.
        placed.UpdateAfterChildrenLoading();
    }
    if (flexCopy != nullptr)
    {
        // A nested flex can be laid out only once its children are in place. The loader's shared
        // data is not at hand here, so an empty one stands in.
        DeclarativeUI::SShared fresh;
        flexCopy->InitAfterAllGUILoaded(fresh);
    }
    return copy;
}

// An empty component name means the item itself. Other names are searched for as given, with no
// prefix added, so they have to match the prefixed names. Unknown components, unknown attributes
// and attributes without a setter are skipped silently.
void DynaList::ApplyItemArguments(SmartComponent& item, const ItemArguments& arguments)
{
    for (const DynaListItemArgument& argument : arguments)
    {
        SmartComponent* target =
            argument.mComponent.empty() ? &item : FindInItem(item, argument.mComponent);
        if (target == nullptr)
            continue;
        const DeclarativeUI::AttributeEntry* entry = target->GetAttributesTable().FindEntry(argument.mAttribute);
        if (entry == nullptr || !entry->setter)
            continue;
        // A value the setter rejects is logged and costs only that one attribute; the remaining
        // arguments are still applied.
        try
        {
            entry->setter(*target, DeclarativeUI::AttributeValue(argument.mValue));
        }
        catch (const std::exception& e)
        {
            CLog::Log("gui", kLogError, "DynaList ", NameOf(*this), ": attribute ", argument.mAttribute, " of ",
                      NameOf(*target), " not set: ", e.what());
        }
    }
}

// Places the items from index start onwards and fits the list height to them; the width is left
// alone. Earlier items are taken as already placed, so callers pass the first index that may have
// changed. A start outside the list does nothing, apart from 0 on an empty list.
void DynaList::Relayout(int start)
{
    // Before its children are loaded the list has no template and keeps its declared size, so
    // that the template is checked against it.
    if (mTemplate == nullptr)
        return;
    const int count = static_cast<int>(mListItems.size());
    // "padding" may be any int: the scaled gap saturates.
    const int gap = Utils::LayoutPixels(static_cast<double>(GetScaleFactor()) * mPadding);
    if (count == 0 && start == 0)
    {
        setSize(getWidth(), gap);
        return;
    }
    // Moving items and resizing the list can call back into this method; the guard makes such
    // nested calls return at once instead of recursing.
    if (mRelayoutGuard || start < 0 || start >= count)
        return;
    mRelayoutGuard = true;
    if (mDisplay == 0)
    {
        // Three visible items 20 high with a gap of 4 give 4 + 3 * 24 = 76; hiding one gives 52.
        // The sum is kept in 64 bits so that large heights cannot overflow, and the clamp also
        // covers a negative sum from negative padding.
        std::int64_t height = gap;
        for (const SmartComponent* item : mListItems)
            if (item->isVisible())
                height += gap + item->getHeight();
        setSize(getWidth(), static_cast<int>(std::clamp<std::int64_t>(height, 1, INT_MAX)));
        UpdateItems();
    }
    else
    {
        // Columns are spaced by the template's width, not by the width of each item.
        const int width = mTemplate != nullptr ? mTemplate->getWidth() : 0;
        int x = gap;
        int y = gap;
        if (start > 0)
        {
            const SmartComponent& previous = *mListItems[static_cast<std::size_t>(start - 1)];
            x = previous.getX() + width + gap;
            y = previous.getY();
        }
        for (int i = start; i < count; ++i)
        {
            SmartComponent& item = *mListItems[static_cast<std::size_t>(i)];
            // In a list 100 wide with items 30 wide and a gap of 5, the first two stand at x 5 and
            // 40. The third would span 75 to 105, so it starts a new row at x 5, one gap below the
            // bottom of the item before it. The very first item never wraps, even when it is wider
            // than the list.
            if (i > 0 && x + width > getWidth())
            {
                x = gap;
                y = mListItems[static_cast<std::size_t>(i - 1)]->getBottom() + gap;
            }
            // A hidden item does not advance x, so the next visible one takes its place.
            if (!item.isVisible())
                continue;
            if (item.getX() != x || item.getY() != y)
                item.setTopLeftPosition(x, y);
            x = item.getX() + width + gap;
        }
        setSize(getWidth(), std::max(mListItems.back()->getBottom() + gap, 1));
    }
    mRelayoutGuard = false;
}

// Both signals are sent on every call, whether or not the size has changed.
void DynaList::UpdateChildrenBounds()
{
    Relayout(0);
    UpdateDrawableArea();
    EmitSignal("HeightChanged", getHeight());
    EmitSignal("WidthChanged", getWidth());
}

void DynaList::onSmartComponentResized(SmartComponent* component)
{
    // Resizes caused by the running layout are dropped here, for the list's items and for other
    // components alike.
    if (mRelayoutGuard)
        return;
    const auto found = std::find(mListItems.begin(), mListItems.end(), component);
    // Items before the resized one keep their places, so the layout restarts at its index.
    if (found != mListItems.end())
        Relayout(static_cast<int>(found - mListItems.begin()));
    else
        Flex::onSmartComponentResized(component);
}

} // namespace Corvell::JuceCorvellLib
