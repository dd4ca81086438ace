// The host's state stream on a live instance: setState (and the message thread's application
// of what it read) and setComponentState; then the same bytes as the slot-properties block of
// a state that reads.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "wrapperlib/src/VST3/SlotPropertiesBlock.h"

#include <sstream>

namespace
{

/** The live instance's own state with `block` as its slot properties; empty when the base
    state does not read. */
std::string StateWithBlock(const std::string& base, const std::string& block)
{
    using Corvell::JuceCorvellLib::PresetData;
    try
    {
        std::istringstream input(base);
        PresetData record;
        PresetData::FromTextArchive(record, input);
        record.mStringParameters[std::string(Corvell::WrapperLib::kSlotPropertiesStateKey)] = block;
        std::ostringstream output;
        PresetData::ToTextArchive(output, record);
        return output.str();
    }
    catch (const std::exception&)
    {
        return {};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static KeystrandFuzz::LiveController& live = KeystrandFuzz::LiveController::Get();
    static const std::string base = live.GetState();
    const std::string bytes = KeystrandFuzz::Bytes(data, size);
    live.SetState(bytes);
    live.SetComponentState(bytes);
    if (const std::string state = StateWithBlock(base, bytes); !state.empty())
        live.SetState(state);
    return 0;
}
