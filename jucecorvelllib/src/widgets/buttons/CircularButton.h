#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace Corvell::JuceCorvellLib
{

class MidiConfigManager;

/** A push button that steps a discrete parameter by "step" values per click, cycling past the
    ends with "wrap" (else stopping there) and jumping over the "values-skipped" indexes.
    @code
    <circularbutton title="Mode" param="Mode" step="1" wrap="1" values-skipped="1,2" x="0" y="0" w="40" h="20"/>
    @endcode
    It looks pressed while held and never shows the parameter's value. The on-demand slot
    "SetValueSkipped"(int value, int skipped) adds (skipped 1) or removes a skipped value; at
    least one value always stays reachable. Message thread only.
*/
class CircularButton : public Button, public DeclarativeUI::IViewControlled
{
public:
    /** Throws when `skipped` holds as many values as the parameter has (or the parameter has
        none), and when the parameter has no controller. */
    CircularButton(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                   std::int32_t paramId, std::int32_t step, bool wrap, std::set<std::int32_t> skipped);
    ~CircularButton() override;

    /** The creator of "circularbutton"; throws on faulty attributes. */
    static std::unique_ptr<CircularButton> Create(const XmlNode& node, const std::string& name,
                                                  MidiConfigManager* midi, DeclarativeUI::SShared& shared);

    /** Moves the parameter one click, inside one gesture; a parameter without discrete values
        is logged and left alone. */
    void SwitchToNextValue();
    /** Adds (`skipped` 1) or removes the value; an addition that would leave no value to land
        on is refused and logged. */
    void SetValueSkipped(std::int32_t value, std::int32_t skipped);
    const std::set<std::int32_t>& GetSkippedValues() const noexcept { return mSkipped; }

    // --- IViewControlled ---
    /** The look does not follow the parameter. */
    void UpdateViewFromModel(std::int32_t) override {}

    // --- SmartComponent ---
    bool CreateSlot(const std::string& name) override;
    using IViewControlled::CreateSlot;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    /** The state image, then the MIDI learn overlay. */
    void PaintComponent(juce::Graphics& g) override;

private:
    DeclarativeUI::IParameterController* Controller() const noexcept;
    /** index moved by `by`, wrapped or kept within [0, n − 1]. */
    std::int32_t Move(std::int32_t index, std::int64_t by, std::int32_t n) const;

    std::int32_t mStep;
    bool mWrap;
    bool mPressConsumed = false;
    std::set<std::int32_t> mSkipped;
};

} // namespace Corvell::JuceCorvellLib
