#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** What the envelope panel managers share: a selector parameter (entry 0) whose state s
    selects envelope s - 1 (none for 0), and one parameter per envelope (entries 1 to the
    envelope count). When the selector or the selected envelope's parameter changes, the
    manager shows the panel that parameter names (the selector's own for state 0). A selector
    state past the envelopes names no parameter: the panels stay as they are. GUI thread only. */
class EnvelopePanelSelector : public DeclarativeUI::IViewControlled, public DeclarativeUI::ISmartComponentListener
{
public:
    /** Throws unless `paramIds` holds the selector and one entry per envelope. */
    EnvelopePanelSelector(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                          const std::vector<std::int32_t>& paramIds, std::int32_t envelopeCount,
                          std::string_view context);
    ~EnvelopePanelSelector() override;

    void UpdateViewFromModel(std::int32_t paramId) override;
    /** Opens the panel of the envelope selected at load time. */
    void onAllGUILoaded() override;

    std::int32_t GetSelectedEnvelope() const noexcept { return mSelectedEnvelope; }
    std::int32_t GetShownPanel() const noexcept { return mShownPanel; }

protected:
    /** Shows the panel that the parameter `shown` names. */
    virtual void ShowPanelOf(const DeclarativeUI::IParameterController& shown) = 0;

    /** The manager's name in messages, such as "[Env Panel Manager]". */
    const std::string mContext;
    std::int32_t mShownPanel = 0;

private:
    std::int32_t mEnvelopeCount = 0;
    std::int32_t mSelectedEnvelope = 0;
    std::vector<std::int32_t> mParamIds;
};

} // namespace Corvell::JuceCorvellLib
