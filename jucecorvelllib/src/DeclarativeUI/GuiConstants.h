#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <string>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** Reads a "constants" section into the shared state's tables:
    @code
    <constants>
      <double name="KNOB_W" value="48 * 2"/>
      <color name="panel" value="#202020"/>
      <string name="SKIN" value="dark"/>
      <double name="MODE_W" param="Mode"><value val="10"/><value val="20"/></double>
      <xmlfile filename="gui_xml/settings.xml"/>
    </constants>
    @endcode
    With built-ins, the builder first resets the layout constants and defines its built-in
    ones. Loops, conditions and scopes inside the section are expanded. Returns false when an
    element of an unknown type was met (logged and skipped); other faults throw. A null
    section only defines the built-ins.
*/
bool SetConstants(const XmlNode* section, bool withBuiltIns, SShared& shared);

/** Includes the settings file named by the "xmlfile" element's "filename": its constants (no
    built-ins), its resolutions and, for the main view, its look-and-feel. A file that is not
    found is skipped. */
void LoadSettingsXmlFile(const XmlNode& element, SShared& shared);

/** The "val" of the child at the current index of the discrete parameter the element's
    "param" names, evaluated; there must be one child per discrete value. */
double ParseParamNumericConstant(const XmlNode& element, const std::string& name, SShared& shared);

/** The same for a string constant: the chosen "val" as written. */
std::string ParseParamStringConstant(const XmlNode& element, const std::string& name, SShared& shared);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
