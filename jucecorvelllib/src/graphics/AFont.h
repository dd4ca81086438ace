#pragma once

#include "basictools/resources/CSingleton.h"
#include "jucecorvelllib/src/graphics/CaseChecker.h"

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The process-wide font cache: a font name of the GUI XML to a JUCE font at height 14.

    A name is an installed family (as fontconfig lists it to JUCE), one of the placeholders
    "<Sans-Serif>", "<Serif>", "<Monospaced>", or the file name of a font in the resources'
    "fonts/" folder. Each name is resolved once. A name that is neither installed nor in
    "fonts/" is logged as an error the first time and GetFont gives the default font in its
    place, so that a missing face costs its text the look and never the whole view. GetFontName
    reports a font by the file that gave its face, else by the name that first produced its
    family.
    @code
    juce::Font f = AFont::GetInstance()->GetFont("Inter-Bold.ttf").withHeight(12.0f);
    @endcode
    GetInstance from any thread; the cache itself on the GUI thread only.
*/
class AFont : public CSingleton<AFont>, public CaseChecker
{
public:
    AFont();

    /** The font of `name`, or the default font when it has none. Throws CException only for a
        path of the wrong letter case while the case check is on. */
    juce::Font GetFont(const std::string& name);
    /** The font of `name`, or nothing when it has none: for callers that draw otherwise then. */
    std::optional<juce::Font> FindFont(const std::string& name);
    std::string GetFontName(const juce::Font& font) const;
    /** Whether the font draws `character` itself rather than a missing-glyph box or nothing. */
    static bool HasGlyph(const juce::Font& font, juce::juce_wchar character);

private:
    /** Nothing when the file is missing or unreadable; `report` logs where it was looked for. */
    juce::Typeface::Ptr LoadFont(const std::string& name, bool report);

    std::map<std::string, juce::Font> mFontCache;
    /** Names that gave no font, told once. */
    std::set<std::string> mMissingNames;
    std::vector<std::string> mSystemNames;
    std::unordered_map<std::string, std::string> mRequestedNames;
    /** The face each file gave, to its file name. */
    std::unordered_map<const juce::Typeface*, std::string> mFileNames;
};

} // namespace Corvell::JuceCorvellLib
