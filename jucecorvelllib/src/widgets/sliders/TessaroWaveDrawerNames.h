#pragma once

#include <string>

/** The names the organ drawbar panel exchanges with the GUI XML. */
namespace Corvell::JuceCorvellLib::TessaroWaveDrawerNames
{

extern const std::string kTag;
/** Node only: a path whose folder holds the drawbar pictures "1.png" ... "N.png". */
extern const std::string kImage;
/** Node only: the number of drawbars. */
extern const std::string kNbSliders;
/** What the panel's name is followed by in each drawbar's name, before its number. */
extern const std::string kSliderSuffix;
extern const std::string kImageExtension;

} // namespace Corvell::JuceCorvellLib::TessaroWaveDrawerNames
