#pragma once

#include "jucecorvelllib/src/widgets/sliders/features/WithFader.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A fader that also shows a random range around its value: a band of the possible values and
    a thin marker at the randomized one, driven by the optional parameters titled
    "rand-amount", "deviation" and "rand-lock". Message thread only. */
class WithFaderRandom : public WithFader
{
public:
    /** Finds its parameters by title, reads its own attributes, then the fader's. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** It adds no entries, not even those of WithFader. */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);

    void OnParamValueChanged(std::int32_t paramId);
    /** The random display under the fader's cursor. */
    void Paint(juce::Graphics& g);

    /** The offset from the value at which the marker sits, before clamping. */
    float RandomOffset(float value) const;

    /** List indices of its parameters; -1 when absent. */
    std::int32_t mRandAmountParamIdx = -1;
    std::int32_t mDeviationParamIdx = -1;
    std::int32_t mRandLockParamIdx = -1;

    float mAmount = 0.0f;
    /** -1 to 1. */
    float mDeviation = 0.0f;
    bool mLocked = false;
    bool mTriangleRandom = false;
    bool mShowRandomBackground = true;
    bool mScaledRandomAmount = true;
    juce::Colour mRandomColour { 0x00000000 };

private:
    /** The band and the marker; nothing while off or while the value is no number. */
    void PaintRandomisation(juce::Graphics& g);
};

} // namespace Corvell::JuceCorvellLib
