// Connection texts of the GUI XML: slot names and argument lists, connected and emitted once.
// Byte 0 picks the signal, byte 1 the slot; the rest is the argument list, then the whole text.

#include "fuzz/support/FuzzHost.h"

#include "tests/jucecorvelllib/DeclarativeUI/SignalTestBoard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::JuceCorvellLib::DeclarativeUI;
    if (size < 2)
        return 0;
    const auto signal = static_cast<SignalType>(data[0] % 14);
    const auto slot = static_cast<SignalType>(data[1] % 13);
    const std::string text = KeystrandFuzz::Bytes(data + 2, size - 2);
    const std::string signalName(GetSignalTypeName(signal));
    KeystrandTest::SignalTestBoard source;
    KeystrandTest::SignalTestBoard target;
    SignalConnector connector(&source, &target);
    for (const std::string& slotText : { KeystrandTest::SignalTestBoard::SlotName(slot) + "(" + text + ")", text })
    {
        connector.Connect(signalName, slotText);
        source.Emit(signal);
        connector.Disconnect(signalName, slotText);
    }
    std::string_view arguments = text;
    AdapterTokens tokens;
    (void) SignalConnector::TokenizeAdapterArgs(arguments, tokens, "fuzz");
    return 0;
}
