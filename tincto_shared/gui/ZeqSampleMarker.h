#pragma once

#include "jucecorvelllib/src/Samples/MultiSampleMemory.h"
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleMarker.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{
class UIBuilder;
}

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** The sample marker with snapping: while its "ZC Snap" parameter is on, a dragged marker
    lands on the nearest zero crossing of the sample in the watched slot.
    @code
    <zeq-samplemarker title="Markers" memory-index="0" listen-slot="0" x="0" y="0" w="400" h="120">
      <multiple_params param="Start" title="Sample Start"/>
      <multiple_params param="End" title="Sample End"/>
      <multiple_params param="Snap" title="ZC Snap"/>
    </zeq-samplemarker>
    @endcode
    The sample is read when a position is constrained, so a replaced sample needs no notice.
    Message thread only. */
class ZeqSampleMarker : public MultiSampleMemory::Listener, public SampleMarker
{
public:
    static constexpr const char* kSnapRoleTitle = "ZC Snap";
    /** Where the snap role sits after the marker kinds of the base. */
    static constexpr int kZcSnap = SampleMarker::kRoleCount;
    /** How close to zero the other channel of a stereo sample must be at a one-sided crossing. */
    static constexpr float kStereoZeroTolerance = 0.001f;

    /** Reads "param", "listen-slot" and "memory-index", then the marker's attributes; throws
        CException for a faulty element. */
    static std::unique_ptr<ZeqSampleMarker> Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared, DeclarativeUI::UIBuilder& builder);
    ZeqSampleMarker(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                    const std::vector<std::int32_t>& paramIds, const std::vector<std::string>& titles,
                    MultiSampleMemory* memory, std::int64_t slot);
    ~ZeqSampleMarker() override;

    /** The position (0 .. 1) of the zero crossing nearest to `position` in `sample`, searching one
        frame forwards and one backwards in turn; `position` clamped when there is none. */
    static float FindZeroCrossing(const MultiSampleMemory::SampleData& sample, float position);

    /** `position` clamped to 0 .. 1, snapped to a zero crossing while snapping is on and the slot
        holds a sample. */
    float SnapToZeroCrossing(float position) const;
    float ConstrainPosition(float position) const override { return SnapToZeroCrossing(position); }

    void UpdateViewFromModel(std::int32_t paramId) override;
    void OnSampleChanged(std::int64_t /*slot*/) override {}
    void OnMemoryDeleted() override {}

    bool IsSnapping() const noexcept { return mSnap; }
    /** The list position of the "ZC Snap" parameter; -1 when there is none. */
    std::int32_t GetSnapIndex() const noexcept { return mSnapIndex; }

private:
    std::int32_t mSnapIndex = -1;
    bool mSnap = false;
};

} // namespace Corvell::JuceCorvellLib::TinctoShared
