#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A press sets the second bound parameter (title "mouse-down-param", required) to 1, the
    release to 0, so that it reports whether the slider is held; a slider closed while held
    writes 0 too. The title is only required: the parameter written is always the second
    entry.
    Message thread only. */
class WithMouseDownParam : public SliderFeature
{
public:
    /** Finds its parameters by title; a missing required title throws CException. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);

    /** Writes the second parameter on press and release; never consumes. */
    bool OnMouseEvent(int kind, const juce::MouseEvent& event, int& paramRef);
    /** A press without its release (the editor closed or was rebuilt) writes the release's 0. */
    void FinishPendingPress();

    /** List indices of its parameters; -1 when absent. */
    std::int32_t mMouseDownParamIdx = -1;
    /** The press wrote 1 and no release wrote 0 yet. */
    bool mHeld = false;

private:
    void Write(bool held);
};

} // namespace Corvell::JuceCorvellLib
