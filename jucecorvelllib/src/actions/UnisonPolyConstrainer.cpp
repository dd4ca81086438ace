/*
 * Keeps polyphony times unison voices within the largest polyphony choice. Parameter changes enter
 * through UpdateViewFromModel, which refreshes the cached state and calls Apply to lower the
 * polyphony if needed and to signal which choices are disabled. Two values are tracked: the
 * applied polyphony and the requested one, so that a lowered choice can be restored when unison
 * goes off. While the preset manager is busy, nothing is corrected or signalled.
 */
#include "jucecorvelllib/src/actions/UnisonPolyConstrainer.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Utils/AtoiSaturated.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/actions/ValueActionTags.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{

// Accepts a whole decimal integer only: "8" gives 8, while "8 voices" or an empty text returns
// false and leaves value untouched.
bool ParseInteger(const std::string& text, std::int32_t& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // otherwise be taken for one of this call.
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // A count past the int range is no voice count; cast, it would wrap to a small one.
    if (errno != 0 || end == text.c_str() || *end != '\0' || parsed < std::numeric_limits<std::int32_t>::min()
        || parsed > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(parsed);
    return true;
}

} // namespace

std::unique_ptr<DeclarativeUI::ISmartComponentListener>
UnisonPolyConstrainer::Create(const DeclarativeUI::ActionCreation& creation)
{
    const DeclarativeUI::ParametersAttributes attributes =
        DeclarativeUI::ReadParametersAttributes(creation.mElement, creation.mTitle, creation.mShared, "param");
    auto constrainer = std::make_unique<UnisonPolyConstrainer>(creation.mTitle, &creation.mBuilder, BoundParamIds(attributes));
    constrainer->SetInvertPolyMode(GetBoolAttributeOrDefault("invert-poly-mode", &creation.mElement, nullptr, false,
                                                             creation.mShared.mNumericConstants));
    // Without this attribute the built-in choices stay in place.
    if (const XmlAttribute* list = XMLUtilsInternal::OwnAttribute(&creation.mElement, "poly-voices"))
    {
        std::vector<std::int32_t> choices;
        for (const std::string& text : SplitNameList(XMLUtilsInternal::ValueOf(list)))
            choices.push_back(AtoiSaturated(text));
        constrainer->SetPolyphonyChoices(std::move(choices));
    }
    return constrainer;
}

// Throws unless four parameters are bound and the unison voices parameter has one integer name per
// discrete value. That one-to-one match is what lets UpdateViewFromModel use the discrete index
// directly as an index into mUnisonChoices.
UnisonPolyConstrainer::UnisonPolyConstrainer(const std::string& name,
                                             DeclarativeUI::IParameterControllerGenerator* generator,
                                             const std::vector<std::int32_t>& paramIds)
    : ISmartComponentListener(name), IViewControlled(generator, paramIds, nullptr), mParamIds(paramIds)
{
    RegisterSignal<void(int, int)>("DisableItem", &mDisableItem);
    if (generator != nullptr)
        mPresetManager = generator->GetPresetManager();
    // The notifications of any of the four reach the others: all of them must be there.
    if (mParamIds.size() < 4
        || std::any_of(GetBoundParameters().begin(), GetBoundParameters().begin() + 4,
                       [](const BoundParameter& parameter) { return !parameter.mController; }))
        CORVELL_THROW("[UnisonPolyConstrainer] needs the voice mode, unison voices, polyphony and unison switch parameters.");

    const DeclarativeUI::IParameterController& voices = Controller(kUnisonVoices);
    const std::vector<std::string>& names = voices.GetItemList();
    if (voices.GetNbDiscreteValues() <= 0 || names.empty())
        CORVELL_THROW("[UnisonPolyConstrainer] Unison voices parameter must be discrete.");
    if (static_cast<std::int32_t>(names.size()) != voices.GetNbDiscreteValues())
        CORVELL_THROW("[UnisonPolyConstrainer] Unison voices list must have as many elements as unison voices parameters discrete values.");
    for (const std::string& text : names)
    {
        std::int32_t count = 0;
        if (!ParseInteger(text, count))
            CORVELL_THROW("[UnisonPolyConstrainer] Error converting unison voices parameter list to number, ensure strings can be cast to integers.");
        mUnisonChoices.push_back(count);
    }
}

void UnisonPolyConstrainer::SetPolyphonyChoices(std::vector<std::int32_t> choices)
{
    // Without a choice there is no largest polyphony to divide.
    if (choices.empty())
    {
        CORVELL_LOG_ERROR("gui", "[UnisonPolyConstrainer] empty poly-voices list, the built-in choices are kept");
        return;
    }
    // Apply relies on ascending order: it takes the last entry as the largest and looks for the
    // cap between neighbours. Positions in the sorted list are also the indices written to the
    // polyphony parameter.
    std::sort(choices.begin(), choices.end());
    mPolyphonyChoices = std::move(choices);
}

// A role's numeric value is the position of its parameter in the ids given to the constructor, so
// the order of those ids matters.
DeclarativeUI::IParameterController& UnisonPolyConstrainer::Controller(Role role) const
{
    return GetParameterControllerAt(static_cast<std::int32_t>(role));
}

bool UnisonPolyConstrainer::IsLoading() const
{
    return mPresetManager != nullptr && mPresetManager->IsControllerBusy();
}

void UnisonPolyConstrainer::WritePolyphonyIndex(std::size_t index)
{
    const std::size_t n = mPolyphonyChoices.size();
    // With 5 choices, index 2 is written as 2/4 = 0.5; a single choice is written as 0 to avoid
    // dividing by zero.
    const float value = n > 1 ? static_cast<float>(index) / static_cast<float>(n - 1) : 0.0f;
    Controller(kPolyphony).SetValue(value, false);
}

void UnisonPolyConstrainer::UpdateViewFromModel(std::int32_t paramId)
{
    if (paramId == mParamIds[kVoiceMode])
    {
        const float value = Controller(kVoiceMode).GetValue();
        // The two modes are not mirror images: a value of 0.25 counts as poly in both, while 0.5
        // does so only when not inverted.
        mPolyOn = mInvertPolyMode ? value < 0.5f : value > 0.0f;
        Apply(false);
    }
    else if (paramId == mParamIds[kPolyphony])
    {
        // Raised to 0 before the cast, since a negative index would turn into a huge unsigned one
        // and select the last choice instead of the first.
        const auto index = static_cast<std::size_t>(std::max(Controller(kPolyphony).GetDiscreteIndex(), 0));
        mPolyphonyApplied = mPolyphonyChoices[std::min(index, mPolyphonyChoices.size() - 1)];
        // A polyphony change becomes the new request, replacing any remembered one. Apply may then
        // lower the applied value, keeping this one for later.
        mPolyphonyRequested = mPolyphonyApplied;
        mPolyphonyPending = false;
        Apply(false);
    }
    else if (paramId == mParamIds[kUnisonVoices] || paramId == mParamIds[kUnisonSwitch])
    {
        if (paramId == mParamIds[kUnisonVoices])
        {
            const auto index = static_cast<std::size_t>(std::max(Controller(kUnisonVoices).GetDiscreteIndex(), 0));
            mUnisonVoices = mUnisonChoices[std::min(index, mUnisonChoices.size() - 1)];
            // The voice count also decides the on state: one voice means unison is off. A change
            // of the switch leaves the count as it was.
            mUnisonOn = mUnisonVoices != 1;
        }
        else
            mUnisonOn = Controller(kUnisonSwitch).GetValue() > 0.5f;

        const bool loading = IsLoading();
        // Gives back what Apply took away: if 16 was lowered to 4, turning unison off writes 16
        // again. Skipped during loading, so that the values being loaded are not overwritten.
        if (!mUnisonOn && !loading && !mPolyphonyPending && mPolyphonyApplied != mPolyphonyRequested)
        {
            mPolyphonyApplied = mPolyphonyRequested;
            const auto found = std::find(mPolyphonyChoices.begin(), mPolyphonyChoices.end(), mPolyphonyApplied);
            // A requested value that is no longer among the choices falls back to the index of the
            // largest one.
            WritePolyphonyIndex(found != mPolyphonyChoices.end()
                                    ? static_cast<std::size_t>(found - mPolyphonyChoices.begin())
                                    : mPolyphonyChoices.size() - 1);
        }
        // Outside loading a unison change is applied even when poly mode is off; during loading
        // Apply returns at once.
        Apply(!loading);
    }
    else
        Apply(false);
}

// Finds the largest choice that fits the unison voices. With choices 1, 2, 4, 8, 16 and 3 voices,
// the cap is 16 / 3 = 5, so i is 2 and allowed is 4: a polyphony of 8 is lowered to 4, and the
// items for 8 and 16 are disabled.
void UnisonPolyConstrainer::Apply(bool forced)
{
    if (!((!IsLoading() && mPolyOn) || forced))
        return;
    const std::size_t n = mPolyphonyChoices.size();
    // A value name of 0 voices (or fewer) counts as one voice: the cap stays defined.
    const std::int32_t cap = mPolyphonyChoices.back() / std::max(mUnisonVoices, 1);
    // Stays at the last choice when the loop finds no pair, which is the case with one voice,
    // where the cap equals the largest choice.
    std::size_t i = n - 1;
    std::int32_t allowed = cap;
    if (cap < mPolyphonyChoices.front())
    {
        // Below every choice: the smallest one is the nearest that still fits.
        i = 0;
        allowed = mPolyphonyChoices.front();
    }
    else
        for (std::size_t k = 0; k + 1 < n; ++k)
            if (mPolyphonyChoices[k] <= cap && cap < mPolyphonyChoices[k + 1])
            {
                i = k;
                allowed = mPolyphonyChoices[k];
                break;
            }

    if (mUnisonOn && mPolyphonyApplied > allowed)
    {
        // Remembered before it is overwritten; this is the value UpdateViewFromModel restores once
        // unison is off.
        mPolyphonyRequested = mPolyphonyApplied;
        mPolyphonyApplied = allowed;
        WritePolyphonyIndex(i);
    }
    // Sent for every item, not just the disabled ones, so items disabled earlier are enabled
    // again. With unison off all of them get 0.
    for (std::size_t j = 0; j < n; ++j)
        mDisableItem(static_cast<int>(j), mUnisonOn && j > i ? 1 : 0);
}

} // namespace Corvell::JuceCorvellLib
