#include "jucecorvelllib/src/widgets/rolls/SyncedTimeRulerControlled.h"

#include "basictools/log/CLog.h"

#include <algorithm>
#include <cstdint>

namespace Corvell::JuceCorvellLib
{

namespace
{
/** The resolution of a controlled ruler for the parameter's discrete index; an index past the
    table takes the nearest entry. */
int ResolutionOfIndex(std::int32_t index, const std::string& name)
{
    const auto last = static_cast<std::int32_t>(SyncedTimeRuler::kResolutions.size()) - 1;
    if (index < 0 || index > last)
    {
        CORVELL_LOG_ERROR("gui", "SyncedTimeRuler ", name, ": resolution index ", index, " outside 0..", last);
        index = std::clamp(index, 0, last);
    }
    return SyncedTimeRuler::kResolutions[static_cast<std::size_t>(index)];
}
} // namespace

SyncedTimeRulerControlled::SyncedTimeRulerControlled(const std::string& name, int rulerHeight, float defaultZoom,
                                                     int length, DeclarativeUI::IParameterControllerGenerator* generator,
                                                     std::int32_t paramId)
    : SyncedTimeRuler(name, 0.0f, rulerHeight, defaultZoom), IViewControlled(generator, paramId, this),
      mParamId(paramId)
{
    SetGrid(32, length);
    UpdateViewFromModel(paramId);
}

void SyncedTimeRulerControlled::UpdateViewFromModel(std::int32_t /*paramId*/)
{
    mMaxZoom = 32;
    mResolution = ResolutionOfIndex(GetParameterController(mParamId).GetDiscreteIndex(), getName().toStdString());
    // "length" may be any int: the product of 32 and a long length does not fit one.
    mMaxValue = static_cast<float>(static_cast<std::int64_t>(mResolution) * mLength / 32);
    UpdateLabelVisibility();
    UpdateTickVisibility();
    repaint();
}

} // namespace Corvell::JuceCorvellLib
