#pragma once

#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"

#include <memory>

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** The response of a phaser of 2, 4, 6, ... notches, by its "Order" parameter (index i gives
    2i + 2), around the cutoff (tag "filterscreen_phaser"). Message thread (see IFilterScreen). */
class PhaserFilterScreen : public IFilterScreen
{
public:
    static std::unique_ptr<PhaserFilterScreen> Create(const XmlNode& element, const std::string& title,
                                                      DeclarativeUI::SShared& shared);
    PhaserFilterScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                       const DeclarativeUI::ParametersAttributes& parameters);

    void ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const override;
    void OnParameterChanged(std::int32_t paramId, bool& dirty) override;

    int GetNotchCount() const noexcept { return mNotchCount; }

private:
    std::int32_t mOrderId = -1;
    int mNotchCount = 0;
};

} // namespace Corvell::JuceCorvellLib::TinctoShared
