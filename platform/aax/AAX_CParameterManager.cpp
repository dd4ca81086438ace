/*
 * Owns the parameters in order of adding and finds them by id, through a linear search, or by
 * index.
 */
#include "platform/aax/AAX_CParameterManager.h"

bool AAX_CParameterManager::AddParameter(AAX_CParameter parameter)
{
    // Keeps ids unique; a duplicate is refused and the existing parameter stays unchanged.
    if (GetParameterByID(parameter.Identifier()) != nullptr)
        return false;
    mParameters.push_back(std::move(parameter));
    return true;
}

AAX_CParameter* AAX_CParameterManager::GetParameterByID(std::string_view id) noexcept
{
    for (auto& parameter : mParameters)
        if (parameter.Identifier() == id)
            return &parameter;
    return nullptr;
}

const AAX_CParameter* AAX_CParameterManager::GetParameterByID(std::string_view id) const noexcept
{
    // The cast only shares the search, which modifies nothing; the result becomes const again on
    // return.
    return const_cast<AAX_CParameterManager*>(this)->GetParameterByID(id);
}

AAX_CParameter* AAX_CParameterManager::GetParameter(int32_t index) noexcept
{
    // Negative indices must be caught before the cast to size_t.
    if (index < 0 || index >= NumParameters())
        return nullptr;
    return &mParameters[static_cast<size_t>(index)];
}

const AAX_CParameter* AAX_CParameterManager::GetParameter(int32_t index) const noexcept
{
    return const_cast<AAX_CParameterManager*>(this)->GetParameter(index);
}
