/*
 * Fits polyphony and unison to a maximum voice count that XML gives per instrument, with separate
 * figures for two modes. Create reads the limits once; SetInstrument then drops the old listeners,
 * looks up the new instrument's parameters and writes its fixed and reserved values. Later changes
 * reach ParamChangedNotification, which reruns ApplyLimits or, for the output parameter, only
 * refreshes the display. ApplyLimits keeps the limited values in the mLast members and, when one
 * changes, sends the parameter's own current value again. Everything is sent through Write, whose
 * source id lets the notification ignore the echoes.
 */
#include "wrapperlib/src/actions/PolyLimiter.h"

#include "basictools/log/CLog.h"
#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/actions/ActionGuard.h"
#include "wrapperlib/src/actions/IActionsController.h"
#include "wrapperlib/src/actions/ParamAccess.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

namespace Corvell::WrapperLib
{

namespace
{
constexpr std::string_view kActionName = "[PolyLimiter]";
constexpr uint32_t kLastInstrumentKey = 101;
// The engine reads the voice maximum as a fraction of 512 voices.
constexpr float kVoicesToNormalized = 0.001953125f;

// Truncates towards zero, so 2.9 gives 2 and -2.9 gives -2. The clamp comes before the cast
// because casting an out-of-range double to an integer is undefined; NaN and infinities give 0.
int32_t ToInt32(double value) noexcept
{
    if (!std::isfinite(value))
        return 0;
    const double truncated = std::trunc(value);
    return static_cast<int32_t>(std::clamp(truncated, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

// The finite test is needed because std::clamp passes NaN through. Positive infinity also ends at
// 0, not at 1.
float Clamp01(float value) noexcept
{
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

/** trunc(steps x value) kept inside [0, steps - 1]; 0 without steps or for a non-finite value. */
size_t StepIndex(float value, size_t steps) noexcept
{
    if (steps == 0 || !std::isfinite(value))
        return 0;
    // With 8 steps, 0.5 gives step 4, while 1.0 gives 8 and is clamped to 7. A value made by
    // StepValue comes back to its step: step 3 of 8 is 3/7, and 8 x 3/7 = 3.43 truncates to 3.
    const double index = std::trunc(static_cast<double>(steps) * static_cast<double>(value));
    return static_cast<size_t>(std::clamp(index, 0.0, static_cast<double>(steps - 1)));
}

/** The highest step whose voice count is at most `limit`; 0 when none is. */
size_t HighestStepAtMost(const std::vector<int32_t>& counts, int32_t limit) noexcept
{
    // The decrement sits in the test, so the unsigned index never wraps inside the body. The
    // search is by position, not by size: counts 1, 2, 4, 8 with limit 5 give step 2, but counts
    // 4, 1 with limit 4 give step 1.
    for (size_t step = counts.size(); step-- > 0;)
        if (counts[step] <= limit)
            return step;
    return 0;
}

// Spreads the steps evenly over 0 to 1, both ends included; a list of one step has only the value
// 0, which also avoids a division by zero.
float StepValue(size_t step, size_t steps) noexcept
{
    return steps <= 1 ? 0.0f : static_cast<float>(step) / static_cast<float>(steps - 1);
}

bool HasAttribute(const ActionCreatorContext& context, const std::string& name)
{
    return context.mElement->first_attribute(name.c_str(), name.size()) != nullptr;
}

double Evaluate(const ActionCreatorContext& context, const std::string& name)
{
    return ArithmeticExpression::EvaluateOrThrow(context.RequiredAttribute(name),
                                                 context.Constants().mNumericConstants);
}

/** The two values (single, multi) of `key`: the "_single"/"_multi" pair when given, else the
    plain attribute for both, else `fallback` (or the required-attribute error). */
std::array<double, 2> ReadModePair(const ActionCreatorContext& context, const std::string& instrumentName,
                                   const std::string& key, std::optional<double> fallback)
{
    const std::string single = key + "_single";
    const std::string multi = key + "_multi";
    const bool hasSingle = HasAttribute(context, single);
    const bool hasMulti = HasAttribute(context, multi);
    // A complete pair wins over the plain attribute. Index 0 is single and index 1 is multi, the
    // order in which SetInstrument picks a configuration.
    if (hasSingle && hasMulti)
        return { Evaluate(context, single), Evaluate(context, multi) };
    if (hasSingle != hasMulti)
    {
        const std::string& present = hasSingle ? single : multi;
        const std::string& missing = hasSingle ? multi : single;
        CORVELL_THROW("PolyLimiter: " + instrumentName + ": " + missing + " required if you have " + present);
    }
    // Without a fallback this branch is taken even when the attribute is absent, so that Evaluate
    // raises the required-attribute error.
    if (!fallback || HasAttribute(context, key))
    {
        const double value = Evaluate(context, key);
        return { value, value };
    }
    return { *fallback, *fallback };
}

/** The key whose full name (with its version) is `name`. A catalogue name ending in its empty
    version suffix is also matched without the trailing blank, as XML files write it. */
uint32_t FindInstrumentKey(const std::string& name)
{
    // Keys start at 1 because SetInstrument takes 0 as no instrument. The first matching key wins.
    for (uint32_t key = 1; key <= kLastInstrumentKey; ++key)
    {
        std::string fullName = JuceCorvellLib::GetInstrumentFullName(key, true);
        // Keys without a catalogue name are passed over, so an empty name can't match one of them.
        if (fullName.empty())
            continue;
        if (fullName == name)
            return key;
        while (!fullName.empty() && fullName.back() == ' ')
            fullName.pop_back();
        if (fullName == name)
            return key;
    }
    CORVELL_THROW("poly_limiter: Unknown instrument \"" + name + "\".");
}
} // namespace

//==============================================================================
int32_t PolyLimiter::VoiceCountOfItem(const std::string& text, int32_t processorValue) noexcept
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find("mono") != std::string::npos || lower.find("legato") != std::string::npos)
        return 1;

    int64_t count = 0;
    const auto digit = std::find_if(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    if (digit != text.end())
    {
        // Reads the first run of digits only, so "4x2" counts as 4. Capping after each digit keeps
        // the 64-bit product from overflowing, however long the run is.
        for (auto it = digit; it != text.end() && std::isdigit(static_cast<unsigned char>(*it)) != 0; ++it)
            count = std::min<int64_t>(count * 10 + (*it - '0'), std::numeric_limits<int32_t>::max());
    }
    else
        count = static_cast<int64_t>(processorValue) + 1;
    // A step of no voices would make the unison division meaningless: it plays one at least.
    return static_cast<int32_t>(std::clamp<int64_t>(count, 1, std::numeric_limits<int32_t>::max()));
}

// Builds one pair of configurations for each instrument element. Parameter names are common to
// both modes; voices, budget, CPU share and fixed values may differ between them. An unknown
// instrument name throws and ends the reading.
PolyLimiter::Limits PolyLimiter::ReadLimits(const ActionCreatorContext& context)
{
    Limits limits;
    JuceCorvellLib::DeclarativeUI::ExpandNodeChildren(
        context.mElement, context.Constants(), "instrument",
        [&](JuceCorvellLib::XmlNode& node) {
            const ActionCreatorContext instrument = context.ForElement(node);
            const std::string name = instrument.RequiredAttribute("name");
            const uint32_t key = FindInstrumentKey(name);

            Configuration shared;
            shared.mPolyParam = instrument.OptionalAttribute("poly_param");
            shared.mUnisonParam = instrument.OptionalAttribute("unison_param");
            shared.mUnisonSwitchParam = instrument.OptionalAttribute("unison_on_param");
            shared.mOutputPolyParam = instrument.OptionalAttribute("output_poly_param");
            shared.mPolySwitchParam = instrument.OptionalAttribute("poly_on_param");
            // The "on" attribute has priority; "poly_off_param" is read only without it and
            // reverses the meaning of the switch in IsPolySwitchOn.
            if (shared.mPolySwitchParam.empty())
            {
                shared.mPolySwitchParam = instrument.OptionalAttribute("poly_off_param");
                shared.mPolySwitchInverted = !shared.mPolySwitchParam.empty();
            }

            // The fallback 0 means not limited: ApplyLimits ignores a maximum of 0, and
            // SetInstrument doesn't write a budget or CPU share of 0.
            const auto maxVoices = ReadModePair(instrument, name, "max_voices", 0.0);
            const auto budget = ReadModePair(instrument, name, "budget", 0.0);
            const auto maxCpu = ReadModePair(instrument, name, "max_allowed_cpu", 0.0);

            std::array<Configuration, 2> configurations { shared, shared };
            JuceCorvellLib::DeclarativeUI::ExpandNodeChildren(
                &node, context.Constants(), "param",
                [&](JuceCorvellLib::XmlNode& paramNode) {
                    const ActionCreatorContext param = context.ForElement(paramNode);
                    const std::string paramName = param.RequiredAttribute("name");
                    // There is no fallback here, so a param element without a scaled value is an
                    // error.
                    const auto scaled = ReadModePair(param, name, "scaled_value", std::nullopt);
                    for (size_t mode = 0; mode < 2; ++mode)
                        configurations[mode].mFixedParams.push_back({ paramName, static_cast<float>(scaled[mode]) });
                },
                kExpandActionChildren);

            for (size_t mode = 0; mode < 2; ++mode)
            {
                configurations[mode].mMaxVoices = ToInt32(maxVoices[mode]);
                configurations[mode].mBudget = ToInt32(budget[mode]);
                configurations[mode].mMaxAllowedCpu = static_cast<float>(maxCpu[mode]);
            }
            // A second element for the same instrument replaces the first one completely; the two
            // are not merged.
            limits[key] = std::move(configurations);
        },
        kExpandActionChildren);
    return limits;
}

// The slot comes from the environment unless "slot_id" overrides it. It stays signed until the
// range check, so a negative expression result is caught before the cast to unsigned.
std::unique_ptr<IParamAction> PolyLimiter::Create(const ActionCreatorContext& context)
{
    int32_t slot = static_cast<int32_t>(context.mEnvironment.mSlot);
    if (HasAttribute(context, "slot_id"))
        slot = ToInt32(Evaluate(context, "slot_id"));
    if (slot < 0 || slot >= static_cast<int32_t>(kSlotCount))
        CORVELL_THROW("PolyLimiter: slot_id out of range: " + std::to_string(slot));

    const std::string displayParam = context.OptionalAttribute("poly_display_param");
    Limits limits = ReadLimits(context);
    return std::make_unique<PolyLimiter>(static_cast<uint32_t>(slot), displayParam, std::move(limits),
                                         context.ParamManager(), context.Controller());
}

PolyLimiter::PolyLimiter(uint32_t slot, const std::string& displayParam, Limits limits, IParamManager* manager,
                         IActionsController* controller)
    : mSlot(slot), mManager(manager), mController(controller), mLimits(std::move(limits))
{
    // The id must exist before the first write, because ParamChangedNotification recognises the
    // limiter's own changes by it.
    if (mManager != nullptr)
        mSourceId = mManager->RegisterController(kNoParamId, nullptr);
    // The display parameter is looked up once, in slot 0, and not listened to, as it is only an
    // output. DetachAll leaves it in place, so it serves every instrument.
    mDisplay = Resolve(displayParam, 0, false, false);
}

PolyLimiter::~PolyLimiter() = default;

//==============================================================================
PolyLimiter::Resolved PolyLimiter::Resolve(const std::string& name, uint32_t slot, bool internalCheck, bool listen)
{
    // Each early return hands back this object with mFound false, which callers test before using
    // the id or the counts.
    Resolved resolved;
    if (name.empty() || mManager == nullptr || mController == nullptr)
        return resolved;
    const uint32_t id = mController->FindSlotParamIdByName(name, slot);
    if (id == kNoParamId)
        return resolved;
    // The internal check applies to slot 0 only; in other slots any parameter found is accepted.
    if (internalCheck && slot == 0 && !IsInternalParamId(id))
        CORVELL_THROW("PolyLimiter must be used with internal parameters only param:" + name);
    if (listen)
        Listen(id);

    const ParameterDescriptor& descriptor = mManager->GetParamDescriptor(id);
    const ItemList& items = descriptor.GetItemList();
    // An empty item list is refused too, so a result with mFound set has at least one count and
    // callers can index mCounts without testing its size.
    if (!descriptor.mDiscrete || items.mItems.empty())
    {
        CLog::LogWarning("parameters", "PolyLimiter : parameter ", name, " in slot ", slot, " should be discrete");
        return resolved;
    }
    resolved.mId = id;
    resolved.mFound = true;
    resolved.mCounts.reserve(items.mItems.size());
    for (size_t step = 0; step < items.mItems.size(); ++step)
    {
        // Lists may have fewer processor values than items; the step index then stands in. Step 3
        // with neither a value nor digits in its text counts as 4 voices.
        const int32_t processorValue =
            step < items.mProcessorValues.size() ? items.mProcessorValues[step] : static_cast<int32_t>(step);
        resolved.mCounts.push_back(VoiceCountOfItem(items.mItems[step], processorValue));
    }
    return resolved;
}

void PolyLimiter::Listen(uint32_t id)
{
    mManager->AddParamListener(id, this);
    // One parameter can serve in two roles, so its id is recorded once and DetachAll stops
    // listening to it once.
    if (std::find(mListenedIds.begin(), mListenedIds.end(), id) == mListenedIds.end())
        mListenedIds.push_back(id);
}

// Clears the resolved parameters together with the listeners, so that no id of the previous
// instrument is read or written afterwards.
void PolyLimiter::DetachAll()
{
    for (const uint32_t id : mListenedIds)
        IParamListener::StopListening(id, this);
    mListenedIds.clear();
    mPoly = {};
    mPolySwitch = {};
    mUnison = {};
    mUnisonSwitch = {};
    mOutputPoly = {};
}

// Detaches first, also for key 0, which leaves the limiter idle. An instrument with a usable poly
// parameter is then limited step by step through ApplyLimits; otherwise the maximum itself goes to
// the reserved limiter parameter.
void PolyLimiter::SetInstrument(uint32_t instrumentKey, int32_t configuration)
{
    DetachAll();
    mCurrentInstrument = instrumentKey;
    if (instrumentKey == 0 || mManager == nullptr)
        return;

    const auto found = mLimits.find(instrumentKey);
    if (found != mLimits.end())
    {
        // A configuration other than 1 counts as single.
        const Configuration& limits = found->second[configuration == 1 ? 1 : 0];
        mPoly = Resolve(limits.mPolyParam, mSlot, true, true);
        mUnison = Resolve(limits.mUnisonParam, mSlot, false, true);
        // The switches don't go through Resolve, since they need no item list: only their id is
        // used and their value is compared with 0.5. Their mCounts stay empty.
        for (auto [name, target] : { std::pair { &limits.mPolySwitchParam, &mPolySwitch },
                                     std::pair { &limits.mUnisonSwitchParam, &mUnisonSwitch } })
        {
            if (name->empty() || mController == nullptr)
                continue;
            const uint32_t id = mController->FindSlotParamIdByName(*name, mSlot);
            if (id == kNoParamId)
                continue;
            Listen(id);
            target->mId = id;
            target->mFound = true;
        }
        mPolySwitchInverted = limits.mPolySwitchInverted;
        mOutputPoly = Resolve(limits.mOutputPolyParam, mSlot, false, true);
        mMaxVoices = limits.mMaxVoices;
        ApplyFixedParams(limits);
        // The budget is sent in thousandths, so 250 becomes 0.25; SetReserved caps anything above
        // 1000 at 1.
        if (limits.mBudget > 0)
            SetReserved(kReservedPolyBudget, static_cast<float>(limits.mBudget) * 0.001f);
        // The CPU share is a percentage: 80 becomes 0.8.
        if (limits.mMaxAllowedCpu > 0.0f)
            SetReserved(kReservedPolyMaxAllowedCpu, std::min(limits.mMaxAllowedCpu, 100.0f) * 0.01f);
    }

    if (mPoly.mFound)
    {
        // No step value is negative, so ApplyLimits sees a change and sends the poly parameter
        // even if its value is the same as before.
        mLastPolyValue = -1.0f;
        ApplyLimits();
        return;
    }
    // A maximum of 16 voices is sent as 16/512 = 0.03125; SetReserved caps it at 1, that is 512
    // voices.
    SetReserved(kReservedPolyLimiter, static_cast<float>(mMaxVoices) * kVoicesToNormalized);
    mLastPolyValue = static_cast<float>(mMaxVoices);
    // With an output parameter the display waits for that parameter's notifications instead.
    if (!mOutputPoly.mFound)
        SetDisplayCount(mMaxVoices);
}

void PolyLimiter::ApplyFixedParams(const Configuration& configuration)
{
    for (const FixedParam& fixed : configuration.mFixedParams)
    {
        const uint32_t id = mController != nullptr ? mController->FindSlotParamIdByName(fixed.mName, mSlot) : kNoParamId;
        if (id == kNoParamId)
            continue;
        const ParameterDescriptor& descriptor = mManager->GetParamDescriptor(id);
        float value = 0.0f;
        // For a discrete parameter the scaled value is a step index: 2 of 5 items gives 2/4 = 0.5.
        // An index beyond the list is brought back to 1 by Clamp01 below, and a list of one item
        // gives 0.
        if (descriptor.mDiscrete)
        {
            const int steps = descriptor.GetNbItems();
            if (steps > 1)
                value = static_cast<float>(std::trunc(fixed.mScaledValue)) / static_cast<float>(steps - 1);
        }
        else
            value = descriptor.MappedToNormalized(fixed.mScaledValue);
        Write(id, Clamp01(value));
    }
}

void PolyLimiter::SetReserved(uint32_t index, float value)
{
    // A slot without this reserved parameter is skipped silently.
    if (const auto id = mManager->GetReservedParamId(index, mSlot))
        Write(*id, Clamp01(value));
}

//==============================================================================
void PolyLimiter::ApplyLimits()
{
    if (!mPoly.mFound)
        return;

    // Starts from the parameter's own value, not from the last limited one, so the user's choice
    // returns when unison drops again.
    const float polyValue = ValueOf(mPoly.mId);
    const size_t polySteps = mPoly.mCounts.size();
    int32_t count = mPoly.mCounts[StepIndex(polyValue, polySteps)];

    // Without a switch parameter, unison counts as switched on.
    const bool unisonOn = !mUnisonSwitch.mFound || ValueOf(mUnisonSwitch.mId) >= 0.5f;
    int32_t unison = 1;
    if (mUnison.mFound)
    {
        const float previousUnison = mLastUnisonValue;
        const float previousSwitch = mLastUnisonSwitchValue;
        mLastUnisonSwitchValue = unisonOn ? 1.0f : 0.0f;
        const float unisonValue = ValueOf(mUnison.mId);
        mLastUnisonValue = unisonValue;
        if (unisonOn)
        {
            const std::vector<int32_t>& counts = mUnison.mCounts;
            unison = counts[StepIndex(unisonValue, counts.size())];
            // Unison is reduced before polyphony. With a maximum of 4 and unison counts 1, 2, 4,
            // 8, a value of 1.0 asks for 8; step 2 is kept instead, so unison becomes 4 and the
            // recorded value 2/3.
            if (mMaxVoices > 0 && mMaxVoices < unison)
            {
                // Even the lowest unison step needs too many voices, so unison is recorded as
                // switched off. This needs a switch; without one the other branch falls back to
                // step 0.
                if (counts[0] > mMaxVoices && mUnisonSwitch.mFound)
                {
                    mLastUnisonSwitchValue = 0.0f;
                    unison = 1;
                }
                else
                {
                    const size_t step = HighestStepAtMost(counts, mMaxVoices);
                    mLastUnisonValue = StepValue(step, counts.size());
                    unison = counts[step];
                }
            }
        }
        // The comparison is with the recorded value, so both a move by the user and a new limit
        // cause a send.
        if (mLastUnisonValue != previousUnison)
            Resend(mUnison.mId);
        if (mUnisonSwitch.mFound && mLastUnisonSwitchValue != previousSwitch)
            Resend(mUnisonSwitch.mId);
    }

    const bool limited = mMaxVoices > 0;
    // Integer division rounds down: a maximum of 16 with unison 5 allows 3, as 15 voices fit and
    // 20 don't. If unison uses up the maximum, one note remains. Without a maximum this value
    // isn't used.
    const int32_t allowed = unison < mMaxVoices ? mMaxVoices / std::max(unison, 1) : 1;
    float newPolyValue = polyValue;
    if (limited && count > allowed)
    {
        // An allowance of 3 with counts 1, 2, 4, 8 picks step 1, two voices. An allowance of 1
        // goes straight to step 0, because a list such as "Mono", "Legato", "2" has counts 1, 1, 2
        // and the search would land on "Legato".
        const size_t step = allowed >= 2 ? HighestStepAtMost(mPoly.mCounts, allowed) : 0;
        count = mPoly.mCounts[step];
        newPolyValue = StepValue(step, polySteps);
    }
    if (newPolyValue != mLastPolyValue)
    {
        // Stored before the send, so a call arriving during the write already compares with the
        // new value.
        mLastPolyValue = newPolyValue;
        Resend(mPoly.mId);
    }
    if (!mOutputPoly.mFound)
        SetDisplayCount(count);
}

// Shows the highest display step that doesn't exceed the count: 3 voices on a display of 1, 2, 4
// show step 1, value 0.5. A poly switch that is off forces the count to 1, and an unchanged
// display isn't written again.
void PolyLimiter::SetDisplayCount(int32_t count)
{
    if (!mDisplay.mFound)
        return;
    if (mPolySwitch.mFound && !IsPolySwitchOn())
        count = 1;
    const size_t step = HighestStepAtMost(mDisplay.mCounts, count);
    const float target = StepValue(step, mDisplay.mCounts.size());
    if (target != ValueOf(mDisplay.mId))
        Write(mDisplay.mId, target);
}

// At exactly 0.5 a normal switch is on, whereas an inverted one, being an "off" switch, reports
// poly as off. Call it only when mPolySwitch was found.
bool PolyLimiter::IsPolySwitchOn() const
{
    const float value = ValueOf(mPolySwitch.mId);
    return mPolySwitchInverted ? value < 0.5f : value >= 0.5f;
}

// Writes the parameter's current value back unchanged, which passes it on again; a negative value
// isn't a normalized one and is not written.
void PolyLimiter::Resend(uint32_t id)
{
    const float value = ValueOf(id);
    if (value >= 0.0f)
        Write(id, value);
}

void PolyLimiter::Write(uint32_t id, float value)
{
    SetParamValueOrLog(*mManager, mSourceId, id, ParamValue(value), kActionName);
}

float PolyLimiter::ValueOf(uint32_t id) const
{
    return GetParamNormalizedValue(*mManager, id);
}

void PolyLimiter::ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource)
{
    // Without this test each write made by ApplyLimits to a listened parameter would start
    // ApplyLimits again.
    if (changeSource == mSourceId || mManager == nullptr)
        return;
    RunActionGuarded(kActionName, [&] {
        // The output parameter reports a result, so it updates the display and never triggers
        // limiting. A value that isn't a float counts as 0, the first step.
        if (mOutputPoly.mFound && id == mOutputPoly.mId)
        {
            const float outputValue = value.IsFloat() ? value.GetFloat() : 0.0f;
            const auto& counts = mOutputPoly.mCounts;
            SetDisplayCount(counts[StepIndex(outputValue, counts.size())]);
            return;
        }
        // The id doesn't matter here, because ApplyLimits reads the current poly and unison values
        // from the manager itself.
        ApplyLimits();
    });
}

} // namespace Corvell::WrapperLib
