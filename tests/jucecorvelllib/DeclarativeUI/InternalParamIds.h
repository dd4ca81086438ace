#pragma once

#include "wrapperlib/src/Params/GlobalParamId.h"

#include <cstdint>
#include <string>

namespace KeystrandTest
{

/** The id a view holds for internal parameter `index` of slot 0: bit 31 set, so negative as
    an int32, as the product's builder hands it out. */
inline std::int32_t InternalParamId(std::uint32_t index)
{
    return static_cast<std::int32_t>(Corvell::WrapperLib::MakeInternalParamId(0, index));
}

/** An id as a view's XML names it ("param" read as a decimal number). */
inline std::string ParamText(std::int32_t id)
{
    return std::to_string(id);
}

} // namespace KeystrandTest
