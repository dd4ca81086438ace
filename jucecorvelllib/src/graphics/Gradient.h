#pragma once

#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

enum class GradientType : std::int32_t
{
    linear = 0,
    radial = 1,
    angular = 2
};

/** A colour gradient laid out for one rectangle. The toolkit's ColourGradient knows linear and
    radial only, so the kind travels beside it; Gradient::FillPath draws all three. */
struct GradientFill
{
    juce::ColourGradient colours;
    GradientType type = GradientType::linear;
};

/** A gradient of the GUI XML, independent of any size: a direction relative to the area to
    fill, colour stops, a size, a mirror option and a kind.
    @code
    // gradient-color="0,black;1,white" gradient-direction="right" gradient-type="angular"
    std::optional<Gradient> g = Gradient::ReadOptionalGradient(node, style, shared, "");
    Gradient::FillPath(graphics, path, g->CreateFill(bounds, baseColour));
    @endcode
*/
class Gradient
{
public:
    struct ColourStop
    {
        float position = 0.0f;
        juce::Colour colour;
    };

    /** Overwrites every field from prefix + the gradient attributes; malformed values throw
        CException (the direction message names `componentName`). */
    void InitFromXML(const XmlNode* node, const XmlNode* fallback, const BasicShared& shared,
                     const std::string& componentName, const std::string& prefix);

    static bool HasGradientAttributes(const XmlNode* node, const XmlNode* fallback, const std::string& prefix);
    /** Empty when no gradient attribute with `prefix` is present. */
    static std::optional<Gradient> ReadOptionalGradient(const XmlNode* node, const XmlNode* fallback,
                                                        const BasicShared& shared, const std::string& prefix);

    /** "rel_pos,color;rel_pos,color;..." or one colour; `shared` may be null (hex and names only). */
    static std::vector<ColourStop> ParseGradientColors(const std::string& text, const BasicShared* shared);
    std::string FormatGradientColors() const;
    /** "up", "down", "left", "right" or four expressions x0, y0, x1, y1. */
    static std::array<float, 4> ParseGradientDirection(const std::string& text, const std::string& componentName);

    /** The gradient for `rectangle`; `baseColour` stands in when there are fewer than two stops. */
    GradientFill CreateFill(const juce::Rectangle<float>& rectangle, juce::Colour baseColour) const;

    /** Fills `path` with `fill`; the angular kind is rendered into an image clipped to the path. */
    static void FillPath(juce::Graphics& g, const juce::Path& path, const GradientFill& fill);
    /** The position 0..1 that the angular rule gives to the point (px, py). */
    static float AngularPosition(juce::Point<float> centre, juce::Point<float> end, juce::Point<float> pixel);

    bool operator!=(const Gradient& other) const;

    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 1.0f;
    std::vector<ColourStop> stops;
    float size = 1.0f;
    bool mirror = false;
    GradientType type = GradientType::linear;

    /** The gradient with every default, used by fills that turn the gradient on without one. */
    static const Gradient& Default();
};

} // namespace Corvell::JuceCorvellLib
