#pragma once

// The product's feature tags of the slider family; only the product's builder knows them.

#include "jucecorvelllib/src/widgets/sliders/FeatureTags.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithFader.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithMagnetism.h"
#include "talvor/src/gui/sliders/WithTalvorModulation.h"

#include <string>

namespace Corvell::JuceCorvellLib::Talvor
{

struct TalvorModulation
{
    static inline const std::string kType = "talvrmodulation";
    template <class View>
    using Composition = SliderComposer<View, TalvorModulation, WithTalvorModulation>;
};
struct MagneticTalvorModulation
{
    static inline const std::string kType = "magnetictalvrmodulation";
    template <class View>
    using Composition = SliderComposer<View, MagneticTalvorModulation, WithMagnetism, WithTalvorModulation>;
};
struct TalvorModulationFader
{
    static inline const std::string kType = "talvrmodfader";
    template <class View>
    using Composition = SliderComposer<View, TalvorModulationFader, WithTalvorModulation, WithFader>;
};

/** The three tags the product build accepts beyond the library's. */
struct TalvorFeatureTags : FeatureTagList<TalvorModulation, MagneticTalvorModulation, TalvorModulationFader>
{
};

} // namespace Corvell::JuceCorvellLib::Talvor
