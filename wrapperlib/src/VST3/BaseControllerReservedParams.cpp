#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include "wrapperlib/src/Params/InstrumentParamDescArray.h"

namespace Corvell::WrapperLib
{

namespace
{

template <size_t N, size_t M>
void BindVocabulary(const std::array<std::string_view, N>& names, std::array<int32_t, M>& table, uint32_t slot,
                    int32_t instrumentKey) noexcept
{
    for (size_t i = 0; i < N; ++i)
    {
        int32_t id = -1;
        if (instrumentKey != 0 && !names[i].empty())
        {
            const auto [globalId, found] = FindGlobalParamIdByName(instrumentKey, slot, names[i]);
            if (found)
                id = static_cast<int32_t>(globalId);
        }
        table[slot * N + i] = id;
    }
}

template <size_t N, size_t M>
std::optional<uint32_t> Lookup(const std::array<int32_t, M>& table, uint32_t index, uint32_t slot) noexcept
{
    if (slot >= ReservedParamTables::kNbSlots || index >= N)
        return std::nullopt;
    const int32_t id = table[slot * N + index];
    if (id == -1)
        return std::nullopt;
    return static_cast<uint32_t>(id);
}

} // namespace

void ReservedParamTables::Bind(uint32_t slot, int32_t instrumentKey) noexcept
{
    if (slot >= kNbSlots)
        return;
    BindVocabulary(kReservedParamNames, mReserved, slot, instrumentKey);
    BindVocabulary(kReservedVstParamNames, mVst, slot, instrumentKey);
    BindVocabulary(kReservedInternalParamNames, mInternal, slot, instrumentKey);
    if (slot == 0)
    {
        for (size_t i = 0; i < kReservedVst3ControllerParamNames.size(); ++i)
        {
            mVst3Controller[i].reset();
            if (instrumentKey == 0)
                continue;
            const auto [globalId, found] = FindGlobalParamIdByName(instrumentKey, 0, kReservedVst3ControllerParamNames[i]);
            if (found)
                mVst3Controller[i] = globalId;
        }
    }
}

void ReservedParamTables::Clear(uint32_t slot) noexcept
{
    Bind(slot, 0);
}

void ReservedParamTables::ClearAll() noexcept
{
    mReserved.fill(-1);
    mVst.fill(-1);
    mInternal.fill(-1);
    mVst3Controller.fill(std::nullopt);
}

std::optional<uint32_t> ReservedParamTables::GetReservedId(uint32_t index, uint32_t slot) const noexcept
{
    return Lookup<kReservedParamNames.size()>(mReserved, index, slot);
}

std::optional<uint32_t> ReservedParamTables::GetVstId(uint32_t index, uint32_t slot) const noexcept
{
    return Lookup<kReservedVstParamNames.size()>(mVst, index, slot);
}

std::optional<uint32_t> ReservedParamTables::GetInternalId(uint32_t index, uint32_t slot) const noexcept
{
    return Lookup<kReservedInternalParamNames.size()>(mInternal, index, slot);
}

std::optional<uint32_t> ReservedParamTables::GetVst3ControllerId(uint32_t index) const noexcept
{
    if (index >= mVst3Controller.size())
        return std::nullopt;
    return mVst3Controller[index];
}

} // namespace Corvell::WrapperLib
