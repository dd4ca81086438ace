#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/Samples/MultiSampleMemory.h"
#include "tincto_shared/gui/GrainFeedback.h"
#include "tincto_shared/gui/WaveformOutline.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** Whether the controller's parameter is a data parameter holding one grain-feedback block. */
bool IsGrainFeedbackBlock(const DeclarativeUI::IParameterController& controller);
/** The block the controller holds; none when it is not one. */
std::optional<GrainFeedback> ReadGrainFeedback(const DeclarativeUI::IParameterController& controller);
/** 1 or 2: the channels the sample really has data for; 0 for an empty slot. */
std::size_t ChannelCount(const MultiSampleMemory::SampleData& sample) noexcept;
/** The largest absolute sample over every channel's frames. */
float SamplePeak(const MultiSampleMemory::SampleData& sample) noexcept;
/** The outline as x, y pairs, for the stencil. */
std::vector<float> FlattenOutline(const WaveformOutline& outline);
/** Fills (left, bottom) to (right, top), y upwards. Render thread. */
void FillRectangle(juce::Colour colour, float left, float bottom, float right, float top);

} // namespace Corvell::JuceCorvellLib::TinctoShared
