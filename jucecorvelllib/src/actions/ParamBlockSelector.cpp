/*
 * Rebinds a set of registered views to another block of parameters when a selector parameter
 * changes. Create reads the XML node and registers the listed components and actions while block 0
 * is current; RegisterTarget notes, per bound index, which family the parameter belongs to. A
 * model change arrives in UpdateViewFromModel, which turns the selector value into a block index
 * for SelectBlock. Ids are shifted relative to mCurrentBlock, so that field and the ids held by
 * the targets must agree. Once the GUI is loaded, envelope editors among the targets are connected
 * to BlockUpdating.
 */
#include "jucecorvelllib/src/actions/ParamBlockSelector.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/BasicMultiPointEnvelopEditor.h"

#include <algorithm>
#include <climits>
#include <set>

namespace Corvell::JuceCorvellLib
{

using namespace XMLUtilsInternal;
using DeclarativeUI::IViewControlled;
using DeclarativeUI::SmartComponent;

namespace
{

// Walks the attributes by hand because a node may carry several exclude attributes, each naming
// one title.
std::vector<std::string> ExcludeList(const XmlNode& child, const BasicShared& shared)
{
    std::vector<std::string> exclude;
    for (const XmlAttribute* attribute = child.first_attribute(); attribute != nullptr;
         attribute = attribute->next_attribute())
        if (NameOf(attribute) == "exclude")
            exclude.push_back(shared.ReplaceConstants(ValueOf(attribute)));
    return exclude;
}

// With include-children the named component may be a plain container: it becomes a target only if
// it is itself an IViewControlled, and the walk covers what lies below it. Without it there is no
// walk, so the component must be a view and an exclude attribute is refused.
void RegisterComponentChild(ParamBlockSelector& selector, const XmlNode& child, const std::string& title,
                            DeclarativeUI::SShared& shared)
{
    const std::string childTitle = shared.GetRequiredStringAttribute("title", &child, nullptr, title);
    SmartComponent* component = shared.FindComponent(childTitle);
    if (component == nullptr)
        CORVELL_THROW(title + ": smartcomponent " + childTitle + " not found.");
    auto* view = dynamic_cast<IViewControlled*>(component);
    const std::vector<std::string> exclude = ExcludeList(child, shared);
    if (GetBoolAttributeOrDefault("include-children", &child, nullptr, false, shared.mNumericConstants))
    {
        if (view != nullptr)
            selector.RegisterTarget(childTitle, *view, component);
        selector.RegisterChildren(*component, exclude);
        return;
    }
    if (view == nullptr)
        CORVELL_THROW(title + ": if include-children is false, smartcomponent \"" + childTitle
                      + "\" must be a IViewControlled.");
    selector.RegisterTarget(childTitle, *view, component);
    if (!exclude.empty())
        CORVELL_THROW(title + ": exclude is accepted only if include-children is true");
}

// An action is recorded without a component, so onSmartComponentDeleted has no record to drop for
// it: the action must stay alive for as long as the selector can switch blocks.
void RegisterActionChild(ParamBlockSelector& selector, const XmlNode& child, const std::string& title,
                         DeclarativeUI::SShared& shared)
{
    const std::string childTitle = shared.GetRequiredStringAttribute("title", &child, nullptr, title);
    DeclarativeUI::ISmartComponentListener* action = shared.FindAction(childTitle);
    if (action == nullptr)
        CORVELL_THROW(title + ": action " + childTitle + " not found.");
    auto* view = dynamic_cast<IViewControlled*>(action);
    if (view == nullptr)
        CORVELL_THROW(title + ": action \"" + childTitle + "\" is not a IViewControlled.");
    if (OwnAttribute(&child, "include-children") != nullptr)
        CORVELL_THROW(title + ": include-children is not accepted on actions.");
    selector.RegisterTarget(childTitle, *view);
}

} // namespace

std::unique_ptr<DeclarativeUI::ISmartComponentListener>
ParamBlockSelector::Create(const DeclarativeUI::ActionCreation& creation)
{
    const std::string& title = creation.mTitle;
    DeclarativeUI::SShared& shared = creation.mShared;
    const DeclarativeUI::ParametersAttributes attributes =
        DeclarativeUI::ReadParametersAttributes(creation.mElement, title, shared, "param");
    // The start value is turned into digit characters: a start of 1 gives the pair '1' and '2'.
    const std::int32_t start = ReadBlockStartValue(creation);
    std::vector<ParamBlockFamily> families = ReadBlockFamilies(creation, static_cast<char>('0' + start),
                                                               static_cast<char>('0' + start + 1));
    if (families.empty())
        CORVELL_THROW(title + ": param_block_selector needs at least one block-start-param attribute.");
    const bool firstItemNone =
        GetBoolAttributeOrDefault("param-first-item-none", &creation.mElement, nullptr, false, shared.mNumericConstants);
    const bool ignoreOutside = GetBoolAttributeOrDefault("ignore-params-outside-block-range", &creation.mElement,
                                                         nullptr, false, shared.mNumericConstants);
    auto selector = std::make_unique<ParamBlockSelector>(title, &creation.mBuilder, attributes.mId,
                                                         std::move(families), firstItemNone, ignoreOutside);
    // max-block is a count while the limit is an index: 4 lets blocks 0 to 3 through. When it is
    // left out or 0, the limit stays at -1.
    const int maxBlock =
        GetAttribute<int>("max-block", &creation.mElement, nullptr, 0, shared.mNumericConstants, INT_MAX);
    if (maxBlock > 0)
        selector->SetMaxBlockIndex(maxBlock - 1);

    DeclarativeUI::ExpandNodeChildren(
        &creation.mElement, shared, "",
        [&](const XmlNode& child) {
            const std::string_view name = NameOf(&child);
            if (name == "smartcomponent")
                RegisterComponentChild(*selector, child, title, shared);
            else if (name == "action")
                RegisterActionChild(*selector, child, title, shared);
        },
        0);
    return selector;
}

ParamBlockSelector::ParamBlockSelector(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                                       std::int32_t selectorParamId, std::vector<ParamBlockFamily> families,
                                       bool firstItemNone, bool ignoreParamsOutsideBlocks)
    : ISmartComponentListener(title),
      IViewControlled(generator, std::vector<std::int32_t> { selectorParamId }, nullptr),
      mFamilies(std::move(families)),
      mFirstItemNone(firstItemNone),
      mIgnoreParamsOutsideBlocks(ignoreParamsOutsideBlocks)
{
    if (GetBoundParameters().empty() || !GetBoundParameters().front().mController)
        CORVELL_THROW(title + ": param_block_selector needs its selector parameter.");
    // Ensures that the ids SelectBlock computes fit in 32 bits: with first id 100, size 10 and 8
    // selector values, the span is 80 and the end 180. The 64-bit count lets an oversized product
    // be detected instead of wrapping.
    const std::int64_t count = GetParameterControllerAt(0).GetNbDiscreteValues();
    for (const ParamBlockFamily& family : mFamilies)
    {
        const std::int64_t span = count * family.mSize;
        if (span < 0 || span > INT32_MAX || family.mFirst + span > INT32_MAX)
            CORVELL_THROW(title + ": Block size is way too big, there must be a problem in the parameters you gave.");
    }
    RegisterSignal<void()>("BlockUpdated", &mBlockUpdated);
    RegisterSignal<void(int)>("BlockUpdating", &mBlockUpdating);
}

// The listener base leaves the components it is registered on.
ParamBlockSelector::~ParamBlockSelector() = default;

// Creates a controller just to read its name for an error text. The result is empty without a
// generator or a controller, so the message can still be built.
std::string ParamBlockSelector::ParamName(std::int32_t paramId) const
{
    if (GetGenerator() == nullptr)
        return {};
    const auto controller = GetGenerator()->CreateParameterController(paramId, nullptr, nullptr);
    return controller ? controller->GetName() : std::string();
}

std::string ParamBlockSelector::RangesText() const
{
    std::string text;
    for (std::size_t f = 0; f < mFamilies.size(); ++f)
    {
        const ParamBlockFamily& family = mFamilies[f];
        const std::int32_t end = family.mFirst + family.mSize;
        if (f > 0)
            text += "  or ";
        text += "between " + ParamName(family.mFirst) + " (id " + std::to_string(family.mFirst) + ") and "
            + ParamName(end) + " (id " + std::to_string(end) + ").\n";
    }
    return text;
}

// The record gets one family entry per bound parameter, empty when that parameter must stay put,
// so index i means the same in both lists. Register a view once: SelectBlock shifts from the id
// the view holds at that moment, and a second record would shift it again.
void ParamBlockSelector::RegisterTarget(const std::string& elementTitle, IViewControlled& target,
                                        SmartComponent* component)
{
    const std::string& title = GetListenerName();
    Target record;
    record.mView = &target;
    record.mComponent = component;
    const std::size_t count = target.GetBoundParameters().size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::int32_t p = target.GetBoundParameters()[i].mParamId;
        std::optional<std::size_t> found;
        // The search goes on after a match, because a parameter held by two families would have
        // two block sizes to move by.
        for (std::size_t f = 0; f < mFamilies.size(); ++f)
            if (mFamilies[f].Contains(p))
            {
                if (found)
                    CORVELL_THROW(title + ": blocks managed by the same param_block_selector can't overlap !");
                found = f;
            }
        // An id of -1 marks a bound index without a parameter, so it is accepted outside the
        // families.
        if (p != -1 && !found && !mIgnoreParamsOutsideBlocks)
            CORVELL_THROW("ParamBlockSelector '" + title + "': Bad parameter in target \"" + elementTitle
                          + "\":\n  Got param " + ParamName(p) + " (id " + std::to_string(p)
                          + ").\n  But expected a param " + RangesText() + "  You might want to add \"" + elementTitle
                          + "\" to the exclude list, or check the block-start-param attributes.\n");
        record.mFamilies.push_back(found);
    }
    // Deleted targets must leave the list before the next switch reaches them.
    if (component != nullptr && !GetListenedComponents().contains(component))
        component->AddListener(this);
    mTargets.push_back(std::move(record));
}

// A child that is not a SmartComponent is skipped with everything below it, while a SmartComponent
// that is no view is still descended into.
void ParamBlockSelector::RegisterChildren(SmartComponent& component, const std::vector<std::string>& exclude)
{
    for (int c = 0; c < component.getNumChildComponents(); ++c)
    {
        auto* child = dynamic_cast<SmartComponent*>(component.getChildComponent(c));
        if (child == nullptr)
            continue;
        const std::string childTitle = child->getName().toStdString();
        if (std::find(exclude.begin(), exclude.end(), childTitle) != exclude.end())
            continue;
        if (auto* view = dynamic_cast<IViewControlled*>(child))
            RegisterTarget(childTitle, *view, child);
        RegisterChildren(*child, exclude);
    }
}

// With the none item, selector value 3 means block 2, and value 0 leaves the targets on the block
// last shown. A block that is already current or beyond the limit is ignored as well, without a
// signal.
void ParamBlockSelector::UpdateViewFromModel(std::int32_t paramId)
{
    if (paramId != GetParamIdFromIdx(std::size_t { 0 }))
        return;
    std::int32_t block = GetParameterControllerAt(0).GetDiscreteIndex();
    if (mFirstItemNone)
    {
        if (block == 0)
            return;
        --block;
    }
    if (block == mCurrentBlock || (mMaxBlockIndex != -1 && block > mMaxBlockIndex))
        return;
    SelectBlock(block);
}

// Does no range check: the block must be at least 0 and below the selector's value count, which is
// the range the constructor's size check covers.
void ParamBlockSelector::SelectBlock(std::int32_t block)
{
    mBlockUpdating(1);
    const std::int64_t steps = static_cast<std::int64_t>(block) - mCurrentBlock;
    for (Target& target : mTargets)
    {
        IViewControlled& view = *target.mView;
        // The second bound covers a view that now has fewer parameters than when it was
        // registered.
        for (std::size_t i = 0; i < target.mFamilies.size() && i < view.GetBoundParameters().size(); ++i)
        {
            if (!target.mFamilies[i])
                continue;
            const std::int32_t p = view.GetBoundParameters()[i].mParamId;
            if (p == -1)
                continue;
            // Going from block 0 to 2 with size 10 turns id 105 into 125; going on to block 1
            // gives -1 steps and id 115.
            const std::int64_t moved = p + steps * mFamilies[*target.mFamilies[i]].mSize;
            view.SetParamIdForIndex(static_cast<std::int32_t>(i), static_cast<std::int32_t>(moved));
        }
        // Refreshed only after all its ids have moved, so the view does not show a mix of two
        // blocks.
        view.UpdateViewFromModelAll();
    }
    // Stored after the loop because the steps are measured from the old block, and before the
    // signals so that their listeners read the new one.
    mCurrentBlock = block;
    mBlockUpdating(0);
    mBlockUpdated();
}

void ParamBlockSelector::onAllGUILoaded()
{
    // Several targets can share one editor; the set makes sure that it is connected once.
    std::set<BasicMultiPointEnvelopEditor*> editors;
    for (const Target& target : mTargets)
        if (auto* editor = dynamic_cast<BasicMultiPointEnvelopEditor*>(target.mView->GetComponent()))
            editors.insert(editor);
    for (BasicMultiPointEnvelopEditor* editor : editors)
    {
        DeclarativeUI::SignalConnector connector(this, editor);
        if (!connector.Connect("BlockUpdating", "UpdatingParamBlock"))
            CORVELL_THROW("Cannot connect signal BlockUpdating from ParamBlockSelector to slot UpdatingParamBlock from "
                          "BasicMultiPointEnvelopEditor");
    }
}

// Compares pointers without touching the component, and removes all the records that name it.
void ParamBlockSelector::onSmartComponentDeleted(SmartComponent* component)
{
    std::erase_if(mTargets, [component](const Target& target) { return target.mComponent == component; });
}

} // namespace Corvell::JuceCorvellLib
