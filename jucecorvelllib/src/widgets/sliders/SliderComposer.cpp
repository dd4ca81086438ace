#include "jucecorvelllib/src/widgets/sliders/SliderComposer.h"

namespace Corvell::JuceCorvellLib
{

void PutMainParameterFirst(DeclarativeUI::ParametersAttributes& parameters)
{
    if (!parameters.mIds.empty() && parameters.mIds.front() == parameters.mId)
        return;
    parameters.mIds.insert(parameters.mIds.begin(), parameters.mId);
    parameters.mNames.insert(parameters.mNames.begin(), std::string());
}

} // namespace Corvell::JuceCorvellLib
