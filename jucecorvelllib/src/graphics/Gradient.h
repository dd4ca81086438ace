#pragma once

#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"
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

    /** The four direction numbers with six decimals, joined by ",". */
    std::string FormatGradientDirection() const;

    /** Adds the rows "gradient-size", "gradient-type", "mirror-gradient", "gradient-color" and
        "gradient-direction" of a part whose class D has GetGradient and GetGradientForWrite.
        Setters change the part's own gradient (copied from the inherited one first) and ask for
        no repaint. */
    template <typename D, typename Table>
    static void AddGradientEntries(Table& table);

    /** The gradient with every default, used by fills that turn the gradient on without one. */
    static const Gradient& Default();

    /** The gradient of the first drawable of the chain from `drawable` (parents of the same
        class D) that has its own, else Default(). */
    template <typename D>
    static const Gradient& Inherited(const D* drawable, std::optional<Gradient> D::*member)
    {
        for (const D* d = drawable; d != nullptr; d = dynamic_cast<const D*>(d->GetParent()))
            if (d->*member)
                return *(d->*member);
        return Default();
    }
};

template <typename D, typename Table>
void Gradient::AddGradientEntries(Table& table)
{
    using Type = DeclarativeUI::AttributeType;
    using Value = DeclarativeUI::AttributeValue;
    using Holder = DeclarativeUI::AttributesHolder;
    const auto add = [&table](const char* name, Type type, Value defaultValue, auto get, auto set) {
        auto& entry = table.Add(std::string_view(name));
        entry = {};
        entry.type = type;
        entry.defaultValue = std::move(defaultValue);
        entry.getter = [get](const Holder& h) { return Value(get(dynamic_cast<const D&>(h).GetGradient())); };
        entry.setter = [set](Holder& h, const Value& v) { set(dynamic_cast<D&>(h).GetGradientForWrite(), v); };
    };
    add("gradient-size", Type::Double, 1.0, [](const Gradient& g) { return static_cast<double>(g.size); },
        [](Gradient& g, const Value& v) { g.size = v.ToFloat(); });
    add("gradient-type", Type::Int, 0, [](const Gradient& g) { return static_cast<std::int64_t>(g.type); },
        [](Gradient& g, const Value& v) {
            const int kind = v.ToInt();
            g.type = kind == 1 ? GradientType::radial : (kind == 2 ? GradientType::angular : GradientType::linear);
        });
    add("mirror-gradient", Type::Bool, false, [](const Gradient& g) { return g.mirror; },
        [](Gradient& g, const Value& v) { g.mirror = v.ToBool(); });
    add("gradient-color", Type::String, std::string(), [](const Gradient& g) { return g.FormatGradientColors(); },
        [](Gradient& g, const Value& v) { g.stops = ParseGradientColors(v.ToString(), nullptr); });
    add("gradient-direction", Type::String, std::string("down"),
        [](const Gradient& g) { return g.FormatGradientDirection(); },
        [](Gradient& g, const Value& v) {
            const auto d = ParseGradientDirection(v.ToString(), {});
            g.x0 = d[0];
            g.y0 = d[1];
            g.x1 = d[2];
            g.y1 = d[3];
        });
}

} // namespace Corvell::JuceCorvellLib
