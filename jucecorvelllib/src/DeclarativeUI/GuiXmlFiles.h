#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** `fileName` (written with "/" or "\") in its normal form, when it names a file inside the
    folder it is joined to: relative, and not climbing out once "name/.." pairs are folded
    ("gui_xml/../.bin/x.xml" is ".bin/x.xml"). Otherwise empty, logged as an error with `what`
    in front. */
std::string ContainedGuiFileName(const std::string& fileName, std::string_view what);

/** The full path of an included GUI file found in the resource search list, or empty. The
    name goes through ContainedGuiFileName: absolute names and names leaving the resource
    folders are refused (logged). "Read xmlfilecomponent " + path is logged. */
std::string FindIncludedGuiFile(const std::string& fileName);

/** Where a missing included GUI file was expected: the name under the first folder of the
    resource search list (the resources folder first), or the name itself when there is none. */
std::string ExpectedIncludedGuiFilePath(const std::string& fileName);

/** Finds and parses an included GUI file and keeps its document for as long as `shared`
    lives (styles and templates point into it); null when it is not found or empty. `path`
    receives the full path found. */
xml_tools::XmlDocument* LoadIncludedGuiFile(const std::string& fileName, SShared& shared, std::string& path);

/** Marks the included file at `path` as being read for as long as it lives. A file already
    being read (it includes itself, directly or through others) throws `what` + ": file " +
    path + " includes itself"; more than kMaxIncludedFiles nested files throw too. */
class IncludedGuiFileScope
{
public:
    static constexpr std::size_t kMaxIncludedFiles = 32;

    IncludedGuiFileScope(SShared& shared, const std::string& path, const std::string& what);
    ~IncludedGuiFileScope();
    IncludedGuiFileScope(const IncludedGuiFileScope&) = delete;
    IncludedGuiFileScope& operator=(const IncludedGuiFileScope&) = delete;

private:
    SShared& mShared;
};

/** The document's "rootnode"; throws "Node (rootnode in file " + path + ") required not defined ". */
const XmlNode& RequireRootNode(const xml_tools::XmlDocument& document, const std::string& path);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
