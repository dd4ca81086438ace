/*
 * Runs button elements through three paths: Read parses one element and hands back its
 * ToggleAttributes, CreateFails collects the text thrown by CreateIconButton, and ViewFixture
 * builds a complete view whose buttons are then looked up by title. The first path needs no image
 * files, since it compares names; the other two load the PNG files that the fixture writes. The
 * tests run from refused attributes through images, latching, effects, colours and texts to
 * finished buttons in a view. The image manager is a shared instance, so the fixture destroys it
 * on both sides of a test.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::Button;
using Corvell::JuceCorvellLib::ButtonEffectState;
using Corvell::JuceCorvellLib::CorvellImageManager;
using Corvell::JuceCorvellLib::ToggleAttributes;
using Corvell::JuceCorvellLib::DeclarativeUI::SShared;

/** A resources folder with a 30 x 12 "images/on.png" and "images/off.png". */
class ButtonXmlTest : public testing::Test
{
protected:
    // Members are initialised in the order of their declaration, so mRoot has to stay above
    // mResources, which takes the folder's path.
    ButtonXmlTest() : mRoot(MakeTempFolder("button-xml")), mResources(mRoot)
    {
        // Dropped before the files are written, so a manager left from earlier cannot carry over
        // into this test.
        CorvellImageManager::DestroyInstance();
        WritePngFile(mRoot / "images/on.png", SolidFrame(juce::Colours::red, 30, 12));
        WritePngFile(mRoot / "images/off.png", SolidFrame(juce::Colours::green, 30, 12));
    }
    ~ButtonXmlTest() override { CorvellImageManager::DestroyInstance(); }

    // Parses one element and reads it without creating a button. The result is a value, so it
    // stays usable after the parsed document is gone at the end of the call. mShared is passed
    // along, which lets a test define text constants first.
    ToggleAttributes Read(const std::string& xml)
    {
        const auto document = ParseXml(xml);
        return Button::GetToggleAttribute(*document->mRoot, mShared);
    }

    // Runs the creation for its error text. The name "b" matters, because it turns up in the
    // message about a missing image.
    std::string CreateFails(const std::string& xml)
    {
        const auto document = ParseXml(xml);
        return ThrownText([&] { Button::CreateIconButton(*document->mRoot, "b", mShared); });
    }

    // Declared first, so JUCE is up before the other members are built and is shut down after they
    // are gone. The destructor's body still runs with JUCE alive.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mRoot;
    ScopedResourcesFolder mResources;
    // GoogleTest makes a new fixture object per test, so constants put in here do not reach
    // another test.
    SShared mShared;
};

// Compares each message in full, character by character. The two colour rows write the same value,
// white with alpha 0, once with 0x and once with #, and the message names the tag it was found on.
// In the image row on.png exists, so the error has to come from the second image.
TEST_F(ButtonXmlTest, BadElementsAreRejectedWithTheirTexts)
{
    struct Case
    {
        const char* xml;
        const char* message;
    };
    const Case cases[] = {
        {R"(<button left-click-only="1" right-click-only="true"/>)",
         "Does not support both left-click-only and right-click-only used together."},
        {R"(<button text-color-active="0x00FFFFFF"/>)",
         "Cannot use transparentwhite colour for attribute text-color-active on component buttonas it is the default value"},
        {R"(<icon-button hover-active-color="#00FFFFFF"/>)",
         "Cannot use transparentwhite colour for attribute hover-active-color on component icon-buttonas it is the default value"},
        {R"(<button img-on="images/on.png" img-off="images/missing.png"/>)", "Can't find image for button b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreateFails(c.xml), c.message) << c.xml;
    // Asks just for some error and leaves its wording open.
    EXPECT_NE(CreateFails(R"(<button monostable="yes"/>)"), "") << "the boolean reader refuses yes";
}

// A prefix yields four names by appending On, HoverOn, Off and HoverOff plus ".png"; the disabled
// image is not derived from it. An explicit image replaces the derived one, as h.png does in the
// third row. Without a hover image of its own a state reuses its normal image, so img-on="on.png"
// gives on.png twice.
TEST_F(ButtonXmlTest, StateImagesComeFromAPrefixAndFromExplicitImages)
{
    struct Case
    {
        const char* xml;
        // The order here must match the order in which the loop below lists the fields of the
        // attributes.
        std::vector<std::string> onHoverOnOffHoverOffDisable;
    };
    const Case cases[] = {
        {R"(<button img-path="a/b/"/>)", {"a/b/On.png", "a/b/HoverOn.png", "a/b/Off.png", "a/b/HoverOff.png", ""}},
        {R"(<button img-path="a/b/" no-hover-img="true"/>)", {"a/b/On.png", "a/b/On.png", "a/b/Off.png", "a/b/Off.png", ""}},
        {R"(<button img-path="a/b/" img-hover-on="h.png"/>)", {"a/b/On.png", "h.png", "a/b/Off.png", "a/b/HoverOff.png", ""}},
        {R"(<button img-on="on.png" img-off="off.png" img-disable="d.png"/>)", {"on.png", "on.png", "off.png", "off.png", "d.png"}},
        {R"(<button img-off="off.png" img-hover-off="ho.png"/>)", {"", "", "off.png", "ho.png", ""}},
    };
    for (const Case& c : cases)
    {
        const ToggleAttributes read = Read(c.xml);
        EXPECT_EQ((std::vector<std::string> {read.mImageOn, read.mImageHoverOn, read.mImageOff, read.mImageHoverOff,
                                             read.mImageDisable}),
                  c.onHoverOnOffHoverOffDisable)
            << c.xml;
    }
}

// Latching is the opposite of monostable. The trigger follows monostable by default, but an
// explicit istrigonmousedown wins: monostable="true" with "false" gives neither latching nor
// trigger, and "1" alone gives both.
TEST_F(ButtonXmlTest, MonostableImpliesTriggerOnMouseDownUnlessTheElementSaysOtherwise)
{
    struct Case
    {
        const char* xml;
        bool latching;
        bool trigger;
    };
    const Case cases[] = {
        {R"(<button/>)", true, false},
        {R"(<button monostable="1"/>)", false, true},
        {R"(<button monostable="true" istrigonmousedown="false"/>)", false, false},
        {R"(<button istrigonmousedown="1"/>)", true, true},
        {R"(<button monostable="HOLD"/>)", false, true},
    };
    // Has to be set before the loop reads the last row, whose HOLD is resolved through this
    // constant to "true".
    mShared.mTextConstants["HOLD"] = "true";
    for (const Case& c : cases)
    {
        const ToggleAttributes read = Read(c.xml);
        EXPECT_EQ(read.mLatching, c.latching) << c.xml;
        EXPECT_EQ(read.mTriggerOnMouseDown, c.trigger) << c.xml;
    }
}

// The first value of a pair is for the off state, the second for the on state. fx1-on gives the
// start value, true if absent; fx1-on-state-off replaces it for off, and on follows off unless
// fx1-on-state-on is given. So fx1-on="0" with fx1-on-state-on="1" gives {false, true}. The
// numbering must have no gap: with fx3 absent, fx4 is not read and two pairs remain.
TEST_F(ButtonXmlTest, EachEffectGetsItsPairOfStates)
{
    using Pairs = std::vector<ButtonEffectState>;
    struct Case
    {
        const char* xml;
        Pairs pairs;
    };
    const Case cases[] = {
        {R"(<button fx1="drop-shadow" fx2="inner-shadow" fx4="drop-shadow"/>)", {{true, true}, {true, true}}},
        {R"(<button fx1="drop-shadow" fx1-on="false"/>)", {{false, false}}},
        {R"(<button fx1="drop-shadow" fx1-on-state-off="false"/>)", {{false, false}}},
        {R"(<button fx1="drop-shadow" fx1-on-state-on="false"/>)", {{true, false}}},
        {R"(<button fx1="drop-shadow" fx1-on="0" fx1-on-state-on="1"/>)", {{false, true}}},
        {R"(<button fx1=""/>)", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.xml).mEffectStates, c.pairs) << c.xml;
}

// Every colour differs from the others, so two attributes swapped in the reader would show up. All
// are opaque, which keeps them clear of the refused default value.
TEST_F(ButtonXmlTest, StateColoursAndTextsAreRead)
{
    const ToggleAttributes read = Read(
        R"(<button text-color-active="#FFFF0000" text-color-hover="#FF00FF00" text-color-hover-active="#FF0000FF"
                   bg-active-color="#FF111111" border-active-color="#FF222222" border-hover-color="#FF333333"
                   border-hover-active-color="#FF444444" hover-active-color="#FF555555"
                   text-active="Stop" icon-text-active="X" hover-text="Go?" text-glow-active="1"/>)");
    EXPECT_EQ(read.mActiveTextColour, juce::Colour(0xFFFF0000));
    EXPECT_EQ(read.mHoverTextColour, juce::Colour(0xFF00FF00));
    EXPECT_EQ(read.mHoverActiveTextColour, juce::Colour(0xFF0000FF));
    EXPECT_EQ(read.mActiveBackgroundColour, juce::Colour(0xFF111111));
    EXPECT_EQ(read.mActiveBorderColour, juce::Colour(0xFF222222));
    EXPECT_EQ(read.mHoverBorderColour, juce::Colour(0xFF333333));
    EXPECT_EQ(read.mHoverActiveBorderColour, juce::Colour(0xFF444444));
    EXPECT_EQ(read.mHoverActiveColour, juce::Colour(0xFF555555));
    EXPECT_EQ(read.mActiveText, "Stop");
    EXPECT_EQ(read.mActiveIconText, "X");
    EXPECT_EQ(read.mHoverText, "Go?");
    EXPECT_TRUE(read.mTextGlowWhileOn);
    // An element without attributes shows what a field holds when nothing was given.
    const ToggleAttributes none = Read("<button/>");
    EXPECT_EQ(none.mActiveTextColour, juce::Colour(Button::kUnsetColour)) << "absent colours stay unset";
}

// Takes the elements through the full builder, so tag lookup, reading and layout have to work
// together.
TEST_F(ButtonXmlTest, BothTagsBuildButtonsAndOnlyIconButtonsGetTheIcon)
{
    for (const char* tag : {"button", "icon-button"})
        ASSERT_NE(Corvell::JuceCorvellLib::DeclarativeUI::FindComponentTag(tag), nullptr) << tag;
    ViewFixture view;
    // "plain" gives no width or height and has to take 30 x 12 from its img-on image; the others
    // state their size.
    const ViewBuildResult built = view.Build(
        R"(<rootnode><components x="0" y="0" w="300" h="200">
             <button title="plain" img-on="images/on.png" img-off="images/off.png" x="0" y="0"/>
             <button title="flagged" is-icon="1" icon-text="A" x="0" y="20" w="40" h="20"/>
             <icon-button title="icon" x="50" y="0" w="40" h="20"/>
             <button title="mono" monostable="1" x="100" y="0" w="40" h="20"/>
           </components></rootnode>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    // Gives null both for an unknown title and for a component that is no Button, which is why
    // each lookup is asserted before the result is used.
    const auto find = [&](const char* title) { return dynamic_cast<Button*>(view.mBuilder->FindComponent(title)); };
    ASSERT_NE(find("plain"), nullptr);
    EXPECT_EQ(find("plain")->getBounds(), juce::Rectangle<int>(0, 0, 30, 12)) << "the size of the img-on image";
    EXPECT_FALSE(find("plain")->GetIconAttributes().mIsIcon);
    ASSERT_NE(find("flagged"), nullptr);
    EXPECT_TRUE(find("flagged")->GetIconAttributes().mIsIcon);
    ASSERT_NE(find("icon"), nullptr);
    EXPECT_TRUE(find("icon")->GetIconAttributes().mIsIcon) << "icon-button always reads the icon settings";
    ASSERT_NE(find("mono"), nullptr);
    EXPECT_FALSE(find("mono")->IsLatching());
    EXPECT_TRUE(find("mono")->IsTriggerOnMouseDown());
}

// Follows the pairs into the running button. The first effect reads as {false, true} and the
// second as {true, false}, so exactly one of them is enabled in either state, and they swap when
// the state changes.
TEST_F(ButtonXmlTest, TheEffectStatesSwitchTheEffectsWithTheState)
{
    ViewFixture view;
    const ViewBuildResult built = view.Build(
        R"(<rootnode><components x="0" y="0" w="300" h="200">
             <button title="b" x="0" y="0" w="40" h="20"
                     fx1="drop-shadow" fx1-on="false" fx1-on-state-on="true"
                     fx2="drop-shadow" fx2-on-state-on="false"/>
           </components></rootnode>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto* button = dynamic_cast<Button*>(view.mBuilder->FindComponent("b"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->GetEffects(), nullptr);
    // Guards the fixed indices 0 and 1 used by the lambda below.
    ASSERT_EQ(button->GetEffects()->size(), 2u);
    // Asks the effects anew on every call, so it can be used after each state change.
    const auto enabled = [&] {
        return std::vector<bool> {(*button->GetEffects())[0]->IsEnabled(), (*button->GetEffects())[1]->IsEnabled()};
    };
    button->SetToggleState(true);
    EXPECT_EQ(enabled(), (std::vector<bool> {true, false}));
    button->SetToggleState(false);
    EXPECT_EQ(enabled(), (std::vector<bool> {false, true}));
}

// Looks for the text inside the build error instead of comparing the whole, since the builder may
// add words around it.
TEST_F(ButtonXmlTest, ABadButtonFailsTheBuildWithItsText)
{
    ViewFixture view;
    const ViewBuildResult built = view.Build(
        R"(<rootnode><components><button title="b" left-click-only="1" right-click-only="1"/></components></rootnode>)");
    EXPECT_NE(built.mError.find("Does not support both left-click-only and right-click-only used together."),
              std::string::npos)
        << built.mError;
}

} // namespace
