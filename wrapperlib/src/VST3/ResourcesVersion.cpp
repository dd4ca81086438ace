/*
 * Reads the version declared by the GUI file's root element and words the message for a version
 * that differs from the module's.
 */
#include "wrapperlib/src/VST3/ResourcesVersion.h"

#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"

namespace Corvell::WrapperLib
{

namespace
{
constexpr const char* kResourcesVersionAttribute = "resources_version";
}

std::string ReadResourcesVersion(const std::string& guiPath, const std::string& moduleVersion)
{
    xml_tools::Document document;
    std::string text;
    try
    {
        // An empty path skips the load. The value is copied with its explicit length while
        // document and text, which LoadRootNode was given, are still alive.
        if (const xml_tools::Element* root = guiPath.empty() ? nullptr : xml_tools::LoadRootNode(guiPath, document, text))
            if (const xml_tools::Attribute* version = xml_tools::FindAttribute(root, kResourcesVersionAttribute))
                return std::string(version->value(), version->value_size());
    }
    catch (const CException&)
    {
        // A file that does not parse fails the build itself, which reports it.
    }
    return moduleVersion;
}

std::string ResourcesVersionMismatchText(const std::string& version, const std::string& resourcesVersion)
{
    // ReadResourcesVersion answers the module's own version when the file declares none, so that
    // case compares equal here and raises no message.
    if (version == resourcesVersion)
        return {};
    return "The instrument version (" + version + ") does not match its resources version (" + resourcesVersion
         + ").\n\nTo resolve this issue:\n" + "- Make sure the VST paths matches the plugin folder defined in your DAW.\n";
}

} // namespace Corvell::WrapperLib
