#pragma once

/** The parameters of one effect instance, in the order they were added, found by identifier. */

#include "platform/aax/AAX_CParameter.h"

#include <deque>
#include <string_view>

class AAX_CParameterManager
{
public:
    /** Adds a parameter; false when its identifier is taken. Earlier parameters keep their
        addresses. */
    bool AddParameter(AAX_CParameter parameter);
    AAX_CParameter* GetParameterByID(std::string_view id) noexcept;
    const AAX_CParameter* GetParameterByID(std::string_view id) const noexcept;
    int32_t NumParameters() const noexcept { return static_cast<int32_t>(mParameters.size()); }
    AAX_CParameter* GetParameter(int32_t index) noexcept;
    const AAX_CParameter* GetParameter(int32_t index) const noexcept;

private:
    std::deque<AAX_CParameter> mParameters;
};
