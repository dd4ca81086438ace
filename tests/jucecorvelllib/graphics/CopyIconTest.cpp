#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/graphics/CopyIcon.h"

#include <boost/any.hpp>

namespace
{

using namespace Corvell::JuceCorvellLib;
using KeystrandTest::ParseXml;

std::unique_ptr<CopyIcon> Make(const std::string& xml, DeclarativeUI::SShared& shared)
{
    auto document = ParseXml(xml);
    return CopyIcon::Create(document->mRoot, "icon", shared);
}

TEST(CopyIconTest, AttributeRules)
{
    DeclarativeUI::SShared shared;
    shared.mNumericConstants["ON"] = 1;
    shared.mNumericConstants["BASE"] = 3;
    struct Case
    {
        const char* xml;
        int index;
        bool hover;
        bool showOnCopy;
        bool scStyle;
    };
    const Case cases[] = {
        {"<copyicon/>", 1, false, false, false},
        {R"(<copyicon hover="true" sc-style="true"/>)", 1, false, false, true},
        {R"(<copyicon hover="1" show-on-copy="1x" sc-style="ON" index="BASE * 2 + 0.9"/>)", 6, true, true, true},
        {R"(<copyicon hover="2" show-on-copy="0" sc-style="0" index="-1.5"/>)", -1, false, false, false},
    };
    for (const Case& c : cases)
    {
        const auto icon = Make(c.xml, shared);
        EXPECT_EQ(icon->mIndex, c.index) << c.xml;
        EXPECT_EQ(icon->mHover, c.hover) << c.xml;
        EXPECT_EQ(icon->mShowOnCopy, c.showOnCopy) << c.xml;
        EXPECT_EQ(icon->mScStyle, c.scStyle) << c.xml;
    }
    EXPECT_THROW(Make(R"(<copyicon sc-style="yes"/>)", shared), Corvell::CException);
}

TEST(CopyIconTest, ColoursDefaultToTransparentAndTheActiveCircleHasADarkerCopy)
{
    DeclarativeUI::SShared shared;
    const auto plain = Make("<copyicon/>", shared);
    EXPECT_EQ(plain->mDefaultColour, juce::Colours::transparentBlack);
    EXPECT_EQ(plain->mActiveCircleColour, juce::Colours::transparentBlack);
    const auto icon = Make(R"(<copyicon active-circle-color="#80FF8040" selected-color="#FF0000FF"/>)", shared);
    EXPECT_EQ(icon->mSelectedColour, juce::Colour(0xFF0000FF));
    EXPECT_EQ(icon->mActiveCircleColour, juce::Colour(0x80FF8040));
    EXPECT_NEAR(icon->mActiveCircleDarkColour.getRed(), 196, 1);
    EXPECT_NEAR(icon->mActiveCircleDarkColour.getGreen(), 98, 1);
    EXPECT_NEAR(icon->mActiveCircleDarkColour.getBlue(), 49, 1);
    EXPECT_EQ(icon->mActiveCircleDarkColour.getAlpha(), 0x80);
}

TEST(CopyIconTest, UpdateStatusSlotSwitchesTheTooltip)
{
    DeclarativeUI::SShared shared;
    shared.mTextConstants["PASTE"] = "Paste here";
    const auto icon = Make(R"(<copyicon index="2" tooltip-copy="Copy" tooltip-paste="PASTE"/>)", shared);
    EXPECT_EQ(icon->mTooltip, "Copy");
    DeclarativeUI::RegistryEntry entry;
    ASSERT_TRUE(icon->GetSlot("UpdateStatus", entry));
    EXPECT_EQ(entry.type, DeclarativeUI::e_void_int_int);
    const auto slot = boost::any_cast<std::function<void(int, int)>>(entry.value);
    const std::tuple<int, int, const char*> cases[] = {
        {1, 3, "Paste here"}, {1, 2, "Cancel Copy/Paste"}, {0, 2, "Copy"}};
    for (const auto& [state, source, tooltip] : cases)
    {
        slot(state, source);
        EXPECT_EQ(icon->GetState(), state);
        EXPECT_EQ(icon->mTooltip, tooltip) << state << " " << source;
    }
}

} // namespace
