// The fonts the build puts in every bundle's "fonts/" folder load through the font manager,
// and each icon font draws every icon the product's code and GUI files name.

#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/graphics/ALookAndFeel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "basictools/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace
{

using Corvell::JuceCorvellLib::AFont;
using Corvell::JuceCorvellLib::ALookAndFeel;

#ifdef KEYSTRAND_STANDIN_RESOURCES
class StandInFontsTest : public testing::Test
{
protected:
    /** The font loaded from the build's stand-in resources, whatever folder came first before. */
    static juce::Font Load(const std::string& name)
    {
        auto* resources = Corvell::Resources::GetInstance();
        const std::string saved = resources->GetOverrideFolder();
        resources->SetOverrideFolder(KEYSTRAND_STANDIN_RESOURCES);
        const juce::Font font = AFont::GetInstance()->GetFont(name);
        resources->SetOverrideFolder(saved);
        return font;
    }
};

TEST_F(StandInFontsTest, TheTextFacesLoadUnderTheProductsFileNames)
{
    const std::vector<std::string> names {"Inter-Regular.ttf", "BarlowCondensed-Medium.ttf"};
    std::vector<juce::Font> fonts;
    for (const std::string& name : names)
    {
        ASSERT_TRUE(std::filesystem::is_regular_file(std::string(KEYSTRAND_STANDIN_RESOURCES) + "/fonts/" + name))
            << name;
        fonts.push_back(Load(name));
        EXPECT_TRUE(AFont::HasGlyph(fonts.back(), 'A')) << name;
        EXPECT_TRUE(AFont::HasGlyph(fonts.back(), 0x00E9)) << name << ": accented letters of preset names";
    }
    // Both stand-ins are of one family; a drawable's font attribute reads back the name.
    for (size_t i = 0; i < names.size(); ++i)
    {
        EXPECT_EQ(AFont::GetInstance()->GetFontName(fonts[i]), names[i]);
        EXPECT_EQ(AFont::GetInstance()->GetFontName(fonts[i].withHeight(20.0f)), names[i]) << "resized";
    }
}

// The look-and-feel's file makes the bundle's text face the toolkit's generic sans family; a
// bold request keeps the system's bold face, a named family its own.
TEST_F(StandInFontsTest, TheTextFaceIsTheLookAndFeelsDefaultFace)
{
    ALookAndFeel lookAndFeel;
    auto* resources = Corvell::Resources::GetInstance();
    const std::string saved = resources->GetOverrideFolder();
    resources->SetOverrideFolder(KEYSTRAND_STANDIN_RESOURCES);
    const auto file = KeystrandTest::ParseXml("<lookandfeel/>");
    lookAndFeel.InitFromXML(file->mRoot);
    const juce::Typeface::Ptr face = AFont::GetInstance()->GetFont("Inter-Regular.ttf").getTypefacePtr();
    resources->SetOverrideFolder(saved);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(lookAndFeel.getTypefaceForFont(juce::Font(14.0f)), face);
    EXPECT_EQ(lookAndFeel.getTypefaceForFont(juce::Font(20.0f).boldened())->getStyle(), "Bold");
    EXPECT_NE(lookAndFeel.getTypefaceForFont(juce::Font("DejaVu Serif", 14.0f, juce::Font::plain)), face);
}

bool IsPrivateUse(long code)
{
    return code >= 0xE000 && code <= 0xF8FF;
}

/** Every private-use character the product's sources and GUI files name, to where: hexadecimal
    constants, UTF-8 escapes and characters, XML character references and "U+" notes. */
std::map<long, std::string> IconsOfTheProduct()
{
    namespace fs = std::filesystem;
    const std::regex constant("(?:^|[^0-9A-Za-z_])0[xX]([0-9A-Fa-f]{4})(?![0-9A-Za-z_])");
    const std::regex escape("\\\\x([eE][eEfF])\\\\x([0-9A-Fa-f]{2})\\\\x([0-9A-Fa-f]{2})");
    const std::regex reference("&#[xX]([0-9A-Fa-f]+);");
    const std::regex note("U\\+([0-9A-Fa-f]{4})(?![0-9A-Fa-f])");
    std::map<long, std::string> found;
    const auto add = [&](long code, const fs::path& file, int line) {
        if (IsPrivateUse(code))
            found.emplace(code, file.lexically_relative(KEYSTRAND_SOURCE_DIR).string() + ":" + std::to_string(line));
    };
    for (const char* folder : {"jucecorvelllib", "tincto_shared", "talvor", "wrapperlib", "orrerycommon", "resources"})
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(KEYSTRAND_SOURCE_DIR) / folder))
        {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h" && extension != ".xml"))
                continue;
            std::ifstream in(entry.path());
            std::string text;
            for (int line = 1; std::getline(in, text); ++line)
            {
                for (std::sregex_iterator m(text.begin(), text.end(), constant), end; m != end; ++m)
                    add(std::stol((*m)[1].str(), nullptr, 16), entry.path(), line);
                for (std::sregex_iterator m(text.begin(), text.end(), escape), end; m != end; ++m)
                {
                    const long b0 = std::stol((*m)[1].str(), nullptr, 16);
                    const long b1 = std::stol((*m)[2].str(), nullptr, 16);
                    const long b2 = std::stol((*m)[3].str(), nullptr, 16);
                    add(((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F), entry.path(), line);
                }
                for (const std::regex* pattern : {&reference, &note})
                    for (std::sregex_iterator m(text.begin(), text.end(), *pattern), end; m != end; ++m)
                        add(std::stol((*m)[1].str(), nullptr, 16), entry.path(), line);
                const juce::String decoded = juce::String::fromUTF8(text.c_str());
                for (auto c = decoded.getCharPointer(); !c.isEmpty(); ++c)
                    add(static_cast<long>(*c), entry.path(), line);
            }
        }
    return found;
}

TEST_F(StandInFontsTest, EachIconFontHoldsEveryIconTheProductNames)
{
    const std::map<long, std::string> icons = IconsOfTheProduct();
    // The scan sees each way the code names an icon: the results list's heart and star, the
    // faders' arrows, the combo box arrow in a note, the text slider's in a UTF-8 escape.
    for (const long icon : {0xEAAD, 0xEAAC, 0xE900, 0xF077, 0xE908, 0xEA4A, 0xEA0A, 0xEA1A, 0xE9F1})
        EXPECT_EQ(icons.count(icon), 1u) << std::hex << icon;
    for (const char* name : {"Corvell.ttf", "fontawesome-webfont.ttf"})
    {
        const juce::Font font = Load(name);
        EXPECT_EQ(AFont::GetInstance()->GetFontName(font), name);
        for (const auto& [icon, where] : icons)
            EXPECT_TRUE(AFont::HasGlyph(font, static_cast<juce::juce_wchar>(icon)))
                << name << " lacks U+" << std::hex << std::uppercase << icon << ", named at " << where;
        EXPECT_FALSE(AFont::HasGlyph(font, 'A')) << name << ": only icons";
    }
}
// The GUI files draw their texts in the bundle's text face ("Inter-Regular.ttf" by name, or as
// the default face): each character beyond ASCII they hold, the header's heart and star and the
// lists' arrow among them, is one of its glyphs.
TEST_F(StandInFontsTest, TheTextFaceHoldsEveryCharacterOfTheShippedGuiFiles)
{
    namespace fs = std::filesystem;
    const juce::Font face = Load("Inter-Regular.ttf");
    std::map<juce::juce_wchar, std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(KEYSTRAND_SOURCE_DIR) / "resources"))
        if (entry.is_regular_file() && entry.path().extension() == ".xml")
        {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const juce::String decoded = juce::String::fromUTF8(text.c_str(), static_cast<int>(text.size()));
            for (auto c = decoded.getCharPointer(); !c.isEmpty(); ++c)
                if (*c > 0x7F)
                    found.emplace(*c, entry.path().filename().string());
        }
    for (const juce::juce_wchar character : {0x2665, 0x2605, 0x25BE})
        EXPECT_EQ(found.count(character), 1u) << std::hex << static_cast<int>(character);
    for (const auto& [character, file] : found)
        EXPECT_TRUE(AFont::HasGlyph(face, character))
            << "U+" << std::hex << std::uppercase << static_cast<int>(character) << " of " << file;
}
#else
TEST(StandInFontsTest, NeedsTheModuleBuild)
{
    GTEST_SKIP() << "the build makes the stand-in fonts with the plug-in module";
}
#endif

} // namespace
