// The assignment-changed record that learn views read from a data parameter: any bytes are
// read without fault, and a record read back writes the same fields.

#include "jucecorvelllib/src/Midi/MidiAssignmentChangedData.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Corvell::JuceCorvellLib::MidiAssignmentChangedData;
    const auto record = MidiAssignmentChangedData::FromBytes(data, size);
    if (size != MidiAssignmentChangedData::kSize)
    {
        if (record)
            std::abort();
        return 0;
    }
    if (!record)
        std::abort();
    // The two padding bytes are not part of the record.
    const auto bytes = record->ToBytes();
    if (std::memcmp(bytes.data(), data, 22) != 0)
        std::abort();
    return 0;
}
