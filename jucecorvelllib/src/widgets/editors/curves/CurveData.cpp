/*
 * Converts between float vectors and the little-endian bytes a data parameter holds. Words are put
 * together and taken apart with shifts, so the result does not depend on the host's byte order.
 */
#include "jucecorvelllib/src/widgets/editors/curves/CurveData.h"

#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"

#include <algorithm>
#include <bit>

namespace Corvell::JuceCorvellLib::CurveData
{

// An empty optional means "not a data parameter", which differs from a data parameter whose block
// is empty.
std::optional<std::vector<std::uint8_t>> BytesOf(const DeclarativeUI::IParameterController& controller)
{
    const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&controller);
    if (data == nullptr || !data->IsDataParameter())
        return std::nullopt;
    return data->GetValueBytes();
}

std::vector<float> DecodeFloats(const std::vector<std::uint8_t>& bytes, std::size_t count)
{
    // A short block yields fewer floats than asked for: 10 bytes with a count of 3 give 2 floats,
    // and the last 2 bytes are ignored.
    count = std::min(count, bytes.size() / 4);
    std::vector<float> values(count);
    for (std::size_t k = 0; k < count; ++k)
    {
        const std::uint8_t* b = bytes.data() + 4 * k;
        const std::uint32_t word = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8)
                                   | (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        values[k] = std::bit_cast<float>(word);
    }
    return values;
}

std::vector<std::uint8_t> EncodeFloats(const std::vector<float>& values)
{
    std::vector<std::uint8_t> bytes(values.size() * 4);
    for (std::size_t k = 0; k < values.size(); ++k)
    {
        const auto word = std::bit_cast<std::uint32_t>(values[k]);
        // The lowest byte goes first: 1.0f is 0x3F800000 and becomes 00 00 80 3F.
        for (std::size_t b = 0; b < 4; ++b)
            bytes[4 * k + b] = static_cast<std::uint8_t>(word >> (8 * b));
    }
    return bytes;
}

} // namespace Corvell::JuceCorvellLib::CurveData
