#pragma once

#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace Corvell::JuceCorvellLib
{

/** One shadow of the GUI XML: on/off, colour, blur radius, offset, and whether it falls outside
    the shape (drop) or inside it (inner). The toolkit's drop shadow knows no inner kind; the
    inner one blurs the outside of the shape and is clipped to the inside.
    @code
    // <fader fader-drop-shadow="1" fader-drop-shadow-color="80000000"
    //        fader-drop-shadow-radius="4" fader-drop-shadow-offset="0,2"/>
    ShadowEffect shadow;
    ShadowEffect::ReadDropShadow(shadow, node, style, shared, "fader-");
    shadow.Draw(g, path, scale);
    @endcode
    Radius and offset are unscaled GUI units; drawing multiplies them by `scale`.
*/
struct ShadowEffect
{
    bool enabled = false;
    juce::Colour colour = juce::Colours::black;
    float radius = 0.0f;
    juce::Point<int> offset;
    bool inner = false;

    /** Reads prefix + "shadow", "shadow-color", "shadow-radius", "shadow-offset" ("x,y"). */
    static void InitFromXML(ShadowEffect& effect, const XmlNode* node, const XmlNode* fallback,
                            const BasicShared& shared, const std::string& prefix);
    /** InitFromXML with prefix + "drop-". */
    static void ReadDropShadow(ShadowEffect& effect, const XmlNode* node, const XmlNode* fallback,
                               const BasicShared& shared, const std::string& prefix);
    /** InitFromXML with prefix + "inner-". */
    static void ReadInnerShadow(ShadowEffect& effect, const XmlNode* node, const XmlNode* fallback,
                                const BasicShared& shared, const std::string& prefix);

    /** The blurred shadow of `path`; a drop shadow never shows under the path. */
    void Draw(juce::Graphics& g, const juce::Path& path, float scale) const;
    /** Fast gradient shadows of a rectangle and of the ellipse inscribed in it. */
    void DrawForRectangle(juce::Graphics& g, const juce::Rectangle<float>& rectangle, float scale) const;
    void DrawForEllipse(juce::Graphics& g, const juce::Rectangle<float>& rectangle, float scale) const;

    /** The colour table across a shadow band: full at 0 (the shape's edge), none at 1. */
    juce::ColourGradient FadeGradient(juce::Point<float> edge, juce::Point<float> outer, bool radial) const;

private:
    /** False when nothing is to be drawn; otherwise the scaled radius and offset. */
    bool Scaled(float scale, int& scaledRadius, juce::Point<int>& scaledOffset) const;
};

} // namespace Corvell::JuceCorvellLib
