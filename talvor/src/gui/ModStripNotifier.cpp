/*
 * Takes parameter changes, works out which source and destination each id stands for, and pushes
 * the value into the strips of that source. The constructor reads both counts from the selectors
 * and binds the two id blocks; InitAfterAllGUILoaded must then file the strips by source before a
 * change can reach one. UpdateViewFromModel turns an id into a block offset, and OnAmount or
 * OnSwitch splits that into source and destination. The counts are fixed at construction and
 * shared by the binding, the filing and the splitting.
 */
#include "talvor/src/gui/ModStripNotifier.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "talvor/src/gui/ModStripView.h"

#include <algorithm>
#include <climits>

namespace Corvell::JuceCorvellLib::Talvor
{

using namespace DeclarativeUI;
using namespace XMLUtilsInternal;

namespace
{
// Serves both as the centre amount that means no routing and as the threshold above which a switch
// or a strip's main parameter counts as on.
constexpr float kNoModulation = 0.5f;
constexpr std::size_t kParamCount = 4;

/** The count a selector stands for: its discrete values minus the "none" value, never below 0. */
std::int32_t CountOf(const IViewControlled& view, std::int32_t index)
{
    // A selector with 13 discrete values gives 12; one with 0 values gives 0 rather than -1.
    return std::max(view.GetParameterControllerAt(index).GetNbDiscreteValues() - 1, 0);
}
} // namespace

std::unique_ptr<ModStripNotifier> ModStripNotifier::Create(const XmlNode& element, const std::string& title,
                                                           SShared& shared)
{
    const ParametersAttributes parameters = ReadParametersAttributes(element, title, shared, "param");
    if (parameters.mIds.size() < kParamCount)
        CORVELL_THROW("[ModStripNotifier] " + std::to_string(kParamCount) + " parameters needed, "
                      + std::to_string(parameters.mIds.size()) + " given [" + title + "]");
    std::vector<std::string> views
        = SplitNameList(shared.GetOptionalStringAttribute("views", &element, nullptr, ""));

    ParamChoice choices;
    std::vector<std::int32_t> choiceIds;
    // The first "choice" element is used and later ones are ignored; without one the choice tree
    // and its ids stay empty.
    for (const XmlNode* child = element.first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element || NameOf(child) != "choice")
            continue;
        ReadParamChoices(*child, choices, choiceIds, shared, title);
        break;
    }
    return std::make_unique<ModStripNotifier>(title, shared.mParameterControllerGenerator, parameters.mIds,
                                              std::move(views), std::move(choices), choiceIds);
}

// The at() calls reject a list shorter than four before the body indexes it unchecked.
ModStripNotifier::ModStripNotifier(const std::string& title, IParameterControllerGenerator* generator,
                                   const std::vector<std::int32_t>& params, std::vector<std::string> viewNames,
                                   ParamChoice choices, const std::vector<std::int32_t>& choiceIds)
    : SmartComponent(title),
      IViewControlledWithParamList(generator, this, ParamListDeclaration {}),
      ISmartComponentListener(title + "Listener"),
      ParamChoiceHandler<ModStripNotifier>(std::move(choices)),
      mAmountBase(params.at(2)),
      mSwitchBase(params.at(3)),
      mViewNames(std::move(viewNames))
{
    mParamIds.assign(params.begin(), params.begin() + kParamCount);
    setInterceptsMouseClicks(false, false);
    // The counts are read through p0 and p1, which join the binding ahead of the blocks.
    Init({params[0], params[1]});
    mSources = CountOf(*this, 0);
    mDestinations = CountOf(*this, 1);
    // Both blocks must be parameter ids: their sizes come from the selectors' value counts.
    const std::int64_t lastOffset = BlockSize() - 1;
    // Compared in 64 bits, by subtraction, so the test itself can't overflow. An empty block has
    // last offset -1 and passes.
    if (lastOffset > INT32_MAX - static_cast<std::int64_t>(std::max(mAmountBase, mSwitchBase)))
        CORVELL_THROW("[ModStripNotifier] " + std::to_string(mSources) + " sources by " + std::to_string(mDestinations)
                      + " destinations reach past the parameter ids [" + title + "]");
    mViewsBySource.resize(static_cast<std::size_t>(mSources));
    std::vector<std::int32_t> ids;
    ids.reserve(static_cast<std::size_t>(BlockSize()) * 2 + choiceIds.size());
    for (std::int32_t k = 0; k < BlockSize(); ++k)
        ids.push_back(mAmountBase + k);
    for (std::int32_t k = 0; k < BlockSize(); ++k)
        ids.push_back(mSwitchBase + k);
    ids.insert(ids.end(), choiceIds.begin(), choiceIds.end());
    // With no sources or destinations and no choices there is nothing further to bind.
    if (!ids.empty())
        Init(ids);
}

// Returns raw pointers to the strips alive at this moment; use the list at once and don't store
// it, since a strip can go with its page.
std::vector<ModStripView*> ModStripNotifier::GetViewsOfSource(std::int32_t source) const
{
    std::vector<ModStripView*> views;
    if (source < 0 || source >= mSources)
        return views;
    for (const auto& view : mViewsBySource[static_cast<std::size_t>(source)])
        if (view != nullptr)
            views.push_back(view.getComponent());
    return views;
}

void ModStripNotifier::InitAfterAllGUILoaded(SShared& shared)
{
    // Emptied first so that a repeated call doesn't file a strip twice and update it twice per
    // change.
    for (auto& views : mViewsBySource)
        views.clear();
    for (const std::string& name : mViewNames)
    {
        auto* view = dynamic_cast<ModStripView*>(shared.FindComponent(name));
        if (view == nullptr)
            CORVELL_THROW("There is no ModStripView named '" + name + "'");
        if (view->GetSourceIndex() >= mSources)
            CORVELL_THROW("The source index of the view is too big '" + name + "'");
        // Strips of other sources get no back pointer here, though they are filed and updated
        // alike.
        if (view->GetSourceIndex() == kNotifiedSourceIndex)
            view->SetNotifier(this);
        mViewsBySource[static_cast<std::size_t>(view->GetSourceIndex())].push_back(view);
    }
}

// With 12 sources and an amount base of 100, id 127 gives offset 27, hence source 27 % 12 = 3 and
// destination 27 / 12 = 2. Ids outside both blocks, such as the selectors', change nothing here.
void ModStripNotifier::UpdateViewFromModel(std::int32_t paramId)
{
    const std::int64_t size = BlockSize();
    // Also keeps OnAmount and OnSwitch from dividing by a source count of zero.
    if (size <= 0)
        return;
    const std::int64_t amount = static_cast<std::int64_t>(paramId) - mAmountBase;
    const std::int64_t onOff = static_cast<std::int64_t>(paramId) - mSwitchBase;
    if (amount >= 0 && amount < size)
        OnAmount(static_cast<std::int32_t>(amount), GetParameterController(paramId).GetValue());
    else if (onOff >= 0 && onOff < size)
        OnSwitch(static_cast<std::int32_t>(onOff), GetParameterController(paramId).GetValue() > kNoModulation);
}

void ModStripNotifier::OnAmount(std::int32_t offset, float amount)
{
    const std::int32_t source = offset % mSources;
    const std::int32_t destination = offset / mSources;
    for (ModStripView* view : GetViewsOfSource(source))
    {
        // Stored before the main value is tested, so a strip that is left alone still holds
        // current amounts.
        view->SetAmount(destination, amount);
        if (view->GetMainValue() > kNoModulation)
            continue;
        // An exact comparison works because 0.5 has an exact float form; the slightest departure
        // from it counts as a routing.
        if (amount != kNoModulation)
        {
            // Tests whether a row was found, not its number, so a destination in row 0 counts as
            // present.
            if (!view->FindRow(destination))
            {
                // A strip whose rows are all taken shows what it has; the routing still goes out.
                if (const auto row = view->FirstFreeRow())
                {
                    view->UpdateDestinationRow(*row, destination);
                    view->UpdateAssignedText();
                }
            }
            // Sent for each change away from the centre, even when the destination already had its
            // row; a return to the centre sends nothing.
            view->EmitRouting();
        }
        else if (GetParameterControllerAt(1).GetDiscreteIndex() != 0)
            view->RefreshSource(destination);
    }
}

void ModStripNotifier::OnSwitch(std::int32_t offset, bool on)
{
    const std::int32_t source = offset % mSources;
    const std::int32_t destination = offset / mSources;
    for (ModStripView* view : GetViewsOfSource(source))
    {
        // Kept even for a destination without a row, so the state is already there if it gets one
        // later.
        view->SetDestinationOn(destination, on);
        if (view->GetMainValue() > kNoModulation)
            continue;
        if (const auto row = view->FindRow(destination))
            view->RefreshDestination(*row);
    }
}

} // namespace Corvell::JuceCorvellLib::Talvor
