#pragma once

#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"

#include <memory>

namespace Corvell::JuceCorvellLib
{

/** The response of a steep filter with four modes: 0 low-pass, 1 high-pass, 2 notch and
    3 band-pass, the last two with a "Width" that vertical drags change through "Width_Cont"
    (tag "filterscreen_surgeon"). Message thread (see IFilterScreen). */
class SurgeonFilterScreen : public IFilterScreen
{
public:
    static std::unique_ptr<SurgeonFilterScreen> Create(const XmlNode& element, const std::string& title,
                                                       DeclarativeUI::SShared& shared);
    SurgeonFilterScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                        const DeclarativeUI::ParametersAttributes& parameters);

    void ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const override;
    void OnParameterChanged(std::int32_t paramId, bool& dirty) override;
    std::int32_t GetVerticalDragParamId() const override;

    int GetMode() const noexcept { return mMode; }
    float GetWidth() const noexcept { return mWidth; }

private:
    bool HasWidth() const noexcept { return mMode == 2 || mMode == 3; }

    std::int32_t mModeId = -1;
    std::int32_t mWidthId = -1;
    std::int32_t mWidthContId = -1;
    // Low-pass until the Mode parameter's first notification says otherwise.
    int mMode = 0;
    MappingTools::PotardMappingHolder mNotchWidthMapping {5.0f, 50.0f, 1, 1.0f};
    MappingTools::PotardMappingHolder mBandWidthMapping {70.0f, 200.0f, 1, 1.0f};
    float mWidth = 0.5f;
};

} // namespace Corvell::JuceCorvellLib
