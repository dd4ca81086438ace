/*
 * Builds links from XML elements and keeps the linked parameters consistent when one of them
 * changes. The two Create functions read the parameter ids and hand them to CreateVL, which
 * configures the link. From then on a parameter change enters through UpdateViewFromModel and is
 * written to the other entries by Propagate, while on and off requests go through SetLinkActive,
 * which may also reset or align values. The mUpdating flag is shared by both paths, so the link's
 * own writes don't start another propagation. Propagate relies on the bound parameters and
 * mLinkedIds having the same order, with a control parameter, if there is one, bound last.
 */
#include "jucecorvelllib/src/actions/ViewLinked.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/actions/ValueActionTags.h"
#include "wrapperlib/src/Undo/IUndoSystem.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace
{

using DeclarativeUI::IParameterController;
using XMLUtilsInternal::OwnAttribute;
using XMLUtilsInternal::ValueOf;

// An absent attribute gives kNone, which has no text of its own: everything except the three texts
// below throws, including an empty value.
ViewLinked::Affinity ReadAffinity(const XmlNode& element)
{
    const XmlAttribute* attribute = OwnAttribute(&element, "link-affinity");
    if (attribute == nullptr)
        return ViewLinked::kNone;
    const std::string_view text = ValueOf(attribute);
    if (text == "min")
        return ViewLinked::kMin;
    if (text == "max")
        return ViewLinked::kMax;
    if (text == "reset")
        return ViewLinked::kReset;
    CORVELL_THROW("Unknown affinity " + std::string(text) + " for ViewLinked");
}

/** Sets the updating flag for the scope of the link's own writes. */
class UpdatingScope
{
public:
    explicit UpdatingScope(bool& flag) noexcept : mFlag(flag) { mFlag = true; }
    // Runs on early returns and exceptions as well. The flag is cleared, not put back to an
    // earlier value, so an inner scope would end the protection of an outer one. Propagate
    // therefore opens its scope only after it has found the flag clear.
    ~UpdatingScope() { mFlag = false; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;

private:
    bool& mFlag;
};

} // namespace

//==============================================================================
// Creation

ViewLinked::Mode ViewLinked::GetSynchronousModeFromXml(const XmlNode& element)
{
    const XmlAttribute* attribute = OwnAttribute(&element, "mode");
    if (attribute == nullptr)
        return kNotified;
    const std::string_view text = ValueOf(attribute);
    if (text == "notified")
        return kNotified;
    if (text == "increasing")
        return kIncreasing;
    if (text == "discrete-increasing")
        return kDiscreteIncreasing;
    CORVELL_THROW("Unknown mode " + std::string(text) + " for ViewLinked");
}

std::unique_ptr<ViewLinked> ViewLinked::CreateVL(const XmlNode* element, const std::string& title,
                                                 IPresetManager* presetManager, DeclarativeUI::SShared& shared,
                                                 const std::vector<std::int32_t>& paramIds, bool controlled)
{
    if (element == nullptr)
        throw std::runtime_error(std::string("Rapid xml node must not be null : ") + __FILE__ + ":"
                                 + std::to_string(__LINE__));
    const Mode mode = GetSynchronousModeFromXml(*element);
    const bool startUnlinked =
        GetBoolAttributeOrDefault("start-as-unlinked", element, nullptr, false, shared.mNumericConstants);

    std::unique_ptr<ViewLinked> link;
    if (controlled)
        link = std::make_unique<ViewLinkedControlled>(title, shared.mParameterControllerGenerator, paramIds,
                                                      presetManager, mode);
    else
        link = std::make_unique<ViewLinked>(title, shared.mParameterControllerGenerator, paramIds, presetManager, mode);
    // Must come before the affinity, the resettable flags and the updates condition are set. The
    // link starts active with kNone, so a 1 changes nothing and a 0 only clears mActive: no entry
    // is resettable yet and Propagate returns at once. With kReset already in place, a link that
    // starts unlinked would overwrite its parameters with their defaults.
    link->SetLinkActive(startUnlinked ? 0 : 1);
    link->SetAffinity(ReadAffinity(*element));

    // Propagate divides by the number of discrete values, so a bound parameter without any is
    // refused here. For a controlled link this check covers the control parameter too, as it is
    // among the bound ones. Unbound entries pass.
    if (mode == kDiscreteIncreasing)
        for (const BoundParameter& parameter : link->GetBoundParameters())
            if (parameter.mController && parameter.mController->GetNbDiscreteValues() <= 0)
                CORVELL_THROW("Trying to use the discrete inscreasing mode with non discrete parameters");

    if (const XmlAttribute* resettable = OwnAttribute(element, "rst-on-unlink"))
    {
        // The control parameter of a controlled link is not one of the linked parameters.
        const std::size_t count = controlled && !paramIds.empty() ? paramIds.size() - 1 : paramIds.size();
        // Positions in the attribute count from 0 over the linked parameters. With three of them,
        // "0;2" gives the flags 1, 0, 1.
        std::vector<std::uint8_t> flags(count, 0);
        for (const long long index : SplitIndexList(ValueOf(resettable), ';'))
        {
            // The unsigned cast lets one comparison reject both ends: -1 becomes a huge number and
            // fails just like an index equal to count.
            if (static_cast<unsigned long long>(index) >= count)
                CORVELL_THROW("[ViewLinked] Resettable idx bigger than param list size.");
            flags[static_cast<std::size_t>(index)] = 1;
        }
        link->SetResettableFlags(std::move(flags));
    }

    // The presence of the attribute makes "idx" mandatory, whatever its value. Only the value 1
    // turns the condition on.
    if (OwnAttribute(element, "ignore-updates-condition") != nullptr)
    {
        const int condition =
            GetAttribute<int>("ignore-updates-condition", element, nullptr, 0, shared.mNumericConstants, INT_MAX);
        if (OwnAttribute(element, "idx") == nullptr)
            CORVELL_THROW("[ViewLinked] " + title
                          + " have ignore-updates-condition attribute set to 1 but no idx is set. ");
        const int index = GetAttribute<int>("idx", element, nullptr, 0, shared.mNumericConstants, INT_MAX);
        link->SetUpdatesCondition(condition == 1, index);
    }
    return link;
}

std::unique_ptr<DeclarativeUI::ISmartComponentListener> ViewLinked::Create(const DeclarativeUI::ActionCreation& creation)
{
    // Only the listed ids become linked parameters here; the single mId matters to the controlled
    // variant alone.
    const DeclarativeUI::ParametersAttributes attributes =
        DeclarativeUI::ReadParametersAttributes(creation.mElement, creation.mTitle, creation.mShared, "param");
    return CreateVL(&creation.mElement, creation.mTitle, creation.mBuilder.GetPresetManager(), creation.mShared,
                    attributes.mIds, false);
}

std::unique_ptr<DeclarativeUI::ISmartComponentListener>
ViewLinkedControlled::Create(const DeclarativeUI::ActionCreation& creation)
{
    const DeclarativeUI::ParametersAttributes attributes =
        DeclarativeUI::ReadParametersAttributes(creation.mElement, creation.mTitle, creation.mShared, "param");
    // Without its own "param" the first listed parameter would become the control.
    if (OwnAttribute(&creation.mElement, "param") == nullptr
        || (!attributes.mIds.empty() && attributes.mId == attributes.mIds.front()))
        throw std::runtime_error("ViewLinkedControlled requires a paramId");
    // The control goes last so that the linked parameters keep positions 0 to n-1 in the bound
    // list, the order that the increasing modes and the resettable flags count by.
    std::vector<std::int32_t> ids = attributes.mIds;
    ids.push_back(attributes.mId);
    std::unique_ptr<ViewLinked> link = CreateVL(&creation.mElement, creation.mTitle,
                                                creation.mBuilder.GetPresetManager(), creation.mShared, ids, true);
    // The cast is valid because CreateVL builds a ViewLinkedControlled when its last argument is
    // true. Until this call the control id is still among the linked ids.
    static_cast<ViewLinkedControlled&>(*link).SetControlParamId(attributes.mId);
    return link;
}

//==============================================================================
// Link

ViewLinked::ViewLinked(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                       const std::vector<std::int32_t>& linkedIds, IPresetManager* presetManager, Mode mode)
    : ISmartComponentListener(title),
      IViewControlled(generator, linkedIds, nullptr),
      mLinkedIds(linkedIds),
      mPresetManager(presetManager),
      mMode(mode)
{
    // Propagate ignores a change of an unselected entry, so without this loop the link would do
    // nothing until each entry had been selected through "Parameter_NotifyIdx".
    for (BoundParameter& parameter : GetBoundParameters())
        parameter.mSelected = true;

    RegisterSignal<void(int)>("IsLinkedAlready", &mIsLinkedAlready);
    // Records the answer for the condition index only, and only while the condition is in use. A
    // nonzero answer blocks Propagate until a later call for that index brings 0.
    RegisterSlot<void(int, int)>("CheckLink", [this](int index, int linked) {
        if (mIgnoreUpdatesCondition && index == mConditionIndex)
            mConditionMet = linked != 0;
    });
    RegisterSlot<void(int, int)>("Parameter_NotifyIdx",
                                 [this](int index, int selected) { SetParamSelected(index, selected); });
    RegisterSlot<void(int)>("ToggleLinkedViewActive", [this](int value) { SetLinkActive(value); });
}

ViewLinked::~ViewLinked()
{
    // The slot lambdas capture this, so their lifetime has to end before the members they use are
    // destroyed.
    EndSlotLifetime();
}

bool ViewLinked::IsPresetLoading() const
{
    // Without a preset manager the link behaves as if no preset were ever loading.
    return mPresetManager != nullptr
           && (mPresetManager->IsControllerLoadingPreset() || mPresetManager->IsLocalPresetLoading());
}

DeclarativeUI::IParameterController* ViewLinked::ControllerAt(std::size_t index) const
{
    const BoundParameters& parameters = GetBoundParameters();
    return index < parameters.size() ? parameters[index].mController.get() : nullptr;
}

void ViewLinked::RemoveFromLinkedIds(std::int32_t paramId)
{
    std::erase(mLinkedIds, paramId);
}

void ViewLinked::UpdateViewFromModel(std::int32_t paramId)
{
    Propagate(paramId);
}

void ViewLinked::Propagate(std::int32_t changedId)
{
    // mUpdating stops the echo: the SetValue calls below ask for notification, and a notification
    // that comes back here must not start another round.
    if (!mActive || (mIgnoreUpdatesCondition && mConditionMet) || mUpdating)
        return;
    // A preset brings its own value for each parameter. Propagating halfway through the load would
    // overwrite values with ones derived from a partly loaded state.
    if (IsPresetLoading())
        return;
    const UpdatingScope updating(mUpdating);

    const std::int32_t c = GetParamIdxFromId(changedId);
    CORVELL_LOG("gui", ::Corvell::kLogInfo, "Update view for param ", changedId, ", (idx:", c, ") on component ",
                GetListenerName());
    const BoundParameters& parameters = GetBoundParameters();
    // Covers an id that is not bound as well as a deselected entry. The selection of the other
    // entries is looked at only in kNotified mode; the increasing modes write to deselected
    // entries too.
    if (c < 0 || static_cast<std::size_t>(c) >= parameters.size() || !parameters[static_cast<std::size_t>(c)].mSelected)
        return;
    const IParameterController* changed = ControllerAt(static_cast<std::size_t>(c));
    if (changed == nullptr)
        return;
    const float v = changed->GetValue();
    const std::int32_t m = changed->GetDiscreteIndex();

    // A controlled link has dropped its control from mLinkedIds but still has it bound last. With
    // two linked parameters this gives min(2, 3) = 2, so the control is never written.
    const std::size_t count = std::min(mLinkedIds.size(), parameters.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        IParameterController* other = ControllerAt(i);
        // An unbound entry has nothing to write.
        if (other == nullptr)
            continue;
        const auto index = static_cast<std::int32_t>(i);
        const float current = other->GetValue();
        switch (mMode)
        {
        case kNotified:
            // A value that does not compare (NaN) counts as equal.
            if (index != c && parameters[i].mSelected && (current < v || current > v))
                other->SetValue(v, true);
            break;
        // Entries before the changed one may not exceed it and entries after it may not fall below
        // it. From 0.2, 0.5, 0.7, moving the middle one to 0.8 lifts the last to 0.8, while moving
        // it to 0.1 lowers the first to 0.1.
        case kIncreasing:
            if ((index < c && current > v) || (index > c && current < v))
                other->SetValue(v, true);
            break;
        case kDiscreteIncreasing:
        {
            const std::int32_t n = other->GetNbDiscreteValues();
            if (n <= 0)
                break;
            // The state index is scaled by the state count of the target, which may differ from
            // that of the changed parameter: state 2 is written as 0.5 to a target with 4 states
            // and as 0.25 to one with 8. The clamp covers an index beyond the target's range, such
            // as 5 of 4, which becomes 1.
            const float u = std::clamp(static_cast<float>(m) / static_cast<float>(n), 0.0f, 1.0f);
            const std::int32_t state = other->GetDiscreteIndex();
            if ((index < c && state > m) || (index > c && state < m))
                other->SetValue(u, true);
            break;
        }
        }
    }
}

void ViewLinked::ResetToDefaults(bool onlyResettable, bool notify)
{
    // The link's own writes: a reset must not be propagated back over the other defaults.
    const UpdatingScope updating(mUpdating);
    for (std::size_t i = 0; i < mLinkedIds.size(); ++i)
    {
        // The flags run parallel to mLinkedIds. A missing flag means not resettable, so a link
        // without "rst-on-unlink" resets nothing here.
        if (onlyResettable && (i >= mResettable.size() || mResettable[i] == 0))
            continue;
        const std::int32_t index = GetParamIdxFromId(mLinkedIds[i]);
        if (IParameterController* controller = index >= 0 ? ControllerAt(static_cast<std::size_t>(index)) : nullptr)
            controller->SetValue(controller->GetDefaultValue(), notify);
    }
}

// Runs after each full transition, on or off. After switching off, mActive is already false and
// Propagate returns at once, so only kReset has an effect in that direction.
void ViewLinked::ApplyAffinity()
{
    switch (mAffinity)
    {
    case kMin:
    case kMax:
    {
        std::vector<std::pair<std::int32_t, float>> values;
        for (const std::int32_t id : mLinkedIds)
        {
            const std::int32_t index = GetParamIdxFromId(id);
            if (const IParameterController* controller =
                    index >= 0 ? ControllerAt(static_cast<std::size_t>(index)) : nullptr)
                values.emplace_back(id, controller->GetValue());
        }
        // Equal values keep their list order.
        std::stable_sort(values.begin(), values.end(), [this](const auto& a, const auto& b) {
            return mAffinity == kMin ? a.second < b.second : a.second > b.second;
        });
        // The order decides the result, because Propagate reads the current values again and the
        // first change wins. In kNotified mode with all entries selected, 0.7 and 0.3 under kMin
        // start with 0.3, which is written to the other; the second pass finds them equal. Under
        // kMax both end at 0.7.
        for (const auto& [id, value] : values)
            Propagate(id);
        break;
    }
    case kReset:
        ResetToDefaults(false, true);
        break;
    case kNone:
        // List order makes the first selected, bound entry the source in kNotified mode: 0.7 and
        // 0.3 both become 0.7. The loop runs over a copy, so it does not depend on mLinkedIds
        // staying unchanged during the writes.
        for (const std::int32_t id : std::vector<std::int32_t>(mLinkedIds))
            Propagate(id);
        break;
    }
}

void ViewLinked::SetLinkActive(std::int32_t value)
{
    const bool wasActive = mActive;
    // Set before any write, since ApplyAffinity depends on Propagate seeing the new state.
    mActive = value > 0;
    // A negative value switches an active link off without any reset; a link that stays in its
    // state does nothing (an off request to an inactive link must not reset its parameters).
    if (wasActive == mActive || (wasActive && value < 0))
        return;
    // The flagged entries return to their defaults without notification, unlike the kReset
    // affinity, which notifies and covers all linked entries.
    if (wasActive)
        ResetToDefaults(true, false);
    ApplyAffinity();
    // Emitted after switching on as well as after switching off, but not for the requests that
    // returned early above.
    if (mIgnoreUpdatesCondition)
        mIsLinkedAlready(mConditionIndex);
}

//==============================================================================
// Controlled link

void ViewLinkedControlled::SetControlParamId(std::int32_t paramId)
{
    mControlParamId = paramId;
    RemoveFromLinkedIds(paramId);
    // The link stands for the control's state from the start, without a transition: opening the
    // editor must not reset or align anything.
    const BoundParameters& parameters = GetBoundParameters();
    // A bound control overrides "start-as-unlinked". If it has no controller, the state chosen in
    // CreateVL stays.
    if (!parameters.empty() && parameters.back().mParamId == paramId && parameters.back().mController)
        SetActiveQuietly(parameters.back().mController->GetValue() > 0.0f);
}

void ViewLinkedControlled::UpdateViewFromModel(std::int32_t paramId)
{
    // Also covers the control: a change of it that arrives during the link's own writes must not
    // switch the link in the middle of a propagation or reset.
    if (IsUpdating())
        return;
    if (paramId != mControlParamId)
    {
        Propagate(paramId);
        return;
    }
    // Done before SetLinkActive, because the switch itself may write parameters.
    if (IPresetManager* presets = GetPresetManager())
        if (IUndoSystem* undo = presets->GetUndoSystem())
            undo->SetReverseUndoOrder(false);
    const BoundParameters& parameters = GetBoundParameters();
    const bool on = !parameters.empty() && parameters.back().mController && parameters.back().mController->GetValue() > 0.0f;
    // Passes 0 for off, never a negative value, so switching off by the control always includes
    // the reset of the resettable entries. A control without a controller counts as off.
    SetLinkActive(on ? 1 : 0);
}

} // namespace Corvell::JuceCorvellLib
