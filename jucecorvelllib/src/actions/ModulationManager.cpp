/*
 * Binds the widgets of a modulation matrix to parameters, with one parameter per source and
 * destination pair in blocks of consecutive ids. Selecting or hovering a source points the
 * destination widgets at that source's cells; selecting or hovering a destination does the same
 * for the source widgets. The constructor checks the wiring, connects the widgets and replays the
 * stored selection; afterwards work arrives through UpdateViewFromModel, the slots and the mouse
 * callbacks, whose hover state timerCallback applies after a delay. Read moves the manager's own
 * bound slots from cell to cell, so the block starts are kept in separate members.
 */
#include "jucecorvelllib/src/actions/ModulationManager.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvelllib/src/actions/SignalDispatcher.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonControlled.h"
#include "jucecorvelllib/src/widgets/sliders/features/ModulationManagerDest.h"

#include <algorithm>
#include <limits>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::IParameterController;
using DeclarativeUI::IViewControlled;
using DeclarativeUI::SmartComponent;

const DestTitleEntry* ModulationManagerAttributes::FindTitle(const SmartComponent* component) const
{
    // Entries emptied by onSmartComponentDeleted hold a null component, so a null argument would
    // match one of them without this test.
    if (component == nullptr)
        return nullptr;
    for (const DestTitleEntry& entry : mDestTitles)
        if (entry.mComponent == component)
            return &entry;
    return nullptr;
}

// Gives the destination index behind a select component, or -1 when it is null or not listed.
std::int32_t ModulationManagerAttributes::FindSelect(const SmartComponent* component) const
{
    for (const auto& [select, index] : mDestSelects)
        if (select == component && component != nullptr)
            return index;
    return -1;
}

const std::vector<std::string>& ModulationManager::RoleNames()
{
    static const std::vector<std::string> names {"first-amount",    "current-mod-src", "current-mod-dest",
                                                 "first-activated", "first-dest",      "first-sidechain",
                                                 "first-sidechain-amount"};
    return names;
}

namespace
{
// Signal that the amount and sidechain widgets must offer; its two arguments, parameter id and
// value, match the Src...Changed slots.
const std::string kConnectedSignal = "ParameterValueChangedWithParamId";

// Turns a missing component or a failed connection into an exception carrying the message, so a
// badly wired page fails at construction and not at the first edit.
void ConnectOrThrow(SmartComponent* component, DeclarativeUI::Slots* manager, const std::string& slot,
                    const std::string& message)
{
    DeclarativeUI::SignalConnector connector(component, manager);
    if (component == nullptr || !connector.Connect(kConnectedSignal, slot))
        CORVELL_THROW(message);
}

/** Whether the component offers the signal, without connecting it anywhere. */
bool HasSignal(SmartComponent* component, const std::string& name)
{
    DeclarativeUI::RegistryEntry entry;
    return component != nullptr && component->GetSignal(name, entry);
}

// Value at which a select button counts as on. Index 0 of the parameter means none, hence the + 1:
// index 2 of a parameter with 5 values gives 3 / 4 = 0.75. A parameter with a single value gives 0
// and avoids the division by zero.
float OnValueOf(std::int32_t index, std::int32_t nbValues)
{
    return nbValues - 1 != 0 ? static_cast<float>(index + 1) / static_cast<float>(nbValues - 1) : 0.0f;
}
} // namespace

ModulationManager::ModulationManager(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                     const DeclarativeUI::ParamListDeclaration& parameters,
                                     ModulationManagerAttributes attributes)
    : ModulationManagerAttributes(std::move(attributes)),
      ISmartComponentListener(name),
      IViewControlledWithParamList(generator, nullptr, parameters),
      mAlive(std::make_shared<ModulationManager*>(this))
{
    // Only these two roles are mandatory. The others may stay unbound, which the rest of the code
    // tests with IsRoleBound or a comparison with -1.
    CheckRequiredParam(name, kCurrentSrc);
    CheckRequiredParam(name, kFirstAmount);
    // The declared ids are copied before anything is read: Read later re-points the bound slots,
    // so mParamIds does not keep the start of a block.
    for (std::size_t k = 0; k < kRoleCount; ++k)
        mRoleIds[k] = k < mParamIds.size() ? mParamIds[k] : -1;
    mFirstAmount = mRoleIds[kFirstAmount];
    mFirstActivated = mRoleIds[kFirstActivated];
    mFirstSidechain = mRoleIds[kFirstSidechain];
    mFirstSidechainAmount = mRoleIds[kFirstSidechainAmount];

    RegisterSignal<void(int)>("FocusedSrc", &mFocusedSrc);
    RegisterSignal<void(int)>("HoveredDest", &mHoveredDestSignal);
    // The same flag guards the emissions of these two signals, so they are raised only when they
    // were registered.
    if (mSignalAssignedToDst)
    {
        RegisterSignal<void(int, int)>("SrcAssignedToCurrentDst", &mSrcAssignedToCurrentDst);
        RegisterSignal<void(int)>("AtLeastOneSrcAssignedToCurrentDst", &mAtLeastOneSrcAssignedToCurrentDst);
    }
    // Lets a late listener ask for the state again: the hovered source has priority over the
    // selected one.
    RegisterSlot<void()>("NotifyFocusedSrc", [this] { EmitFocusedSrc(mHoveredSrc != -1 ? mHoveredSrc : mCurrentSrc); });
    // Index 0 of the source parameter is "no source".
    RegisterSlot<void()>("UnselectModSrc", [this] { WriteDiscreteIndex(kCurrentSrc, 0); });
    RegisterSlot<void(int, float)>("SrcAmountChanged", [this](int id, float value) { SrcAmountChanged(id, value); });
    RegisterSlot<void(int, float)>("SrcSCAmountChanged", [this](int id, float value) { SrcSCAmountChanged(id, value); });
    RegisterSlot<void(int, float)>("SrcSCChanged", [this](int id, float value) { SrcSCChanged(id, value); });
    RegisterSlot<void(int, int)>("LockSrc", [this](int source, int locked) { LockSrc(source, locked); });
    RegisterSlot<void(int)>("SetCurrentSrcHovered", [this](int source) { SetCurrentSrcHovered(source); });

    // mDestItems maps a destination index to one representative title. When several titles share
    // an index the last one wins, and an index without a title stays null. The pointers lead into
    // mDestTitles, so that vector must not grow, shrink or be reordered from here on.
    mDestItems.assign(mNbDest, nullptr);
    for (DestTitleEntry& entry : mDestTitles)
        if (entry.mIndex >= 0 && static_cast<std::uint32_t>(entry.mIndex) < mNbDest)
            mDestItems[static_cast<std::size_t>(entry.mIndex)] = &entry;
    mRestrictionsInUse = !mGroupRestrictions.empty();
    mLocks.assign(mNbSrc, 0);

    // The parameter needs one value more than there are sources: 8 sources require 9 values. The
    // sign is tested first because a negative count cast to unsigned would become a huge number.
    const std::int32_t srcValues = GetParameterControllerAt(kCurrentSrc).GetNbDiscreteValues();
    if (srcValues < 0 || static_cast<std::uint32_t>(srcValues) != mNbSrc + 1)
        CORVELL_THROW(name + ": modulationmanager has " + std::to_string(mNbSrc)
                      + " sources, but the param for current mod source has " + std::to_string(srcValues)
                      + " discrete values. It should have " + std::to_string(mNbSrc + 1)
                      + " values. (counting the value 0 for no src)");
    if (IsRoleBound(kCurrentDest))
    {
        const std::int32_t destValues = GetParameterControllerAt(kCurrentDest).GetNbDiscreteValues();
        if (destValues < 0 || static_cast<std::uint32_t>(destValues) != mNbDest + 1)
            CORVELL_THROW(name + ": modulationmanager has " + std::to_string(mNbDest)
                          + " destinations, but the param for current mod dest has " + std::to_string(destValues)
                          + " discrete values. It should have " + std::to_string(mNbDest + 1)
                          + " values. (counting the value 0 for no dest)");
    }

    for (SourceEntry& entry : mSources)
    {
        if (ButtonControlled* button = entry.mSelectButton)
        {
            // The on value computed below only makes sense on the current source parameter, so a
            // button bound to another one is refused.
            if (button->GetParamIdFromIdx(std::size_t {0}) != mRoleIds[kCurrentSrc])
                CORVELL_THROW(name + ": src " + std::to_string(entry.mIndex) + ": component "
                              + button->getName().toStdString() + " should be a buttoncontrolled"
                              + " connected to the current-mod-src param.");
            // With 4 sources the parameter has 5 values, so the button of source 1 is on at 2 / 4
            // = 0.5.
            button->mOnValue = OnValueOf(entry.mIndex, button->GetParameterControllerAt(0).GetNbDiscreteValues());
            // It showed the stored source against its former on value.
            button->UpdateViewFromModel(mRoleIds[kCurrentSrc]);
            if (mHoverOnSrc)
                Listen(button);
        }
        // Amount widgets are listened to whatever mHoverOnSrc says, since hovering one previews
        // its cell while a destination is selected.
        if (entry.mAmountComponent != nullptr)
        {
            ConnectOrThrow(entry.mAmountComponent, this, "SrcAmountChanged",
                           "ModulationManager: Src Amount component should have a signal ParameterValueChangedWithParamId");
            Listen(entry.mAmountComponent);
        }
        if (IsRoleBound(kFirstSidechainAmount) && entry.mSidechainAmount != nullptr)
            ConnectOrThrow(entry.mSidechainAmount->GetComponent(), this, "SrcSCAmountChanged",
                           "ModulationManager: Src SC Amount component should have a signal ParameterValueChangedWithParamId");
        if (IsRoleBound(kFirstSidechain) && entry.mSidechain != nullptr)
            ConnectOrThrow(entry.mSidechain->GetComponent(), this, "SrcSCChanged",
                           "ModulationManager: Src SC component should have a signal ParameterValueChangedWithParamId");
        // Activation has no slot here because it plays no part in deciding whether a source is
        // assigned; the signal is only required to exist.
        if (IsRoleBound(kFirstActivated) && entry.mActivated != nullptr
            && !HasSignal(entry.mActivated->GetComponent(), kConnectedSignal))
            CORVELL_THROW("ModulationManager: Src Activated component should have a signal ParameterValueChangedWithParamId");
    }

    for (DestTitleEntry& entry : mDestTitles)
    {
        // A title that accepts a single source needs the clicks even when hovering is off, see
        // onSmartComponentClicked.
        if (mHoverOnSrc || entry.mOnlyOneSrc)
            Listen(entry.mComponent);
        if (IsRoleBound(kFirstDest) && entry.mDest->GetDestParamIndex() >= 0)
        {
            // This block has one parameter per destination, not per pair: a first id of 50 puts
            // destination 3 at 53. The sum is made in 64 bits, and an id beyond the 32-bit range
            // becomes -1, which Rebind ignores.
            const std::int64_t id = std::int64_t {mRoleIds[kFirstDest]} + entry.mIndex;
            Rebind(*entry.mView, entry.mDest->GetDestParamIndex(),
                   id <= std::numeric_limits<std::int32_t>::max() ? static_cast<std::int32_t>(id) : -1);
        }
    }

    if (IsRoleBound(kCurrentDest))
    {
        for (const auto& [select, index] : mDestSelects)
        {
            // A select component that is not a button needs no on value, but it is still listened
            // to for hovering and clicks.
            if (auto* button = dynamic_cast<ButtonControlled*>(select))
            {
                if (button->GetParamIdFromIdx(std::size_t {0}) != mRoleIds[kCurrentDest])
                    CORVELL_THROW(name + ": dest " + std::to_string(index) + ": 'select' component "
                                  + button->getName().toStdString() + " should be a buttoncontrolled"
                                  + " connected to the current-mod-dest param.");
                button->mOnValue = OnValueOf(index, button->GetParameterControllerAt(0).GetNbDiscreteValues());
                button->UpdateViewFromModel(mRoleIds[kCurrentDest]);
            }
            Listen(select);
        }
    }

    // The source goes first so that the destination update already knows mCurrentSrc and can clear
    // it when both selections were stored.
    UpdateViewFromModel(mRoleIds[kCurrentSrc]);
    if (IsRoleBound(kCurrentDest))
        UpdateViewFromModel(mRoleIds[kCurrentDest]);
    // The destinations learn which of them the stored routing modulates.
    for (const DestTitleEntry& entry : mDestTitles)
        RefreshHasModulation(entry.mIndex);
}

// Slots end first so that no signal reaches a half-destroyed manager. Dropping mAlive makes the
// weak pointer held by an open menu's callback fail to lock, so a late answer is discarded.
ModulationManager::~ModulationManager()
{
    EndSlotLifetime();
    mAlive.reset();
    stopTimer(kSourceTimer);
    stopTimer(kDestTimer);
    stopTimer(kAmountHoverTimer);
}

void ModulationManager::Listen(SmartComponent* component)
{
    if (component != nullptr)
        component->AddListener(this);
}

// Id of the cell of a pair in the block starting at `first`, laid out destination by destination
// with the sources side by side. With first = 100 and 4 sources, source 2 of destination 3 is 100
// + 3 * 4 + 2 = 114. Returns -1 for an absent block, silently, and for an index out of range, with
// a log entry.
std::int32_t ModulationManager::MatrixParamId(std::int32_t first, std::int32_t source, std::int32_t dest) const
{
    if (first == -1)
        return -1;
    if (source < 0 || static_cast<std::uint32_t>(source) >= mNbSrc)
    {
        CLog::Log("param", kLogError, "ModulationManager: out of range src index.");
        return -1;
    }
    if (dest < 0 || static_cast<std::uint32_t>(dest) >= mNbDest)
    {
        CLog::Log("param", kLogError, "ModulationManager: out of range dest index.");
        return -1;
    }
    const std::int64_t id = std::int64_t {first} + std::int64_t {dest} * mNbSrc + source;
    // A block running past the last id would wrap onto unrelated parameters.
    if (id > std::numeric_limits<std::int32_t>::max() || id < 0)
        return -1;
    return static_cast<std::int32_t>(id);
}

// Inverse of MatrixParamId: with first = 100 and 4 sources, id 114 has offset 14, so d = 14 / 4 =
// 3 and s = 14 % 4 = 2. On false, s and d are left as they were. The test of mNbSrc also keeps the
// division below from dividing by zero.
bool ModulationManager::Decode(std::int32_t first, std::int32_t paramId, std::int32_t& s, std::int32_t& d) const
{
    if (first == -1 || paramId < first || mNbSrc == 0)
        return false;
    const std::int64_t offset = std::int64_t {paramId} - first;
    // Ids past the last cell belong to some other parameter.
    if (offset >= std::int64_t {mNbSrc} * mNbDest)
        return false;
    d = static_cast<std::int32_t>(offset / mNbSrc);
    s = static_cast<std::int32_t>(offset % mNbSrc);
    return true;
}

void ModulationManager::Rebind(IViewControlled& view, std::int32_t index, std::int32_t paramId)
{
    // An absent block leaves the widget on what the page bound it to: an unbound entry of a
    // widget that believes itself bound would fail at its next edit.
    if (paramId == -1 || index < 0 || static_cast<std::size_t>(index) >= view.GetBoundParameters().size())
        return;
    // The id is set before the view is told and refreshed, so that both calls already work on the
    // new parameter.
    view.SetParamIdForIndex(index, paramId);
    view.OnParamIdChanged(index, paramId);
    view.UpdateViewFromModel(paramId);
}

// Reads any parameter through one of the manager's own slots by moving the slot to it first. The
// slot stays there afterwards, which ReadDiscreteIndex, ReadPlain and Write rely on when they use
// its controller straight after. Gives no value for id -1, an unknown slot or a parameter without
// a controller.
std::optional<float> ModulationManager::Read(std::size_t slot, std::int32_t paramId)
{
    if (paramId == -1 || slot >= GetBoundParameters().size())
        return std::nullopt;
    // Consecutive reads of the same cell skip the rebinding; a slot that has no controller yet is
    // tried again.
    if (mParamIds[slot] != paramId || GetBoundParameters()[slot].mController == nullptr)
    {
        SetParamIdForIndex(static_cast<std::int32_t>(slot), paramId);
        UpdateHasController();
        OnParamIdChanged(static_cast<std::int32_t>(slot), paramId);
    }
    if (const auto& controller = GetBoundParameters()[slot].mController)
        return controller->GetValue();
    return std::nullopt;
}

std::optional<std::int32_t> ModulationManager::ReadDiscreteIndex(std::size_t slot, std::int32_t paramId)
{
    if (!Read(slot, paramId))
        return std::nullopt;
    return GetBoundParameters()[slot].mController->GetDiscreteIndex();
}

// Value in the units of the parameter's mapping, where Read gives the unmapped one.
std::optional<float> ModulationManager::ReadPlain(std::size_t slot, std::int32_t paramId)
{
    const std::optional<float> value = Read(slot, paramId);
    if (!value)
        return std::nullopt;
    return GetBoundParameters()[slot].mController->GetMapping().Map(*value);
}

void ModulationManager::Write(std::size_t slot, std::int32_t paramId, float value)
{
    // The read is done for its side effect of moving the slot to paramId; without a controller
    // nothing is written.
    if (Read(slot, paramId))
        GetBoundParameters()[slot].mController->SetValue(value, false);
}

// Without a controller the answer is 0, the "none" value, which callers turn into -1 by
// subtracting one.
std::int32_t ModulationManager::DiscreteIndexOf(std::size_t role) const
{
    const auto& parameters = GetBoundParameters();
    if (role >= parameters.size() || parameters[role].mController == nullptr)
        return 0;
    return parameters[role].mController->GetDiscreteIndex();
}

void ModulationManager::WriteDiscreteIndex(std::size_t role, std::int32_t index)
{
    const auto& parameters = GetBoundParameters();
    if (role >= parameters.size() || parameters[role].mController == nullptr)
        return;
    IParameterController& controller = *parameters[role].mController;
    const std::int32_t n = controller.GetNbDiscreteValues();
    // Index 3 of a parameter with 9 values is written as 3 / 8 = 0.375. The clamp keeps an index
    // out of range within 0 to 1, and a parameter with one value or fewer gets 0.
    controller.SetValue(n - 1 > 0 ? std::clamp(static_cast<float>(index) / static_cast<float>(n - 1), 0.0f, 1.0f) : 0.0f,
                        true);
}

// Amount at which a destination counts as unmodulated. It comes from the representative title; a
// destination without one, or whose title was deleted, uses the general default.
float ModulationManager::NeutralOf(std::int32_t dest) const
{
    if (dest >= 0 && static_cast<std::size_t>(dest) < mDestItems.size())
        if (const DestTitleEntry* entry = mDestItems[static_cast<std::size_t>(dest)]; entry != nullptr && entry->mDest != nullptr)
            return entry->mDest->GetNeutralAmount();
    return ModulationManagerDest::kNeutralAmount;
}

void ModulationManager::SetButtonColour(ButtonControlled& button, std::uint32_t colour)
{
    button.SetInactiveBackgroundColour(juce::Colour(colour));
    button.repaint();
}

//==============================================================================

void ModulationManager::UpdateViewFromModel(std::int32_t paramId)
{
    if (paramId == -1)
        return;
    if (paramId == mRoleIds[kCurrentSrc])
    {
        // The parameter counts from 1 with 0 for none; the members count from 0 with -1 for none.
        mCurrentSrc = DiscreteIndexOf(kCurrentSrc) - 1;
        BindAmountComponents(static_cast<std::int32_t>(mCurrentSrc), -1);
        // Source and destination selections exclude each other. mCurrentSrc is already set here,
        // and a nested update for the destination would find index -1 and so leave the source
        // alone.
        if (mCurrentSrc != -1 && mCurrentDest != -1 && IsRoleBound(kCurrentDest))
            WriteDiscreteIndex(kCurrentDest, 0);
        EmitFocusedSrc(mCurrentSrc);
    }
    else if (IsRoleBound(kCurrentDest) && paramId == mRoleIds[kCurrentDest])
    {
        mCurrentDest = DiscreteIndexOf(kCurrentDest) - 1;
        ShowDestination(static_cast<std::int32_t>(mCurrentDest));
        if (mCurrentDest != -1)
        {
            // A real selection replaces the hover preview, so the pending preview is cancelled as
            // well.
            mHoveredDest = -1;
            stopTimer(kDestTimer);
            if (mCurrentSrc != -1)
                WriteDiscreteIndex(kCurrentSrc, 0);
        }
    }
}

// Points the amount, and where present the activation, of the destination titles at the cells of
// `source`. Source -1 hides their modulation display instead. A filter other than -1 limits the
// work to that destination, as for the preview of a single amount widget.
void ModulationManager::BindAmountComponents(std::int32_t source, std::int32_t filter)
{
    for (DestTitleEntry& entry : mDestTitles)
    {
        // Titles whose component was deleted have a null mView and mDest too, so they must be
        // skipped before either is used.
        if (entry.mComponent == nullptr || (filter != -1 && entry.mIndex != filter))
            continue;
        if (source == -1)
        {
            entry.mDest->ShowModulation(false);
            continue;
        }
        Rebind(*entry.mView, entry.mDest->GetAmountParamIndex(), AmountId(source, entry.mIndex));
        if (mFirstActivated != -1 && entry.mDest->GetActivatedParamIndex() != -1)
            Rebind(*entry.mView, entry.mDest->GetActivatedParamIndex(),
                   MatrixParamId(mFirstActivated, source, entry.mIndex));
        entry.mDest->ShowModulation(IsSourceAllowedForDest(source, entry));
    }
}

// Decides whether a source may be used on a destination; the order of the tests matters. An amount
// already away from neutral wins over locks and groups, so existing routing stays visible and
// editable. Then a lock refuses, a source without listed groups is accepted, and otherwise one
// common group is enough: a source limited to groups 1 and 3 fits a title in group 3 but not one
// only in group 2.
bool ModulationManager::IsSourceAllowedForDest(std::int32_t source, const DestTitleEntry& entry)
{
    if (!mRestrictionsInUse)
        return true;
    const std::optional<float> amount = Read(kFirstAmount, AmountId(source, entry.mIndex));
    if (amount && *amount != NeutralOf(entry.mIndex))
        return true;
    if (IsLocked(source))
        return false;
    const auto restriction = mGroupRestrictions.find(source);
    if (restriction == mGroupRestrictions.end() || restriction->second.empty())
        return true;
    for (const std::int32_t group : restriction->second)
        if (std::find(entry.mGroups.begin(), entry.mGroups.end(), group) != entry.mGroups.end())
            return true;
    return false;
}

void ModulationManager::ShowDestination(std::int32_t dest)
{
    // Hovered destinations are announced counting from 1: hovering index 2 sends 3. 0 means that
    // nothing is hovered or that a selection has taken over.
    mHoveredDestSignal(mHoveredDest != -1 && mCurrentDest == -1 ? static_cast<int>(mHoveredDest + 1) : 0);
    // With no destination to show, colours and assignment flags return to their resting state,
    // while the source widgets keep their last bindings.
    if (dest == -1)
    {
        if (mUseColours)
            for (SourceEntry& entry : mSources)
                if (entry.mSelectButton != nullptr)
                    SetButtonColour(*entry.mSelectButton, mSrcColourDefault);
        if (mSignalAssignedToDst)
            for (std::uint32_t i = 0; i < mNbSrc; ++i)
                mSrcAssignedToCurrentDst(0, static_cast<int>(i));
        return;
    }
    if (dest < 0 || static_cast<std::size_t>(dest) >= mDestItems.size())
        return;
    // Groups and neutral amount are taken from the representative title, so a destination without
    // one cannot be shown.
    const DestTitleEntry* representative = mDestItems[static_cast<std::size_t>(dest)];
    if (representative == nullptr || representative->mDest == nullptr)
        return;
    const float neutral = representative->mDest->GetNeutralAmount();
    for (SourceEntry& entry : mSources)
    {
        const std::int32_t s = entry.mIndex;
        const bool allowed = IsSourceAllowedForDest(s, *representative);
        const std::optional<float> amount = Read(kFirstAmount, AmountId(s, dest));
        if (mUseColours && entry.mSelectButton != nullptr)
            SetButtonColour(*entry.mSelectButton,
                            amount && *amount != neutral ? mSrcColourAssigned : mSrcColourDefault);
        // Moves one widget of the source to the cell of this destination. When the block is absent
        // the id is -1 and the binding stays, but the widget is still enabled or disabled.
        const auto follow = [&](IViewControlled* view, std::int32_t slot, std::int32_t first) {
            if (view == nullptr)
                return;
            Rebind(*view, slot, MatrixParamId(first, s, dest));
            if (SmartComponent* component = view->GetComponent())
                component->setEnabled(allowed);
        };
        follow(entry.mAmount, 0, mFirstAmount);
        // The sidechain amount can be a further entry of a widget that holds several parameters,
        // hence its own index where the others use 0.
        follow(entry.mSidechainAmount, entry.mScAmountParamIndex, mFirstSidechainAmount);
        follow(entry.mSidechain, 0, mFirstSidechain);
        follow(entry.mActivated, 0, mFirstActivated);
    }
    if (mSignalAssignedToDst)
        UpdateAssignedSources(dest, neutral);
}

// Flags, per source, whether it affects `dest`. A source counts through its own amount, or because
// another cell of this destination uses it as sidechain with an amount other than zero.
std::vector<bool> ModulationManager::AssignedSources(std::int32_t dest, float neutral)
{
    std::vector<bool> assigned(mNbSrc, false);
    const bool sidechains = mFirstSidechain != -1 && mFirstSidechainAmount != -1;
    for (std::uint32_t i = 0; i < mNbSrc; ++i)
    {
        const auto s = static_cast<std::int32_t>(i);
        if (const std::optional<float> amount = Read(kFirstAmount, AmountId(s, dest)); amount && *amount != neutral)
            assigned[i] = true;
        if (!sidechains)
            continue;
        // The sidechain value counts from 1 with 0 for none: when the cell of source 0 holds 3 and
        // its sidechain amount is not zero, source 2 is flagged.
        const std::optional<std::int32_t> k = ReadDiscreteIndex(kFirstSidechain, MatrixParamId(mFirstSidechain, s, dest));
        if (!k || *k == 0)
            continue;
        const std::optional<float> plain
            = ReadPlain(kFirstSidechainAmount, MatrixParamId(mFirstSidechainAmount, s, dest));
        // The sidechain parameter may offer more values than there are sources, so the index is
        // checked before it is used.
        if (plain && *plain != 0.0f && *k - 1 >= 0 && static_cast<std::uint32_t>(*k - 1) < mNbSrc)
            assigned[static_cast<std::size_t>(*k - 1)] = true;
    }
    return assigned;
}

void ModulationManager::UpdateAssignedSources(std::int32_t dest, float neutral)
{
    const std::vector<bool> assigned = AssignedSources(dest, neutral);
    // The summary goes out before the details; the per-source signal carries the flag first and
    // then the source index counted from 0.
    mAtLeastOneSrcAssignedToCurrentDst(std::find(assigned.begin(), assigned.end(), true) != assigned.end() ? 1 : 0);
    for (std::uint32_t i = 0; i < mNbSrc; ++i)
        mSrcAssignedToCurrentDst(assigned[i] ? 1 : 0, static_cast<int>(i));
}

// Recomputes whether anything modulates `dest` and tells its representative title. It works for
// any destination, selected or not, and does nothing when the title is missing or deleted.
void ModulationManager::RefreshHasModulation(std::int32_t dest)
{
    if (dest < 0 || static_cast<std::size_t>(dest) >= mDestItems.size() || mDestItems[static_cast<std::size_t>(dest)] == nullptr)
        return;
    const std::vector<bool> assigned = AssignedSources(dest, NeutralOf(dest));
    mDestItems[static_cast<std::size_t>(dest)]->mDest->SetHasModulation(
        std::find(assigned.begin(), assigned.end(), true) != assigned.end());
}

void ModulationManager::SrcAmountChanged(std::int32_t paramId, float value)
{
    std::int32_t s = 0;
    std::int32_t d = 0;
    // Ids outside the amount block are ignored; otherwise s and d name the edited cell.
    if (!Decode(mFirstAmount, paramId, s, d))
        return;
    const float neutral = NeutralOf(d);
    if (mUseColours)
        for (SourceEntry& entry : mSources)
            if (entry.mIndex == s && entry.mSelectButton != nullptr)
                SetButtonColour(*entry.mSelectButton, value != neutral ? mSrcColourAssigned : mSrcColourDefault);
    if (mSignalAssignedToDst && d == mCurrentDest)
    {
        // With sidechains a source at neutral can still be assigned through another cell, so the
        // whole set is recomputed. Without them the new value settles the flag of this one source.
        if (mFirstSidechain != -1 && mFirstSidechainAmount != -1)
            UpdateAssignedSources(d, neutral);
        else
            mSrcAssignedToCurrentDst(value != neutral ? 1 : 0, s);
    }
    RefreshHasModulation(d);
}

// The value is not needed: the cell is located from the id and the assignments are read again from
// the parameters.
void ModulationManager::SrcSCChanged(std::int32_t paramId, float)
{
    std::int32_t s = 0;
    std::int32_t d = 0;
    if (!Decode(mFirstSidechain, paramId, s, d))
        return;
    if (mSignalAssignedToDst && d == mCurrentDest)
        UpdateAssignedSources(d, NeutralOf(d));
    // Outside the test above because a destination that is not selected must update its marker
    // too.
    RefreshHasModulation(d);
}

void ModulationManager::SrcSCAmountChanged(std::int32_t paramId, float)
{
    std::int32_t s = 0;
    std::int32_t d = 0;
    if (!Decode(mFirstSidechainAmount, paramId, s, d))
        return;
    if (mSignalAssignedToDst && d == mCurrentDest)
        UpdateAssignedSources(d, NeutralOf(d));
    RefreshHasModulation(d);
}

void ModulationManager::LockSrc(std::int32_t source, std::int32_t locked)
{
    if (source < 0 || static_cast<std::size_t>(source) >= mLocks.size())
        return;
    // IsSourceAllowedForDest looks at the locks only while restrictions are in use, so a page
    // without group restrictions has to switch them on here.
    mRestrictionsInUse = true;
    const std::uint8_t flag = locked > 0 ? 1 : 0;
    const bool changed = mLocks[static_cast<std::size_t>(source)] != flag;
    mLocks[static_cast<std::size_t>(source)] = flag;
    // Only the current source has its titles bound at this moment; another source meets its new
    // lock state when it is next bound.
    if (changed && source == mCurrentSrc)
        BindAmountComponents(source, -1);
}

// Hover reported from elsewhere, -1 for none. It takes the same delay as the manager's own
// hovering and yields to it in timerCallback.
void ModulationManager::SetCurrentSrcHovered(std::int32_t source)
{
    mExternalHoveredSrc = source;
    startTimer(kSourceTimer, kHoverDelayMs);
}

//==============================================================================

void ModulationManager::onSmartComponentMouseEnter(SmartComponent* component, const juce::MouseEvent&)
{
    for (const SourceEntry& entry : mSources)
        if (entry.mSelectButton != nullptr && entry.mSelectButton == component)
        {
            mHoveredSrc = entry.mIndex;
            // Starting a running timer resets it, so sweeping quickly over several buttons leads
            // to one update, for the last of them.
            startTimer(kSourceTimer, kHoverDelayMs);
            return;
        }
    for (const SourceEntry& entry : mSources)
        if (entry.mAmountComponent != nullptr && entry.mAmountComponent == component)
        {
            // An amount widget stands for a cell only while a destination is selected; then that
            // single pair is previewed.
            if (mCurrentDest != -1)
            {
                mHoveredDest = mCurrentDest;
                mHoveredSrc = entry.mIndex;
                startTimer(kAmountHoverTimer, kHoverDelayMs);
            }
            return;
        }
    // A selected destination stays on show, so hovering other ones has no effect until it is
    // released.
    if (mCurrentDest != -1)
        return;
    std::int32_t dest = -1;
    if (const DestTitleEntry* title = FindTitle(component))
        dest = title->mIndex;
    else
        dest = FindSelect(component);
    if (dest != -1)
    {
        mHoveredDest = dest;
        startTimer(kDestTimer, kHoverDelayMs);
    }
}

void ModulationManager::onSmartComponentMouseExit(SmartComponent* component, const juce::MouseEvent&)
{
    for (const SourceEntry& entry : mSources)
        if (entry.mSelectButton != nullptr && entry.mSelectButton == component)
        {
            // Leaving also waits for the delay, so passing directly to the next button does not
            // flash back to the selected source in between.
            if (mHoveredSrc != -1)
            {
                mHoveredSrc = -1;
                startTimer(kSourceTimer, kHoverDelayMs);
            }
            return;
        }
    for (const SourceEntry& entry : mSources)
        if (entry.mAmountComponent != nullptr && entry.mAmountComponent == component)
        {
            mHoveredSrc = -1;
            mHoveredDest = -1;
            startTimer(kSourceTimer, kHoverDelayMs);
            startTimer(kDestTimer, kHoverDelayMs);
            return;
        }
    // Nothing to undo when a selection holds the display or no destination was hovered.
    if (mCurrentDest != -1 || mHoveredDest == -1)
        return;
    if (FindTitle(component) != nullptr || FindSelect(component) != -1)
    {
        mHoveredDest = -1;
        startTimer(kDestTimer, kHoverDelayMs);
    }
}

void ModulationManager::timerCallback(int timerId)
{
    // Timers repeat until stopped; stopping here makes each start count for one update.
    stopTimer(timerId);
    switch (timerId)
    {
        case kSourceTimer:
        {
            // The manager's own hovering has priority over the hover reported through
            // SetCurrentSrcHovered.
            const std::int64_t focused = mHoveredSrc != -1 ? mHoveredSrc : mExternalHoveredSrc;
            if (focused != -1)
            {
                EmitFocusedSrc(focused);
                BindAmountComponents(static_cast<std::int32_t>(focused), -1);
            }
            else
            {
                EmitFocusedSrc(mCurrentSrc);
                // With the hover over, the titles are bound back to the selected source, or hidden
                // if there is none.
                UpdateViewFromModel(mRoleIds[kCurrentSrc]);
            }
            break;
        }
        case kDestTimer:
            // The selection has priority over the hover; when both are -1 the display is cleared.
            ShowDestination(static_cast<std::int32_t>(mCurrentDest != -1 ? mCurrentDest : mHoveredDest));
            break;
        case kAmountHoverTimer:
            // Leaving the widget before the delay ends sets both to -1, and the preview is then
            // dropped.
            if (mHoveredSrc != -1 && mHoveredDest != -1)
            {
                EmitFocusedSrc(mHoveredSrc);
                BindAmountComponents(static_cast<std::int32_t>(mHoveredSrc), static_cast<std::int32_t>(mHoveredDest));
            }
            break;
        default:
            break;
    }
}

void ModulationManager::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& event)
{
    if (const DestTitleEntry* title = FindTitle(component))
    {
        // Clicking a title that accepts one source makes the selected source its only one: with 4
        // sources and source 1 selected, the amounts of 0, 2 and 3 go to neutral.
        if (title->mOnlyOneSrc && mCurrentSrc != -1 && mNbSrc > 0)
        {
            const float neutral = title->mDest->GetNeutralAmount();
            for (std::uint32_t i = 0; i < mNbSrc; ++i)
                if (static_cast<std::int64_t>(i) != mCurrentSrc)
                    Write(kFirstAmount, AmountId(static_cast<std::int32_t>(i), title->mIndex), neutral);
        }
        // A component registered as a title does not reach the menu below.
        return;
    }
    const std::int32_t dest = FindSelect(component);
    if (dest != -1 && mAllowRmPopup && event.mods.isRightButtonDown())
        ShowDestinationMenu(dest, component);
}

// Builds the menu and fills `assigned`, which HandleDestinationMenuResult needs to decode the
// answer: item p removes assigned[p - 1], followed by mute, unmute and remove all. With 2 sources,
// items 1 and 2 remove one each, 3 mutes, 4 unmutes and 5 removes all. Any change of numbering
// must be made in both methods.
juce::PopupMenu ModulationManager::BuildDestinationMenu(std::int32_t dest, std::vector<std::int32_t>& assigned)
{
    const float neutral = NeutralOf(dest);
    assigned.clear();
    for (const SourceEntry& entry : mSources)
    {
        // Several entries may carry the same source index; the source must appear only once.
        if (std::find(assigned.begin(), assigned.end(), entry.mIndex) != assigned.end())
            continue;
        if (const std::optional<float> amount = Read(kFirstAmount, AmountId(entry.mIndex, dest)); amount && *amount != neutral)
            assigned.push_back(entry.mIndex);
    }
    juce::PopupMenu menu;
    const auto t = static_cast<int>(assigned.size());
    if (t == 0)
    {
        menu.addItem(1, "No modulation assigned", false, false);
        return menu;
    }
    menu.addSectionHeader("Modulators");
    const std::vector<std::string>& names = GetParameterControllerAt(kCurrentSrc).GetItemList();
    for (int p = 1; p <= t; ++p)
    {
        // The names include the "none" entry at position 0, so source 0 is found at position 1. A
        // name that is missing is left blank.
        const auto valueIndex = static_cast<std::size_t>(assigned[static_cast<std::size_t>(p - 1)] + 1);
        menu.addItem(p, "Remove " + (valueIndex < names.size() ? names[valueIndex] : std::string()));
    }
    menu.addSeparator();
    menu.addItem(t + 1, "Mute All");
    menu.addItem(t + 2, "Unmute All");
    // With a single source its own item already does the same.
    if (t > 1)
        menu.addItem(t + 3, "Remove All");
    return menu;
}

void ModulationManager::ShowDestinationMenu(std::int32_t dest, SmartComponent* component)
{
    std::vector<std::int32_t> assigned;
    juce::PopupMenu menu = BuildDestinationMenu(dest, assigned);
    // The menu is a window of its own, so it is given the look of the component it belongs to.
    if (component != nullptr)
        menu.setLookAndFeel(&component->getLookAndFeel());
    const std::weak_ptr<ModulationManager*> alive = mAlive;
    // The answer comes later: the host's event loop keeps running meanwhile.
    auto done = [alive, dest, assigned](int result) {
        if (const auto self = alive.lock())
            (*self)->HandleDestinationMenuResult(dest, assigned, result);
    };
    DeclarativeUI::MenuRunner::Show(std::move(menu), juce::PopupMenu::Options().withTargetComponent(component),
                                    std::move(done));
}

// Clears the cell of one pair in the blocks that exist. Activation goes back to 1, the value that
// Unmute All writes, so that a source assigned again later does not start muted; sidechain value 0
// means none.
void ModulationManager::RemoveSource(std::int32_t source, std::int32_t dest, float neutral)
{
    Write(kFirstAmount, AmountId(source, dest), neutral);
    if (mFirstActivated != -1)
        Write(kFirstActivated, MatrixParamId(mFirstActivated, source, dest), 1.0f);
    if (mFirstSidechain != -1)
        Write(kFirstSidechain, MatrixParamId(mFirstSidechain, source, dest), 0.0f);
    if (mFirstSidechainAmount != -1)
        Write(kFirstSidechainAmount, MatrixParamId(mFirstSidechainAmount, source, dest), neutral);
}

void ModulationManager::HandleDestinationMenuResult(std::int32_t dest, const std::vector<std::int32_t>& assigned,
                                                    int result)
{
    const auto t = static_cast<int>(assigned.size());
    // Without sources the one item is the disabled notice.
    if (result < 1 || t == 0 || dest < 0 || static_cast<std::uint32_t>(dest) >= mNbDest)
        return;
    const float neutral = NeutralOf(dest);
    // Items 1 to t are the sources in the order of `assigned`, so with t = 2 result 2 removes
    // assigned[1].
    if (result <= t)
        RemoveSource(assigned[static_cast<std::size_t>(result - 1)], dest, neutral);
    else if (result == t + 1 || result == t + 2)
    {
        // Muting leaves the amounts alone and only writes the activation cells, so it has no
        // effect when that block is absent.
        if (mFirstActivated != -1)
            for (const std::int32_t s : assigned)
                Write(kFirstActivated, MatrixParamId(mFirstActivated, s, dest), result == t + 1 ? 0.0f : 1.0f);
    }
    else if (result == t + 3 && t > 1)
        for (const std::int32_t s : assigned)
            RemoveSource(s, dest, neutral);
    else
        return;
    // Brings the source widgets, colours and assignment signals in line with the values just
    // written.
    ShowDestination(dest);
}

// Drops the pointers to a component that is going away, so that later loops over titles, selects
// and sources do not touch it.
void ModulationManager::onSmartComponentDeleted(SmartComponent* component)
{
    if (component == nullptr)
        return;
    bool wasTitle = false;
    for (DestTitleEntry& entry : mDestTitles)
        if (entry.mComponent == component)
        {
            // The table is cleared first, so that NeutralOf and ShowDestination see a missing
            // title and not an emptied one.
            for (DestTitleEntry*& item : mDestItems)
                if (item == &entry)
                    item = nullptr;
            // Entries stay in place (the destination table points into them), emptied.
            entry.mComponent = nullptr;
            entry.mView = nullptr;
            entry.mDest = nullptr;
            wasTitle = true;
            break;
        }
    if (!wasTitle)
        std::erase_if(mDestSelects, [component](const auto& select) { return select.first == component; });
    const auto button = std::find_if(mSources.begin(), mSources.end(), [component](const SourceEntry& entry) {
        return entry.mSelectButton != nullptr && entry.mSelectButton == component;
    });
    // A source leaves the list together with its button. Erasing is possible here because, unlike
    // mDestTitles, this vector has no table of pointers leading into it.
    if (button != mSources.end())
        mSources.erase(button);
    for (SourceEntry& entry : mSources)
        if (entry.mAmountComponent == component)
        {
            // The source itself stays, since its button and other widgets may still be in use;
            // ShowDestination skips the null view.
            entry.mAmountComponent = nullptr;
            entry.mAmount = nullptr;
            break;
        }
}

} // namespace Corvell::JuceCorvellLib
