/*
 * Snaps a marker position to a zero crossing of the sample in the watched slot. ConstrainPosition
 * leads to SnapToZeroCrossing, which fetches the sample and hands it to FindZeroCrossing; that
 * walks outwards from the position and tests neighbouring frames in pairs. Positions are fractions
 * of the usable frame count, while crossings are found as fractional frame numbers and divided
 * back at the end. The snap switch is one of the bound parameters, so UpdateViewFromModel picks it
 * out before the base class sees it.
 */
#include "tincto_shared/gui/ZeqSampleMarker.h"

#include "jucecorvelllib/src/DeclarativeUI/ReadListenSlotAttribute.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Corvell::JuceCorvellLib::TinctoShared
{

namespace
{

// The zero of the line through (k, g) and (k + 1, f) when the pair crosses zero.
std::optional<float> PairCrossing(const std::vector<float>& samples, std::uint64_t k)
{
    // Reads k + 1 unchecked: the caller must keep k below the last frame, as the loop in
    // FindZeroCrossing does.
    const float g = samples[k];
    const float f = samples[k + 1];
    // A damaged frame (NaN, infinity) would put the marker, and its parameter, nowhere.
    if (!std::isfinite(g) || !std::isfinite(f) || g * f > 0.0f)
        return std::nullopt;
    const auto at = static_cast<float>(k);
    // Equal values would divide by zero, so the pair's first frame is the answer. Otherwise, with
    // k = 10, g = -0.2 and f = 0.6, the zero lies at 10 + 0.2 / 0.8 = 10.25.
    return g == f ? at : at - g / (f - g);
}

// The channel linearly interpolated at `position`; its last sample from the last pair on.
float InterpolateAt(const std::vector<float>& samples, std::uint64_t frames, float position)
{
    // Needs at least one frame, as frames - 1 would wrap round at zero.
    const auto k = static_cast<std::uint64_t>(std::max(position, 0.0f));
    if (k + 1 >= frames)
        return samples[frames - 1];
    const float fraction = position - static_cast<float>(k);
    return samples[k] + fraction * (samples[k + 1] - samples[k]);
}

// Both channels crossing in the same step, or one crossing where the other is all but silent.
std::optional<float> StereoCrossing(const MultiSampleMemory::SampleData& sample, std::uint64_t frames, std::uint64_t k)
{
    const std::optional<float> left = PairCrossing(sample.mLeft, k);
    const std::optional<float> right = PairCrossing(sample.mRight, k);
    // The two zeros may lie at different fractions within the pair; the left one is taken.
    if (left && right)
        return left;
    // The other channel is measured at the exact crossing, not at frame k, since its value there
    // decides how large the jump at the marker is.
    if (left && std::abs(InterpolateAt(sample.mRight, frames, *left)) < ZeqSampleMarker::kStereoZeroTolerance)
        return left;
    if (right && std::abs(InterpolateAt(sample.mLeft, frames, *right)) < ZeqSampleMarker::kStereoZeroTolerance)
        return right;
    return std::nullopt;
}

// The frames both channels really hold: a short vector never reads past its end.
std::uint64_t UsableFrames(const MultiSampleMemory::SampleData& sample)
{
    std::uint64_t frames = std::min<std::uint64_t>(sample.mFrames, sample.mLeft.size());
    if (sample.mChannels >= 2)
        frames = std::min<std::uint64_t>(frames, sample.mRight.size());
    return frames;
}

} // namespace

std::unique_ptr<ZeqSampleMarker> ZeqSampleMarker::Create(const XmlNode& element, const std::string& title,
                                                         DeclarativeUI::SShared& shared,
                                                         DeclarativeUI::UIBuilder& builder)
{
    std::vector<std::string> titles;
    const std::vector<std::int32_t> ids = ReadMarkerParamIds(element, title, shared, titles);
    const std::int64_t slot = DeclarativeUI::ReadListenSlotAttribute(element, shared);
    MultiSampleMemory* memory = builder.GetMultiSampleMemory(element);
    auto marker = std::make_unique<ZeqSampleMarker>(title, shared.mParameterControllerGenerator, ids, titles,
                                                    memory, slot);
    marker->InitFromXML(element, shared);
    marker->UpdateViewFromModelAll();
    return marker;
}

ZeqSampleMarker::ZeqSampleMarker(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                 const std::vector<std::int32_t>& paramIds, const std::vector<std::string>& titles,
                                 MultiSampleMemory* memory, std::int64_t slot)
    : MultiSampleMemory::Listener(memory, slot), SampleMarker(name, generator, paramIds, titles)
{
    // Without a matching title the index stays -1, which UpdateViewFromModel never matches, so
    // snapping keeps its initial off state. If the title occurs twice, the last one counts.
    for (std::size_t i = 0; i < titles.size() && i < paramIds.size(); ++i)
        if (titles[i] == kSnapRoleTitle)
            mSnapIndex = static_cast<std::int32_t>(i);
}

ZeqSampleMarker::~ZeqSampleMarker() = default;

float ZeqSampleMarker::FindZeroCrossing(const MultiSampleMemory::SampleData& sample, float position)
{
    const float x = std::clamp(position, 0.0f, 1.0f);
    const std::uint64_t frames = sample.mChannels < 1 ? 0 : UsableFrames(sample);
    if (frames == 0)
        return x;
    const float total = static_cast<float>(frames);
    const float exact = std::max(x * total, 0.0f);
    // x = 1 lands on the frame past the end: the search starts at the last one.
    const std::uint64_t start = std::min(static_cast<std::uint64_t>(exact), frames - 1);
    const bool stereo = sample.mChannels >= 2;
    const auto crossing = [&](std::uint64_t k) {
        return stereo ? StereoCrossing(sample, frames, k) : PairCrossing(sample.mLeft, k);
    };
    std::uint64_t forward = start;
    std::uint64_t backward = start;
    // The two directions run out independently: near one end of the sample the search goes on
    // towards the other until both are exhausted.
    while (forward + 1 < frames || backward > 0)
    {
        if (forward + 1 < frames)
        {
            // Forward tests the pair (forward, forward + 1) and backward the pair (backward - 1,
            // backward). From frame 5 the order is 5-6, 4-5, 6-7, 3-4, so forward wins when both
            // sides are equally far.
            if (const std::optional<float> found = crossing(forward))
                return *found / total;
            ++forward;
        }
        if (backward > 0)
        {
            if (const std::optional<float> found = crossing(backward - 1))
                return *found / total;
            --backward;
        }
    }
    return exact / total;
}

float ZeqSampleMarker::SnapToZeroCrossing(float position) const
{
    const float clamped = std::clamp(position, 0.0f, 1.0f);
    if (!mSnap)
        return clamped;
    const MultiSampleMemory* memory = GetMemory();
    // Fetched anew on each call and not kept, so no pointer is left over when the slot's sample is
    // replaced.
    const MultiSampleMemory::SampleData* sample = memory != nullptr ? memory->GetSampleData(GetSlotIndex()) : nullptr;
    if (sample == nullptr || sample->mChannels < 1)
        return clamped;
    return FindZeroCrossing(*sample, clamped);
}

void ZeqSampleMarker::UpdateViewFromModel(std::int32_t paramId)
{
    const std::int32_t index = GetParamIdxFromId(paramId);
    if (index < 0 || static_cast<std::size_t>(index) >= GetBoundParameters().size())
        return;
    // The snap parameter is a switch and not a marker position, so it ends here and is not passed
    // to the base class.
    if (index == mSnapIndex)
    {
        mSnap = GetParameterControllerAt(index).GetValue() > 0.5f;
        return;
    }
    SampleMarker::UpdateViewFromModel(paramId);
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
