#pragma once

#include <string_view>

/** Constants that belong to one source file each, kept here so their values sit beside the
    shared ones. */

namespace Corvell
{

/** The first bytes of a serialized state archive (25 characters, no terminator); a state
    archive is recognised and found in a stream by it. */
inline constexpr std::string_view StateSignature = "22 serialization::archive";

} // namespace Corvell

namespace Corvell::JuceCorvellLib
{

/** Required XML attribute of the click-and-drag selector: the name of its parent component. */
inline constexpr std::string_view ParentNameAttribute = "parent-name";

/** Appended to a folder under the maker's "data" folder to find the list of the sibling
    product's factory files. */
inline constexpr std::string_view SiblingFactoryFilesListName = "patchery_files.json";

} // namespace Corvell::JuceCorvellLib
