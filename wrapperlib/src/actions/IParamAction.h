#pragma once

#include "wrapperlib/src/Params/IParamListener.h"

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
};

} // namespace Corvell::WrapperLib
