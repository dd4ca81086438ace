/*
 * Builds views from markup and checks the components that the tags for the knob, the copy icon and
 * the LED produce. The tests look components up by title and cast them to the expected class, then
 * read back what the attributes set. They also cover how a knob picks up the MIDI assignment of
 * its parameter and how a bad attribute fails the build.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"

#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/graphics/CopyIcon.h"
#include "jucecorvelllib/src/graphics/Led.h"
#include "jucecorvelllib/src/graphics/OpenGLSlider.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using namespace Corvell::JuceCorvellLib;

TEST(GraphicsTagsBuildTest, TheBuilderMakesTheOpenGLComponentsFromTheirTags)
{
    ViewFixture view;
    const ViewBuildResult built = view.Build(
        R"(<rootnode><components x="0" y="0" w="200" h="150">
             <opengl_knob title="k" param="1" disc_color="red" bipolar="1" x="0" y="0" w="40" h="40"><label title="inner"/></opengl_knob>
             <copyicon title="c" index="2" x="50" y="0" w="20" h="20"/>
             <led title="l" x="80" y="0" w="10" h="10"/>
           </components></rootnode>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    const auto* knob = dynamic_cast<OpenGLSlider*>(view.mBuilder->FindComponent("k"));
    ASSERT_NE(knob, nullptr);
    EXPECT_TRUE(knob->IsBipolar());
    EXPECT_EQ(knob->GetDiscColour(), juce::Colours::red);
    // The markup nests a label in the knob, so a count of zero shows that it was dropped and not
    // merely absent.
    EXPECT_EQ(knob->getNumChildComponents(), 0) << "the knob's children are not built";
    EXPECT_EQ(knob->GetRenderValues().width, 40);
    const auto* icon = dynamic_cast<CopyIcon*>(view.mBuilder->FindComponent("c"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->mIndex, 2);
    EXPECT_NE(dynamic_cast<Led*>(view.mBuilder->FindComponent("l")), nullptr);
}

TEST(GraphicsTagsBuildTest, TheKnobShowsTheMidiAssignmentOfTheBuildersConfiguration)
{
    BasicMidiAssignmentManager midi;
    // Assigns controller 74 on channel 2 to parameter 1, before the view is built, so that the
    // knob can find it during the build.
    ASSERT_TRUE(midi.SetMIDICCAssigned(1, 74, 2, false));
    // The view is handed the manager's address, so the manager is declared first and is destroyed
    // after the view.
    ViewFixture view(0, &midi);
    const ViewBuildResult built = view.Build(
        R"(<rootnode><components x="0" y="0" w="200" h="150">
             <opengl_knob title="learnt" param="1" x="0" y="0" w="40" h="40"/>
             <opengl_knob title="free" param="2" x="50" y="0" w="40" h="40"/>
           </components></rootnode>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    struct Case
    {
        const char* title;
        std::int32_t cc;
        std::int32_t channel;
    };
    // The knob on parameter 2 has no assignment and reports -1 for both numbers, yet it still
    // points at the same manager.
    for (const Case& c : {Case {"learnt", 74, 2}, Case {"free", -1, -1}})
    {
        auto* knob = dynamic_cast<OpenGLSlider*>(view.mBuilder->FindComponent(c.title));
        ASSERT_NE(knob, nullptr) << c.title;
        // Fatal on purpose: the next line takes the first bound parameter by index.
        ASSERT_EQ(knob->GetBoundParameters().size(), 1u) << c.title;
        const DeclarativeUI::MidiAssignable& learn = knob->GetBoundParameters()[0].mMidiAssignable;
        EXPECT_EQ(learn.manager, &midi) << c.title;
        EXPECT_EQ(learn.mCc, c.cc) << c.title;
        EXPECT_EQ(learn.mChannel, c.channel) << c.title;
    }
}

TEST(GraphicsTagsBuildTest, AMalformedKnobFailsTheBuildWithItsTitle)
{
    ViewFixture view;
    const ViewBuildResult built = view.Build(
        R"(<rootnode><components><opengl_knob title="k" param="1" disc_color="nope" x="0" y="0" w="40" h="40"/></components></rootnode>)");
    // The bad colour is reported through the build result, with the title in front of the message
    // so that the faulty element can be found.
    EXPECT_NE(built.mError.find("k: "), std::string::npos) << built.mError;
}

} // namespace
