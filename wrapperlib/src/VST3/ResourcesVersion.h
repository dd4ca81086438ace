#pragma once

/** The check of the module's version against the version of its GUI resources, which the GUI
    file's root element declares as "resources_version".
    @code
    const std::string resources = ReadResourcesVersion(guiPath, kPluginVersion);
    if (const std::string text = ResourcesVersionMismatchText(kPluginVersion, resources); !text.empty())
        ShowError(text);
    @endcode */

#include <string>

namespace Corvell::WrapperLib
{

/** The "resources_version" of the GUI file's root element; `moduleVersion` when the file
    declares none, is missing or does not parse (the build reports such a file itself). */
std::string ReadResourcesVersion(const std::string& guiPath, const std::string& moduleVersion);

/** The text shown for a mismatch (compared byte for byte); empty when the versions match. */
std::string ResourcesVersionMismatchText(const std::string& version, const std::string& resourcesVersion);

} // namespace Corvell::WrapperLib
