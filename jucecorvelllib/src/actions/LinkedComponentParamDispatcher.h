#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Edits a row of numbered parameters (the same control of N voices or parts) together: one
    of them is the master, others are linked to it and follow its moves, taking its value
    ("absolute_link"), keeping their distance to it ("keep_diff") or moving by its change.
    @code
    <linkedcompparamdispatcher title="d" param_prefix="Voice" param_suffix="Level" params_count="4"/>
    @endcode
    Slots: "LinkedComponentParamDispatcherStatus"(index, action: 0 unlink, 1 link, 3 master),
    "lcpdParamChanged"(parameter id, value) for the master's moves. With update-mode "signal"
    the followers' values go out through "lcpd_updateparam"(id, value) instead of being written.
    GUI thread only. */
class LinkedComponentParamDispatcher : public DeclarativeUI::ISmartComponentListener,
                                       public DeclarativeUI::IViewControlled,
                                       public DeclarativeUI::Signals,
                                       public DeclarativeUI::Slots
{
public:
    /** Link actions of the status slot. */
    enum Action : std::int32_t
    {
        kUnlink = 0,
        kLink = 1,
        kMakeMaster = 3,
    };

    /** The most numbered parameters one dispatcher takes. */
    static constexpr std::int32_t kMaxParamsCount = 4096;

    /** The creator of "linkedcompparamdispatcher". */
    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    LinkedComponentParamDispatcher(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                                   const std::vector<std::int32_t>& paramIds, bool updateBySignal, bool absolute,
                                   bool keepDifference);
    ~LinkedComponentParamDispatcher() override;

    /** Unlinks, links or makes master the parameter at `index` of the row. */
    void SetStatus(std::int32_t index, std::int32_t action);
    /** The master moved to `value`: the followers follow. */
    void OnMasterChanged(std::int32_t paramId, float value);
    /** A follower moved by another road keeps its new distance to the master. */
    void UpdateViewFromModel(std::int32_t paramId) override;

    std::int32_t GetMasterId() const noexcept { return mMasterId; }
    float GetMasterValue() const noexcept { return mMasterValue; }
    const std::unordered_map<std::int32_t, float>& GetFollowers() const noexcept { return mFollowers; }

private:
    /** The controller of `paramId`, null when it is not a bound parameter. */
    DeclarativeUI::IParameterController* FindController(std::int32_t paramId) const;

    std::int32_t mMasterId = -1;
    /** Follower id to master value − follower value, as last measured. */
    std::unordered_map<std::int32_t, float> mFollowers;
    bool mKeepDifference = false;
    float mMasterValue = -1.0f;
    bool mUpdateBySignal = false;
    bool mAbsolute = false;
    boost::signals2::signal<void(int, float)> mUpdateParam;
};

} // namespace Corvell::JuceCorvellLib
