/*
 * Recognises and reads grain-feedback parameters, measures a sample's channels and peak, and
 * prepares or fills shapes for OpenGL views. The functions keep no state of their own. Both
 * feedback helpers go through one cast that turns other controllers away, and the peak relies on
 * the channel count to decide whether the right buffer takes part.
 */
#include "tincto_shared/gui/SampleViewSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"

#include <juce_opengl/juce_opengl.h>

#include <algorithm>

namespace Corvell::JuceCorvellLib::TinctoShared
{

using namespace juce::gl;

namespace
{
const DeclarativeUI::IDataParameterController* DataFace(const DeclarativeUI::IParameterController& controller)
{
    const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&controller);
    return data != nullptr && data->IsDataParameter() ? data : nullptr;
}
} // namespace

bool IsGrainFeedbackBlock(const DeclarativeUI::IParameterController& controller)
{
    const DeclarativeUI::IDataParameterController* data = DataFace(controller);
    // Only the byte count is compared here; the content is left to GrainFeedback::FromBytes.
    return data != nullptr && data->GetValueBytes().size() == GrainFeedback::kBlockSize;
}

std::optional<GrainFeedback> ReadGrainFeedback(const DeclarativeUI::IParameterController& controller)
{
    const DeclarativeUI::IDataParameterController* data = DataFace(controller);
    return data != nullptr ? GrainFeedback::FromBytes(data->GetValueBytes()) : std::nullopt;
}

std::size_t ChannelCount(const MultiSampleMemory::SampleData& sample) noexcept
{
    // Right-channel data alone does not count: without left data the slot is empty. Two declared
    // channels with an empty right buffer give 1.
    if (sample.mChannels <= 0 || sample.mFrames == 0 || sample.mLeft.empty())
        return 0;
    return sample.mChannels >= 2 && !sample.mRight.empty() ? 2 : 1;
}

float SamplePeak(const MultiSampleMemory::SampleData& sample) noexcept
{
    const auto frames = static_cast<std::size_t>(sample.mFrames);
    // The count is the smaller of buffer length and frame count, so a frame count above the
    // buffer's length never reads past its end.
    float peak = PeakOf(sample.mLeft.data(), std::min(sample.mLeft.size(), frames));
    if (ChannelCount(sample) == 2)
        peak = std::max(peak, PeakOf(sample.mRight.data(), std::min(sample.mRight.size(), frames)));
    return peak;
}

std::vector<float> FlattenOutline(const WaveformOutline& outline)
{
    std::vector<float> fan;
    fan.reserve(2 * outline.size());
    for (const juce::Point<float>& point : outline)
    {
        fan.push_back(point.x);
        fan.push_back(point.y);
    }
    return fan;
}

void FillRectangle(juce::Colour colour, float left, float bottom, float right, float top)
{
    OpenGLHelpers::SetColour(colour);
    // The corners go round the rectangle in order, since a quad with crossed corners would not
    // fill it.
    glBegin(GL_QUADS);
    glVertex2f(left, bottom);
    glVertex2f(right, bottom);
    glVertex2f(right, top);
    glVertex2f(left, top);
    glEnd();
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
