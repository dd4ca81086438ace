#pragma once

#include "wrapperlib/src/Params/BaseParameter.h"

namespace Corvell::WrapperLib
{

class ParameterDescriptor;

/** A parameter that the host never sees (bit 31 of its id set). Its value may be a float or
    a data block and starts as a copy of the descriptor's default.
    @code
    InternalParam p(MakeInternalParamId(0, 3), descriptor, &notifier);
    @endcode
*/
class InternalParam : public BaseParameter
{
public:
    /** From a descriptor, whose item texts must outlive the object. */
    InternalParam(uint32_t id, const ParameterDescriptor& descriptor, ParameterNotifier* notifier);
    InternalParam(uint32_t id, std::string name, const std::vector<std::string>* itemTexts, std::string unit,
                  const ParamValue& defaultValue, bool discrete, ParameterNotifier* notifier);
    InternalParam(const InternalParam&) = default;
    ~InternalParam() override;

    const ParamValue& GetValue() const noexcept override { return mValue; }
    /** Nothing to push: the stored value is the parameter. */
    void ApplyValue(const ParamValue& value, uint32_t changeSource) override;
};

} // namespace Corvell::WrapperLib
