/*
 * Ties three parameters of one slider together, so that an edit of the offset rewrites the result
 * and an edit of the base or the result rewrites the offset. Notifications enter through
 * UpdateSum, which asks Changed whether the value moved against mSeen, reads with Plain, converts
 * with Back and stores through Write. The two writing flags and the recording in Write keep a
 * derived write from setting off another one. InitFromXML or SetSumParams has to run first, since
 * they set the indices and fill mSeen.
 */
#include "jucecorvelllib/src/widgets/sliders/features/WithParamSum.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithParamSum";
} // namespace

void WithParamSum::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                               const DeclarativeUI::ParametersAttributes& parameters)
{
    const std::int32_t result = FindTitle(parameters, "sum-result");
    const std::int32_t base = FindTitle(parameters, "sum-base");
    const std::int32_t offset = FindTitle(parameters, "sum-offset");
    // Checked before any index is stored: a throw here leaves mSumBaseParamIdx at -1, and
    // UpdateSum returns on that.
    if (base == -1 || offset == -1)
        throw CException("(" + title + ") WithParamSum misses multiple-param with title \"sum-base\" or \"sum-offset\"",
                         kSource, __LINE__);
    mSumBaseParamIdx = base;
    mSumOffsetParamIdx = offset;
    mSumResultParamIdx = result == -1 ? 0 : result;
    // The smallest positive normal float marks that nothing has been written yet; 0 could not, as
    // it is an ordinary sum.
    mLastOffsetWritten = mLastResultWritten = std::numeric_limits<float>::min();

    const SliderViewAttributes read(node, shared, title);
    read.Flag("sum-mapped-values", mMappedValues);
    std::string type;
    read.Text("sum-offset-type", type);
    if (!type.empty())
    {
        if (type == "positive")
            mOffsetType = kOffsetPositive;
        else if (type == "negative")
            mOffsetType = kOffsetNegative;
        else if (type == "bipolar")
            mOffsetType = kOffsetBipolar;
        else
            throw CException("(" + title + ") WithParamSum invalid offset type " + type, kSource, __LINE__);
    }
    mLastOffsetWritten = mLastResultWritten = std::numeric_limits<float>::min();
    // The binding is made: these are the values the sum starts from.
    TakeValues();
}

// With mapped values on, the shown value goes through the parameter's own mapping, so that
// parameters with different ranges are added in plain units.
float WithParamSum::Plain(std::int32_t index) const
{
    const ISlider& slider = GetSlider();
    const std::int32_t id = slider.GetParamIdFromIdx(index);
    const float shown = slider.GetShownValueOf(id);
    return mMappedValues ? slider.GetParameterController(id).GetMapping().Map(shown) : shown;
}

float WithParamSum::Back(std::int32_t index, float plain) const
{
    if (!mMappedValues)
        return plain;
    const ISlider& slider = GetSlider();
    return slider.GetParameterController(slider.GetParamIdFromIdx(index)).GetMapping().Unmap(plain);
}

float WithParamSum::GetBaseValue() const
{
    return Plain(mSumBaseParamIdx);
}

void WithParamSum::SetSumParams(std::int32_t baseIdx, std::int32_t offsetIdx, std::int32_t resultIdx)
{
    mSumBaseParamIdx = baseIdx;
    mSumOffsetParamIdx = offsetIdx;
    mSumResultParamIdx = resultIdx;
    mLastOffsetWritten = mLastResultWritten = std::numeric_limits<float>::min();
    TakeValues();
}

void WithParamSum::TakeValues()
{
    const ISlider& slider = GetSlider();
    const std::array<std::int32_t, 3> indices {mSumBaseParamIdx, mSumOffsetParamIdx, mSumResultParamIdx};
    for (std::size_t k = 0; k < indices.size(); ++k)
        mSeen[k] = slider.GetParameterController(slider.GetParamIdFromIdx(indices[k])).GetValue();
}

bool WithParamSum::Changed(std::int32_t paramId)
{
    const ISlider& slider = GetSlider();
    const std::array<std::int32_t, 3> indices {mSumBaseParamIdx, mSumOffsetParamIdx, mSumResultParamIdx};
    bool changed = false;
    // No early exit: one parameter may hold two roles, and each of its slots in mSeen has to be
    // renewed.
    for (std::size_t k = 0; k < indices.size(); ++k)
        if (paramId == slider.GetParamIdFromIdx(indices[k]))
        {
            const float value = slider.GetParameterController(paramId).GetValue();
            changed = changed || value != mSeen[k];
            mSeen[k] = value;
        }
    return changed;
}

void WithParamSum::Write(std::int32_t index, float value)
{
    ISlider& slider = GetSlider();
    const std::int32_t id = slider.GetParamIdFromIdx(index);
    // A derived value is an edit of its own for the host (undo, automation recording).
    // Closed however the write ends: a slot of the value signals may throw.
    const DeclarativeUI::ParamGesture gesture(slider.GetParameterController(id));
    // A sum beyond the range is cut: base 0.8 plus a contribution of 0.5 gives 1.3 and stores 1.
    // The offset stays as set, since UpdateSum ignores notifications during the write.
    slider.SetParamValue(std::clamp(value, 0.0f, 1.0f), id, true, false);
    // Its own write is not a change to answer when its notification comes back later.
    Changed(id);
}

void WithParamSum::UpdateSum(std::int32_t paramId)
{
    // Before InitFromXML the indices are not known yet.
    if (mSumBaseParamIdx == -1 || mWritingResult || mWritingOffset)
        return;
    // The parameters are the host's: a refresh of values that have not moved (the one at
    // creation, an editor opening) must not rewrite them.
    if (!Changed(paramId))
        return;
    ISlider& slider = GetSlider();
    if (paramId == slider.GetParamIdFromIdx(mSumOffsetParamIdx))
    {
        const float base = GetBaseValue();
        const float offset = Plain(mSumOffsetParamIdx);
        // In 0..1 terms a bipolar offset is centred on 0.5: offset 0.75 contributes 2 * 0.75 - 1 =
        // 0.5, so base 0.2 gives the result 0.7. A negative offset of 0.3 takes 0.3 away. With
        // mapped values the type plays no part.
        float contribution = offset;
        if (!mMappedValues && mOffsetType == kOffsetBipolar)
            contribution = 2.0f * offset - 1.0f;
        else if (!mMappedValues && mOffsetType == kOffsetNegative)
            contribution = -offset;
        const float result = Back(mSumResultParamIdx, contribution + base);
        if (result == mLastResultWritten || std::isnan(result))
            return;
        // Holds for the length of the write, so a notification raised by it returns at the top of
        // UpdateSum; the setter restores the flag even if the write throws.
        const juce::ScopedValueSetter<bool> writing(mWritingResult, true);
        mLastResultWritten = result;
        Write(mSumResultParamIdx, result);
        return;
    }
    // During a preset load a change of base or result leaves the offset alone. Changed has already
    // recorded the value, so a later refresh with the same value does not answer it either. An
    // offset change is handled above, load or not.
    if (slider.GetParameterController(-1).IsLoadingPreset())
        return;
    if (paramId != slider.GetParamIdFromIdx(mSumBaseParamIdx) && paramId != slider.GetParamIdFromIdx(mSumResultParamIdx))
        return;
    // The same sum backwards: result 0.7 less base 0.2 is 0.5, which a bipolar offset holds as
    // (0.5 + 1) * 0.5 = 0.75.
    const float difference = Plain(mSumResultParamIdx) - GetBaseValue();
    float offset = difference;
    if (mMappedValues)
        offset = Back(mSumOffsetParamIdx, difference);
    else if (mOffsetType == kOffsetBipolar)
        offset = (difference + 1.0f) * 0.5f;
    else if (mOffsetType == kOffsetNegative)
        offset = -difference;
    if (offset == mLastOffsetWritten || std::isnan(offset))
        return;
    const juce::ScopedValueSetter<bool> writing(mWritingOffset, true);
    mLastOffsetWritten = offset;
    Write(mSumOffsetParamIdx, offset);
}

} // namespace Corvell::JuceCorvellLib
