#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The display of a feedback parameter (titles "feedback" and "assigned", both optional).
    Its slots "ShowHideFeedback" (int), "HideShowFeedback" (int) and "SetFeedbackColor"
    (hexadecimal ARGB text) switch and recolour it; a slot given a bad colour logs and
    changes nothing.
    This is still a partial form: it reads its colour and "feedback-hide-main-param" and
    has its slots, but draws nothing yet. */
class WithFeedback : public SliderFeature
{
public:
    /** Finds its parameters by title, reads its attributes and registers its slots. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** Adds its attribute entries to a composition's table. */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);

    /** Shows or hides the feedback display; nothing when unchanged. With
        "feedback-hide-main-param" the view's own drawing is left out while shown. */
    void SetFeedbackShown(bool shown);
    bool IsFeedbackShown() const noexcept { return mFeedbackShown; }

    /** List indices of its parameters; -1 when absent. */
    std::int32_t mFeedbackParamIdx = -1;
    std::int32_t mAssignedParamIdx = -1;
    juce::Colour mFeedbackColour {0xFFFFFFFF};
    bool mFeedbackHideMainParam = false;

protected:
    /** The paint mode that the displays shown now ask for. */
    virtual int WantedPaintMode() const;

private:
    bool mFeedbackShown = true;
};

} // namespace Corvell::JuceCorvellLib
