#pragma once

#include "basictools/math/mapping/PotardMappingHolder.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One band of the multi-band EQ editor: a low shelf, a high shelf or a peak bound to its own
    parameters by role ("Freq" and "Gain" required, "Q", "Active" and "FreqControl" optional),
    with its magnitude at every pixel column of its editor. Not a component: the editor owns
    it and is told through Owner when its magnitudes change. GUI thread only. */
class Band : public DeclarativeUI::IViewControlled
{
public:
    class Owner
    {
    public:
        virtual ~Owner() = default;
        /** The band's magnitudes were recomputed because one of its values changed. */
        virtual void BandChanged(Band& band, std::size_t index) = 0;
    };

    enum Type : std::int32_t
    {
        kLowShelf = 0,
        kHiShelf = 1,
        kPeak = 2
    };
    enum Role : std::size_t
    {
        kFreq,
        kGain,
        kQ,
        kActive,
        kFreqControl,
        kRoleCount
    };

    /** The role names, in Role order. */
    static const std::vector<std::string>& RoleNames();

    /** Binds the ids by their role names (unknown names are ignored); throws CException for
        more than five parameters or without "Freq" or "Gain". Reads the bound values once. */
    Band(std::int32_t type, Owner* owner, std::size_t index, DeclarativeUI::IParameterControllerGenerator* generator,
         const std::vector<std::int32_t>& ids, const std::vector<std::string>& roles, bool defaultFreqMapping,
         bool defaultGainMapping, bool defaultQMapping);

    void UpdateViewFromModel(std::int32_t paramId) override;

    /** Clamps into the ranges, stores and writes "FreqControl" then "Gain" (notify off). */
    void SetFromPoint(float frequency, float gainDb);
    /** The magnitude at every column frequency; with `notify`, tells the owner. */
    void ComputeMagnitudes(bool notify);
    void SetColumnFrequencies(const std::vector<float>& frequencies);

    std::int32_t GetParamId(Role role) const noexcept { return mParamIds[role]; }
    bool HasQ() const noexcept { return mParamIds[kQ] != -1; }
    std::size_t GetIndex() const noexcept { return mIndex; }
    float GetFrequency() const noexcept { return mFreq; }
    float GetGain() const noexcept { return mGain; }
    float GetQ() const noexcept { return mQ; }
    void SetQ(float q) noexcept { mQ = q; }
    bool IsActive() const noexcept { return mActive; }
    const MappingTools::PotardMappingHolder& GetFreqMapping() const noexcept { return mFreqMapping; }
    const MappingTools::PotardMappingHolder& GetQMapping() const noexcept { return mQMapping; }
    const std::vector<float>& GetMagnitudes() const noexcept { return mMagnitudes; }

private:
    /** Whether a parameter report changed the stored value. */
    bool ReadRole(Role role);

    Owner* mOwner;
    std::int32_t mType;
    std::size_t mIndex;
    std::array<std::int32_t, kRoleCount> mParamIds;
    MappingTools::PotardMappingHolder mFreqMapping;
    MappingTools::PotardMappingHolder mGainMapping;
    MappingTools::PotardMappingHolder mQMapping;
    float mFreq = 1.0f;
    float mGain = 0.0f;
    float mQ = 0.7f;
    bool mActive = true;
    std::vector<float> mFreqs;
    std::vector<float> mMagnitudes;
};

} // namespace Corvell::JuceCorvellLib
