#pragma once

#include <string>
#include <string_view>

namespace xml_tools
{

/** Writes `contents` to a temporary file beside `path` and renames it over `path` once it is
    complete, so a reader never sees a half-written file and a failed write leaves the old
    file as it was. A symbolic link is followed: its target is replaced. Returns false when
    anything failed. */
bool WriteFileReplacing(const std::string& path, std::string_view contents);

} // namespace xml_tools
