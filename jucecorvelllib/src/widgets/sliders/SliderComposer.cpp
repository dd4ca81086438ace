#include "jucecorvelllib/src/widgets/sliders/SliderComposer.h"

#include "basictools/log/CLog.h"

namespace Corvell::JuceCorvellLib
{

void PutMainParameterFirst(DeclarativeUI::ParametersAttributes& parameters)
{
    if (!parameters.mIds.empty() && parameters.mIds.front() == parameters.mId)
        return;
    parameters.mIds.insert(parameters.mIds.begin(), parameters.mId);
    parameters.mNames.insert(parameters.mNames.begin(), std::string());
}

void LogPendingPressFailure(const ISlider& slider, const std::exception& error) noexcept
{
    try
    {
        CLog::Log("gui", kLogError, "SliderComposer: closing ", slider.getName().toStdString(), ": ", error.what());
    }
    catch (...)
    {
        // Nothing more can be done for a log that fails in a destructor.
    }
}

} // namespace Corvell::JuceCorvellLib
