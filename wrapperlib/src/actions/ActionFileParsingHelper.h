#pragma once

#include "jucecorvelllib/src/Utils/BasicShared.h"

namespace Corvell::WrapperLib::ActionFileParsingHelper
{

/** Reads the first "constants" child of `node` into the holder: "string" elements into the
    text constants, "double" elements (arithmetic expressions over the numbers read so far)
    into the numeric constants.
    @code
    <constants> <double name="N" value="4"/> <string name="OSC" value="Osc1"/> </constants>
    @endcode
    Answers true when every element was read (or there is no "constants"); an element of
    another tag is logged and ends the reading with false, keeping what was read. Invalid
    names, conflicts and missing values throw CException. */
bool ParseActionConstants(const JuceCorvellLib::XmlNode& node, JuceCorvellLib::BasicShared& holder);

} // namespace Corvell::WrapperLib::ActionFileParsingHelper
