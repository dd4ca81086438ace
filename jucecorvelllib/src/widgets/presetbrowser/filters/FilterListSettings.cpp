/*
 * Fills a FilterListSettings from an XML node, with the node's predefined style as the second
 * place to look. InitFromXml goes through the attributes with a Reader, which hands each field's
 * present value over as the default, so an absent attribute generally leaves its field as it was.
 * Rectangles are parsed apart, since their text may turn out not to hold four numbers.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/filters/FilterListSettings.h"
#include "jucecorvelllib/src/DeclarativeUI/AttributeNumbers.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/TextDrawable.h"
#include "jucecorvelllib/src/widgets/editors/EditorXmlReaders.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace
{

constexpr int kMaxInt = std::numeric_limits<int>::max();

// The leading decimal integer as written (no constants); 0 when the text starts with none.
std::int32_t LeadingInteger(const std::string& text)
{
    // strtol sets errno on overflow but never clears it, so an old ERANGE would otherwise be taken
    // for this call's.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str())
        return 0;
    // Both tests are needed because the width of long differs between platforms. For "3000000000"
    // a 32-bit long reports ERANGE, while a 64-bit one holds the number and fails the comparison;
    // either way the result is 2147483647.
    if (errno == ERANGE || value > kMaxInt)
        return kMaxInt;
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<std::int32_t>(value);
}

// Holds references to the node and the shared data, so it must not outlive the call that made it.
// The style is looked up once here and used for every attribute; the style's own name is read from
// the node alone.
class Reader
{
public:
    Reader(const XmlNode& node, DeclarativeUI::SShared& shared)
        : mNode(node), mShared(shared),
          mStyle(DeclarativeUI::GetStyledAttribute(FindAttributeNode("predefined-style", &node, nullptr),
                                                   shared.mPredefinedStyles))
    {
    }

    bool Has(std::string_view name) const { return FindAttributeNode(name, &mNode, mStyle) != nullptr; }

    void Int(std::string_view name, std::int32_t& field) const
    {
        field = GetAttribute<int>(name, &mNode, mStyle, field, mShared.mNumericConstants, kMaxInt);
    }

    void Bool(std::string_view name, bool& field) const
    {
        field = GetBoolAttributeOrDefault(name, &mNode, mStyle, field, mShared.mNumericConstants);
    }

    // "above 0" flags: any arithmetic expression.
    void Positive(std::string_view name, bool& field) const
    {
        // An absent attribute leaves the field alone, while a present one sets it either way:
        // "0.5" turns the flag on, and "0" turns off one that was on.
        if (Has(name))
            field = GetAttribute<double>(name, &mNode, mStyle, 0.0, mShared.mNumericConstants,
                                         std::numeric_limits<double>::max())
                    > 0.0;
    }

    void Float(std::string_view name, float& field) const
    {
        field = GetAttribute<float>(name, &mNode, mStyle, field, mShared.mNumericConstants,
                                    std::numeric_limits<float>::max());
    }

    void Colour(std::string_view name, juce::Colour& field) const
    {
        field = juce::Colour(EditorXmlReaders::ReadColour(std::string(name), mNode, mStyle, mShared, field.getARGB()));
    }

    void Text(std::string_view name, std::string& field) const
    {
        field = mShared.GetOptionalStringAttribute(name, &mNode, mStyle, field);
    }

    std::string Raw(std::string_view name) const
    {
        const XmlAttribute* attribute = FindAttributeNode(name, &mNode, mStyle);
        // The length is passed along, so the value need not end in a null character. An absent
        // attribute and an empty one both give an empty string; callers that must tell them apart
        // ask Has first.
        return attribute == nullptr ? std::string() : std::string(attribute->value(), attribute->value_size());
    }

    const XmlNode& mNode;
    DeclarativeUI::SShared& mShared;
    const XmlNode* mStyle;
};

} // namespace

// Reads x, y, width and height in that order. Empty parts are dropped before counting, so
// "1,,2,3,4" is read as 1, 2, 3, 4, while "1,2,3" has too few parts and gives nullopt.
std::optional<juce::Rectangle<int>> ParseFilterListRectangle(std::string_view attribute, const std::string& text)
{
    std::vector<std::string> parts;
    std::string current;
    // The added comma closes the last part, which would otherwise never be stored.
    for (const char c : text + ",")
    {
        if (c != ',')
        {
            current += c;
            continue;
        }
        if (!current.empty())
            parts.push_back(current);
        current.clear();
    }
    if (parts.size() != 4)
        return std::nullopt;
    // As std::stoi reads: leading blanks and a sign accepted, trailing text ignored.
    const auto part = [&](std::size_t index) { return DeclarativeUI::IntAttributeValue(attribute, parts[index]); };
    return juce::Rectangle<int>(part(0), part(1), part(2), part(3));
}

// The values already in s are the defaults, so it should come in freshly constructed; reading a
// second node into the same object would keep whatever that node does not mention.
void InitFromXml(FilterListSettings& s, const XmlNode& node, DeclarativeUI::SShared& shared)
{
    const Reader r(node, shared);
    r.Int("elem-by-row", s.mElemByRow);
    r.Int("max-rows", s.mMaxRows);
    r.Int("padding", s.mPadding);
    r.Bool("bottom-padding", s.mBottomPadding);
    r.Colour("item-active-color", s.mItemActiveColour);
    r.Colour("text-color-active", s.mTextColourActive);
    r.Colour("border-color-active", s.mBorderColourActive);
    r.Colour("border-hover-color", s.mBorderHoverColour);
    r.Colour("text-color-hover", s.mTextColourHover);
    r.Colour("item-hover-color", s.mItemHoverColour);
    r.Colour("hover-active-color", s.mHoverActiveColour);
    r.Colour("item-disable-color", s.mItemDisableColour);
    r.Colour("item-bg-disable-color", s.mItemBgDisableColour);
    r.Colour("item-border-disable-color", s.mItemBorderDisableColour);
    r.Text("default-selected", s.mDefaultSelected);
    // Unlike the others, the item height is required, and the value already in s is not offered as
    // a default.
    s.mItemHeight = GetRequiredAttribute<int>("item-h", &node, r.mStyle, shared.mNumericConstants, "", kMaxInt);
    r.Colour("item-bg-color", s.mItemBgColour);
    r.Colour("title-text-color", s.mTitleTextColour);
    r.Colour("title-text-selected-color", s.mTitleTextSelectedColour);
    if (r.Has("not-matching"))
    {
        // The words are compared exactly, case included. Any other word, such as "Hide", leaves
        // the mode unchanged.
        const std::string mode = r.Raw("not-matching");
        if (mode == "hide")
            s.mNotMatching = FilterListSettings::kHide;
        else if (mode == "obscure")
            s.mNotMatching = FilterListSettings::kObscure;
        else if (mode == "show")
            s.mNotMatching = FilterListSettings::kShow;
    }
    r.Bool("multiple-selection", s.mMultipleSelection);
    r.Bool("multiple-selection-using-command", s.mMultipleSelectionUsingCommand);
    r.Bool("enable-icon", s.mEnableIcon);
    if (r.Has("nb-char-before-ellipsize"))
        s.mNbCharBeforeEllipsize = LeadingInteger(r.Raw("nb-char-before-ellipsize"));
    r.Text("item-bg-img-on", s.mItemBgImageOn);
    r.Text("item-bg-img-off", s.mItemBgImageOff);
    r.Text("item-bg-img-on-hover", s.mItemBgImageOnHover);
    r.Text("item-bg-img-off-hover", s.mItemBgImageOffHover);
    r.Text("item-bg-img-disable", s.mItemBgImageDisable);
    // The name is read only when "last-element" is present, even if that is 0; a
    // "last-element-name" on its own is ignored.
    if (r.Has("last-element"))
    {
        r.Positive("last-element", s.mLastElement);
        r.Text("last-element-name", s.mLastElementName);
    }
    r.Bool("dynamic-width", s.mDynamicWidth);
    r.Bool("display-title-out-of-element", s.mDisplayTitleOutOfElement);
    if (r.Has("title-bounds"))
    {
        std::string text;
        r.Text("title-bounds", text);
        // Text without exactly four parts clears any bounds set before, whereas leaving the
        // attribute out keeps them. "element-bounds" below works the same way.
        s.mTitleBounds = ParseFilterListRectangle("title-bounds", text);
    }
    if (r.Has("title-fontsize-ratio"))
        r.Float("title-fontsize-ratio", s.mTitleFontSizeRatio);
    if (r.Has("title-justification"))
        s.mTitleJustification = TextDrawable::GetJustificationFromAttribute(r.Raw("title-justification"),
                                                                            std::string(node.name(), node.name_size()));
    r.Bool("element-resize", s.mElementResize);
    if (r.Has("element-bounds"))
    {
        std::string text;
        r.Text("element-bounds", text);
        s.mElementBounds = ParseFilterListRectangle("element-bounds", text);
    }
    r.Text("image-path", s.mImagePath);
    r.Text("image-type", s.mImageType);
    r.Positive("separator", s.mSeparator);
    r.Colour("separator-color", s.mSeparatorColour);
    r.Positive("cross", s.mCross);
    r.Float("highlight-alpha", s.mHighlightAlpha);
    r.Bool("preview-panel", s.mPreviewPanel);
    r.Bool("close-on-click", s.mCloseOnClick);
    r.Bool("is-title-button", s.mIsTitleButton);
    r.Bool("adapt-to-children-width", s.mAdaptToChildrenWidth);
    r.Int("item-rounded-corners-size", s.mItemRoundedCornersSize);
    r.Int("item-border-thickness", s.mItemBorderThickness);
    // The icon is read whatever "enable-icon" says.
    s.mIcon = Button::GetIconAttribute(node, shared);
}

} // namespace Corvell::JuceCorvellLib
