#pragma once

// The view half of the factory's lookups, shared by the library and the product builds.

#include "jucecorvelllib/src/widgets/sliders/ISlider.h"
#include "jucecorvelllib/src/widgets/sliders/SliderFamily.h"
#include "jucecorvelllib/src/widgets/sliders/views/CurveSlopeSlider.h"
#include "jucecorvelllib/src/widgets/sliders/views/ImageSlider.h"
#include "jucecorvelllib/src/widgets/sliders/views/ImageTextSlider.h"
#include "jucecorvelllib/src/widgets/sliders/views/SlidingKnob.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftBar.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftImageKnob.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"
#include "jucecorvelllib/src/widgets/sliders/views/TextSlider.h"

#include <string_view>
#include <type_traits>

namespace Corvell::JuceCorvellLib
{

/** Which views a lookup compares with. */
enum class SliderViewSet
{
    All,
    SliderOnly,
    AllButSlider
};

/** The creator of the family of the view named `view` (among `set`) and the tag of `Tags`
    whose type string is `type`; null when either is unknown. */
template <class Tags, class... Views>
SliderCreator FindInViews(std::string_view view, std::string_view type, SliderViewSet set, SliderViewList<Views...>*)
{
    SliderCreator found = nullptr;
    const auto match = [&]<class View>(View*) {
        const bool isSlider = std::is_same_v<View, ISlider>;
        if ((set == SliderViewSet::SliderOnly && !isSlider) || (set == SliderViewSet::AllButSlider && isSlider))
            return false;
        if (view != View::kViewName)
            return false;
        found = FindFamilyCreator<View, Tags>(type);
        return true;
    };
    (void) (match(static_cast<Views*>(nullptr)) || ...);
    return found;
}

template <class Tags>
SliderCreator FindInViews(std::string_view view, std::string_view type, SliderViewSet set)
{
    return FindInViews<Tags>(view, type, set, static_cast<SliderViews*>(nullptr));
}

} // namespace Corvell::JuceCorvellLib
