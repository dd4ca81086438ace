/*
 * Turns a font name into a JUCE font by trying the memory of earlier results, then the installed
 * families, then a file under "fonts/", and remembers each success. The path from a font back to
 * its name uses two maps filled along the way, one keyed by face and one by family name. Failures
 * are not cached, only noted so that they are logged once.
 */
#include "jucecorvelllib/src/graphics/AFont.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Corvell::JuceCorvellLib
{

AFont::AFont()
{
    // The installed families are read once, here, so a family added while this object lives is
    // treated as a file name.
    for (const juce::String& name : juce::Font::findAllTypefaceNames())
        mSystemNames.push_back(name.toStdString());
    // FindFont takes the placeholders for installed families only because they are added here;
    // otherwise they would be looked for as files.
    mSystemNames.push_back(juce::Font::getDefaultSansSerifFontName().toStdString());
    mSystemNames.push_back(juce::Font::getDefaultSerifFontName().toStdString());
    mSystemNames.push_back(juce::Font::getDefaultMonospacedFontName().toStdString());
}

juce::Font AFont::GetFont(const std::string& name)
{
    return FindFont(name).value_or(juce::Font(14.0f));
}

std::optional<juce::Font> AFont::FindFont(const std::string& name)
{
    // The caller gets a copy, so resizing it leaves the cached font at height 14.
    if (const auto found = mFontCache.find(name); found != mFontCache.end())
        return found->second;
    juce::Font font(14.0f);
    // An installed family wins over a file of the same name, which is then never opened.
    if (std::find(mSystemNames.begin(), mSystemNames.end(), name) != mSystemNames.end())
        font.setTypefaceName(juce::String::fromUTF8(name.c_str()));
    else
    {
        // Views paint with their fonts: a missing one is told once, and looked for again each time
        // (the resource folders may have changed).
        const bool told = mMissingNames.count(name) != 0;
        if (!told)
            CLog::Log("gui", kLogInfo, "Font " + name + " not available on the system");
        const juce::Typeface::Ptr typeface = LoadFont(name, !told);
        if (typeface == nullptr)
        {
            if (!told)
                CLog::Log("gui", kLogError, "Font " + name + " not existing on folder fonts/ or unreadable: the default font stands in.");
            // Noted only after both messages, which rely on the earlier answer. An exception from
            // LoadFont skips this line, so such a name throws again on each request.
            mMissingNames.insert(name);
            return std::nullopt;
        }
        font = juce::Font(typeface);
        // Files may share a family (copies of one face do); the cached font keeps the face alive.
        mFileNames.emplace(typeface.get(), name);
    }
    // The first name for a family stays: if two files share one family, a font known only by that
    // family is reported under the file asked for first.
    mRequestedNames.emplace(font.getTypefaceName().toStdString(), name);
    mFontCache.emplace(name, font);
    return font;
}

bool AFont::HasGlyph(const juce::Font& font, juce::juce_wchar character)
{
    const juce::Typeface::Ptr typeface = font.getTypefacePtr();
    if (typeface == nullptr)
        return false;
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface->getGlyphPositions(juce::String::charToString(character), glyphs, offsets);
    juce::Path outline;
    // Glyph 0 is the missing-glyph box. The outline must hold something too, so a blank character
    // such as a space also gives false.
    return glyphs.size() == 1 && glyphs[0] > 0 && typeface->getOutlineForGlyph(glyphs[0], outline)
           && !outline.isEmpty();
}

std::string AFont::GetFontName(const juce::Font& font) const
{
    const std::string typefaceName = font.getTypefaceName().toStdString();
    // A placeholder family ("<Sans-Serif>") keeps its name even where a file's face draws it.
    if (const auto file = mFileNames.find(font.getTypefacePtr().get());
        file != mFileNames.end() && file->first->getName().toStdString() == typefaceName)
        return file->second;
    const auto found = mRequestedNames.find(typefaceName);
    return found != mRequestedNames.end() ? found->second : typefaceName;
}

juce::Typeface::Ptr AFont::LoadFont(const std::string& name, bool report)
{
    const std::string relative = "fonts/" + name;
    Resources* resources = Resources::GetInstance();
    std::string folder;
    if (!resources->FindFile(relative, folder, report))
        return nullptr;
    const std::string full = (std::filesystem::path(folder) / relative).generic_string();
    // Checked before opening, because a file system that ignores letter case would open the
    // wrongly spelled path without complaint.
    CheckCase(full);
    std::ifstream in(full, std::ios::binary);
    if (!in.good())
    {
        if (report)
            CLog::Log("gui", kLogError, "Failed to open file " + full);
        return nullptr;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file counts as unreadable: FindFont gets null, as for a missing one.
    if (bytes.empty())
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor(bytes.data(), bytes.size());
}

} // namespace Corvell::JuceCorvellLib
