#pragma once

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The title-bar settings a separate-window component is built with. The window factory
    constructs one with the defaults, lets the window's XML attributes overwrite it and hands
    it to the window. The window widget names it AWindow::WindowAttributes (an alias of this
    record), so the widget's own header does not have to come first.
    @code
    AWindowAttributes attributes;      // title height 26, close button shown
    attributes.mTitle = "Settings";    // "window-title"
    @endcode
*/
struct AWindowAttributes
{
    /** The defaults; the three title colours come from the named colours "window-title-bg",
        "window-title-text" and "window-title-text-inactive". */
    AWindowAttributes();

    std::string mTitle;                            ///< "window-title"
    std::int32_t mTitleHeight = 26;                ///< "title-height"
    bool mShowCloseButton = true;                  ///< "show-close-button"
    std::uint32_t mTitleBackgroundColour = 0;      ///< "title-bg-color"
    std::uint32_t mTitleTextColour = 0;            ///< "title-text-color"
    std::uint32_t mCloseButtonHoverColour = 0x00FFFFFF; ///< "close-button-hover-color"
    std::uint32_t mTitleSeparatorColour = 0;       ///< "title-separator-color"
    float mTitleTextX = -1.0f;                     ///< "title-text-x"
    std::int32_t mCloseButtonSize = 0;             ///< "close-button-size"
};

} // namespace Corvell::JuceCorvellLib
