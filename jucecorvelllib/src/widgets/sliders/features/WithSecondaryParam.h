#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A second parameter, titled "secondary", edited with Shift or the right button: such a press
    starts a drag of it (shown in the slider's place unless "show-both-params"), which ends at
    the release. With "show-both-params" its value is drawn beside the main one in
    "secondary-color"; "hide-secondary-tooltip" keeps it out of the tooltip. It acts only on
    events still aimed at the main parameter (or at itself), so a press another feature has
    redirected is left alone. Message thread only. */
class WithSecondaryParam : public SliderFeature
{
public:
    /** Finds its parameter by title; a missing required title throws CException. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** Adds its attribute entries to a composition's table. */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);

    // --- composed operations ---
    void OnParamValueChanged(std::int32_t paramId);
    void UpdateParamList(std::vector<DeclarativeUI::ParamInfoRecord>& list);
    bool OnMouseEvent(int kind, const juce::MouseEvent& event, int& paramRef);
    float GetDragSensitivity(const juce::MouseEvent& event, int paramId);
    void Paint(juce::Graphics& g);

    std::int32_t GetSecondaryParamId() const;
    bool IsSecondaryDragActive() const noexcept { return mSecondaryDragActive; }

    juce::Colour mSecondaryColour {0xFFFFFFFF};
    bool mShowBothParams = false;
    bool mHideSecondaryTooltip = false;
    /** List index of the secondary parameter. */
    std::int32_t mSecondaryParamIdx = 0;

private:
    bool mSecondaryDragActive = false;
    float mLastSecondaryValue = -1.0f;
};

} // namespace Corvell::JuceCorvellLib
