// The fonts the build puts in every bundle's "fonts/" folder load through the font manager,
// and the icon font draws each icon the widgets ask of it.

#include "jucecorvelllib/src/graphics/AFont.h"

#include "basictools/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

using Corvell::JuceCorvellLib::AFont;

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

TEST_F(StandInFontsTest, TheIconFontHoldsEveryIconTheWidgetsDraw)
{
    const juce::Font icons = Load("Corvell.ttf");
    EXPECT_EQ(AFont::GetInstance()->GetFontName(icons), "Corvell.ttf");
    // Delete mark, info, pen, new, save as.
    for (const juce::juce_wchar icon : {0xE905, 0xE90E, 0xE9FE, 0xEA12, 0xEA1C})
        EXPECT_TRUE(AFont::HasGlyph(icons, icon)) << std::hex << static_cast<int>(icon);
    EXPECT_FALSE(AFont::HasGlyph(icons, 0xE900)) << "only the icons asked for";
    EXPECT_FALSE(AFont::HasGlyph(icons, 'A'));
}
#else
TEST(StandInFontsTest, NeedsTheModuleBuild)
{
    GTEST_SKIP() << "the build makes the stand-in fonts with the plug-in module";
}
#endif

} // namespace
