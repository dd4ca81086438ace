#pragma once

#include "wrapperlib/src/Params/IParamListener.h"

#include <cstdint>
#include <vector>

namespace Corvell::WrapperLib
{

/** One behaviour declared in an instrument's actions XML: a parameter listener that watches
    some parameters and changes others, or a manager object of a processor slot.

    Actions are made by their creators (see ActionsBuilder) and owned by the slot records;
    destroying one unregisters it from every parameter. An action writes only through
    IParamManager::SetParamValueFromAnyThread, and its notification never throws.
*/
class IParamAction : public IParamListener
{
public:
    ~IParamAction() override = default;

    /** The ids the action watches, in its own order; -1 marks an empty entry. By default the
        ids it is registered for. */
    virtual std::vector<int32_t> GetWatchedParamIds() const
    {
        std::vector<int32_t> ids;
        for (const uint32_t id : GetRegisteredIds())
            ids.push_back(static_cast<int32_t>(id));
        return ids;
    }
};

} // namespace Corvell::WrapperLib
