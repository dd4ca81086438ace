#pragma once

#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The toolkit look-and-feel with the constants a look-and-feel file may set.

    The file's root holds, in any order:
    @code
    <lookandfeel>
      <constants name="combo-roundedcorner" value="3"/>
      <string name="popupmenu-tick-icon" value="*"/>
      <user_togglebutton/>
    </lookandfeel>
    @endcode
    Only names registered by the constructor may be set. GUI thread only.
*/
class BaseLookAndFeel : public juce::LookAndFeel_V3
{
public:
    explicit BaseLookAndFeel(std::string name);
    /** Takes the copied colour IDs of `source` (opaque black where it has none) and, when it is
        a BaseLookAndFeel, its constants. */
    BaseLookAndFeel(std::string name, const juce::LookAndFeel& source);

    /** Reads the children of `root`; an unknown node or name throws CException. */
    virtual bool InitFromXML(const XmlNode* root);

    /** The float constant `name`; an unregistered one throws std::out_of_range. */
    float GetConstant(const std::string& name) const;
    const std::string& GetStringConstant(const std::string& name) const;
    bool IsUsingDefaultToggleButton() const noexcept { return mDefaultToggleButton; }
    const std::string& GetName() const noexcept { return mName; }
    /** The GUI scale of the component or view that uses this look-and-feel (1 at first). */
    void SetScaleFactor(float scale) noexcept { mScaleFactor = scale; }
    float GetScaleFactor() const noexcept { return mScaleFactor; }

    /** Draws the glow of `path` (DrawGlow with radius `glowSize`), then strokes the path in
        `colour` with `thickness`, mitred joints and butt ends. */
    virtual void DrawGlowingPath(juce::Graphics& g, const juce::Path& path, float thickness, float glowSize,
                                 juce::Colour colour);
    /** Four round-jointed, round-ended strokes of `path` in `colour`, from `radius` wide and
        faint to 0.4 of it and stronger, so the glow fades outwards. */
    void DrawGlow(juce::Graphics& g, const juce::Path& path, float radius, juce::Colour colour);

private:
    std::string mName;
    std::map<std::string, float, std::less<>> mConstants;
    std::map<std::string, std::string, std::less<>> mStrings;
    bool mDefaultToggleButton = true;
    float mScaleFactor = 1.0f;
};

} // namespace Corvell::JuceCorvellLib
