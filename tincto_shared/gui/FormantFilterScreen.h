#pragma once

#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"
#include "tincto_shared/gui/FilterResponseTables.h"

#include <array>
#include <memory>

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** The response of a formant filter: four band-passes whose centres, gains and qualities
    blend between five vowels by its "Vowel" parameter, shifted by "FreqShift" and sharpened
    by "Q" (tag "filterscreen_formant"). Horizontal drags edit "FreqShift_Cont", vertical ones
    "Q_Cont"; cutoff and resonance play no part. Until a shift and a Q above 0 have been
    notified there is no finite curve, and the screen shows a flat 0 dB line.
    Message thread (see IFilterScreen). */
class FormantFilterScreen : public IFilterScreen
{
public:
    /** One band of the vowel blend. */
    struct Formant
    {
        float mCentre = 0.0f;
        float mGain = 0.0f;
        float mQuality = 0.0f;
    };
    using Formants = std::array<Formant, FilterResponseTables::kFormantCount>;

    static std::unique_ptr<FormantFilterScreen> Create(const XmlNode& element, const std::string& title,
                                                       DeclarativeUI::SShared& shared);
    FormantFilterScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                        const DeclarativeUI::ParametersAttributes& parameters);

    void ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const override;
    void OnParameterChanged(std::int32_t paramId, bool& dirty) override;
    std::int32_t GetHorizontalDragParamId() const override { return mShiftContId; }
    std::int32_t GetVerticalDragParamId() const override { return mQContId; }

    /** The four bands of vowel position `vowel` (0..4, kept inside) for shift and Q. */
    static Formants DeriveFormants(float shift, float q, float vowel) noexcept;

private:
    std::int32_t mShiftId = -1;
    std::int32_t mShiftContId = -1;
    std::int32_t mQId = -1;
    std::int32_t mQContId = -1;
    std::int32_t mVowelId = -1;
    float mShift = 0.0f;
    float mQ = 0.0f;
    float mVowel = 0.0f;
};

} // namespace Corvell::JuceCorvellLib::TinctoShared
