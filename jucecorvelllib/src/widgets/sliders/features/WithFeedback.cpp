/*
 * Shows a second parameter on the slider, either as its plain value or as statistics over its
 * recent samples. A change of the feedback parameter goes to UpdateFeedback: with a history size
 * of 0 it stores the value itself, otherwise samples pass from ReadSamples into mHistory and
 * ComputeStats condenses them into mStats for Paint. A stored value of -1 means that nothing has
 * arrived yet. The assigned parameter and the show and hide slots meet in SetFeedbackShown, which
 * also drops the history on hiding. InitFromXML has to run first, since it sets the indices, data
 * range and history size that the rest relies on.
 */
#include "jucecorvelllib/src/widgets/sliders/features/WithFeedback.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::GuardSlot;

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithFeedback";

// Null means "treat it as a plain parameter". That covers both a controller without the data
// interface and one that has it but reports that it is not a data parameter.
const DeclarativeUI::IDataParameterController* DataOf(const DeclarativeUI::IParameterController& controller)
{
    const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&controller);
    return data != nullptr && data->IsDataParameter() ? data : nullptr;
}

/** Reads a byte count of the XML; outside [0, max] it is cut to the nearest bound, logged,
    since these counts size the history and the data read. */
std::int64_t ReadBoundedCount(const SliderViewAttributes& read, const char* name, std::int64_t max,
                              const std::string& title)
{
    int value = 0;
    read.Integer(name, value);
    // For the history size, 100000 is cut to 65536 and -5 is raised to 0.
    const std::int64_t bounded = std::clamp<std::int64_t>(value, 0, max);
    if (bounded != value)
        CLog::Log("gui", kLogError, title, ": ", name, " ", value, " is out of range (0 to ", max, "), ", bounded,
                  " is used.");
    return bounded;
}

bool SameStats(const FeedbackStats& a, const FeedbackStats& b)
{
    // The opacities count too: they change as an extreme ages, even while the extremes and the
    // mean stay the same.
    return a.min == b.min && a.max == b.max && a.value == b.value && a.alphaAtMin == b.alphaAtMin
           && a.alphaAtMax == b.alphaAtMax;
}
} // namespace

std::int32_t WithFeedback::ParseDataType(const std::string& text, const std::string& componentName)
{
    if (text == "float")
        return kFloatData;
    if (text == "byte")
        return kByteData;
    throw CException(componentName + ": feedback-data-type unknown: " + text, kSource, __LINE__);
}

void WithFeedback::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                               const DeclarativeUI::ParametersAttributes& parameters)
{
    const SliderViewAttributes read(node, shared, title);
    read.Colour("feedback-color", mFeedbackColour);
    read.Flag("feedback-over-modulation", mFeedbackOverModulation);
    read.Flag("feedback-reverse", mFeedbackReverse);
    read.Flag("feedback-hide-main-param", mFeedbackHideMainParam);
    read.Flag("feedback-display-span", mFeedbackDisplaySpan);
    mFeedbackParamIdx = FindTitle(parameters, "feedback");
    mAssignedParamIdx = FindTitle(parameters, "assigned");
    read.Integer("feedback-smooth-window", mSmoothWindow);
    std::string dataType = "float";
    read.Text("feedback-data-type", dataType);
    mDataType = ParseDataType(dataType, title);
    mDataOffset = ReadBoundedCount(read, "feedback-data-offset", kMaxDataBytes, title);
    mDataSize = ReadBoundedCount(read, "feedback-data-size", kMaxDataBytes, title);
    read.Flag("use-assign-param-as-data", mUseAssignParamAsData);
    read.Flag("hide-slider-if-not-assigned", mHideSliderIfNotAssigned);
    // A float sample takes 4 bytes, so 12 bytes pass as three samples and 10 are refused. A size
    // of 0 passes and is filled in from the block below. The upper bound is itself a multiple of
    // 4, so cutting a size to it cannot cause this error.
    if (mDataType == kFloatData && mDataSize % 4 != 0)
        throw CException(title + ": feedback-data-size must be a multiple of 4 for float data-type. Got "
                             + std::to_string(mDataSize) + " bytes.",
                         kSource, __LINE__);
    mHistorySize = ReadBoundedCount(read, "feedback-history-size", kMaxHistorySize, title);

    ISlider& slider = GetSlider();
    if (mFeedbackParamIdx != -1)
        if (const auto* data = DataOf(slider.GetParameterControllerAt(mFeedbackParamIdx)))
        {
            const auto blockSize = static_cast<std::int64_t>(data->GetValueBytes().size());
            // Offset 8 with size 16 needs a block of at least 24 bytes. Both terms are already
            // bounded, so the sum cannot overflow. Passing this test also keeps the subtractions
            // below from going negative.
            if (mDataOffset + mDataSize > blockSize)
                throw CException(title + ": bad data size. Param has size " + std::to_string(blockSize)
                                     + ", feedback-data-offset is " + std::to_string(mDataOffset)
                                     + ", feedback-data-size is " + std::to_string(mDataSize)
                                     + "(total: " + std::to_string(mDataOffset + mDataSize) + ").",
                                 kSource, __LINE__);
            // A history size of 0 selects the plain-value path in UpdateFeedback, so a data
            // parameter gets a size of its own here. It is taken from the byte count: a 64-byte
            // block with offset 0 gives room for 64 samples, whatever the data type.
            if (mHistorySize == 0)
                mHistorySize = std::min(blockSize - mDataOffset, kMaxHistorySize);
            // A size of 0 means the rest of the block after the offset.
            if (mDataSize == 0)
                mDataSize = blockSize - mDataOffset;
        }
    // -1 lies outside the 0 to 1 range of shown values, so it can mark "no sample yet" for Paint.
    mStats.min = mStats.max = mStats.value = -1.0f;
    // The feedback starts shown, so its main-value hiding starts with it.
    if (mFeedbackHideMainParam)
        slider.mPaintMode = WantedPaintMode();

    // The slots capture this, so the feature must live for as long as the slider can call them.
    // The two slots are opposites: 1 shows through the first and hides through the second, while 0
    // does the reverse.
    slider.RegisterSlot<void(int)>("ShowHideFeedback", std::function<void(int)>([this](int show) {
                                       SetFeedbackShown(show > 0);
                                       GetSlider().repaint();
                                   }));
    slider.RegisterSlot<void(int)>("HideShowFeedback", std::function<void(int)>([this](int hide) {
                                       SetFeedbackShown(hide <= 0);
                                       GetSlider().repaint();
                                   }));
    // The text is parsed before anything is changed, so text that fails to parse leaves the old
    // colour in place.
    slider.RegisterSlot<void(const std::string&)>(
        "SetFeedbackColor", GuardSlot<const std::string&>("SetFeedbackColor", title, [this](const std::string& text) {
            const juce::Colour colour = ParseSlotColour(text);
            if (colour == mFeedbackColour)
                return;
            mFeedbackColour = colour;
            GetSlider().repaint();
        }));
}

void WithFeedback::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    using DeclarativeUI::AttributeValue;
    // The defaults in this table repeat the member initialisers of the class, so the two have to
    // be changed together.
    table.AddMember<&WithFeedback::mFeedbackHideMainParam>("feedback-hide-main-param", false);
    table.AddMember<&WithFeedback::mFeedbackColour>("feedback-color", AttributeValue(juce::Colour(0xFFFF0000)));
    table.AddMember<&WithFeedback::mFeedbackReverse>("feedback-reverse", false);
    table.AddMember<&WithFeedback::mFeedbackDisplaySpan>("feedback-display-span", false);
    table.AddMember<&WithFeedback::mHistorySize>("feedback-history-size", AttributeValue(std::int64_t {0}));
    table.AddMember<&WithFeedback::mSmoothWindow>("feedback-smooth-window", AttributeValue(std::int64_t {0}));
    // The table and InitFromXML convert the text through the same function, so they accept the
    // same words and throw on the same ones.
    table.AddMember<&WithFeedback::mDataType>(
        "feedback-data-type", AttributeValue(std::int64_t {kFloatData}),
        [](const std::string& text, const std::string& holder) {
            return AttributeValue(static_cast<std::int64_t>(ParseDataType(text, holder)));
        });
    table.AddMember<&WithFeedback::mDataOffset>("feedback-data-offset", AttributeValue(std::int64_t {0}));
    table.AddMember<&WithFeedback::mDataSize>("feedback-data-size", AttributeValue(std::int64_t {0}));
    table.AddMember<&WithFeedback::mFeedbackOverModulation>("feedback-over-modulation", false);
    table.AddMember<&WithFeedback::mUseAssignParamAsData>("use-assign-param-as-data", false);
    table.AddMember<&WithFeedback::mHideSliderIfNotAssigned>("hide-slider-if-not-assigned", false);
}

int WithFeedback::WantedPaintMode() const
{
    // Mode 2 is asked for only while both conditions hold, so hiding the feedback brings the main
    // value back.
    return mFeedbackShown && mFeedbackHideMainParam ? 2 : 0;
}

void WithFeedback::SetFeedbackShown(bool shown)
{
    if (shown == mFeedbackShown)
        return;
    mFeedbackShown = shown;
    // Samples from before the hiding must not mix with those that follow the next showing. The -1
    // sends Paint back to its "no sample yet" branch. Without a history there is nothing to
    // forget, and Paint reads the parameter itself.
    if (!shown && mHistorySize > 0)
    {
        mHistory.clear();
        mStats.min = mStats.max = mStats.value = -1.0f;
    }
    ISlider& slider = GetSlider();
    // WantedPaintMode reads mFeedbackShown, so the flag has to be set before this call.
    slider.mPaintMode = WantedPaintMode();
    slider.repaint();
}

std::int32_t WithFeedback::FeedbackParamId() const
{
    return mFeedbackParamIdx == -1 ? -1 : GetSlider().GetParamIdFromIdx(mFeedbackParamIdx);
}

void WithFeedback::OnParamValueChanged(std::int32_t paramId)
{
    const ISlider& slider = GetSlider();
    // The two tests are independent: if one parameter fills both roles, its sample is taken first
    // and the display is switched afterwards.
    if (mFeedbackParamIdx != -1 && paramId == slider.GetParamIdFromIdx(mFeedbackParamIdx))
        UpdateFeedback(paramId);
    if (mAssignedParamIdx != -1 && paramId == slider.GetParamIdFromIdx(mAssignedParamIdx))
        UpdateAssigned(paramId);
}

std::vector<float> WithFeedback::ReadSamples(std::int32_t paramId) const
{
    const ISlider& slider = GetSlider();
    const auto* data = DataOf(slider.GetParameterController(paramId));
    // A plain parameter yields exactly one sample for each change.
    if (data == nullptr)
        return { slider.GetShownValueOf(paramId) };
    const std::vector<std::uint8_t> bytes = data->GetValueBytes();
    std::size_t begin = 0;
    std::size_t end = bytes.size();
    // A block that shrank since the reader ran is read whole.
    if (mDataOffset + mDataSize <= static_cast<std::int64_t>(bytes.size()))
    {
        begin = static_cast<std::size_t>(mDataOffset);
        end = begin + static_cast<std::size_t>(mDataSize);
    }
    std::vector<float> samples;
    // Bytes map linearly to 0..1: 255 becomes 1 and 51 becomes 0.2.
    if (mDataType == kByteData)
    {
        samples.reserve(end - begin);
        for (std::size_t i = begin; i < end; ++i)
            samples.push_back(static_cast<float>(bytes[i]) / 255.0f);
        return samples;
    }
    // The division drops trailing bytes that do not fill a float: 10 bytes give two samples. The
    // bytes are copied because the chosen offset need not be aligned for float access; they are
    // taken in the machine's own byte order.
    samples.resize((end - begin) / sizeof(float));
    if (!samples.empty())
        std::memcpy(samples.data(), bytes.data() + begin, samples.size() * sizeof(float));
    // A block that is not numbers (a damaged state, a stray write) would make every statistic
    // one: such samples are left out.
    std::erase_if(samples, [](float sample) { return !std::isfinite(sample); });
    return samples;
}

void WithFeedback::AppendSamples(const std::vector<float>& samples)
{
    // mHistorySize is a public member, so the upper bound is applied again here and in
    // ComputeStats.
    const auto capacity = static_cast<std::size_t>(std::min(mHistorySize, kMaxHistorySize));
    // A block longer than the history keeps its newest samples.
    if (samples.size() >= capacity)
    {
        mHistory.assign(samples.end() - static_cast<std::ptrdiff_t>(capacity), samples.end());
        return;
    }
    const std::size_t total = mHistory.size() + samples.size();
    // The oldest samples sit at the front and make room first: with capacity 4, three stored and
    // two new samples make 5, so one is erased. As the new samples alone are fewer than the
    // capacity, the erased count never exceeds what is stored.
    if (total > capacity)
        mHistory.erase(mHistory.begin(), mHistory.begin() + static_cast<std::ptrdiff_t>(total - capacity));
    mHistory.insert(mHistory.end(), samples.begin(), samples.end());
}

FeedbackStats WithFeedback::ComputeStats() const
{
    FeedbackStats stats;
    // The mean below would divide by zero without samples.
    if (mHistory.empty())
        return stats;
    // The bounds start at opposite ends, so the first sample between 0 and 1 replaces both.
    stats.min = 1.0f;
    stats.max = 0.0f;
    std::size_t minIndex = 0;
    std::size_t maxIndex = 0;
    for (std::size_t i = 0; i < mHistory.size(); ++i)
    {
        // Among equal samples the newer one counts.
        if (mHistory[i] <= stats.min)
        {
            stats.min = mHistory[i];
            minIndex = i;
        }
        if (mHistory[i] >= stats.max)
        {
            stats.max = mHistory[i];
            maxIndex = i;
        }
    }
    const auto historySize = static_cast<float>(std::min(mHistorySize, kMaxHistorySize));
    const auto count = static_cast<float>(mHistory.size());
    // The newest sample gets 1 even while the history is still filling. With size 4 and two
    // samples stored, index 1 gives (1 + 4 - 2 + 1) / 4 = 1 and index 0 gives 0.75; once full, the
    // oldest gives 0.25.
    const auto ageOf = [&](std::size_t index) {
        return (static_cast<float>(index) + historySize - count + 1.0f) / historySize;
    };
    stats.alphaAtMin = ageOf(minIndex);
    stats.alphaAtMax = ageOf(maxIndex);
    // Only the mean is smoothed; the extremes cover the whole history. With 10 samples and a
    // window of 4 the last 4 are averaged. A window of 0 or less, or one longer than what is
    // stored, falls back to all samples.
    const std::size_t window = mSmoothWindow > 0 && static_cast<std::size_t>(mSmoothWindow) <= mHistory.size()
                                   ? static_cast<std::size_t>(mSmoothWindow)
                                   : mHistory.size();
    stats.value = std::accumulate(mHistory.end() - static_cast<std::ptrdiff_t>(window), mHistory.end(), 0.0f)
                 / static_cast<float>(window);
    // The numbers are mirrored in place: extremes of 0.2 and 0.7 become 0.8 and 0.3, so min is
    // then the larger one. The opacities stay with the samples they were computed for.
    if (mFeedbackReverse)
    {
        stats.min = 1.0f - stats.min;
        stats.max = 1.0f - stats.max;
        stats.value = 1.0f - stats.value;
    }
    return stats;
}

void WithFeedback::UpdateFeedback(std::int32_t paramId)
{
    ISlider& slider = GetSlider();
    // The plain value is followed even while the feedback is hidden. It is mirrored before the
    // comparison because mStats.value holds the mirrored value.
    if (mHistorySize == 0)
    {
        float value = slider.GetShownValueOf(paramId);
        if (mFeedbackReverse)
            value = 1.0f - value;
        if (value == mStats.value)
            return;
        // The old value is kept so that the slider is told both ends of the change.
        const float old = mStats.value;
        mStats.value = value;
        slider.RepaintValueChange(old, value);
        return;
    }
    // No samples are collected while hidden, so the history starts empty at the next showing.
    if (!mFeedbackShown)
        return;
    AppendSamples(ReadSamples(paramId));
    const FeedbackStats stats = ComputeStats();
    if (SameStats(stats, mStats))
        return;
    mStats = stats;
    slider.repaint();
}

void WithFeedback::UpdateAssigned(std::int32_t paramId)
{
    ISlider& slider = GetSlider();
    bool assigned = false;
    if (mUseAssignParamAsData)
    {
        const auto* data = DataOf(slider.GetParameterController(paramId));
        const std::vector<std::uint8_t> bytes = data != nullptr ? data->GetValueBytes() : std::vector<std::uint8_t> {};
        // A parameter without data gives an empty vector, and the bounds test then makes it count
        // as not assigned.
        assigned = mAssignedByteIndex < bytes.size() && bytes[mAssignedByteIndex] != 0;
    }
    else
        assigned = slider.GetShownValueOf(paramId) > 0.5f;
    SetFeedbackShown(assigned);
    if (!mHideSliderIfNotAssigned)
        return;
    // The visibility tests keep a repeated assigned value from opening or closing the component
    // again.
    if (assigned && !slider.isVisible())
        slider.OpenComponent();
    else if (!assigned && slider.isVisible())
        slider.CloseComponent();
}

void WithFeedback::DrawValue(juce::Graphics& g, float value)
{
    ISlider& slider = GetSlider();
    const juce::Colour under(kUnderColour);
    if (mFeedbackDisplaySpan)
    {
        // A bipolar slider draws from its centre with a signed length: value 0.3 starts at 0.5 and
        // runs -0.2. Otherwise the span runs from 0 to the value.
        const float start = slider.IsBipolar() ? 0.5f : 0.0f;
        slider.PaintValueSpan(g, start, value - start, mFeedbackColour, under, false);
        return;
    }
    slider.PaintValueMarker(g, value, mFeedbackColour, under, FeedbackParamId());
}

void WithFeedback::Paint(juce::Graphics& g)
{
    const std::int32_t feedbackId = FeedbackParamId();
    if (feedbackId == -1 || !mFeedbackShown)
        return;
    ISlider& slider = GetSlider();
    // On a disabled slider the feedback drawing is placed at the main parameter's value, and
    // neither the feedback parameter nor the history is read.
    if (!slider.IsEffectivelyEnabled())
    {
        DrawValue(g, slider.GetShownValueOf(slider.GetMainParamId()));
        return;
    }
    if (mHistorySize == 0)
    {
        // The value is read from the parameter, not from mStats, so the first paint is right even
        // before any change has been reported.
        const float value = slider.GetShownValueOf(feedbackId);
        DrawValue(g, mFeedbackReverse ? 1.0f - value : value);
        return;
    }
    // The exact comparison works because -1 is assigned as a literal, not computed.
    if (mStats.value != -1.0f)
    {
        // The span form shows the mean alone; the range form is given the extremes and their
        // opacities as well.
        if (mFeedbackDisplaySpan)
        {
            const float start = slider.IsBipolar() ? 0.5f : 0.0f;
            slider.PaintValueSpan(g, start, mStats.value - start, mFeedbackColour, juce::Colour(kUnderColour), false);
        }
        else
            slider.PaintValueRange(g, mStats, mFeedbackColour, juce::Colour(kUnderColour), feedbackId);
        return;
    }
    // No sample yet: the data block's last one; a plain parameter has none to show.
    if (DataOf(slider.GetParameterController(feedbackId)) == nullptr)
        return;
    // These samples are only drawn, not added to the history, so repeated painting leaves the
    // statistics alone.
    const std::vector<float> samples = ReadSamples(feedbackId);
    if (!samples.empty())
        DrawValue(g, mFeedbackReverse ? 1.0f - samples.back() : samples.back());
}

} // namespace Corvell::JuceCorvellLib
