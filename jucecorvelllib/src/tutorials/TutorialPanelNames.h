#pragma once

#include <string_view>

/** The names the tutorial list and text display exchange with the GUI XML and the tutorial
    window's layout file. */
namespace Corvell::JuceCorvellLib::TutorialPanelNames
{

inline constexpr std::string_view kListTag = "tuto-list";
inline constexpr std::string_view kTextDisplayTag = "tuto_text_display";

// Attributes of a style child ("title", "body", ...).
inline constexpr std::string_view kFont = "font";
inline constexpr std::string_view kFontSize = "fontsize";
inline constexpr std::string_view kTextColour = "text-color";
inline constexpr std::string_view kTextY = "text-y";
inline constexpr std::string_view kTextX = "text-x";
inline constexpr std::string_view kUppercase = "uppercase";

/** The action the list drives. */
inline constexpr std::string_view kTutorialAction = "Tutorial";
/** The step navigation box of "gui-tuto.xml" and its parts. */
inline constexpr const char* kLayoutFile = "gui-tuto.xml";
inline constexpr const char* kTextBox = "tuto_TextBox";
inline constexpr const char* kSteps = "tuto_TextBox_Steps";
inline constexpr const char* kClose = "tuto_TextBox_Close";
inline constexpr const char* kNext = "tuto_TextBox_Next";
inline constexpr const char* kPrev = "tuto_TextBox_Prev";

/** The category whose list shows only the current host's tutorial. */
inline constexpr std::string_view kRoutingHelp = "Routing Help";
inline constexpr std::string_view kUnknownHost = "Unknown Host";

/** Prefix of the display's block names: prefix, style name, "_", entry index. */
inline constexpr std::string_view kBlockPrefix = "TutoTextDisplay_";
/** Folder of the step images, below the resources. */
inline constexpr std::string_view kImageFolder = "bitmap/tutorials/";

} // namespace Corvell::JuceCorvellLib::TutorialPanelNames
