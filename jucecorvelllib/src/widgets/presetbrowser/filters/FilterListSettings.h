#pragma once

#include "jucecorvelllib/src/Utils/BasicShared.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** The look and layout of one filter list, read from its GUI XML node and copied by the list at
    construction. Colours of transparent white (kUnsetColour) mean "not given".
    @code
    FilterListSettings settings;
    InitFromXml(settings, node, shared);   // throws without "item-h"
    auto list = std::make_unique<SimpleFilledComponent>("Types", settings);
    @endcode
*/
struct FilterListSettings
{
    static constexpr std::uint32_t kUnsetColour = 0x00FFFFFF;

    /** How entries that do not match the current filters look. */
    enum NotMatching : std::int32_t
    {
        kShow = 0,
        kObscure = 1,
        kHide = 2,
    };

    std::int32_t mElemByRow = 0;
    std::int32_t mMaxRows = 0;
    std::int32_t mPadding = 0;
    bool mBottomPadding = false;
    std::int32_t mItemRoundedCornersSize = 0;
    std::int32_t mItemBorderThickness = 0;
    juce::Colour mItemActiveColour { kUnsetColour };
    juce::Colour mTextColourHover { kUnsetColour };
    juce::Colour mTextColourActive { kUnsetColour };
    juce::Colour mBorderColourActive { kUnsetColour };
    juce::Colour mBorderHoverColour { kUnsetColour };
    juce::Colour mItemHoverColour { kUnsetColour };
    juce::Colour mHoverActiveColour { kUnsetColour };
    juce::Colour mItemBgColour { kUnsetColour };
    juce::Colour mItemDisableColour { kUnsetColour };
    juce::Colour mItemBgDisableColour { kUnsetColour };
    juce::Colour mItemBorderDisableColour { kUnsetColour };
    juce::Colour mTitleTextColour { kUnsetColour };
    juce::Colour mTitleTextSelectedColour { kUnsetColour };
    std::string mItemBgImageOn;
    std::string mItemBgImageOff;
    std::string mItemBgImageOnHover;
    std::string mItemBgImageOffHover;
    std::string mItemBgImageDisable;
    std::string mDefaultSelected;
    bool mLastElement = false;
    std::string mLastElementName;
    std::int32_t mNotMatching = kObscure;
    IconAttributes mIcon;
    std::int32_t mItemHeight = 0;
    bool mMultipleSelection = true;
    bool mMultipleSelectionUsingCommand = true;
    bool mEnableIcon = false;
    std::int32_t mNbCharBeforeEllipsize = 0;
    bool mDynamicWidth = false;
    bool mDisplayTitleOutOfElement = false;
    std::optional<juce::Rectangle<int>> mTitleBounds;
    float mTitleFontSizeRatio = 1.0f;
    std::int32_t mTitleJustification = 36;
    bool mIsTitleButton = false;
    bool mElementResize = false;
    std::optional<juce::Rectangle<int>> mElementBounds;
    std::string mImagePath;
    std::string mImageType = "png";
    bool mSeparator = false;
    juce::Colour mSeparatorColour { kUnsetColour };
    bool mCross = false;
    float mHighlightAlpha = 0.6f;
    bool mPreviewPanel = false;
    bool mCloseOnClick = true;
    bool mAdaptToChildrenWidth = false;

    static bool IsSet(juce::Colour colour) noexcept { return colour.getARGB() != kUnsetColour; }
};

/** "x, y, w, h" of the attribute `attribute`: four parts read as decimal integers (a part
    that is no number throws the builder's error naming it); any other number of parts gives
    nothing. */
std::optional<juce::Rectangle<int>> ParseFilterListRectangle(std::string_view attribute, const std::string& text);

/** Reads the node's attributes, else those of its predefined style, into `settings` (starting
    from its current values). Throws CException "Attribute (item-h) required not defined" when
    neither has "item-h"; the attributes read before it keep their values. */
void InitFromXml(FilterListSettings& settings, const XmlNode& node, DeclarativeUI::SShared& shared);

} // namespace Corvell::JuceCorvellLib
