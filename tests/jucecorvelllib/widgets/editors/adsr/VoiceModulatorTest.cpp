/*
 * Checks how a voice modulator turns parameter values into lit voice labels, and how those labels
 * get their own colours back. The fixture writes a small XML view to disk, has the real builder
 * build it and puts it on the desktop; the tests then send values through the model's HostChange
 * and read the outcome from IsVoiceLit, the labels' foregrounds and the timer state. The hold is
 * ended by calling timerCallback directly, so nothing waits for real time. A test skips itself
 * where the view does not count as showing.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/widgets/editors/curves/CurveTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/editors/adsr/VoiceModulator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::VoiceModulator;

// Must stay equal to the active-color text that BuildSingle and BuildList write into the element.
constexpr juce::uint32 kActive = 0xFFFF8000;
// Must stay equal to the fg-color that Voices gives to each label but the last.
constexpr juce::uint32 kOwn = 0xFF404040;

/** A modulator built by the real builder in a view on the desktop: parameter 1 alone, or
    parameters 1 to 4 as a list; its voices are labels "V0".. with their own colour, but the
    last one, which inherits. */
class VoiceModulatorTest : public CurveWidgetTest
{
protected:
    // The four parameters exist before any Build, because the elements refer to them by id; all
    // start at 0.
    VoiceModulatorTest()
    {
        mRoot.setSize(200, 100);
        for (std::int32_t id = 1; id <= 4; ++id)
            AddValue(id, 0.0f);
    }
    ~VoiceModulatorTest() override
    {
        mRoot.removeFromDesktop();
    }

    // Voices(2) gives V0 at x 0 with its own colour and V1 at x 10 without one. The colour checks
    // against kOwn therefore leave out the last voice.
    static std::string Voices(int count)
    {
        std::string voices;
        for (int i = 0; i < count; ++i)
            voices += R"(<label title="V)" + std::to_string(i) + R"(" x=")" + std::to_string(10 * i)
                      + R"(" y="0" w="10" h="10")" + (i + 1 < count ? R"( fg-color="FF404040")" : "") + "/>";
        return voices;
    }

    /** Builds the element and shows the view; null (with a failure) when that does not work. */
    VoiceModulator* Build(const std::string& element)
    {
        // A test may build more than once, as the loop over hidden and empty modulators does, so
        // the former builder and its components are cleared before a new builder gets the same
        // root.
        mBuilder.reset();
        mRoot.removeAllChildren();
        mBuilder = std::make_unique<ModelBuilder<BasicUIBuilder>>(&mRoot, mModel);
        const auto path = mFolder / "view.xml";
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the builder opens the file.
        std::ofstream(path) << (R"(<rootnode><components x="0" y="0" w="200" h="100">)" + element
                                + "</components></rootnode>");
        const ViewBuildResult built = TryBuildUI(*mBuilder, path.string());
        EXPECT_FALSE(built.Failed()) << built.mError;
        if (built.Failed())
            return nullptr;
        // isShowing, which the tests ask for, is true only when the component and its parents are
        // visible and the topmost one is on the desktop.
        mRoot.addToDesktop(0);
        mRoot.setVisible(true);
        auto* modulator = dynamic_cast<VoiceModulator*>(mBuilder->FindComponent("VM"));
        EXPECT_NE(modulator, nullptr);
        return modulator;
    }
    // An empty attribute text builds the element without an active colour.
    VoiceModulator* BuildSingle(int voices, const std::string& attributes = R"( active-color="FFFF8000")")
    {
        return Build(R"(<voicemodulator title="VM" x="0" y="0" w="100" h="10" param="1")" + attributes + ">"
                     + Voices(voices) + "</voicemodulator>");
    }
    VoiceModulator* BuildList()
    {
        std::string params;
        for (int id = 1; id <= 4; ++id)
            params += R"(<multiple_params param=")" + std::to_string(id) + R"("/>)";
        return Build(R"(<voicemodulator title="VM" x="0" y="0" w="100" h="10" active-color="FFFF8000">)" + params
                     + Voices(4) + "</voicemodulator>");
    }

    // The count may exceed the voices that were built: the "no voices" case asks for 3 of 0 and
    // expects an empty list.
    std::vector<int> Lit(const VoiceModulator& modulator, int voices) const
    {
        std::vector<int> lit;
        for (int i = 0; i < voices; ++i)
            if (modulator.IsVoiceLit(i))
                lit.push_back(i);
        return lit;
    }
    // The voice must have been built, since the component found is used directly; callers stay
    // below the count they built.
    juce::uint32 Colour(int voice)
    {
        return mBuilder->FindComponent("V" + std::to_string(voice))->GetForeground().GetColour().getARGB();
    }

    std::filesystem::path mFolder = MakeTempFolder("voicemodulator");
    ViewComp mRoot {"View"};
    // Declared after mRoot so that it is destroyed first, while the view it points to still
    // exists.
    std::unique_ptr<ModelBuilder<BasicUIBuilder>> mBuilder;
};

TEST_F(VoiceModulatorTest, OneParameterLightsTheVoiceItsValuePointsAt)
{
    VoiceModulator* modulator = BuildSingle(4);
    ASSERT_NE(modulator, nullptr);
    if (!modulator->isShowing())
        GTEST_SKIP() << "the view cannot be shown here";
    // With 4 voices the index is the value times 3, rounded: 0.2 gives 0.6 and so voice 1, 0.1
    // gives 0.3 and so voice 0.
    struct Case
    {
        float value;
        int voice;
    };
    // 0.5 x 3 = 1.5 rounds away from zero.
    for (const Case& c : {Case {0.0f, 0}, Case {0.2f, 1}, Case {0.5f, 2}, Case {1.0f, 3}, Case {0.1f, 0}})
    {
        // Nothing is reset between the cases, so a list with exactly one voice also shows that the
        // voice lit before has gone out.
        mModel.HostChange(1, c.value);
        EXPECT_EQ(Lit(*modulator, 4), std::vector<int> {c.voice}) << c.value;
        EXPECT_EQ(Colour(c.voice), kActive) << c.value;
        // Voice 3 is left out because it has no colour of its own to compare with.
        for (int other = 0; other < 3; ++other)
            if (other != c.voice)
                EXPECT_EQ(Colour(other), kOwn) << c.value << ", voice " << other;
        EXPECT_TRUE(modulator->isTimerRunning());
    }

    // The hold runs out: every voice takes back its colour.
    modulator->timerCallback();
    EXPECT_TRUE(Lit(*modulator, 4).empty());
    EXPECT_FALSE(modulator->isTimerRunning());
    for (int voice = 0; voice < 3; ++voice)
        EXPECT_EQ(Colour(voice), kOwn) << voice;
}

TEST_F(VoiceModulatorTest, AListLightsEachVoiceAtOneAndHoldsTheLastLit)
{
    VoiceModulator* modulator = BuildList();
    ASSERT_NE(modulator, nullptr);
    if (!modulator->isShowing())
        GTEST_SKIP() << "the view cannot be shown here";

    // Parameter ids count from 1 and voices from 0, so parameter 2 lights voice 1.
    mModel.HostChange(2, 1.0f);
    EXPECT_EQ(Lit(*modulator, 4), std::vector<int> {1});
    EXPECT_EQ(Colour(1), kActive);
    EXPECT_TRUE(modulator->isTimerRunning());

    // Voice 3 is now the last lit one, on which the next steps depend.
    mModel.HostChange(4, 1.0f);
    EXPECT_EQ(Lit(*modulator, 4), (std::vector<int> {1, 3}));

    // Below 1 on a lit voice that is not the last lit: off at once, in its own colour.
    mModel.HostChange(2, 0.5f);
    EXPECT_EQ(Lit(*modulator, 4), std::vector<int> {3});
    EXPECT_EQ(Colour(1), kOwn);

    // Another value of the last lit one only restarts the hold.
    mModel.HostChange(4, 0.25f);
    EXPECT_EQ(Lit(*modulator, 4), std::vector<int> {3});
    EXPECT_TRUE(modulator->isTimerRunning());

    // A voice that is not lit stays off below 1.
    mModel.HostChange(3, 0.75f);
    EXPECT_EQ(Lit(*modulator, 4), std::vector<int> {3});

    // Voice 3 goes dark only here, although its parameter has been at 0.25 for a while.
    modulator->timerCallback();
    EXPECT_TRUE(Lit(*modulator, 4).empty());
}

TEST_F(VoiceModulatorTest, ChangesThatCannotLightAVoiceChangeNothing)
{
    struct Case
    {
        const char* label;
        int voices;
        bool hidden;
    };
    for (const Case& c : {Case {"hidden", 3, true}, Case {"no voices", 0, false}})
    {
        SCOPED_TRACE(c.label);
        VoiceModulator* modulator = BuildSingle(c.voices);
        ASSERT_NE(modulator, nullptr);
        if (!modulator->isShowing())
            GTEST_SKIP() << "the view cannot be shown here";
        // Hidden only after the isShowing check, which would otherwise skip the case.
        if (c.hidden)
            modulator->setVisible(false);
        // With 3 voices showing, these values would light voices 0, 1 and 2 in turn.
        for (float value : {0.0f, 0.5f, 1.0f})
            mModel.HostChange(1, value);
        EXPECT_TRUE(Lit(*modulator, 3).empty());
        EXPECT_FALSE(modulator->isTimerRunning());
        if (c.voices > 0)
            EXPECT_EQ(Colour(0), kOwn);
    }
}

TEST_F(VoiceModulatorTest, WithoutAnActiveColourTheLitVoiceIsTransparent)
{
    VoiceModulator* modulator = BuildSingle(2, "");
    ASSERT_NE(modulator, nullptr);
    if (!modulator->isShowing())
        GTEST_SKIP() << "the view cannot be shown here";
    // 1.0 x (2 - 1) points at voice 1, the last of the two.
    mModel.HostChange(1, 1.0f);
    EXPECT_EQ(Lit(*modulator, 2), std::vector<int> {1});
    EXPECT_EQ(Colour(1), 0u);
}

} // namespace
