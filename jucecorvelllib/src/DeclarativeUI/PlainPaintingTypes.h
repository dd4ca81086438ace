#pragma once

#include <typeinfo>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** Subclasses of SmartComponent that paint only what it paints, so that how much of their bounds
    they cover is known (see SmartComponent::CoversBoundsOpaquely). Message thread. */
void RegisterPlainPaintingType(const std::type_info& type);
bool IsPlainPaintingType(const std::type_info& type);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
