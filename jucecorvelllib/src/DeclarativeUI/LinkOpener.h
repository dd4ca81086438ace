#pragma once

#include <string>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** Opens `address` through the link opener set with SmartComponent::SetLinkOpener, else in the
    system browser. Message thread only. */
void OpenLink(const std::string& address);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
