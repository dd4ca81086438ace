#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{
class IParameterController;
}

/** The curve blocks of the curve views: data parameters of little-endian 32-bit floats. */
namespace Corvell::JuceCorvellLib::CurveData
{

/** The parameter's bytes; none when it is no data parameter. */
std::optional<std::vector<std::uint8_t>> BytesOf(const DeclarativeUI::IParameterController& controller);
/** The first `count` floats of `bytes` (which hold at least 4 × count bytes). */
std::vector<float> DecodeFloats(const std::vector<std::uint8_t>& bytes, std::size_t count);
std::vector<std::uint8_t> EncodeFloats(const std::vector<float>& values);

} // namespace Corvell::JuceCorvellLib::CurveData
