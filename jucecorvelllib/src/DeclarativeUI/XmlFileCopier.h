#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** A development tool: before a view is rebuilt, copies the GUI XML files a developer edits
    elsewhere over the ones the view reads. The bundle is read-only, so the copies go to a
    folder below the data root that mirrors the resources folder (GetCopiesFolder); the caller
    makes the resources search look there first (Resources::SetOverrideFolder).

    The list is "tmp/xml_files.txt" in the copies folder (while there is none, the one an
    earlier install kept in the resources folder), one "source;destination" per line (lines
    without ";" are skipped). A destination names an ".xml" file of the resources' "gui_xml"
    folder: relative ones are taken from there, absolute ones lie inside it (or inside the
    copies' "gui_xml"). The copy is made at the same place below the copies' "gui_xml"; other
    destinations are refused and logged.

    Only development builds hold the copying code; a release build reads no list and copies
    nothing.
    @code
    XmlFileCopier copier(resourcesFolder, XmlFileCopier::GetCopiesFolder());
    copier.CopyXmlFiles();
    @endcode
    GUI thread only. */
class XmlFileCopier
{
public:
    /** True in development builds, where the list is read and files are copied. */
    static bool IsAvailable() noexcept;

    /** "<data root>/dev_resources/"; empty without a data root. */
    static std::string GetCopiesFolder();

    /** Reads the list (a read failure is logged and leaves it empty). */
    XmlFileCopier(const std::string& resourcesFolder, const std::string& copiesFolder);

    /** Copies every listed source onto each of its destinations; returns how many copies
        were made. Failures are logged and skipped. */
    std::size_t CopyXmlFiles() const;

    /** Source path to its destinations, as read. */
    const std::map<std::string, std::set<std::string>>& GetCopies() const noexcept { return mCopies; }

private:
    std::string mGuiXmlFolder;
    std::string mCopiesGuiXmlFolder;
    std::map<std::string, std::set<std::string>> mCopies;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
