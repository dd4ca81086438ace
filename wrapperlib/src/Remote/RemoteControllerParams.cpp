// The console's parameter commands: one name/value pair of set, one name of get, and the
// completion of names and values.

#include "wrapperlib/src/Remote/RemoteController.h"

#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/Remote/RemoteTextMatch.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace Corvell::WrapperLib
{

namespace
{
// Console edits come in as the host's own changes would.
constexpr uint32_t kConsoleChange = 2;

std::string FormatFloat(double value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%f", value);
    return text;
}

int DiscreteIndex(int count, float normalized)
{
    if (count <= 0)
        return 0;
    return std::clamp(static_cast<int>(static_cast<float>(count) * normalized), 0, count - 1);
}
} // namespace

bool RemoteController::ParamNameLess::operator()(const std::string& a, const std::string& b) const noexcept
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<RemoteController::ResolvedParam> RemoteController::ResolveParam(uint32_t slot,
                                                                              const std::string& name) const
{
    if (mController == nullptr)
        return std::nullopt;
    const int32_t key = GetSlotKey(slot);
    uint32_t id = 0;
    if (slot == 0)
    {
        const auto [found, ok] = SplitSlotParameterName(key, name);
        if (!ok)
            return std::nullopt;
        id = found;
    }
    else
    {
        const auto [index, ok] = FindParamIndexByName(key, name);
        if (!ok)
            return std::nullopt;
        id = static_cast<uint32_t>(index) + slot * 1000000u;
    }
    return ResolvedParam { id, &mController->GetInstrumentParamDescProxy().GetDescriptorFromParamId(id, key) };
}

std::string RemoteController::SetParamCommand(uint32_t slot, const std::string& name, const std::string& value)
{
    if (name.empty() || value.empty())
        return "Error: empty argument.\n";
    const auto param = ResolveParam(slot, name);
    if (!param)
        return "Error: invalid parameter name: " + name + "\n";
    const ParameterDescriptor& descriptor = *param->descriptor;
    const std::string quoted = "\"" + name + "\" -> ";

    if (descriptor.mDefaultValue.IsFloat())
    {
        char* end = nullptr;
        const float v = std::strtof(value.c_str(), &end);
        if (end == value.c_str() || std::isnan(v) || (std::isinf(v) && v > 0))
            return "Error: incorrect value for param " + name + ": " + value + "\n";

        float normalized = 0.0f;
        const bool normalizedInput = value.back() == 'n';
        if (normalizedInput)
        {
            if (!(v >= 0.0f && v <= 1.0f))
                return "Error: bad normalized value for param " + name + ": " + value + "\n";
            normalized = v;
        }
        else if (descriptor.mDiscrete)
        {
            const int count = descriptor.GetNbItems();
            const double index = std::trunc(static_cast<double>(v));
            if (index < 0 || index >= count)
                return "Error: bad discrete value for param " + name + ": " + value + ".\nParam has "
                    + std::to_string(count) + " values.\n";
            normalized = count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.0f;
        }
        else
        {
            const float minimum = descriptor.mMapping.GetMin();
            const float maximum = descriptor.mMapping.GetMax();
            if (v < minimum || v > maximum)
                return "Error: bad mapped value for param " + name + ": " + value + ".\nShould be between "
                    + FormatFloat(minimum) + " and " + FormatFloat(maximum) + ".\n";
            normalized = descriptor.MappedToNormalized(v);
        }
        mController->SetParamValue(kConsoleChange, param->id, ParamValue(normalized));
        if (normalizedInput)
            return quoted + FormatFloat(normalized) + "n";
        return quoted + FormatFloat(v) + " (" + FormatFloat(normalized) + "n)\n";
    }

    std::string bytes = value;
    if (!descriptor.HasFlag(ParamFlags::kVariableSize))
    {
        const size_t expected = static_cast<size_t>(descriptor.mDefaultValue.GetSize());
        if (bytes.size() > expected)
            return "Error: data is too big for this parameter. Expected Data Size: " + std::to_string(expected) + "\n";
        bytes.resize(expected, '\0');
    }
    ParamValue data;
    data.SetData(bytes.data(), bytes.size());
    mController->SetParamValue(kConsoleChange, param->id, data);
    return quoted + "\"" + value + "\"\n";
}

std::string RemoteController::GetParamCommand(uint32_t slot, const std::string& name)
{
    if (name.empty())
        return "Error: empty argument.\n";
    const auto param = ResolveParam(slot, name);
    if (!param)
        return "Error: invalid parameter name: " + name + "\n";
    const ParameterDescriptor& descriptor = *param->descriptor;

    if (descriptor.mDefaultValue.IsFloat())
    {
        const float normalized = mController->GetParamNormalizedValue(param->id);
        const float mapped = descriptor.mDiscrete
            ? static_cast<float>(DiscreteIndex(descriptor.GetNbItems(), normalized))
            : descriptor.mMapping.Map(normalized);
        return name + ": " + FormatFloat(mapped) + "(" + FormatFloat(normalized) + ")\n";
    }

    const ParamValue& current = mController->GetParamInterface(param->id).GetValue();
    uint32_t size = 0;
    const void* bytes = current.GetData(size);
    return name + ": " + std::string(static_cast<const char*>(bytes), bytes != nullptr ? size : 0) + "\n";
}

std::string RemoteController::CompleteParamName(uint32_t slot, const std::string& prefix)
{
    if (slot > 2)
        return {};
    auto& names = mParamNames[slot];
    if (names.empty())
    {
        std::cout << "Creating param names set." << std::flush;
        if (const InstrumentParamDesc* table = FindInstrumentParamDesc(GetSlotKey(slot)))
        {
            for (const ParameterDescriptor& descriptor : table->mVstParamDescriptors)
                names.insert(descriptor.mName);
            for (const ParameterDescriptor& descriptor : table->mInternalParamDescriptors)
                names.insert(descriptor.mName);
        }
    }
    std::string out;
    for (const std::string& name : names)
    {
        if (!prefix.empty() && !StartsWithNoCase(name, prefix))
            continue;
        if (!out.empty())
            out += '\n';
        out += name;
    }
    return out;
}

std::string RemoteController::DescribeParamValue(uint32_t slot, const std::string& name)
{
    const auto param = ResolveParam(slot, name);
    if (!param || !param->descriptor->mDefaultValue.IsFloat())
        return {};
    const ParameterDescriptor& descriptor = *param->descriptor;
    const float normalized = mController->GetParamNormalizedValue(param->id);
    if (descriptor.mDiscrete)
    {
        const int count = descriptor.GetNbItems();
        return "Range:0..." + std::to_string(count - 1) + "\nCurrent:"
            + std::to_string(DiscreteIndex(count, normalized));
    }
    return "Range:" + FormatFloat(descriptor.mMapping.GetMin()) + "..." + FormatFloat(descriptor.mMapping.GetMax())
        + "\nCurrent:" + FormatFloat(descriptor.mMapping.Map(normalized));
}

} // namespace Corvell::WrapperLib
