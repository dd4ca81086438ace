/*
 * Switches a ruler between the beat grid and the plain number scale by the value of its first
 * bound parameter. A change of that parameter stores the mode and requests a repaint, and painting
 * then picks the scale.
 */
#include "jucecorvelllib/src/widgets/rolls/SyncableTimeRuler.h"

namespace Corvell::JuceCorvellLib
{

SyncableTimeRuler::SyncableTimeRuler(const std::string& name, int rulerHeight, float defaultZoom, int resolution,
                                     int length, DeclarativeUI::IParameterControllerGenerator* generator,
                                     const std::vector<std::int32_t>& paramIds)
    : SyncedTimeRuler(name, 0.0f, rulerHeight, defaultZoom), IViewControlled(generator, paramIds, this),
      mParamIds(paramIds)
{
    SetGrid(resolution, length);
}

void SyncableTimeRuler::UpdateViewFromModel(std::int32_t paramId)
{
    // Other bound parameters leave the mode alone; with no ids nothing switches it.
    if (mParamIds.empty() || paramId != mParamIds.front())
        return;
    mSynced = GetParameterController(paramId).GetDiscreteIndex() != 0;
    repaint();
}

void SyncableTimeRuler::PaintComponent(juce::Graphics& g)
{
    if (mSynced)
        SyncedTimeRuler::PaintComponent(g);
    else
        PaintPlainScale(g);
}

} // namespace Corvell::JuceCorvellLib
