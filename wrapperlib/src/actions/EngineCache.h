#pragma once

#include "wrapperlib/src/actions/ActionCreatorContext.h"
#include "wrapperlib/src/actions/IParamAction.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Corvell::WrapperLib
{

/** Carries the engine cache settings of the actions XML to the engine manager: engines kept
    ready in total and per audio processor, and how a preset change moves to the new engine.
    @code
    <engine_cache max_count="4" smooth_transition="1" transition_kind="play_both">
        <instrument name="Grand" min_count="1" max_count="2"/>
    </engine_cache>
    @endcode
    Listens to no parameter; read-only after creation.
*/
class EngineCache : public IParamAction
{
public:
    enum TransitionKind : int32_t
    {
        kNoTransition = 0,
        kSwitchAtFirstNote = 1,
        kPlayBoth = 2,
        kAuto = 3
    };

    struct Limits
    {
        int32_t mMinCount = 0;
        int32_t mMaxCount = 4;
    };

    static std::unique_ptr<EngineCache> Create(const ActionCreatorContext& context);

    ~EngineCache() override;

    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override;

    const std::unordered_map<int32_t, Limits>& GetProcessorLimits() const noexcept { return mLimits; }
    uint32_t GetMaxCount() const noexcept { return mMaxCount; }
    int32_t GetTransitionKind() const noexcept { return mTransitionKind; }
    bool GetWaitForAsyncLoad() const noexcept { return mWaitForAsyncLoad; }

private:
    EngineCache(std::unordered_map<int32_t, Limits> limits, uint32_t maxCount);

    std::unordered_map<int32_t, Limits> mLimits;
    uint32_t mMaxCount;
    int32_t mTransitionKind = kNoTransition;
    bool mWaitForAsyncLoad = false;
};

} // namespace Corvell::WrapperLib
