#pragma once

#include "wrapperlib/src/Params/ParameterDescriptor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace Corvell::WrapperLib
{

/** A discrete parameter's conversion from its normalized value to the engine's value: the
    value picks an item of the descriptor's list, the item its engine step, and the step its
    place among the engine's steps. Read once from the descriptor for many values (the points
    of a host queue); nothing here allocates, so the audio thread may use it.

        const auto scale = DiscreteValueScale::Of (descriptor, target.mValueCount);
        float engineValue = 0.0f;
        int64_t step = 0;
        if (scale.Apply (normalized, engineValue, step) == DiscreteValueScale::kOk) ...

    The descriptor's item list must outlive the scale. */
struct DiscreteValueScale
{
    enum Result
    {
        kOk,
        kNoProcessorValue, ///< the item has no engine value: `step` is the item
        kBeyondSteps       ///< the engine has no such step: `step` is the engine step
    };

    int64_t mNameCount = 0;
    const int32_t* mProcessorValues = nullptr;
    size_t mProcessorValueCount = 0;
    bool mAutomaticValues = true;
    /** The engine's step count, or the item count where the engine gives none. */
    uint64_t mSteps = 0;

    static DiscreteValueScale Of (const ParameterDescriptor& descriptor, uint32_t valueCount) noexcept
    {
        DiscreteValueScale scale;
        if (const ItemList* list = descriptor.mItemList)
        {
            scale.mNameCount = static_cast<int64_t> (list->mItems.size());
            scale.mProcessorValues = list->mProcessorValues.data();
            scale.mProcessorValueCount = list->mProcessorValues.size();
            scale.mAutomaticValues = list->mAutomaticValues;
        }
        scale.mSteps = valueCount != 0 ? valueCount : static_cast<uint64_t> (scale.mNameCount);
        return scale;
    }

    /** Sets `engineValue` and returns kOk, or leaves it and says why there is none. */
    Result Apply (float normalized, float& engineValue, int64_t& step) const noexcept
    {
        int64_t item = 0;
        if (mNameCount != 0)
        {
            const float scaled = static_cast<float> (mNameCount) * normalized;
            // NaN and out-of-range values clamp instead of overflowing the conversion.
            item = std::isnan (scaled) ? 0 : static_cast<int64_t> (std::clamp (scaled, -1.0f, static_cast<float> (mNameCount)));
            item = std::clamp<int64_t> (item, 0, mNameCount - 1);
        }
        if (! mAutomaticValues)
        {
            if (item >= static_cast<int64_t> (mProcessorValueCount))
            {
                step = item;
                return kNoProcessorValue;
            }
            item = mProcessorValues[static_cast<size_t> (item)];
        }
        step = item;
        if (static_cast<uint64_t> (item) >= mSteps)
            return kBeyondSteps;
        engineValue = mSteps - 1 == 0 ? 0.0f : static_cast<float> (static_cast<double> (item) / static_cast<double> (mSteps - 1));
        return kOk;
    }
};

} // namespace Corvell::WrapperLib
