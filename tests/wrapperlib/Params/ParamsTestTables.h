#pragma once

#include "wrapperlib/src/Params/InstrumentParamDesc.h"

#include <string>

namespace ParamsTest
{

inline Corvell::WrapperLib::ParameterDescriptor MakeDescriptor(const std::string& name,
                                                               uint32_t flags = Corvell::WrapperLib::ParamFlags::kDefaultFlags)
{
    Corvell::WrapperLib::ParameterDescriptor descriptor;
    descriptor.mName = name;
    descriptor.mDisplayName = name;
    descriptor.mFlags = flags;
    return descriptor;
}

/** Appends a VST descriptor at the next index and returns that index. */
inline int32_t AddVst(Corvell::WrapperLib::InstrumentParamDesc& table, const Corvell::WrapperLib::ParameterDescriptor& d)
{
    const auto index = static_cast<int32_t>(table.mVstParamDescriptors.size());
    table.AddDescriptor(table.mVstParamDescriptors, d, index);
    return index;
}

/** Appends an internal descriptor at the next index and returns that index (bit 31 set). */
inline int32_t AddInternal(Corvell::WrapperLib::InstrumentParamDesc& table, const Corvell::WrapperLib::ParameterDescriptor& d)
{
    const auto index = static_cast<int32_t>(static_cast<uint32_t>(table.mInternalParamDescriptors.size())
                                            | Corvell::WrapperLib::kInternalParamIdBit);
    table.AddDescriptor(table.mInternalParamDescriptors, d, index);
    return index;
}

} // namespace ParamsTest
