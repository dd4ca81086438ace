#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <string>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The full path of an included GUI file found in the resource search list, or empty. Names
    written with "\" are accepted; absolute names and names with ".." are refused (logged).
    "Read xmlfilecomponent " + path is logged. */
std::string FindIncludedGuiFile(const std::string& fileName);

/** Where a missing included GUI file was expected: the name under the first folder of the
    resource search list (the resources folder first), or the name itself when there is none. */
std::string ExpectedIncludedGuiFilePath(const std::string& fileName);

/** Finds and parses an included GUI file and keeps its document for as long as `shared`
    lives (styles and templates point into it); null when it is not found or empty. */
xml_tools::XmlDocument* LoadIncludedGuiFile(const std::string& fileName, SShared& shared);

/** The document's "rootnode"; throws "Node (rootnode in file " + path + ") required not defined ". */
const XmlNode& RequireRootNode(const xml_tools::XmlDocument& document, const std::string& path);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
