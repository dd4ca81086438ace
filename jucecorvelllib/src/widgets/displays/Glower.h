#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** A wrapper that draws a glow along its one child's outline (its rounded rectangle where
    the child's border sides say so), scaled with its own height.
    @code
    <glower title="Play Glow" x="0" y="0" w="60" h="24" glow-thickness="6" glow-color="FFE8A33D">
      <button title="Play" x="6" y="6" w="48" h="12" .../>
    </glower>
    @endcode
    GUI thread only. */
class Glower : public DeclarativeUI::SmartComponent
{
public:
    explicit Glower(const std::string& name);

    /** "glow-thickness" (pixels) and "glow-color" are both required. */
    static std::unique_ptr<Glower> Create(const XmlNode& element, const std::string& title,
                                          DeclarativeUI::SShared& shared);

    /** Makes the thickness relative to the height; exactly one child is required. */
    void UpdateAfterChildrenLoading() override;
    void PaintComponent(juce::Graphics& g) override;

    /** The outline the glow follows, in this component's coordinates; empty without a child. */
    juce::Path GetGlowOutline() const;

    float mGlowThickness = 0.0f;
    std::uint32_t mGlowColour = 0u;

private:
    /** The thickness was divided by the height (a component without one keeps pixels). */
    bool mRelative = false;
};

/** Draws a glow `glowSize` wide around `path`, fading outwards, then strokes the path with
    `thickness`, both in `colour`. */
void DrawGlowingPath(juce::Graphics& g, const juce::Path& path, float thickness, float glowSize, juce::Colour colour);

} // namespace Corvell::JuceCorvellLib
