#pragma once

#include <cstdint>
#include <string>

namespace Corvell::WrapperLib
{

/** Writes the parameter list file of an instrument: a plain XML listing of the names and
    display names of its VST parameters (the MIDI controller helpers left out) and of all its
    internal parameters, in index order:
    @code
    <rootnode>
    <vst>
    <param name="Volume" display_name="Volume"/>
    </vst>
    <internal>
    ...
    </internal>
    </rootnode>
    @endcode
    Names are escaped for XML. The file is replaced only once the whole list is written.
    False, with an error logged, for an unknown instrument or a failed write (the old file is
    then left as it was).
*/
bool WriteParameterListXML(const std::string& filePath, int32_t instrumentKey);

} // namespace Corvell::WrapperLib
