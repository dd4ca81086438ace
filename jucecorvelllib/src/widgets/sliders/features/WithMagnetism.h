#pragma once

#include "basictools/math/ArithmeticExpression.h"
#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One magnetic zone: a span of drag positions ("from", "to") and the value or value range
    it holds ("val", or "val-from" and "val-to"), with an optional tooltip text in which
    "{expression}" or "{expression:decimals}" is replaced by its value. */
struct MagneticZone
{
    float mFrom = 0.0f;
    float mTo = 0.0f;
    float mValFrom = 0.0f;
    float mValTo = 0.0f;
    bool mSkipAtDragStart = false;
    std::string mTooltip;
};

/** Magnetic zones of the drag and the wheel, read from the "zone" children of the slider's
    element (and of its predefined style), kept in ascending order of "from", then "to".

    A drag of the main parameter runs in slider travel: the start value is taken into the
    travel through its zone, the delta is added, and the zone under the result gives the
    value back (a zone with one "val" holds that value over its whole span, so the value
    sticks there). A wheel turn from a zone's value jumps to the next zone's value.
    @code
    <softknob type="magnetic" param="Volume">
      <zone from="0" to="0.45" val-from="0" val-to="0.8"/>
      <zone from="0.45" to="0.55" val="0.8"/>
      <zone from="0.55" to="1" val-from="0.8" val-to="1"/>
    </softknob>
    @endcode
    Message thread only. */
class WithMagnetism : public SliderFeature
{
public:
    /** Hands every "zone" child to ReadZone, then orders the zones; CException without any.
        The slider's own tooltip line is kept only while no zone has a text of its own. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** Reads one "zone" element into the list; CException for a missing or reversed bound, a
        zone of no travel with a value range, or "skip-at-drag-start" on a value range. */
    void ReadZone(const XmlNode& zone);
    /** Orders the zones by "from", then "to". */
    void SortZones();
    /** Appends a line for the main parameter when its value's zone has a tooltip, else
        gives the view's own lines; an expression that cannot be evaluated is logged and
        left as written. */
    void UpdateParamList(std::vector<DeclarativeUI::ParamInfoRecord>& list);

    /** The zone whose value (range) holds `value`, else the nearest one; null only without
        zones. */
    const MagneticZone* FindZoneForValue(float value) const;

    /** Records a press on the main parameter and whether the drag has left its start value;
        never consumes. */
    bool OnMouseEvent(int kind, const juce::MouseEvent& event, int& paramRef);
    /** From a zone's value, jumps the main parameter to the next zone's value in the wheel's
        direction (one gesture); a turn with no zone that way is swallowed. False lets the
        slider's own wheel run. */
    bool OnMouseWheel(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel, int& paramRef);
    /** The main parameter's drag step through the zones; no opinion for other parameters. */
    DragStepResult ValueAfterDragStep(float startValue, float delta, int paramId);

    /** Visits the "zone" children of `node`. */
    static void ForEachZone(const XmlNode& node, const std::function<void(const XmlNode&)>& visit);

    std::vector<MagneticZone> mZones;
    /** Set by a press until the first drag step that finds the value moved. */
    bool mDragStart = false;
    /** True on exactly that drag step. */
    bool mLeftStart = false;
    /** The main value at the press; -1 none. */
    float mDragStartValue = -1.0f;

private:
    /** The tooltip with its braced expressions replaced, over the constants and "nval" (the
        main value), "zval" (where it lies in the zone's value range) and "mval" (its
        displayed value); false when one fails. */
    bool ExpandTooltip(const std::string& tooltip, const MagneticZone& zone, std::string& text) const;

    NumericConstantsHash mConstants;
    DeclarativeUI::SShared* mShared = nullptr;
    std::string mTitle;
};

} // namespace Corvell::JuceCorvellLib
