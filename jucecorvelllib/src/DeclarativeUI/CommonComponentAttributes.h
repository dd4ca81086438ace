#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** "align-self" of a flex item. */
enum class AlignSelf : std::int32_t
{
    AutoAlign = 0,
    FlexStart = 1,
    FlexEnd = 2,
    Center = 3,
    Stretch = 4
};

/** What the common attribute vocabulary of a GUI XML component node declares, beside what is
    applied to the toolkit component at once (bounds, visibility, enablement, opacity, mouse
    clicks, buffering, bring-to-front). The component base keeps these values. */
struct CommonComponentAttributes
{
    static constexpr std::int32_t kUnsetPopupPosition = std::numeric_limits<std::int32_t>::max();

    juce::Rectangle<int> declaredBounds;
    bool checkBounds = true;
    bool saveBounds = true;
    /** Set only when the node asks for a mode. */
    std::optional<ChildResizeMode> childResizeMode;
    FlexItemAttributes flex;

    /** The paths the component stored for its images ("NO_IMAGE" kept as written); empty
        when absent or, for the noise texture, not found. */
    std::string backgroundImage;
    std::string hoverBackgroundImage;
    /** Fractions of the component's size; all 0 without "excluded-region". */
    juce::Rectangle<float> excludedRegion;
    bool skipAlphaHitTest = false;
    float alphaHitThreshold = 64.0f / 255.0f;
    bool backgroundImageCorners = false;
    float backgroundImageMarginX = 0.0f;
    float backgroundImageMarginY = 0.0f;
    std::optional<std::uint32_t> hoverColour;
    std::optional<std::uint32_t> backgroundDisabledColour;
    std::optional<std::uint32_t> textDisabledColour;
    std::optional<std::uint32_t> borderDisabledColour;
    std::uint32_t disabledColour = 0xD4555555;
    std::uint32_t openGLOverlayColour = 0x00FFFFFF;
    std::string url;
    float rotation = 0.0f;
    std::string tooltip;
    std::int32_t tooltipDelayMs = 350;
    std::int32_t tooltipOffsetX = 1;
    std::int32_t tooltipOffsetXLeft = 1;
    std::int32_t tooltipOffsetY = 1;
    bool tooltipOnLeft = false;
    SmartComponent* tooltipContainer = nullptr;
    bool clipChildren = false;
    bool clipInsideBorders = false;
    bool noise = false;
    std::string noiseTexture;
    float noiseAlpha = 1.0f;
    bool fitHeightToText = false;
    bool fitWidthToText = false;
    std::int32_t popupX = kUnsetPopupPosition;
    std::int32_t popupY = kUnsetPopupPosition;
};

/** Reads the common attribute vocabulary of `node` (and its predefined style `style`) for a
    freshly created `component` that is, as a rule, already a child of its parent. What the
    toolkit or the component itself holds is applied as it is read: bounds, named images,
    visibility, enablement, mouse settings and the own, hover and disabled drawables.

    Geometry is declared in GUI units as expressions over the variables of `shared`:
    "PW"/"PH" (parent size), "PXB"/"PXE"/"PXC" and "PYB"/"PYE"/"PYC" (previous sibling's
    edges and centre), "FILL" (room left; set before w, then before h) and "THIS_W"/"THIS_H"
    (own size, during the call only). A name that is neither a variable nor a numeric
    constant reads as 0.
    @code
    // <panel x="offset" offset-x="4" w="FILL" h="20"/> after a sibling at (0, 0, 50, 20)
    CommonComponentAttributes read = ReadCommonComponentAttributes(node, style, child, shared);
    @endcode
    Every error throws CException with its message; what was applied before stays. "THIS_W"
    and "THIS_H" stay defined for the caller. GUI thread only. */
CommonComponentAttributes ReadCommonComponentAttributes(const XmlNode* node, const XmlNode* style,
                                                        SmartComponent& component, SShared& shared);

/** Reads the common vocabulary of `node` (its predefined style looked up) for `component`
    and stores it in the component, then its "lookandfeel" child, its effects ("fx1", ...),
    the widget's ReadWidgetAttributes and last the drawables of its "graphics" child, laid
    out in the component's final size. SmartComponent::GetSmartComponentAttribute forwards
    here. Throws CException. */
void GetSmartComponentAttribute(const XmlNode* node, SmartComponent& component, SShared& shared);

/** With a "lookandfeel" child of `node`, else of `style`: the component gets its own
    BaseLookAndFeel, named after it, over the look-and-feel it used so far (its own, else the
    nearest ancestor's, else the toolkit default), read from that child. */
void GetLookAndFeelAttribute(const XmlNode* node, const XmlNode* style, SmartComponent& component);

/** The flex item attributes of `node`; an unknown "align-self" throws
    value + ": '" + value + "' doesn't exist." */
FlexItemAttributes ReadFlexItemAttributes(const XmlNode* node, const XmlNode* style, SShared& shared);

/** The value of a geometry expression over the variables, then the numeric constants. */
double EvaluateGeometryExpression(std::string_view expression, SShared& shared);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
