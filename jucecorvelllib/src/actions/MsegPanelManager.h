#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/actions/EnvelopePanelSelector.h"
#include "jucecorvelllib/src/actions/PanelActionSupport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Switches between the two panels of a multi-segment envelope section (action
    "msegpanelmanager"), with up to two "presets" components that follow panels 0 and 1: the
    selected envelope's on/off parameter opens panel 1 when on, panel 0 when off.
    @code
    <msegpanelmanager title="msegPanels" nb-envs="2">
      <multiple_params param="EnvSelect"/><multiple_params param="Env1Mseg"/><multiple_params param="Env2Mseg"/>
      <panel name="EnvAdsr"/><panel name="EnvMseg"/><presets name="AdsrPresets"/><presets name="MsegPresets"/>
    </msegpanelmanager>
    @endcode
    With other than two panels it never switches. GUI thread only. */
class MsegPanelManager : public EnvelopePanelSelector
{
public:
    static constexpr std::size_t kPanelCount = 2;

    /** Reads the parameters, "nb-envs" (element, then its style) and the "panel" and
        "presets" children. */
    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    /** Throws unless `paramIds` holds the selector and one entry per envelope. */
    MsegPanelManager(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                     const std::vector<std::int32_t>& paramIds, std::int32_t envelopeCount);
    ~MsegPanelManager() override;

    /** Each throws past the second component of its list. */
    void AddPanel(DeclarativeUI::SmartComponent& panel);
    void AddPresets(DeclarativeUI::SmartComponent& presets);

    /** Opens panel `index` (and its presets component) and closes the other; nothing unless
        two panels are held. */
    void ShowPanel(std::int32_t index);

private:
    void ShowPanelOf(const DeclarativeUI::IParameterController& shown) override;

    std::vector<PanelPointer> mPanels;
    std::vector<PanelPointer> mPresets;
};

} // namespace Corvell::JuceCorvellLib
