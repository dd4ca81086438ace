/*
 * Builds copy icons from XML and checks how attributes are read, which tooltip and colours follow
 * from the state, and how the flash runs. SetState, or the UpdateStatus slot, passes a state and
 * the index of the source icon; an icon whose own index equals that source shows itself as the one
 * being copied from. The flash is stepped by hand with StartFlash and AdvanceFlash, and
 * GetRenderValues gives the colours that result from state and flash together.
 */
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/graphics/CopyIcon.h"

#include <boost/any.hpp>

#include <juce_events/juce_events.h>

namespace
{

using namespace Corvell::JuceCorvellLib;
using KeystrandTest::ParseXml;
using KeystrandTest::ThrownText;

// The name "icon" is what error messages start with. Constants put into shared beforehand can be
// used in the attribute values.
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
    // The flags follow different rules. hover accepts "1" but neither "true" nor "2", and
    // show-on-copy accepts "1x", while sc-style also takes "true" and named constants. The index
    // is an expression cut toward zero: 3 * 2 + 0.9 = 6.9 gives 6, and -1.5 gives -1.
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
    // For sc-style an unknown word is an error, where hover quietly reads one as false.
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
    // The darker copy divides each colour channel by 1.3 and leaves alpha alone: 255 gives 196,
    // 128 gives 98 and 64 gives 49.
    EXPECT_NEAR(icon->mActiveCircleDarkColour.getRed(), 196, 1);
    EXPECT_NEAR(icon->mActiveCircleDarkColour.getGreen(), 98, 1);
    EXPECT_NEAR(icon->mActiveCircleDarkColour.getBlue(), 49, 1);
    EXPECT_EQ(icon->mActiveCircleDarkColour.getAlpha(), 0x80);
}

TEST(CopyIconTest, UpdateStatusSlotSwitchesTheTooltip)
{
    DeclarativeUI::SShared shared;
    shared.mTextConstants["PASTE"] = "Paste here";
    // "PASTE" names a text constant and is replaced by its text; "Copy" matches no constant and is
    // used as written.
    const auto icon = Make(R"(<copyicon index="2" tooltip-copy="Copy" tooltip-paste="PASTE"/>)", shared);
    EXPECT_EQ(icon->mTooltip, "Copy");
    DeclarativeUI::RegistryEntry entry;
    ASSERT_TRUE(icon->GetSlot("UpdateStatus", entry));
    EXPECT_EQ(entry.type, DeclarativeUI::e_void_int_int);
    // any_cast succeeds only for exactly the stored type and throws otherwise, so a change to the
    // slot's signature has to be made here too.
    const auto slot = boost::any_cast<std::function<void(int, int)>>(entry.value);
    // The icon has index 2. In state 1 a source of 3 is another icon, so this one offers to paste;
    // a source of 2 is the icon itself, so it offers to cancel. State 0 brings the copy text back.
    const std::tuple<int, int, const char*> cases[] = {
        {1, 3, "Paste here"}, {1, 2, "Cancel Copy/Paste"}, {0, 2, "Copy"}};
    for (const auto& [state, source, tooltip] : cases)
    {
        slot(state, source);
        EXPECT_EQ(icon->GetState(), state);
        EXPECT_EQ(icon->mTooltip, tooltip) << state << " " << source;
    }
}

TEST(CopyIconTest, MalformedAttributesNameTheNode)
{
    DeclarativeUI::SShared shared;
    // In order: a bad colour, an incomplete expression, a division by zero, a result too large for
    // int, and an unknown flag word. Searching with rfind from position 0 tests for a prefix, so
    // the message has to begin with the node's name.
    for (const char* xml : {R"(<copyicon default-color="notacolour"/>)", R"(<copyicon index="2 +"/>)",
                            R"(<copyicon index="1 / 0"/>)", R"(<copyicon index="9e12"/>)", R"(<copyicon sc-style="yes"/>)"})
        EXPECT_EQ(ThrownText([&] { Make(xml, shared); }).rfind("icon: ", 0), 0u) << xml;
}

TEST(CopyIconTest, FlashBlendsThreeCyclesOfTwentyFiveTicks)
{
    struct Case
    {
        int tick;
        float blend;
    };
    // Within a cycle the blend rises by 0.08 a tick and falls again after the middle, so tick 5
    // and tick 20 both give 0.4. Tick 62 is tick 12 of the third cycle: 12 * 0.08 = 0.96. The peak
    // of 1 would fall at 12.5, between two ticks. Ticks below 0 or from 75 on give 0.
    const Case cases[] = {{-1, 0.0f}, {0, 0.0f}, {5, 0.4f}, {12, 0.96f}, {20, 0.4f}, {25, 0.0f},
                          {30, 0.4f}, {62, 0.96f}, {74, 0.08f}, {75, 0.0f}, {1000, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(CopyIcon::FlashBlend(c.tick), c.blend, 1e-5f) << c.tick;
}

class CopyIconFlashTest : public testing::Test
{
protected:
    std::unique_ptr<CopyIcon> MakeIcon()
    {
        auto icon = Make(R"(<copyicon index="2" default-color="#FF000000" selected-color="#FF0000FF" active-color="#FFFFFFFF"
                                      default-circle-color="#FF202020" active-circle-color="#FFD0D0D0"/>)",
                         mShared);
        // The width set here is the one that GetRenderValues reports later.
        icon->setBounds(0, 0, 24, 24);
        return icon;
    }

    // Declared first, so JUCE is started before the shared data is made and shut down after it is
    // gone. Icons are locals of the test bodies and are destroyed earlier still.
    juce::ScopedJuceInitialiser_GUI mJuce;
    DeclarativeUI::SShared mShared;
};

TEST_F(CopyIconFlashTest, FlashRunsSeventyFiveTicksThenStops)
{
    const auto icon = MakeIcon();
    EXPECT_FALSE(icon->IsFlashing());
    icon->StartFlash();
    EXPECT_TRUE(icon->IsFlashing());
    // StartFlash leaves the tick at 0, so 74 steps reach the last flashing tick and the 75th ends
    // the flash.
    for (int tick = 1; tick < 75; ++tick)
    {
        icon->AdvanceFlash();
        ASSERT_TRUE(icon->IsFlashing()) << tick;
        ASSERT_EQ(icon->GetFlashTick(), tick);
    }
    // Tick 74 is one tick before the end, which gives a blend of 0.08 from the idle glyph's black
    // toward white.
    EXPECT_EQ(icon->GetRenderValues().glyph, juce::Colour(0xFF000000).interpolatedWith(juce::Colours::white, 0.08f));
    icon->AdvanceFlash();
    EXPECT_FALSE(icon->IsFlashing());
    EXPECT_EQ(icon->GetRenderValues().circle, juce::Colour(0xFF202020)) << "back to the state's own colour";

    // Restarted in the middle of a cycle, to show that a running flash is reset and not continued.
    icon->StartFlash();
    for (int tick = 0; tick < 12; ++tick)
        icon->AdvanceFlash();
    icon->StartFlash();
    EXPECT_EQ(icon->GetFlashTick(), 0) << "a new flash starts from its first tick";
}

TEST_F(CopyIconFlashTest, ColoursFollowTheState)
{
    const auto icon = MakeIcon();
    struct Case
    {
        int state;
        int source;
        std::uint32_t circle;
        std::uint32_t glyph;
    };
    // The icon's index is 2, so source 3 is another icon and source 2 is this one. The darker
    // circle is 0xD0 / 1.3: 208 / 1.3 = 160 = 0xA0.
    const Case cases[] = {
        {CopyIcon::Idle, 0, 0xFF202020, 0xFF000000},
        {CopyIcon::PastePossible, 3, 0xFFD0D0D0, 0xFFFFFFFF},
        {CopyIcon::PastePossible, 2, 0xFFA0A0A0, 0xFF0000FF}, // the source: darker circle, selected glyph
    };
    for (const Case& c : cases)
    {
        icon->SetState(c.state, c.source);
        const CopyIcon::RenderValues values = icon->GetRenderValues();
        EXPECT_EQ(values.circle.getARGB(), c.circle) << c.state << " " << c.source;
        EXPECT_EQ(values.glyph.getARGB(), c.glyph) << c.state << " " << c.source;
        EXPECT_EQ(values.width, 24);
    }
    EXPECT_TRUE(icon->UsesOpenGL());
}

TEST_F(CopyIconFlashTest, TableRowsReachTheRenderedColours)
{
    const auto icon = MakeIcon();
    EXPECT_EQ(icon->GetAttributesTable().GetName(), "copyicon");
    EXPECT_TRUE(icon->GetAttribute("index").getter(*icon) == DeclarativeUI::AttributeValue(2));
    icon->GetAttribute("default-circle-color").setter(*icon, juce::Colours::green);
    EXPECT_EQ(icon->GetRenderValues().circle, juce::Colours::green);
    // Setting the attribute has to refresh the derived colour as well: 0x68 is 104, and 104 / 1.3
    // = 80 = 0x50.
    icon->GetAttribute("active-circle-color").setter(*icon, juce::Colour(0xFF6868D0));
    EXPECT_EQ(icon->mActiveCircleDarkColour, juce::Colour(0xFF5050A0)) << "the darker copy follows";
    icon->GetAttribute("index").setter(*icon, 5);
    EXPECT_EQ(icon->mIndex, 5);
    icon->GetAttribute("tooltip-paste").setter(*icon, std::string("Here"));
    // The index is now 5, so source 1 is another icon and the paste text applies. A source of 5
    // would select the cancel text.
    icon->SetState(CopyIcon::PastePossible, 1);
    EXPECT_EQ(icon->mTooltip, "Here");
}

} // namespace
