// The console's diagnostic commands: performance recording, and the display of macro
// mappings as trees.

#include "wrapperlib/src/Remote/RemoteController.h"

#include "jucecorvelllib/src/Utils/AtoiSaturated.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Macros/SlotMappingData.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace Corvell::WrapperLib
{

namespace
{
constexpr uint32_t kInternalParamBit = 0x80000000u;
constexpr long kMaxTreeDepth = 16;
}

std::string RemoteController::PerfCommand(const Tokens& tokens)
{
    return mPerf.Run(tokens, mController != nullptr ? mController->GetPerformanceManager() : nullptr);
}

std::string RemoteController::ShowMacroCommand(const Tokens& tokens)
{
    int depth = 1;
    if (const std::string& depthText = tokens.Get(2); !depthText.empty())
    {
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(depthText.c_str(), &end, 10);
        if (end == depthText.c_str() || errno == ERANGE || value < INT_MIN || value > INT_MAX)
            return "Error: bad 'depth' argument in command 'show_macro'. Integer expected.";
        // Mappings can form cycles: the tree stops after a few levels whatever was asked.
        depth = static_cast<int>(std::min<long>(value, kMaxTreeDepth));
    }

    std::vector<std::string> names;
    if (!tokens.Get(1).empty())
        names.push_back(tokens.Get(1));
    else
    {
        names = GetMacroParamNames();
        std::sort(names.begin(), names.end());
    }

    std::string out;
    for (const std::string& name : names)
    {
        std::pair<uint32_t, bool> found { 0, false };
        // Read as atoi reads it, but a number past the int range stays out of range.
        const int32_t slot =
            name.rfind("_Slot", 0) == 0 ? JuceCorvellLib::AtoiSaturated(std::string_view(name).substr(5)) : 0;
        if (slot >= 3)
            continue;
        if (slot >= 1)
            found = SplitSlotParameterName(GetSlotKey(static_cast<uint32_t>(slot)), name);
        else
        {
            const auto [index, ok] = FindParamIndexByName(BaseController::kProductInstrumentKey, name);
            found = { static_cast<uint32_t>(index), ok };
        }
        if (found.second)
            PrintMappingTree(out, found.first, depth, "");
        else
            out += name + " [param not found]\n";
    }
    return out;
}

std::vector<std::string> RemoteController::GetMacroParamNames() const
{
    std::vector<std::string> names;
    const ParamMappingMgr* mappings = mController != nullptr ? mController->GetParamMappingMgr() : nullptr;
    if (mappings == nullptr)
        return names;
    std::set<uint32_t> sources;
    for (uint32_t slot = 0; slot < ParamMappingMgr::kNbSlots; ++slot)
        for (const auto& [family, state] : mappings->GetSlot(slot).families)
            for (const int32_t owner : state.ownerIds)
                if (owner >= 0)
                    sources.insert(static_cast<uint32_t>(owner));
    for (const uint32_t id : sources)
        names.push_back(GetParamName(id));
    return names;
}

std::string RemoteController::GetParamName(uint32_t id) const
{
    const uint32_t slot = (id & ~kInternalParamBit) / 1000000u;
    return MakeSlotParameterName(slot, mController->GetParamDescriptor(id).mName);
}

void RemoteController::PrintMappingTree(std::string& out, uint32_t id, int depth, const std::string& prefix) const
{
    char value[64];
    std::snprintf(value, sizeof(value), "%f", static_cast<double>(mController->GetParamNormalizedValue(id)));
    out += GetParamName(id) + " (" + value + "n)";
    if (depth <= 0)
    {
        out += "\n";
        return;
    }
    std::vector<uint32_t> children;
    if (const ParamMappingMgr* mappings = mController->GetParamMappingMgr())
        for (uint32_t n = 0;; ++n)
        {
            const auto child = mappings->GetNthMappingSource(id, n);
            if (!child)
                break;
            children.push_back(*child);
        }
    if (children.empty())
        out += " -> empty";
    out += "\n";
    for (size_t i = 0; i < children.size(); ++i)
    {
        const bool last = i + 1 == children.size();
        out += prefix + "  |-> ";
        PrintMappingTree(out, children[i], depth - 1, prefix + (last ? "      " : "  |   "));
    }
}

} // namespace Corvell::WrapperLib
