/*
 * Draws a glow as a stack of translucent strokes along the outline of a single child. Create reads
 * the thickness and colour, UpdateAfterChildrenLoading turns the thickness into a fraction of the
 * height, and PaintComponent multiplies it by the current height before handing the outline to
 * DrawGlowingPath.
 */
#include "jucecorvelllib/src/widgets/displays/Glower.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/displays/DisplayNames.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib
{

void DrawGlowingPath(juce::Graphics& g, const juce::Path& path, float thickness, float glowSize, juce::Colour colour)
{
    // Wider, fainter strokes first: they add up towards the path, so the glow fades outwards.
    constexpr int kMaxLayers = 16;
    constexpr float kMaxGlow = 1024.0f;
    // An infinite or NaN size gives no glow, which also keeps such a value away from the cast to
    // int below.
    const float glow = std::isfinite(glowSize) ? std::clamp(glowSize, 0.0f, kMaxGlow) : 0.0f;
    // One layer per started pixel, up to 16: a size of 0.4 gives 1, 6 gives 6 and 200 gives 16. At
    // 0 the loop is skipped and the path is stroked alone.
    const int layers = static_cast<int>(std::ceil(std::min(glow, static_cast<float>(kMaxLayers))));
    // With an opaque colour and 6 layers each stroke has alpha 1/7, so even where all of them
    // overlap the glow stays fainter than the path.
    const float layerAlpha = colour.getFloatAlpha() / static_cast<float>(std::max(layers, 1) + 1);
    for (int k = layers; k > 0; --k)
    {
        g.setColour(colour.withAlpha(layerAlpha));
        // A stroke is centred on the path, hence the factor 2: with glow 6 and thickness 1 the
        // widths run from 13 down to 3.
        g.strokePath(path, juce::PathStrokeType(thickness + 2.0f * glow * static_cast<float>(k) / static_cast<float>(layers)));
    }
    g.setColour(colour);
    g.strokePath(path, juce::PathStrokeType(thickness));
}

Glower::Glower(const std::string& name) : SmartComponent(name)
{
}

std::unique_ptr<Glower> Glower::Create(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    auto glower = std::make_unique<Glower>(title);
    glower->mGlowThickness = JuceCorvellLib::GetRequiredAttribute<float>(DisplayNames::kGlowThickness, &element, style,
                                                         shared.mNumericConstants, "", std::numeric_limits<float>::max());
    const XmlAttribute* colour = FindAttributeNode(DisplayNames::kGlowColor, &element, style);
    RequireAttribute(colour, __FILE__, __LINE__, DisplayNames::kGlowColor, "");
    glower->mGlowColour = AColour::ColourFromAttribute(colour, shared);
    return glower;
}

void Glower::UpdateAfterChildrenLoading()
{
    if (getNumChildComponents() != 1)
        CORVELL_THROW("Glower component " + getName().toStdString() + " must have only one child.");
    const float height = static_cast<float>(getHeight());
    // Without a height the thickness stays in pixels instead of turning infinite.
    if (height > 0.0f)
    {
        // 6 pixels at height 24 become 0.25, which paints as 12 pixels at height 48. Each call
        // divides again, so this must run once per component.
        mGlowThickness /= height;
        mRelative = true;
    }
    else
        CLog::Log("gui", kLogWarning, getName().toStdString(), ": no height when its child is loaded, the glow is not scaled");
}

juce::Path Glower::GetGlowOutline() const
{
    juce::Path outline;
    if (getNumChildComponents() == 0)
        return outline;
    const juce::Component* child = getChildComponent(0);
    const juce::Rectangle<float> bounds = child->getBounds().toFloat();
    const auto* drawable = dynamic_cast<const DeclarativeUI::SmartComponent*>(child);
    const int sides = drawable != nullptr ? drawable->GetBorderStyle() : 0;
    if (sides == 0)
    {
        outline.addRectangle(bounds);
        return outline;
    }
    const float corner = drawable->GetRoundedCornersSize();
    const bool top = (sides & ADrawable::kTop) != 0;
    const bool bottom = (sides & ADrawable::kBottom) != 0;
    const bool left = (sides & ADrawable::kLeft) != 0;
    const bool right = (sides & ADrawable::kRight) != 0;
    // A corner is rounded when either side that meets there has a border: kTop alone rounds the
    // two upper corners and leaves the lower ones square.
    outline.addRoundedRectangle(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), corner, corner,
                                top || left, top || right, bottom || left, bottom || right);
    return outline;
}

void Glower::PaintComponent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    if (getNumChildComponents() == 0)
        return;
    const float scale = mRelative ? static_cast<float>(getHeight()) : 1.0f;
    DrawGlowingPath(g, GetGlowOutline(), 1.0f, scale * mGlowThickness, juce::Colour(mGlowColour));
}

} // namespace Corvell::JuceCorvellLib
