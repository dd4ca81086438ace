#pragma once

#include "basictools/stlutils/ConstantSubstitution.h"
#include "basictools/xml_tools/XmlDocument.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{
class SShared;
}

namespace Corvell::JuceCorvellLib::Debug
{

/** Where LoadComponentXmlFile found an element: the element (none when not found), the GUI
    file that holds it relative to the folder, and the variables that apply inside it. */
struct ComponentXmlLookup
{
    const rapidxml::xml_node<char>* mElement = nullptr;
    bool mFound = false;
    std::string mFileName;
    TextConstants mVariables;
};

/** Looks up the element titled `title` in the `section` ("components" or "predefined-styles")
    of folder + fileName's "rootnode", running its loops for titles they generate, then, with
    `followIncludes`, in the files its "xmlfile_component" elements name (FindComponentInXmlFiles).
    Included names must stay inside `folder`: absolute names and names that climb out are
    refused and logged. The element lives as long as `documents`. The variables are the running
    GUI's text constants (none without `shared`), with the loop constants of the iteration that
    titled the element. */
ComponentXmlLookup LoadComponentXmlFile(const std::string& folder, const std::string& fileName, const std::string& title,
                                        const std::string& section,
                                        std::vector<std::unique_ptr<xml_tools::XmlDocument>>& documents,
                                        const DeclarativeUI::SShared* shared, bool followIncludes);

/** folder + fileName when the name is relative, climbs nowhere and the result stays inside
    `folder` (compared canonically); empty otherwise. */
std::string ResolveInsideFolder(const std::string& folder, const std::string& fileName);

} // namespace Corvell::JuceCorvellLib::Debug
