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
    This is still a partial form: it reads and orders its zones and gives their tooltip line;
    the drag and the wheel are not magnetic yet. */
class WithMagnetism : public SliderFeature
{
public:
    /** Hands every "zone" child to ReadZone, then orders the zones. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** Reads one "zone" element into the list; CException for a missing bound. */
    void ReadZone(const XmlNode& zone);
    /** Orders the zones by "from", then "to". */
    void SortZones();
    /** Appends a line for the shown parameter when its value lies in a zone with a tooltip;
        an expression that cannot be evaluated is logged and left as written. */
    void UpdateParamList(std::vector<DeclarativeUI::ParamInfoRecord>& list);

    /** Visits the "zone" children of `node`. */
    static void ForEachZone(const XmlNode& node, const std::function<void(const XmlNode&)>& visit);

    std::vector<MagneticZone> mZones;

private:
    /** The tooltip with its braced expressions replaced; false when one fails. */
    bool ExpandTooltip(const std::string& tooltip, std::string& text) const;

    NumericConstantsHash mConstants;
    DeclarativeUI::SShared* mShared = nullptr;
    std::string mTitle;
};

} // namespace Corvell::JuceCorvellLib
