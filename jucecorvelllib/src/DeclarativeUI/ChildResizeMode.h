#pragma once

#include <cstdint>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** How a parent re-places an owned child when the parent is resized. */
enum class ChildResizeMode : std::int32_t
{
    None = 0,
    Proportional = 1,
    ViewScale = 2,
    DesktopScale = 3
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
