#pragma once

#include "wrapperlib/src/Params/ParamValue.h"

#include <cstdint>
#include <string>

namespace Corvell::WrapperLib
{

/** The read side of a live parameter, as actions, editor components and managers see it
    (IParamManager::GetParamInterface).
    @code
    const ParamInterface& p = paramManager.GetParamInterface(id);
    if (p.GetValue().IsFloat() && p.IsDiscrete()) ...
    @endcode
*/
class ParamInterface
{
public:
    virtual ~ParamInterface() = default;

    /** The current value. */
    virtual const ParamValue& GetValue() const noexcept = 0;
    /** The display name. */
    virtual const std::string& GetName() const noexcept = 0;
    /** The global parameter id. */
    virtual uint32_t GetId() const noexcept = 0;
    /** The normalized default value. */
    virtual float GetDefaultValue() const noexcept = 0;
    virtual bool IsDiscrete() const noexcept = 0;
    /** The number of item texts. */
    virtual int64_t GetNbValues() const noexcept = 0;
};

} // namespace Corvell::WrapperLib
