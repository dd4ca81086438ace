#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** A development tool: before a view is rebuilt, copies the GUI XML files a developer edits
    elsewhere over the ones the view reads. The list is "tmp/xml_files.txt" in the resources
    folder, one "source;destination" per line (lines without ";" are skipped).

    Only development builds hold the copying code; a release build reads no list and copies
    nothing. Destinations must lie inside the resources' "gui_xml" folder (relative ones are
    taken from there) and end in ".xml"; others are refused and logged.
    @code
    XmlFileCopier copier(resourcesFolder);
    copier.CopyXmlFiles();
    @endcode
    GUI thread only. */
class XmlFileCopier
{
public:
    /** True in development builds, where the list is read and files are copied. */
    static bool IsAvailable() noexcept;

    /** Reads the list (a read failure is logged and leaves it empty). */
    explicit XmlFileCopier(const std::string& resourcesFolder);

    /** Copies every listed source onto each of its destinations; returns how many copies
        were made. Failures are logged and skipped. */
    std::size_t CopyXmlFiles() const;

    /** Source path to its destinations, as read. */
    const std::map<std::string, std::set<std::string>>& GetCopies() const noexcept { return mCopies; }

private:
    std::string mGuiXmlFolder;
    std::map<std::string, std::set<std::string>> mCopies;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
