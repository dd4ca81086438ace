#pragma once

#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"

#include <map>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The response of a multi-mode filter: first-order low- and high-pass, and low-pass,
    high-pass, band-pass and notch of one to three cascaded second-order sections (tag
    "filterscreen_multimode"). The mode comes from the first "mode" child, the "Type"
    parameter, or with "slotModeOnly" from the "SetMode" slot alone; "Family" and "Slope"
    override what the mode gave until the next mode change.
    @code
    <filterscreen_multimode x="0" y="0" w="200" h="90" slotModeOnly="1">
      <multiple_params param="Cutoff" title="Cutoff"/>
      <multiple_params param="Reso" title="Resonance"/>
      <mode>eBP24</mode>
    </filterscreen_multimode>
    @endcode
    Message thread (see IFilterScreen). */
class MultiModeBiquadScreen : public IFilterScreen
{
public:
    static std::unique_ptr<MultiModeBiquadScreen> Create(const XmlNode& element, const std::string& title,
                                                         DeclarativeUI::SShared& shared);
    MultiModeBiquadScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                          const DeclarativeUI::ParametersAttributes& parameters, bool withQ = false,
                          bool slotModeOnly = false);

    void ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const override;
    void OnParameterChanged(std::int32_t paramId, bool& dirty) override;
    /** Also reads the screen's own roles (see CombFilterScreen). */
    void UpdateAfterChildrenLoading() override;
    bool CreateSlot(const std::string& name) override;

    /** The mode of that name; throws CException "Unknown filter mode <name>" for another. */
    bool SetModeByName(const std::string& name);
    /** False when `index` is the current mode; an index outside the table draws a notch. */
    bool SetType(int index);

    int GetType() const noexcept { return mType; }
    int GetFamily() const noexcept { return mFamily; }
    int GetSlope() const noexcept { return mSlope; }
    bool GetWithQ() const noexcept { return mWithQ; }
    bool GetSlotModeOnly() const noexcept { return mSlotModeOnly; }

private:
    std::map<std::string, int, std::less<>> mModeByName;
    std::int32_t mTypeParamId = -1;
    int mType = 1;
    std::int32_t mFamilyParamId = -1;
    int mFamily = 0;
    std::int32_t mSlopeParamId = -1;
    int mSlope = 0;
    MappingTools::PotardMappingHolder mQMapping;
    bool mWithQ = false;
    bool mSlotModeOnly = false;
};

} // namespace Corvell::JuceCorvellLib
