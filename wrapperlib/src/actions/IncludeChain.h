#pragma once

#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <set>
#include <string>

namespace Corvell::WrapperLib
{

/** The actions files being read, outermost first, by canonical path: an include of a file
    already on the chain would never end, so it is refused. A file included twice side by
    side is not a cycle and is read twice.
    @code
    IncludeChain::Entry entry(chain, path);
    if (!entry.IsNew()) return;   // a cycle
    @endcode
*/
class IncludeChain
{
public:
    /** Holds `path` on the chain while it lives, unless it was there already. */
    class Entry
    {
    public:
        Entry(IncludeChain& chain, const std::string& path);
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

        /** False when the file was already on the chain (an include cycle). */
        bool IsNew() const noexcept { return mInserted; }

    private:
        IncludeChain& mChain;
        std::string mPath;
        bool mInserted = false;
    };

    /** The path of the file that an "xmlfile_actions" element names, found in the resource
        search list; false, after a logged error, when it is not there. */
    static bool FindIncludedFile(const JuceCorvellLib::XmlNode& element, std::string& path);

    /** The canonical form of `path`, or `path` itself when it cannot be resolved. */
    static std::string Canonical(const std::string& path);

private:
    std::set<std::string> mPaths;
};

} // namespace Corvell::WrapperLib
