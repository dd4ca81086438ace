/*
 * Turns changes of the bound parameters into greyed and enabled items in a set of combo box menus.
 * Create checks the element, builds the action and hands it its targets and non-exclusive items.
 * After that, UpdateViewFromModel does the work: it converts the parameter's normalised value to
 * an item index, records it in mHeldItems and calls the disable slot copied from each combo box.
 * mHeldItems is the shared state that tells whether an item is still taken by another parameter.
 */
#include "jucecorvelllib/src/actions/ExclusiveComboboxValue.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/actions/ValueActionTags.h"
#include "jucecorvelllib/src/widgets/combobox/Combobox.h"
#include "jucecorvelllib/src/widgets/combobox/ComboboxNames.h"

#include <boost/any.hpp>

#include <algorithm>
#include <climits>

namespace Corvell::JuceCorvellLib
{

namespace
{

using DeclarativeUI::IParameterController;
using namespace XMLUtilsInternal;

/** The first bound parameter's item count: every bound parameter has as many. */
std::int32_t ItemCount(const DeclarativeUI::IViewControlled::BoundParameters& parameters)
{
    // Entries without a controller are passed over; with no controller at all the count is 0.
    for (const auto& parameter : parameters)
        if (parameter.mController)
            return parameter.mController->GetNbDiscreteValues();
    return 0;
}

} // namespace

std::unique_ptr<DeclarativeUI::ISmartComponentListener>
ExclusiveComboboxValue::Create(const DeclarativeUI::ActionCreation& creation)
{
    const XmlNode& element = creation.mElement;
    const DeclarativeUI::ParametersAttributes attributes =
        DeclarativeUI::ReadParametersAttributes(element, creation.mTitle, creation.mShared, "param");
    auto action = std::make_unique<ExclusiveComboboxValue>(creation.mTitle, &creation.mBuilder, attributes.mIds);

    // Children are checked strictly: a tag other than the two known ones, a missing title or an
    // unknown component name throws.
    for (const XmlNode* child = FirstChildElement(&element, {}); child != nullptr; child = NextSiblingElement(child))
    {
        const std::string_view name = NameOf(child);
        if (name == "multiple_params")
            continue;
        if (name != "combobox")
            CORVELL_THROW("[ExclusiveComboboxValue] Unknown node " + std::string(name));
        const XmlAttribute* title = OwnAttribute(child, "title");
        if (title == nullptr)
            CORVELL_THROW(MissingAttributeMessage("title", {}));
        const std::string target(ValueOf(title));
        DeclarativeUI::SmartComponent* component = creation.mShared.FindComponent(target);
        if (component == nullptr)
            CORVELL_THROW("The ExclusiveComboboxValue target component " + target + " has not been found.");
        // Another kind of component has no menu to grey out.
        if (auto* combobox = dynamic_cast<Combobox*>(component))
            action->AddTarget(*combobox);
    }

    // Clamping before the cast keeps a huge index from wrapping round to a small, real item
    // number.
    if (const XmlAttribute* values = OwnAttribute(&element, "non-excl-values"))
        for (const long long item : SplitIndexList(ValueOf(values), ','))
            action->AddNonExclusiveItem(static_cast<std::int32_t>(std::clamp<long long>(item, INT_MIN, INT_MAX)));
    return action;
}

ExclusiveComboboxValue::ExclusiveComboboxValue(const std::string& title,
                                               DeclarativeUI::IParameterControllerGenerator* generator,
                                               const std::vector<std::int32_t>& paramIds)
    : IViewControlled(generator, paramIds, nullptr), ISmartComponentListener(title)
{
    // The count comes from the first parameter that has a controller, and the loop compares the
    // others with it. One item index can then mean the same menu entry for all of them.
    const std::int32_t count = ItemCount(GetBoundParameters());
    for (const BoundParameter& parameter : GetBoundParameters())
    {
        // -1 means no item held yet, so the first update has nothing to enable again. The keys set
        // here are also the only ids UpdateViewFromModel accepts.
        mHeldItems[parameter.mParamId] = -1;
        if (parameter.mController && parameter.mController->GetNbDiscreteValues() != count)
            CORVELL_THROW("[ExclusiveComboboxValue] Not all the parameters have the same number of items");
    }
}

ExclusiveComboboxValue::~ExclusiveComboboxValue()
{
    for (const Target& target : mTargets)
        if (target.mCombobox != nullptr)
            target.mCombobox->RemoveListener(this);
}

// The slot is found by name and its signature checked by the cast. If either fails, the target is
// still kept and listened to, but updates skip it because its function is empty.
void ExclusiveComboboxValue::AddTarget(Combobox& combobox)
{
    Target target { &combobox, &combobox, {} };
    DeclarativeUI::RegistryEntry entry;
    if (combobox.GetSlot(ComboboxNames::kSetItemDisabled, entry))
        if (const auto* slot = boost::any_cast<std::function<void(int, int)>>(&entry.value))
            target.mSetItemDisabled = *slot;
    // Registering as listener is what brings onSmartComponentDeleted here, which clears the raw
    // pointer. The destructor undoes it for targets still alive.
    combobox.AddListener(this);
    mTargets.push_back(std::move(target));
}

bool ExclusiveComboboxValue::IsHeldByAnother(std::int32_t paramId, std::int32_t item) const
{
    return std::any_of(mHeldItems.begin(), mHeldItems.end(),
                       [&](const auto& held) { return held.first != paramId && held.second == item; });
}

void ExclusiveComboboxValue::UpdateViewFromModel(std::int32_t paramId)
{
    // An id that is not bound, or one without a controller, leaves both the menus and mHeldItems
    // as they were.
    const auto held = mHeldItems.find(paramId);
    const std::int32_t index = GetParamIdxFromId(paramId);
    if (held == mHeldItems.end() || index < 0 || !GetBoundParameters()[static_cast<std::size_t>(index)].mController)
        return;
    const float v = GetBoundParameters()[static_cast<std::size_t>(index)].mController->GetValue();
    const std::int32_t n = ItemCount(GetBoundParameters());
    // A value that is not a number, or far past 1, must still name an item.
    const std::int32_t d =
        n <= 0 ? 0 : std::clamp(TruncateToInt32(static_cast<float>(n) * v), 0, n - 1);
    const std::int32_t previous = held->second;
    held->second = d;

    // An item stays greyed out while another parameter still holds it (after a preset load two
    // may hold the same one).
    const bool enablePrevious = previous >= 0 && previous != d && !IsHeldByAnother(paramId, previous);
    const bool disable = !mNonExclusive.contains(d);
    for (const Target& target : mTargets)
    {
        if (target.mCombobox == nullptr || !target.mSetItemDisabled)
            continue;
        if (enablePrevious)
            target.mSetItemDisabled(previous, 0);
        // A non-exclusive item is explicitly enabled rather than skipped.
        target.mSetItemDisabled(d, disable ? 1 : 0);
    }
}

void ExclusiveComboboxValue::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    const auto found = std::find_if(mTargets.begin(), mTargets.end(),
                                    [component](const Target& target) { return target.mComponent == component; });
    // The entry is emptied, not erased, so GetTargetCount still includes it. The null combo box
    // pointer makes updates and the destructor pass over it.
    if (found != mTargets.end())
        *found = Target {};
}

void ExclusiveComboboxValue::onAllGUILoaded()
{
    UpdateViewFromModelAll();
}

} // namespace Corvell::JuceCorvellLib
