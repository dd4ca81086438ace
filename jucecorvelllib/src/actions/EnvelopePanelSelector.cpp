/*
 * Works out which parameter currently names the panel and passes it to the derived class through
 * ShowPanelOf. A selector change picks a new envelope; a change of an envelope's own parameter
 * counts only while that envelope is selected.
 */
#include "jucecorvelllib/src/actions/EnvelopePanelSelector.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/actions/PanelActionSupport.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

EnvelopePanelSelector::EnvelopePanelSelector(const std::string& title,
                                             DeclarativeUI::IParameterControllerGenerator* generator,
                                             const std::vector<std::int32_t>& paramIds, std::int32_t envelopeCount,
                                             std::string_view context)
    : IViewControlled(generator, paramIds, nullptr), ISmartComponentListener(title), mContext(context),
      mEnvelopeCount(envelopeCount), mParamIds(paramIds)
{
    // Widened to 64 bits so that adding the selector can't overflow at the largest count.
    const std::int64_t expected = static_cast<std::int64_t>(envelopeCount) + 1;
    if (static_cast<std::int64_t>(paramIds.size()) != expected)
        CORVELL_THROW("[Envelope Panel Manager] Wrong number of parameters, expected : " + std::to_string(expected)
                      + ", actual : " + std::to_string(paramIds.size()));
}

EnvelopePanelSelector::~EnvelopePanelSelector() = default;

void EnvelopePanelSelector::UpdateViewFromModel(std::int32_t paramId)
{
    const auto found = std::find(mParamIds.begin(), mParamIds.end(), paramId);
    if (found == mParamIds.end())
        return;
    auto entry = static_cast<std::size_t>(found - mParamIds.begin());
    if (entry != 0)
    {
        // Entry e belongs to envelope e - 1, so entry 2 passes only while envelope 1 is selected.
        // After state 0 the selection is -1 and no envelope entry passes.
        if (static_cast<std::int32_t>(entry) > mEnvelopeCount || static_cast<std::int32_t>(entry) != mSelectedEnvelope + 1)
            return;
    }
    else
    {
        const DeclarativeUI::IParameterController* selector = BoundControllerAt(*this, 0);
        if (selector == nullptr)
            return;
        const std::int32_t state = selector->GetDiscreteIndex();
        // Stored before the range check on purpose of the test above: with 2 envelopes, state 5
        // stores 4, which no entry matches, so the panels stay put until the selector changes
        // again.
        mSelectedEnvelope = state - 1;
        // The list holds no parameter for a state past the envelopes.
        if (state < 0 || state > mEnvelopeCount)
        {
            CORVELL_LOG_WARNING("gui", mContext, " ", GetListenerName(), " : selector state ", state,
                                " is above the envelope count ", mEnvelopeCount);
            return;
        }
        // Envelope s - 1 sits at entry s, because the selector takes entry 0.
        entry = static_cast<std::size_t>(state);
    }
    if (const DeclarativeUI::IParameterController* shown = BoundControllerAt(*this, entry))
        ShowPanelOf(*shown);
}

void EnvelopePanelSelector::onAllGUILoaded()
{
    // Replays a selector change; front() needs a list that is not empty.
    if (!mParamIds.empty())
        UpdateViewFromModel(mParamIds.front());
}

} // namespace Corvell::JuceCorvellLib
