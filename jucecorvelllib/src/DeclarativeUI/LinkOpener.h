#pragma once

#include <string>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** Opens `address` through the link opener set with SmartComponent::SetLinkOpener, else in the
    system browser. Only web and mail addresses open, and the file address of an HTML page
    inside a resource folder (the help pages). Message thread only. */
void OpenLink(const std::string& address);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
