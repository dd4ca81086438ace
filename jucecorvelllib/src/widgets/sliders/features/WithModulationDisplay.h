#pragma once

#include "jucecorvelllib/src/widgets/sliders/features/WithFeedback.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The display of a modulation amount (title "mod-amount", required; "mod-activated" optional),
    over the feedback display it derives from. Its slots "SetModColor", "SetModHoverColor"
    (hexadecimal ARGB text), "SetAmountUnipolar", "SetAmountBipolar" (no argument),
    "SetAmountPolarity" and "ShowHideModulation" (int) recolour and switch it; the signal
    "HasModulation" (int 0/1) tells whether a non-zero amount is shown.
    This is still a partial form: it reads its colours and has its slots, but draws and edits
    nothing yet. */
class WithModulationDisplay : public WithFeedback
{
public:
    /** Finds its parameters by title; a missing required title throws CException. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** Its entries, after those of WithFeedback. */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);

    /** Sets the amount's polarity; repaints when that changes what a shown display draws. */
    void SetAmountBipolar(bool bipolar);
    /** Shows or hides the modulation display; nothing when unchanged. */
    void SetModulationShown(bool shown);
    bool IsAmountBipolar() const noexcept { return mAmountBipolar; }
    bool IsModulationShown() const noexcept { return mModulationShown; }
    /** The "mod-amount" value as the slider shows it. */
    float GetAmountValue() const;

    /** List indices of its parameters; -1 when absent. */
    std::int32_t mModAmountParamIdx = -1;
    std::int32_t mModActivatedParamIdx = -1;
    juce::Colour mModColour {0xFFE88723};
    juce::Colour mModHoverColour {0x00FFFFFF};

protected:
    int WantedPaintMode() const override;

private:
    /** Stores a colour slot's colour; repaints when a shown non-zero amount uses it. */
    void SetColourFromSlot(juce::Colour& field, const std::string& text);

    bool mAmountBipolar = true;
    bool mModulationShown = false;
    boost::signals2::signal<void(int)> mHasModulationSignal;
};

} // namespace Corvell::JuceCorvellLib
