#include "jucecorvelllib/src/widgets/sliders/views/ImageTextSlider.h"

namespace Corvell::JuceCorvellLib
{

ImageTextSlider::ImageTextSlider(const std::string& title, const ISliderAttribute& attributes,
                                 DeclarativeUI::IParameterControllerGenerator* generator,
                                 const std::vector<std::int32_t>& paramIds)
    : ImageSlider(title, attributes, generator, paramIds)
{
}

} // namespace Corvell::JuceCorvellLib
