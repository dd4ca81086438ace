#pragma once

namespace KeystrandTest
{

/** The shared text-input popup with all its parts, as views that ask for a name hold it. */
inline constexpr const char* kTextInputPopupXml =
    "<text-input-popup title=\"TextInputPopup\" x=\"0\" y=\"0\" w=\"400\" h=\"220\" hide=\"1\">"
    "<label title=\"TextInputPopup Title\" x=\"0\" y=\"0\" w=\"400\" h=\"30\"/>"
    "<label title=\"TextInputPopup Message\" x=\"0\" y=\"40\" w=\"400\" h=\"30\"/>"
    "<textbox title=\"TextInputPopup Text Entry\" x=\"0\" y=\"80\" w=\"400\" h=\"30\" editable=\"1\"/>"
    "<button title=\"TextInputPopup Buttons 1\" x=\"0\" y=\"170\" w=\"100\" h=\"30\"/>"
    "<button title=\"TextInputPopup Buttons 2\" x=\"200\" y=\"170\" w=\"100\" h=\"30\"/>"
    "</text-input-popup>";

} // namespace KeystrandTest
