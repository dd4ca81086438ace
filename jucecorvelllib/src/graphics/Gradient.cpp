/*
 * Reads gradients from XML attributes, writes them back as text, and turns them into fills placed
 * in a given rectangle. The direction is kept as two points relative to that rectangle, so one
 * gradient serves shapes of different sizes; CreateFill makes the points absolute and settles the
 * stops. FillPath then draws the fill, handing linear and radial kinds to the toolkit and angular
 * ones to a shared image cache. The number of stops carries meaning: none derives colours from the
 * base colour, one blends from the base colour, two or more stand alone.
 */
#include "jucecorvelllib/src/graphics/Gradient.h"

#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/AngularGradientCache.h"

#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/utils.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace
{

constexpr double kTwoPi = 6.28318530718;

// Eight digits with alpha first, so opaque red is written as FFFF0000.
std::string HexColour(juce::Colour colour)
{
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%08X", static_cast<unsigned>(colour.getARGB()));
    return buffer;
}

// Capped at full brightness: 0.95 * 1.1 would be 1.045 and becomes 1.
juce::Colour ScaleBrightness(juce::Colour colour, float factor)
{
    return colour.withBrightness(std::min(1.0f, colour.getBrightness() * factor));
}

bool Differs(float a, float b) noexcept
{
    return a < b || a > b; // unordered (NaN) compares as equal
}

} // namespace

// A single shared instance, so the returned reference stays valid after the call.
const Gradient& Gradient::Default()
{
    static const Gradient defaults;
    return defaults;
}

// The plain "gradient" flag is not in the list: it switches a gradient on but does not define one.
bool Gradient::HasGradientAttributes(const XmlNode* node, const XmlNode* fallback, const std::string& prefix)
{
    for (const char* name :
         {"gradient-color", "gradient-direction", "gradient-size", "gradient-type", "mirror-gradient", "radial-gradient"})
        if (FindAttributeByParts(name, prefix, node, fallback) != nullptr)
            return true;
    return false;
}

std::optional<Gradient> Gradient::ReadOptionalGradient(const XmlNode* node, const XmlNode* fallback,
                                                       const BasicShared& shared, const std::string& prefix)
{
    // No value means that the gradient can be inherited. A single attribute is enough to create an
    // own gradient, whose other settings then take their defaults instead of the parent's values.
    if (!HasGradientAttributes(node, fallback, prefix))
        return std::nullopt;
    Gradient gradient;
    gradient.InitFromXML(node, fallback, shared, {}, prefix);
    return gradient;
}

void Gradient::InitFromXML(const XmlNode* node, const XmlNode* fallback, const BasicShared& shared,
                           const std::string& componentName, const std::string& prefix)
{
    // Gives no value for a missing attribute, so that each caller below picks its own default with
    // value_or.
    const auto text = [&](const char* name) -> std::optional<std::string> {
        const XmlAttribute* attribute = FindAttributeByParts(name, prefix, node, fallback);
        if (attribute == nullptr)
            return std::nullopt;
        return shared.ReplaceConstants(std::string_view(attribute->value(), attribute->value_size()));
    };
    // Members are overwritten one after another, so an exception further down leaves the earlier
    // ones already changed.
    stops = ParseGradientColors(text("gradient-color").value_or(""), &shared);
    size = GetAttribute<float>(prefix + "gradient-size", node, fallback, 1.0f, shared.mNumericConstants, FLT_MAX);
    mirror = GetBoolAttributeOrDefault(prefix + "mirror-gradient", node, fallback, false, shared.mNumericConstants);
    const auto direction = ParseGradientDirection(text("gradient-direction").value_or("down"), componentName);
    x0 = direction[0];
    y0 = direction[1];
    x1 = direction[2];
    y1 = direction[3];
    const std::string typeText = text("gradient-type").value_or("");
    // The older style boolean is consulted only when gradient-type is missing or empty; otherwise
    // the type text decides alone.
    if (typeText.empty())
        type = GetBoolAttributeOrDefault(prefix + "radial-gradient", node, fallback, false, shared.mNumericConstants)
                   ? GradientType::radial
                   : GradientType::linear;
    else if (typeText == "linear")
        type = GradientType::linear;
    else if (typeText == "radial")
        type = GradientType::radial;
    else if (typeText == "angular")
        type = GradientType::angular;
    else
        CORVELL_THROW("Unknown gradient-type value. Authorized values are: linear, radial & angular.");
}

namespace
{
// Each fill adds its stops to the toolkit's gradient one by one, and each add walks the stops
// added before: a list far longer than any picture can show would cost its square per paint.
constexpr std::size_t kMaxGradientStops = 1024;
} // namespace

// Accepts three forms: empty text gives no stops, a lone colour gives one, and "0,black;1,white"
// gives two. Other lists need a position and a colour in each piece, and malformed text throws.
std::vector<Gradient::ColourStop> Gradient::ParseGradientColors(const std::string& text, const BasicShared* shared)
{
    const auto parseColour = [shared](const std::string& colourText) {
        // With shared data the colour text is resolved through it; without it, only text that
        // ParseColourValue accepts on its own will do.
        if (shared != nullptr)
            return juce::Colour(AColour::ParseColour(*shared, colourText));
        std::uint32_t argb = 0;
        if (!AColour::ParseColourValue(colourText, argb))
            CORVELL_THROW("Attribute color malformed " + colourText);
        return juce::Colour(argb);
    };
    std::vector<ColourStop> result;
    if (text.empty())
        return result;
    // The semicolon alone tells a list from a lone colour. The position stored here is a
    // placeholder, as CreateFill uses only the colour of a single stop.
    if (text.find(';') == std::string::npos)
    {
        result.push_back({1.0f, parseColour(text)});
        return result;
    }
    const NumericConstantsHash none;
    std::vector<std::string> pieces;
    SplitString(text, pieces, ";");
    // Checked before any piece is evaluated, so an oversized list is rejected without parsing its
    // expressions and colours.
    if (pieces.size() > kMaxGradientStops)
        CORVELL_THROW("gradient-color attribute has " + std::to_string(pieces.size()) + " positions, more than "
                      + std::to_string(kMaxGradientStops) + ".");
    for (const std::string& piece : pieces)
    {
        const std::size_t comma = piece.find(',');
        if (comma == std::string::npos)
            CORVELL_THROW("Bad syntax for gradient-color attribute. Expected \"rel_pos,color;rel_pos,color;...\"");
        const double position = ArithmeticExpression::EvaluateOrThrow(
            piece.substr(0, comma), shared != nullptr ? shared->mNumericConstants : none);
        result.push_back({static_cast<float>(position), parseColour(piece.substr(comma + 1))});
    }
    // Exact comparison works because 0 and 1 have exact float values; an end position of 0.999 is
    // rejected.
    if (result.size() < 2 || result.front().position != 0.0f || result.back().position != 1.0f)
        CORVELL_THROW("gradient-color attribute malformed. You must define at least 2 positions & colors. First "
                      "position must be 0.0 and last one must be 1.0.");
    return result;
}

// Writes the forms that ParseGradientColors reads, keeping the lone-colour form for one stop.
// Positions are rounded to six decimals, so a round trip can change them slightly.
std::string Gradient::FormatGradientColors() const
{
    if (stops.empty())
        return {};
    if (stops.size() == 1)
        return HexColour(stops.front().colour);
    std::string text;
    for (const ColourStop& stop : stops)
    {
        char position[64];
        std::snprintf(position, sizeof(position), "%f", static_cast<double>(stop.position));
        if (!text.empty())
            text += ';';
        text += position;
        text += ',';
        text += HexColour(stop.colour);
    }
    return text;
}

std::string Gradient::FormatGradientDirection() const
{
    char text[160];
    std::snprintf(text, sizeof(text), "%f,%f,%f,%f", static_cast<double>(x0), static_cast<double>(y0),
                  static_cast<double>(x1), static_cast<double>(y1));
    return text;
}

// Returns start x, start y, end x and end y as fractions of the rectangle. Since y grows
// downwards, "up" starts at y = 1 and ends at y = 0.
std::array<float, 4> Gradient::ParseGradientDirection(const std::string& text, const std::string& componentName)
{
    if (text == "up")
        return {0, 1, 0, 0};
    if (text == "down")
        return {0, 0, 0, 1};
    if (text == "left")
        return {1, 0, 0, 0};
    if (text == "right")
        return {0, 0, 1, 0};
    std::vector<std::string> pieces;
    SplitString(text, pieces, ",");
    if (pieces.size() != 4)
        CORVELL_THROW("[Gradient] GradientDirection must explicit x0, y0, x1 & y1 coordinates for component "
                      + componentName);
    // No constants are known at this point; InitFromXML has already replaced them in the text.
    const NumericConstantsHash none;
    std::array<float, 4> values {};
    for (std::size_t i = 0; i < 4; ++i)
        values[i] = static_cast<float>(ArithmeticExpression::EvaluateOrThrow(pieces[i], none));
    return values;
}

// Combines the stops, direction, size and mirror setting into absolute points and positions for
// one rectangle. The result depends on the rectangle and base colour, so it has to be made again
// when either changes.
GradientFill Gradient::CreateFill(const juce::Rectangle<float>& r, juce::Colour baseColour) const
{
    std::vector<std::pair<double, juce::Colour>> entries;
    if (stops.empty())
    {
        // Without stops the base colour gets a slight slope: brightness 0.5 runs from 0.45 to
        // 0.55.
        entries.emplace_back(0.0, ScaleBrightness(baseColour, 0.9f));
        entries.emplace_back(1.0, ScaleBrightness(baseColour, 1.1f));
    }
    else if (stops.size() == 1)
    {
        entries.emplace_back(0.0, baseColour);
        entries.emplace_back(1.0, stops.front().colour);
    }
    else
        for (const ColourStop& stop : stops)
            entries.emplace_back(stop.position, stop.colour);

    const juce::Point<float> start(r.getX() + r.getWidth() * x0, r.getY() + r.getHeight() * y0);
    const juce::Point<float> end(r.getX() + r.getWidth() * x1, r.getY() + r.getHeight() * y1);
    // The end stays fixed and size shortens the run towards it: from y = 0 to y = 100 with size
    // 0.5, the start moves to 50.
    juce::Point<float> movedStart = end - (end - start) * size;
    if (mirror)
    {
        // The start is reflected through itself, so the original start lies at 0.5 of the doubled
        // line and the colours can spread to both sides.
        movedStart = start - (end - start);
        std::vector<std::pair<double, juce::Colour>> mirrored;
        // Walked backwards so that the stop landing on 0 comes first: the toolkit's addColour
        // replaces the first entry when given position 0.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        {
            // The distance from the middle. With size 1, stop 0 gives o = 0 and lands on 0.5
            // twice, while stop 1 gives 0.5 and lands on 0 and 1. With size 0.5, stop 0 lands on
            // 0.25 and 0.75.
            const double o = 0.5 - size * 0.5 + it->first * size * 0.5;
            mirrored.emplace_back(0.5 - o, it->second);
            mirrored.emplace_back(0.5 + o, it->second);
        }
        entries = std::move(mirrored);
    }

    GradientFill fill;
    fill.type = type;
    fill.colours = juce::ColourGradient(entries.front().second, movedStart, entries.back().second, end,
                                        type == GradientType::radial);
    // The constructor was needed for its points and radial flag; its two colours are dropped so
    // that only the prepared entries remain.
    fill.colours.clearColours();
    for (const auto& [position, colour] : entries)
        fill.colours.addColour(juce::jlimit(0.0, 1.0, position), colour);
    return fill;
}

// Returns the fraction of a turn, clockwise on screen, from the direction c to e to the direction
// c to p. With e straight above c and p to its right, the angles are a quarter turn and 0, giving
// 0.25.
float Gradient::AngularPosition(juce::Point<float> c, juce::Point<float> e, juce::Point<float> p)
{
    const double theta = std::atan2(static_cast<double>(p.x - c.x), static_cast<double>(c.y - p.y));
    const double theta0 = std::atan2(static_cast<double>(e.x - c.x), static_cast<double>(c.y - e.y));
    // The difference of the two angles can be as low as minus one turn; adding two turns keeps
    // fmod's operand positive.
    return static_cast<float>(std::fmod(theta - theta0 + 2.0 * kTwoPi, kTwoPi) / kTwoPi);
}

void Gradient::FillPath(juce::Graphics& g, const juce::Path& path, const GradientFill& fill)
{
    if (path.isEmpty() || g.isClipEmpty())
        return;
    // This branch leaves the gradient set as the context's fill, so callers that draw on need to
    // save the state, as FillWithPaint does.
    if (fill.type != GradientType::angular)
    {
        g.setGradientFill(fill.colours);
        g.fillPath(path);
        return;
    }
    // The toolkit has no angular kind: the fill of the path's whole bounds is rendered once and
    // kept, so repaints (and the OpenGL renderer's texture of the same image) reuse it.
    juce::Rectangle<int> area = path.getBounds().getSmallestIntegerContainer();
    // The cast comes before the multiplication because 50000 x 50000 overflows a 32-bit int. Areas
    // above the limit are reduced to the visible part, which makes their image depend on the
    // current clip.
    if (static_cast<std::int64_t>(area.getWidth()) * area.getHeight() > AngularGradientCache::kMaxCachedPixels)
        area = area.getIntersection(g.getClipBounds());
    const juce::Image image = AngularGradientCache::GetInstance()->Get(fill, area);
    if (!image.isValid())
        return;
    juce::Graphics::ScopedSaveState state(g);
    // The image is rectangular; clipping to the path gives it the shape.
    g.reduceClipRegion(path);
    g.setOpacity(1.0f);
    g.drawImageAt(image, area.getX(), area.getY());
}

bool Gradient::operator!=(const Gradient& other) const
{
    if (Differs(x0, other.x0) || Differs(y0, other.y0) || Differs(x1, other.x1) || Differs(y1, other.y1)
        || Differs(size, other.size) || mirror != other.mirror || type != other.type)
        return true;
    if ((stops.size() == 1) != (other.stops.size() == 1))
        return true;
    // The position of a lone stop is left out of the comparison because it has no effect on the
    // fill.
    if (stops.size() == 1)
        return stops.front().colour != other.stops.front().colour;
    if (stops.empty())
        return false;
    if (stops.size() != other.stops.size())
        return true;
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (Differs(stops[i].position, other.stops[i].position) || stops[i].colour != other.stops[i].colour)
            return true;
    return false;
}

} // namespace Corvell::JuceCorvellLib
