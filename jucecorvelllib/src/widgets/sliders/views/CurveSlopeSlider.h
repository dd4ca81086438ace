#pragma once

#include "jucecorvelllib/src/widgets/ISlider.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A slider drawn as the curve its value shapes.
    This is its least form: the view "curveslopeslider" of the slider compositions with its
    constructor and attribute table; it draws and reads nothing of its own yet. */
class CurveSlopeSlider : public ISlider
{
public:
    static constexpr std::string_view kViewName = "curveslopeslider";

    using ISlider::ISlider;

    /** The table "curveslopeslider": a copy of the ISlider table. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;
};

} // namespace Corvell::JuceCorvellLib
