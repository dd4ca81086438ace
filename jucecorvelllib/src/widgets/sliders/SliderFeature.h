#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/widgets/sliders/ISlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The base of every slider feature mix-in of a SliderComposer.

    A mix-in reaches its slider only through GetSlider, and only from its InitFromXML on
    (the composition is not complete in its constructor). The hooks below are the defaults
    of a feature that has no say in an operation; a mix-in hides the ones it answers with
    plain member functions of the same name, which the composition calls directly in the
    tag's order:
    @code
    class WithLimit : public SliderFeature
    {
    public:
        DragStepResult ValueAfterDragStep(float start, float delta, int) { return {std::min(start + delta, 0.8f), false}; }
    };
    @endcode
    Message thread only. */
class SliderFeature
{
public:
    /** Both coordinates of the anchor that means "none". */
    static constexpr int kNoAnchor = std::numeric_limits<int>::max();

    SliderFeature() = default;
    virtual ~SliderFeature() = default;
    SliderFeature(const SliderFeature&) = delete;
    SliderFeature& operator=(const SliderFeature&) = delete;

    /** The owning slider: the whole composition. */
    virtual ISlider& GetSlider() = 0;
    virtual const ISlider& GetSlider() const = 0;
    /** Where the slider's tooltip points for this feature; the no-anchor point by default. */
    virtual juce::Point<int> GetTooltipAnchor() const { return { kNoAnchor, kNoAnchor }; }

    static bool IsNoAnchor(juce::Point<int> point) noexcept { return point.x == kNoAnchor && point.y == kNoAnchor; }

    // --- defaults of the composed operations ---
    void InitFromXML(const XmlNode&, const std::string&, DeclarativeUI::SShared&,
                     const DeclarativeUI::ParametersAttributes&)
    {
    }
    static void DescribeAttributes(DeclarativeUI::AttributesTable&) {}
    bool OnMouseEvent(int, const juce::MouseEvent&, int&) { return false; }
    bool OnMouseWheel(const juce::MouseEvent&, const juce::MouseWheelDetails&, int&) { return false; }
    float GetDragSensitivity(const juce::MouseEvent&, int) { return ISlider::kOwnSensitivity; }
    DragStepResult ValueAfterDragStep(float, float, int) { return { ISlider::kNoDragValue, false }; }

    /** A parameter-information row of bound parameter `paramId`: its id, title, name and value text. */
    static DeclarativeUI::ParamInfoRecord ParamRecordOf(const ISlider& slider, std::int32_t paramId);

    /** The list index of the first parameter titled `title`, or -1. */
    static std::int32_t FindTitle(const DeclarativeUI::ParametersAttributes& parameters, std::string_view title);
};

/** The mix-in of the tag without features: it adds nothing. */
class WithNoFeature : public SliderFeature
{
};

} // namespace Corvell::JuceCorvellLib
