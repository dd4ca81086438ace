#pragma once

#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"

#include <memory>

namespace Corvell::JuceCorvellLib
{

/** The response of a phaser of 2, 4, 6, ... all-pass stages, by its "Order" parameter (index i
    gives 2i + 2), around the cutoff (tag "filterscreen_phaser"). Vertical drags step the
    "Order". Message thread (see IFilterScreen). */
class PhaserFilterScreen : public IFilterScreen
{
public:
    static std::unique_ptr<PhaserFilterScreen> Create(const XmlNode& element, const std::string& title,
                                                      DeclarativeUI::SShared& shared);
    PhaserFilterScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                       const DeclarativeUI::ParametersAttributes& parameters);

    void ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const override;
    void OnParameterChanged(std::int32_t paramId, bool& dirty) override;
    /** Also reads the screen's own roles (see CombFilterScreen). */
    void UpdateAfterChildrenLoading() override;
    std::int32_t GetVerticalDragParamId() const override { return mOrderParamId; }

    int GetNbStages() const noexcept { return mNbStages; }

private:
    std::int32_t mOrderParamId = -1;
    int mNbStages = 0;
};

} // namespace Corvell::JuceCorvellLib
