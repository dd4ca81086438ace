/*
 * Defines the strings TessaroWaveDrawer uses as attribute names and as parts of child names,
 * picture paths and error messages.
 */
#include "jucecorvelllib/src/widgets/sliders/TessaroWaveDrawerNames.h"

namespace Corvell::JuceCorvellLib::TessaroWaveDrawerNames
{

const std::string kTag = "tessaro-wavedrawer";
const std::string kImage = "image";
const std::string kNbSliders = "nb-sliders";
const std::string kSliderSuffix = "Slider";
const std::string kImageExtension = ".png";

} // namespace Corvell::JuceCorvellLib::TessaroWaveDrawerNames
