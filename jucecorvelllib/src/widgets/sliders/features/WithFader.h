#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

class SliderViewAttributes;

/** The fader cursor drawn over the view: an image, or a rectangle, circle or moustache box with
    fill, border, glow, shadow and text, and optional arrow glyphs beside it. It also jumps the
    value to a click outside the cursor, can limit the hit test to the cursor, answers a drag
    sensitivity for discrete vertical faders and a tooltip anchor that follows the cursor.
    Its slots "SetFaderColor", "SetFaderHoverColor", "SetFaderBorderColor",
    "SetFaderHoverBorderColor" (hexadecimal ARGB text) and "SetFaderImage",
    "SetFaderImageHover", "SetFaderImageDisabled" (an image name) log bad arguments instead of
    throwing. Message thread only. */
class WithFader : public SliderFeature
{
public:
    enum Shape : std::int32_t
    {
        kRectangle = 0,
        kCircle = 1,
        kMoustacheBox = 2
    };

    WithFader();
    ~WithFader() override;

    /** Adds its attribute entries to a composition's table. */
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);
    /** Reads the attributes, checks and registers the images, sizes the cursor from the image
        when no size is given and registers the slots; configuration errors throw CException. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);
    /** "rectangle", "circle" or "moustache-box", exactly; anything else throws CException. */
    static std::int32_t ParseShape(const std::string& text, const std::string& componentName);

    void Paint(juce::Graphics& g);
    bool HitTest(int x, int y);
    bool OnMouseEvent(int kind, const juce::MouseEvent& event, int& paramRef);
    float GetDragSensitivity(const juce::MouseEvent& event, int paramId);
    juce::Point<int> GetTooltipAnchor() const override;

    std::string mFaderImage;
    std::string mFaderImageHover;
    std::string mFaderImageDisabled;
    float mFaderSize = 0.0f;
    float mMoustacheBoxExternalSize = 0.0f;
    std::int32_t mFaderShape = kRectangle;
    juce::Colour mFaderColour { 0x00000000 };
    juce::Colour mFaderHoverColour { 0x00000000 };
    bool mJumpToMouse = true;
    float mGlowSize = 0.0f;
    bool mGlow = false;
    float mHoverSizeRatio = 1.0f;
    float mCornersSize = 0.0f;
    bool mWithText = false;
    bool mWithStaticText = false;
    bool mEnableHitTest = false;
    float mHitBoxExpand = 0.0f;
    float mBorderThickness = 0.0f;
    juce::Colour mBorderColour { 0x00000000 };
    float mHoverBorderThickness = 0.0f;
    juce::Colour mHoverBorderColour { 0x00000000 };
    juce::Colour mShadowColour { 0x00000000 };
    float mShadowSize = 0.0f;
    float mShadowX = 0.0f;
    float mShadowY = 0.0f;
    std::int32_t mPaddingWidth = 0;
    std::int32_t mPaddingHeight = 0;
    bool mForceDragReleasePos = false;
    bool mDisplayArrows = false;
    bool mDisplayArrowsHoverOnly = false;
    float mArrowsSize = 15.0f;
    juce::Colour mArrowsColour { 0xFFFFFFFF };
    std::string mArrowNextIcon;
    std::string mArrowPrevIcon;
    float mArrowsSpacing = 0.0f;
    bool mTooltipTracking = false;

protected:
    /** Current height over the height at children-loaded time; 1 where none was recorded. */
    float Zoom() const;
    /** The normalized shown value, mirrored when reversed. */
    float ShownValue() const;
    /** The cursor length along the travel axis as drawn now (hover ratio included). */
    float CurrentCursorSize() const;

private:
    void CheckFaderImage(const std::string& componentName, const std::string& image);
    void CheckDependentImage(const std::string& componentName, const std::string& image, const std::string& attribute,
                             const std::string& baseImage, const std::string& baseAttribute);
    void CheckImageSize(const std::string& attribute, const std::string& baseAttribute, int baseWidth, int baseHeight);
    void ReadArrowAttributes(const SliderViewAttributes& read);
    void RegisterSlots(const std::string& componentName);
    void PaintImage(juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area, bool disabledOverlay);
    void PaintShape(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour fill);
    void PaintArrows(juce::Graphics& g, juce::Rectangle<float> area);
    bool ShowsHoverLook() const;
    /** The cursor with its hit-box expansion at `paramId`'s shown value, without the hover ratio. */
    juce::Rectangle<float> HitRect(std::int32_t paramId) const;

    std::int32_t mSavedDragReleasePos = 0;
    juce::Font mArrowsFont;
};

} // namespace Corvell::JuceCorvellLib
