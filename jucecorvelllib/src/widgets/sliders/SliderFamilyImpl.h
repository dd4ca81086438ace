#pragma once

// Included only by the translation units that compile a slider family.

#include "jucecorvelllib/src/widgets/sliders/FeatureTags.h"
#include "jucecorvelllib/src/widgets/sliders/SliderFamily.h"

namespace Corvell::JuceCorvellLib
{

template <class View, class... Tags>
SliderCreator FindCreatorIn(std::string_view type, FeatureTagList<Tags...>*)
{
    SliderCreator found = nullptr;
    (void) ((type == Tags::kType ? (found = &Tags::template Composition<View>::Create, true) : false) || ...);
    return found;
}

template <class View, class Tags>
SliderCreator FindFamilyCreator(std::string_view type)
{
    return FindCreatorIn<View>(type, static_cast<Tags*>(nullptr));
}

} // namespace Corvell::JuceCorvellLib
