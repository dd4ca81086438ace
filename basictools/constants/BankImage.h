#pragma once

#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** File name under which a preset-bundle import writes an attached bank image into the
    shared image packs folder. */
inline constexpr std::string_view BankImageFileName = "__Bank_Image";

} // namespace Corvell::JuceCorvellLib
