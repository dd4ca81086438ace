#pragma once

#include <string>

namespace juce
{
class Component;
}

namespace Corvell::WrapperLib
{

/** The component name of the splash inside the root view. */
inline constexpr const char* kInstrumentSplashName = "Instrument Splash";

/** Covers the root view with a splash naming the instrument whose GUI is being built; an empty
    name removes it. The root owns the splash while it is shown. Message thread only. */
void ShowInstrumentSplash(juce::Component& root, const std::string& name);

} // namespace Corvell::WrapperLib
