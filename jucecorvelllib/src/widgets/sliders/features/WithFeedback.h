#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** What a feedback history shows, in the form the views draw: its extremes, its mean as the
    value, and the ages of the extremes (1 the newest sample of a full history) as their
    opacities. */
using FeedbackStats = SliderValueRange;

/** The display of a feedback parameter (titles "feedback" and "assigned", both optional)
    beside the slider's own value.

    A plain feedback parameter is shown as it is; with "feedback-history-size" (and always for
    a data parameter, whose block carries a series of float or byte samples) the last samples
    are kept and their minimum, maximum and mean are shown. The "assigned" parameter (above
    0.5, or its first data byte not 0) switches the display, as do the slots
    "ShowHideFeedback" (int), "HideShowFeedback" (int); "SetFeedbackColor" (hexadecimal ARGB
    text) recolours it, and a slot given a bad colour logs and changes nothing.
    @code
    // <softknob type="feedback" param="1" feedback-history-size="32">
    //   <multiple_params param="2" title="feedback"/> </softknob>
    @endcode
    Message thread only. */
class WithFeedback : public SliderFeature
{
public:
    enum DataType : std::int32_t
    {
        kFloatData = 0,
        kByteData = 1
    };

    /** Largest history kept and largest data block read; larger XML values are cut to them. */
    static constexpr std::int64_t kMaxHistorySize = 1 << 16;
    static constexpr std::int64_t kMaxDataBytes = 1 << 20;
    /** Drawn under every feedback drawing: nothing. */
    static constexpr std::uint32_t kUnderColour = 0x00FFFFFF;

    /** Finds its parameters by title, reads its attributes and registers its slots; bad data
        settings throw CException. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** Adds its attribute entries to a composition's table. */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);
    /** "float" or "byte"; any other text throws CException naming the component. */
    static std::int32_t ParseDataType(const std::string& text, const std::string& componentName);

    /** Follows the "feedback" and "assigned" parameters; other ids change nothing. */
    void OnParamValueChanged(std::int32_t paramId);
    /** Draws the feedback through the view's span, marker and history drawings. */
    void Paint(juce::Graphics& g);

    /** Shows or hides the feedback display; nothing when unchanged. Hiding forgets the
        history. With "feedback-hide-main-param" the view's own value is left out while shown. */
    void SetFeedbackShown(bool shown);
    bool IsFeedbackShown() const noexcept { return mFeedbackShown; }

    const FeedbackStats& GetStats() const noexcept { return mStats; }
    const std::vector<float>& GetHistory() const noexcept { return mHistory; }

    /** List indices of its parameters; -1 when absent. */
    std::int32_t mFeedbackParamIdx = -1;
    std::int32_t mAssignedParamIdx = -1;
    juce::Colour mFeedbackColour {0xFFFF0000};
    bool mFeedbackHideMainParam = false;
    bool mFeedbackReverse = false;
    bool mFeedbackOverModulation = false;
    bool mFeedbackDisplaySpan = false;
    bool mUseAssignParamAsData = false;
    bool mHideSliderIfNotAssigned = false;
    std::int32_t mSmoothWindow = 0;
    std::int32_t mDataType = kFloatData;
    std::int64_t mDataOffset = 0;
    std::int64_t mDataSize = 0;
    std::int64_t mHistorySize = 0;

protected:
    /** The paint mode that the displays shown now ask for. */
    virtual int WantedPaintMode() const;

private:
    std::int32_t FeedbackParamId() const;
    /** The samples of the feedback parameter now: its data block, or its shown value. */
    std::vector<float> ReadSamples(std::int32_t paramId) const;
    void AppendSamples(const std::vector<float>& samples);
    FeedbackStats ComputeStats() const;
    void UpdateFeedback(std::int32_t paramId);
    void UpdateAssigned(std::int32_t paramId);
    void DrawValue(juce::Graphics& g, float value);

    bool mFeedbackShown = true;
    FeedbackStats mStats;
    std::vector<float> mHistory;
    /** The byte of the "assigned" data block that tells the assigned state. */
    std::size_t mAssignedByteIndex = 0;
};

} // namespace Corvell::JuceCorvellLib
