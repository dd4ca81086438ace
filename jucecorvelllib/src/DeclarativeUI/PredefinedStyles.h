#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <string_view>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** Reads a "predefined-styles" section (or any element of the same content) into the shared
    state's styles: named attribute sets that elements name in "predefined-style".
    @code
    <predefined-styles>
      <predef-xml-file filename="gui_xml/styles.xml"/>
      <predefined-style title="knob" w="48" h="48"/>
      <predefined-style title="small-knob:knob" w="32"/>   <!-- inherits "knob" -->
      <for src="I" from="1" to="3"><predefined-style title="slot_I" x="I * 10"/></for>
    </predefined-styles>
    @endcode
    Returns true; faults throw. Inheriting, looped and arrayed styles are copies owned by the
    shared state; the others point into documents it keeps.
*/
bool BuildPredefinedStylesNode(const XmlNode& section, SShared& shared);

/** Defines one style from its "title" ("name" or "name:base"). */
void AddPredefinedStyle(const XmlNode& style, SShared& shared);

/** Removes the style named by the element's expanded title, if defined. */
void RemovePredefinedStyle(const XmlNode& style, SShared& shared);

/** Includes a style file ("filename" as written): its constants, then its styles. A file
    that is not found is skipped. */
void LoadPredefXmlFile(const XmlNode& element, SShared& shared);

/** Includes a template file ("filename" expanded): its constants, then its required
    "templates" section, which the builder reads. */
void LoadTemplateXmlFile(const XmlNode& element, SShared& shared);

/** An "array" inside a styles section: per copy, its inner "predefined-styles", expanded. */
void BuildPredefinedStylesArray(const XmlNode& array, SShared& shared);

/** After an included component file is built: forgets the styles its section defined. */
void RemoveIncludedPredefinedStyles(const XmlNode& section, SShared& shared);

/** A deep copy of `source` named `name`, every attribute value macro-expanded with
    `constants` (references when `strict`), allocated in `pool` and appended to `parent`
    when one is given. */
XmlNode* CopyNodeWithConstants(std::string_view name, XmlNode* parent, const XmlNode& source,
                               const TextConstants& constants, bool strict, rapidxml::memory_pool<char>& pool);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
