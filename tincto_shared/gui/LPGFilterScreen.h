#pragma once

#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"

#include <memory>
#include <optional>

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** The response of a low-pass gate in three modes: a two-pole low-pass whose corner and level
    offset follow its "Level" parameter (tag "filterscreen_lpg"). Vertical drags edit
    "Level_Cont"; horizontal ones edit nothing of its own. Cutoff and resonance play no part.
    Message thread (see IFilterScreen). */
class LPGFilterScreen : public IFilterScreen
{
public:
    /** The corner (Hz) and the level offset (dB) of one gate state. */
    struct Corner
    {
        float mCorner = 1.0f;
        float mOffset = 0.0f;
    };

    static std::unique_ptr<LPGFilterScreen> Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared);
    LPGFilterScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                    const DeclarativeUI::ParametersAttributes& parameters);

    void ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const override;
    void OnParameterChanged(std::int32_t paramId, bool& dirty) override;
    std::int32_t GetHorizontalDragParamId() const override { return -1; }
    std::int32_t GetVerticalDragParamId() const override { return mLevelContId; }

    /** The position L of normalised level `level` in `mode`: the mode's floor up to 1. */
    static std::optional<float> LevelPosition(int mode, float level) noexcept;
    /** Corner and offset at position L in `mode`; none for a mode without a curve of its own. */
    static std::optional<Corner> CornerAt(int mode, float position) noexcept;
    Corner GetCorner() const noexcept { return mCorner; }

private:
    std::int32_t mModeId = -1;
    std::int32_t mLevelId = -1;
    std::int32_t mLevelContId = -1;
    int mMode = 0;
    float mLevel = 0.5f;
    Corner mCorner;
};

} // namespace Corvell::JuceCorvellLib::TinctoShared
