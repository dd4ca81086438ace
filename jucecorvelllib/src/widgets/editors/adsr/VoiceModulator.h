#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A row of voice indicators, its child components, of which it lights the one a parameter
    points at by giving its foreground the active colour. With one parameter, the value spread
    over the children picks the child; with a list, one parameter per child in order, a child
    lights when its parameter reaches exactly 1. Lit children go back to their own colour when
    no change has come for kHoldMs. It edits nothing.
    @code
    <voicemodulator title="Voices" active-color="ffff8000" param="12">
      <label title="V1" .../> <label title="V2" .../> <label title="V3" .../>
    </voicemodulator>
    @endcode
    Changes are ignored while the component is not showing, and without children. GUI thread only. */
class VoiceModulator : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled, private juce::Timer
{
public:
    static constexpr int kHoldMs = 300;

    /** The creator of "voicemodulator". */
    static std::unique_ptr<VoiceModulator> Create(const XmlNode& element, const std::string& title,
                                                  DeclarativeUI::SShared& shared);
    /** An empty `paramIds` binds `paramId` alone; otherwise the list, one parameter per child. */
    VoiceModulator(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                   std::int32_t paramId, const std::vector<std::int32_t>& paramIds, juce::Colour activeColour);
    ~VoiceModulator() override;

    void UpdateAfterChildrenLoading() override;
    void UpdateViewFromModel(std::int32_t paramId) override;
    /** The hold ran out: every child goes back to its colour. */
    void timerCallback() override;
    using juce::Timer::isTimerRunning;

    /** Whether child `index` is lit; false outside the row. */
    bool IsVoiceLit(std::int32_t index) const;

private:
    void UpdateFromVoiceParam(std::int32_t paramId);
    void ActivateVoice(std::size_t index);
    void DeactivateVoice(std::size_t index);

    juce::Colour mActiveColour;
    /** Each voice's colour from before it was lit: in list mode several are lit at once. */
    std::vector<juce::Colour> mSavedColours;
    std::int32_t mFirstParamId;
    bool mListMode;
    std::int32_t mLastLitIndex = -1;
    std::vector<bool> mActive;
};

} // namespace Corvell::JuceCorvellLib
