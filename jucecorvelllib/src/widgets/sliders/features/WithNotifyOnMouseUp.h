#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** On release, the edited value goes to the parameter titled "secondary" (required), and
    the edit gesture ends; a double click sends the edited parameter's default there. The
    secondary parameter so follows the slider only at the end of each gesture.
    Message thread only. */
class WithNotifyOnMouseUp : public SliderFeature
{
public:
    /** Finds its parameters by title; a missing required title throws CException. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);

    /** Consumes the release; lets every other event go on. */
    bool OnMouseEvent(int kind, const juce::MouseEvent& event, int& paramRef);
    /** A press without its release (the editor closed or was rebuilt) is finished as the
        release would: the copy, and the end of the gesture that only the release closes. */
    void FinishPendingPress();

    /** List indices of its parameters; -1 when absent. */
    std::int32_t mSecondaryParamIdx = -1;
    /** A press reached the feature and its release did not yet. */
    bool mPressed = false;

private:
    void Release(std::int32_t paramId);
};

} // namespace Corvell::JuceCorvellLib
