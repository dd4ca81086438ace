/*
 * Splits the step number of a discrete source parameter into bit fields and uses them to set other
 * parameters. ParseBitPattern turns each case's pattern into fixed bits and lettered fields;
 * OnSourceChanged takes the first case that fits the step and writes its target. For cases marked
 * as merge the path also runs backwards: OnMergedTargetChanged packs the target's step into the
 * pattern and writes the source. Both directions write with mOwnChangeSource, which
 * ParamChangedNotification ignores, so the action does not react to its own writes.
 */
#include "wrapperlib/src/actions/ParamSplitter.h"

#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/actions/ActionGuard.h"
#include "wrapperlib/src/actions/ParamAccess.h"

#include <algorithm>
#include <cmath>

namespace Corvell::WrapperLib
{
namespace
{

constexpr std::string_view kActionName = "[param_splitter]";
constexpr uint32_t kChangeSourceWithoutController = 11;
// One character stands for one bit of a uint32_t, so a longer pattern would shift out of range.
constexpr size_t kMaxPatternLength = 32;

/** trunc(steps * value) kept inside [0, steps - 1]; 0 without steps. */
uint32_t StepOf(float value, int steps)
{
    if (steps <= 0)
        return 0;
    // Multiplies by the number of steps, not by steps - 1. With 4 steps, item 2 is stored as 0.667
    // and gives 2.67, so 2; the margin absorbs float rounding. A value of 1.0 gives 4 and is
    // clamped to 3.
    const double scaled = std::trunc(static_cast<double>(steps) * static_cast<double>(value));
    if (std::isnan(scaled))
        return 0;
    return static_cast<uint32_t>(std::clamp(scaled, 0.0, static_cast<double>(steps - 1)));
}

uint32_t FieldWidth(const ParamSplitter::BitField& field)
{
    return field.mEnd - field.mFirst;
}

} // namespace

// Reads the pattern from the highest bit down. "1aa0" yields mMask 9 (bits 3 and 0 are fixed),
// mBits 8 and the field a covering bits 1 to 2, stored as mFirst 1 and mEnd 3. A '?' leaves its
// bit out of the mask, so it matches either value. An empty pattern has mask 0 and fits every
// step.
ParamSplitter::BitPattern ParamSplitter::ParseBitPattern(std::string_view pattern)
{
    if (pattern.size() > kMaxPatternLength)
        throw CException("[param_splitter] bit_pattern is too long: " + std::string(pattern),
                         "Corvell::WrapperLib::ParamSplitter::ParseBitPattern", __LINE__);

    BitPattern result;
    const auto length = static_cast<uint32_t>(pattern.size());
    for (uint32_t i = 0; i < length; ++i)
    {
        const char character = pattern[i];
        const uint32_t bit = length - 1 - i;
        if (character == '0')
            result.mMask |= 1u << bit;
        else if (character == '1')
        {
            result.mBits |= 1u << bit;
            result.mMask |= 1u << bit;
        }
        else if (character != '?')
        {
            // Bits come in falling order, so a repeated letter must sit directly below the field's
            // lowest bit, which then moves down. "aa0" is accepted; "a0a" throws because bit 0
            // does not adjoin bit 2.
            const auto found = result.mVariables.find(character);
            if (found == result.mVariables.end())
                result.mVariables[character] = BitField { bit, bit + 1 };
            else if (found->second.mFirst == bit + 1)
                found->second.mFirst = bit;
            else
                throw CException("[param_splitter] pattern for variable " + std::string(1, character) +
                                     " is not continguous: " + std::string(pattern),
                                 "Corvell::WrapperLib::ParamSplitter::ParseBitPattern", __LINE__);
        }
    }
    return result;
}

std::unique_ptr<IParamAction> ParamSplitter::Create(const ActionCreatorContext& context)
{
    constexpr const char* kCreateSite = "Corvell::WrapperLib::ParamSplitter::Create";
    IParamManager* manager = context.ParamManager();

    const uint32_t sourceId = context.ResolveRequiredAttribute("param");
    if (sourceId == kNoParamId)
        throw CException("[param_splitter] source param not found", kCreateSite, __LINE__);
    // The type checks need descriptors, so they are skipped when there is no manager.
    if (manager != nullptr && !manager->GetParamDescriptor(sourceId).mDiscrete)
        throw CException("[param_splitter] source param must be discrete: " +
                             manager->GetParamDescriptor(sourceId).mName,
                         kCreateSite, __LINE__);

    std::vector<Case> cases;
    JuceCorvellLib::DeclarativeUI::ExpandNodeChildren(
        context.mElement, context.Constants(), "",
        [&](JuceCorvellLib::XmlNode& child) {
            const std::string tag(child.name(), child.name_size());
            if (tag != "case")
                CORVELL_THROW("[param_splitter] unknown node '" + tag + "'");
            const ActionCreatorContext caseContext = context.ForElement(child);
            Case entry;
            const std::string pattern = caseContext.RequiredAttribute("bit_pattern");
            entry.mTarget = caseContext.Resolve(caseContext.RequiredAttribute("param"));
            entry.mValueExpression = caseContext.RequiredAttribute("value");
            const std::string merge = caseContext.OptionalAttribute("merge");
            entry.mMerge = !merge.empty() && xml_tools::ParseBool(merge, "case", "merge");
            entry.mPattern = ParseBitPattern(pattern);

            if (entry.mMerge)
            {
                // Writing back takes a single target step, which can only be unpacked into one
                // field; a pattern without variables is refused as well.
                if (entry.mPattern.mVariables.size() != 1)
                    CORVELL_THROW("Only 1 variable is allowed when using the `merge` attribute ");
                if (manager != nullptr)
                {
                    const ParameterDescriptor& target = manager->GetParamDescriptor(entry.mTarget);
                    if (!target.mDiscrete)
                        CORVELL_THROW("Parameter declared with attribute `merge` are required to be discrete: `" +
                                      target.mName + "`");
                    const uint32_t width = FieldWidth(entry.mPattern.mVariables.begin()->second);
                    // Each target item needs its own field value: 2 bits hold 4 items, and a fifth
                    // would throw. From 32 bits on, any int count fits, so the test is skipped.
                    if (width < 32 && static_cast<uint64_t>(target.GetNbItems()) > (uint64_t { 1 } << width))
                        CORVELL_THROW("The value does not fit in the bit pattern");
                }
            }
            cases.push_back(std::move(entry));
        },
        kExpandActionChildren);

    // The registered id marks this action's own writes. The fixed number is used only without a
    // manager, and then no notification is processed.
    const uint32_t ownChangeSource =
        manager != nullptr ? manager->RegisterController(kNoParamId, nullptr) : kChangeSourceWithoutController;
    std::unique_ptr<ParamSplitter> splitter(new ParamSplitter(sourceId, std::move(cases), manager, ownChangeSource));
    if (manager != nullptr)
    {
        manager->AddParamListener(sourceId, splitter.get());
        // Loops over splitter->mCases because the local vector has been moved from. A target that
        // is also the source is skipped, since it is already being listened to.
        for (const Case& entry : splitter->mCases)
            if (entry.mMerge && entry.mTarget != sourceId)
                manager->AddParamListener(entry.mTarget, splitter.get());
    }
    return splitter;
}

ParamSplitter::ParamSplitter(uint32_t sourceId, std::vector<Case> cases, IParamManager* manager,
                             uint32_t ownChangeSource)
    : mSourceId(sourceId), mCases(std::move(cases)), mManager(manager), mOwnChangeSource(ownChangeSource)
{
}

ParamSplitter::~ParamSplitter() = default;

void ParamSplitter::ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource)
{
    // Filters out the action's own writes, info changes, and anything that arrives while a
    // write-back is running. Data values are ignored because steps are derived from floats.
    if (changeSource == mOwnChangeSource || changeSource == ChangeSource::kInfoChange || mBusy ||
        mManager == nullptr || !value.IsFloat())
        return;
    RunActionGuarded(kActionName, [&] {
        if (id == mSourceId)
            OnSourceChanged(value.GetFloat());
        else if (changeSource != ChangeSource::kPresetLoad && changeSource != ChangeSource::kHostSetNormalized)
            OnMergedTargetChanged(id, value.GetFloat());
    });
}

int ParamSplitter::StepCount(uint32_t id) const
{
    return mManager->GetParamDescriptor(id).GetNbItems();
}

void ParamSplitter::OnSourceChanged(float value)
{
    const uint32_t step = StepOf(value, StepCount(mSourceId));
    // Cases are tried in declaration order and the first fit wins, so specific patterns must stand
    // before general ones. With "1aa0", step 12 (binary 1100) fits because 12 & 9 is 8.
    const auto matching = std::find_if(mCases.begin(), mCases.end(), [step](const Case& entry) {
        return (step & entry.mPattern.mMask) == entry.mPattern.mBits;
    });
    if (matching == mCases.end())
        return;

    double result = 0.0;
    // "INV" is a keyword, not an expression: it flips the target's current value, so 0.25 becomes
    // 0.75, and the fields are not used.
    if (matching->mValueExpression == "INV")
        result = 1.0 - static_cast<double>(GetParamNormalizedValue(*mManager, matching->mTarget));
    else
    {
        NumericConstants variables;
        for (const auto& [letter, field] : matching->mPattern.mVariables)
        {
            const uint32_t width = FieldWidth(field);
            // Shifting a 32-bit value by 32 is undefined, so a full-width field gets its mask
            // directly. For step 12 and "1aa0", the variable _a_ is (12 >> 1) & 3 = 2.
            const uint32_t fieldMask = width >= 32 ? ~0u : (1u << width) - 1u;
            variables["_" + std::string(1, letter) + "_"] = static_cast<double>((step >> field.mFirst) & fieldMask);
        }
        result = ArithmeticExpression::EvaluateOrThrow(matching->mValueExpression, variables);
        const ParameterDescriptor& target = mManager->GetParamDescriptor(matching->mTarget);
        if (target.mDiscrete)
        {
            const int steps = target.GetNbItems();
            // For a discrete target the expression yields an item number: 2 out of 5 items becomes
            // 2 / 4 = 0.5. For other targets the result is taken as the normalized value itself.
            result = steps > 1 ? std::trunc(result) / static_cast<double>(steps - 1) : 0.0;
        }
    }
    // std::clamp returns NaN unchanged, so NaN has to be replaced first.
    if (std::isnan(result))
        result = 0.0;
    result = std::clamp(result, 0.0, 1.0);
    SetParamValueOrLog(*mManager, mOwnChangeSource, matching->mTarget, ParamValue(static_cast<float>(result)),
                       kActionName);
}

// Rebuilds the whole source step from the target alone. It starts from the fixed bits and copies
// the target step into the field bit by bit; bits under '?' become 0.
void ParamSplitter::OnMergedTargetChanged(uint32_t id, float value)
{
    const auto matching =
        std::find_if(mCases.begin(), mCases.end(), [id](const Case& entry) { return entry.mTarget == id; });
    if (matching == mCases.end())
        return;

    const uint32_t targetStep = StepOf(value, StepCount(id));
    uint32_t step = matching->mPattern.mBits;
    for (const auto& [letter, field] : matching->mPattern.mVariables)
        for (uint32_t bit = field.mFirst; bit < field.mEnd; ++bit)
        {
            const uint32_t one = 1u << bit;
            step = ((targetStep >> (bit - field.mFirst)) & 1u) != 0 ? (step | one) : (step & ~one);
        }

    const int sourceSteps = StepCount(mSourceId);
    // With "1aa0", target step 2 gives 8 + 4 = 12; a source with 16 steps then receives 12 / 15 =
    // 0.8, which StepOf turns back into 12. A source with one step or none gets 0, avoiding a
    // division by zero.
    const double normalized =
        sourceSteps > 1 ? std::clamp(static_cast<double>(step) / static_cast<double>(sourceSteps - 1), 0.0, 1.0) : 0.0;
    // A write-back must not re-run the source's cases and overwrite the target just edited.
    mBusy = true;
    SetParamValueOrLog(*mManager, mOwnChangeSource, mSourceId, ParamValue(static_cast<float>(normalized)),
                       kActionName);
    mBusy = false;
}

} // namespace Corvell::WrapperLib
