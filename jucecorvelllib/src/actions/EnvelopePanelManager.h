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

/** Opens one of three panels of an envelope section (action "envelopepanelmanager"): a
    selector parameter names the envelope edited, and that envelope's own discrete parameter
    (state 0, 1 or 2) names the panel.
    @code
    <envelopepanelmanager title="envPanels" nb-env="2">
      <multiple_params param="EnvSelect"/><multiple_params param="Env1View"/><multiple_params param="Env2View"/>
      <panel name="EnvAdsr"/><panel name="EnvMultiPoint"/><panel name="EnvFunction"/>
    </envelopepanelmanager>
    @endcode
    Bound to the selector, then one parameter per envelope. With other than three panels it
    never switches. GUI thread only. */
class EnvelopePanelManager : public EnvelopePanelSelector
{
public:
    static constexpr std::size_t kPanelCount = 3;

    /** Reads the parameters, "nb-env" and the "panel" children. */
    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    /** Throws unless `paramIds` holds the selector and one entry per envelope. */
    EnvelopePanelManager(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                         const std::vector<std::int32_t>& paramIds, std::int32_t envelopeCount);
    ~EnvelopePanelManager() override;

    /** Throws past the third panel. */
    void AddPanel(DeclarativeUI::SmartComponent& panel);

    /** Opens panel `index` and closes the others; nothing unless three panels are held. */
    void ShowPanel(std::int32_t index);

private:
    void ShowPanelOf(const DeclarativeUI::IParameterController& shown) override;

    std::vector<PanelPointer> mPanels;
};

} // namespace Corvell::JuceCorvellLib
