/*
 * Builds a velocity roll with one fader per note slot from XML and checks how the model, the roll
 * and the faders act on one another. Host changes on the model decide whether a fader is shown,
 * how wide it is and in which colour it is drawn. Mouse events on a fader go the other way: they
 * change the roll's highlighted slots, emit its signal, and drag the other highlighted faders
 * along. The bench holds the model, the builder and the component tree; its Build has to succeed
 * before the roll or a slider can be fetched. The last test destroys roll and faders in either
 * order.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/jucecorvelllib/widgets/rolls/FloatRollTestSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/widgets/sliders/ISlider.h"
#include "jucecorvelllib/src/widgets/rolls/VelocityRollWithFloatParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using JCL::ISlider;
using JCL::PianoRollWithFloatParams;
using JCL::VelocityRollWithFloatParams;
using JCL::DeclarativeUI::BasicUIBuilder;
using JCL::DeclarativeUI::ViewBuildResult;
using KeystrandTest::ModelBuilder;
using KeystrandTest::TestParameterModel;

// These counts are repeated as literals in the XML that Build writes (steps-count,
// max-steps-per-column and the 200 pixel width), so they must be changed together.
constexpr std::int32_t kSteps = 2;
constexpr std::int32_t kSlots = 2;

/** A velocity roll "Vel" of 200 x 128 pixels (a step is 100 px wide) over 2 steps of 2 slots,
    role i bound to parameter i + 1, with one vertical fader per slot on its velocity. Pitch
    parameters have 129 values (1.0 is index 128: no note), lengths 128. */
class VelocityRollBench : public KeystrandTest::FloatRollTest::FloatRollParameters
{
public:
    VelocityRollBench() : FloatRollParameters(kSteps, kSlots, 129, 128) {}

    /** Binds every role but `skippedRole` and builds every slider but `skippedSlider`. */
    ViewBuildResult Build(const std::string& skippedRole = {}, const std::string& skippedSlider = {})
    {
        std::string children = RoleChildren(skippedRole);
        for (std::int32_t s = 0; s < kSteps; ++s)
            for (std::int32_t k = 0; k < kSlots; ++k)
            {
                // One name such as S1_I0 ties everything together: it selects the slider to skip,
                // ends the slider's title and picks the velocity parameter it is bound to.
                const std::string slot = "S" + std::to_string(s) + "_I" + std::to_string(k);
                if (slot == skippedSlider)
                    continue;
                // The faders start 100 pixels apart per step and 50 per slot, so slot (1, 1)
                // starts at x = 150.
                children += R"(<slider type="fader" title="Vel_Slider_)" + slot + R"(" param=")"
                    + std::to_string(Id("Velocity_" + slot)) + R"(" fader-size="10" jump-to-mouse="0" x=")"
                    + std::to_string(s * 100 + k * 50) + R"(" y="0" w="40" h="128"/>)";
            }
        const auto path = mFolder / "view.xml";
        KeystrandTest::WriteFile(path, R"(<rootnode><components x="0" y="0" w="400" h="300">)"
                                           R"(<velocityroll title="Vel" steps-count="2" max-steps-per-column="2" )"
                                           R"(steps-color="FF3060C0" edited-note-color="FFFFFF00" x="0" y="0" w="200" h="128">)"
                                           + children + "</velocityroll></components></rootnode>");
        return JCL::DeclarativeUI::TryBuildUI(mBuilder, path.string());
    }

    VelocityRollWithFloatParams& Roll()
    {
        auto* roll = dynamic_cast<VelocityRollWithFloatParams*>(mBuilder.FindComponent("Vel"));
        // A helper that returns a reference cannot report a null, so it throws, and the test
        // framework records the exception as a failure of the running test.
        if (roll == nullptr)
            throw std::runtime_error("no velocity roll");
        return *roll;
    }

    ISlider& Slider(std::int32_t step, std::int32_t slot)
    {
        // Slots are stored step by step: (1, 0) is index 1 * 2 + 0 = 2. The entry is null once the
        // slider has been deleted, and then this helper throws.
        ISlider* slider = Roll().GetSlider(static_cast<std::size_t>(step * kSlots + slot));
        if (slider == nullptr)
            throw std::runtime_error("no slider");
        return *slider;
    }

    /** Slot (0, 0) holds a note of pitch 10 and length index `length`. */
    void ShowFirstSlot(float length)
    {
        // The pitch is written without a notification and is picked up by the host changes that
        // follow. With 129 values the normalised pitch is 10 / 128; with 128 lengths the divisor
        // is 127.
        mModel.mParameters[Id("Pitch_S0_I0")].mValue = 10.0f / 128.0f;
        mModel.HostChange(Id("Length_S0_I0"), length / 127.0f);
        mModel.HostChange(Id("StepState_S0"), 1.0f);
    }

    // JUCE has to be running before the root component is built. The builder comes last because it
    // takes the root's address, and it is therefore destroyed before the root.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = KeystrandTest::MakeTempFolder("velocityroll");
    JCL::DeclarativeUI::SmartComponent mRoot {"root"};
    ModelBuilder<BasicUIBuilder> mBuilder {&mRoot, mModel};
};

TEST(VelocityRollTest, BuildsWithItsSlidersAndFailsWithoutARoleOrASlider)
{
    VelocityRollBench bench;
    const ViewBuildResult built = bench.Build();
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(bench.Roll().GetMaxParam1Value(), 127);
    // The 129 pitch values give 128 rows, because the last value stands for no note.
    EXPECT_EQ(bench.Roll().GetRowsCount(), 128u);
    EXPECT_EQ(bench.Slider(1, 1).getName().toStdString(), "Vel_Slider_S1_I1");

    struct Case
    {
        const char* mRole;
        const char* mSlider;
        const char* mError;
    };
    const Case cases[] {
        {"PositionPointerInStep", "", "Velocity Roll : unable to find mandatory parameter : IsRunning"},
        {"", "S1_I0", "Missing sliders"},
    };
    for (const Case& c : cases)
    {
        // Each failing build gets its own bench, so nothing left from an earlier build can supply
        // the missing part.
        VelocityRollBench failing;
        const ViewBuildResult failed = failing.Build(c.mRole, c.mSlider);
        EXPECT_TRUE(failed.Failed()) << c.mError;
        EXPECT_NE(failed.mError.find(c.mError), std::string::npos) << failed.mError;
    }
}

TEST(VelocityRollTest, AHostChangeShowsSizesOrHidesTheSlotSlider)
{
    struct Case
    {
        const char* mName;
        float mPitch;
        float mStepState;
        float mLengthIndex;
        bool mShown;
        int mWidth;
    };
    // Width: (length index + 1) half steps of 100 px.
    const Case cases[] {
        {"one half step", 10.0f / 128.0f, 1.0f, 0.0f, true, 50},
        {"three half steps", 10.0f / 128.0f, 1.0f, 2.0f, true, 150},
        {"the pitch past the rows", 1.0f, 1.0f, 2.0f, false, 0},
        {"the step off", 10.0f / 128.0f, 0.0f, 2.0f, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        VelocityRollBench bench;
        ASSERT_FALSE(bench.Build().Failed());
        // Pitch and length are set silently, so the slider is refreshed by the step state alone,
        // with both values already in place.
        bench.mModel.mParameters[bench.Id("Pitch_S0_I0")].mValue = c.mPitch;
        bench.mModel.mParameters[bench.Id("Length_S0_I0")].mValue = c.mLengthIndex / 127.0f;
        // The step is first set to the opposite state, so the second call is a real change for the
        // on cases and the off case alike.
        bench.mModel.HostChange(bench.Id("StepState_S0"), c.mStepState == 0.0f ? 1.0f : 0.0f);
        bench.mModel.HostChange(bench.Id("StepState_S0"), c.mStepState);
        ISlider& slider = bench.Slider(0, 0);
        EXPECT_EQ(slider.isVisible(), c.mShown);
        if (c.mShown)
        {
            // Length index 2 is three half steps, 3 * 50 = 150. The width of a hidden slider is
            // left unchecked.
            EXPECT_EQ(slider.getWidth(), c.mWidth);
        }
    }
}

TEST(VelocityRollTest, AVelocityChangeRedrawsTheFaderInTheNoteColour)
{
    VelocityRollBench bench;
    ASSERT_FALSE(bench.Build().Failed());
    bench.ShowFirstSlot(1.0f);
    ISlider& slider = bench.Slider(0, 0);
    for (const float velocity : {0.0f, 1.0f})
    {
        SCOPED_TRACE(velocity);
        bench.mModel.HostChange(bench.Id("Velocity_S0_I0"), velocity);
        const juce::Image picture = slider.createComponentSnapshot(slider.getLocalBounds(), false, 1.0f);
        // The 10 repeats the fader-size from the XML, so the rectangle is where the fader is drawn
        // for this velocity. At the extreme values 0 and 1 its centre is clamped to the picture
        // before the pixel is read.
        const juce::Point<int> centre = slider.GetValueRect(velocity, 10.0f).getCentre().toInt();
        EXPECT_EQ(picture.getPixelAt(std::clamp(centre.x, 0, picture.getWidth() - 1),
                                     std::clamp(centre.y, 0, picture.getHeight() - 1))
                      .getARGB(),
                  bench.Roll().GetNoteColour(velocity));
    }
}

TEST(VelocityRollTest, AClickMovesTheHighlightAndNamesTheSlot)
{
    VelocityRollBench bench;
    ASSERT_FALSE(bench.Build().Failed());
    VelocityRollWithFloatParams& roll = bench.Roll();
    std::vector<std::pair<int, int>> emitted;
    const auto connection = roll.mCurrentNoteChanged.connect([&emitted](int s, int k) { emitted.emplace_back(s, k); });
    const auto click = [](ISlider& slider) {
        slider.mouseDown(KeystrandTest::Mouse(slider, 20, 64));
        slider.mouseUp(KeystrandTest::Mouse(slider, 20, 64));
    };
    using Highlights = std::vector<std::array<std::int32_t, 2>>;

    click(bench.Slider(1, 0));
    // A click on another slot first announces (-1, -1), which clears the old highlight, and then
    // the new slot. Listeners must expect both calls in this order.
    EXPECT_EQ(emitted, (std::vector<std::pair<int, int>> {{-1, -1}, {1, 0}}));
    EXPECT_EQ(roll.GetHighlighted(), (Highlights {{1, 0}}));
    emitted.clear();
    click(bench.Slider(1, 0));
    EXPECT_TRUE(emitted.empty()) << "an already highlighted slider changes nothing";
    click(bench.Slider(0, 1));
    EXPECT_EQ(emitted, (std::vector<std::pair<int, int>> {{-1, -1}, {0, 1}}));
    EXPECT_EQ(roll.GetHighlighted(), (Highlights {{0, 1}}));

    // Unlike a click, SetEditedNote adds to the highlight and keeps the earlier slots, in the
    // order they were added. The pair (-1, -1) empties the list.
    roll.SetEditedNote(1, 1);
    EXPECT_EQ(roll.GetHighlighted(), (Highlights {{0, 1}, {1, 1}}));
    roll.SetEditedNote(1, 1);
    EXPECT_EQ(roll.GetHighlighted(), (Highlights {{0, 1}, {1, 1}})) << "a slot is highlighted once";
    roll.SetEditedNote(-1, -1);
    EXPECT_TRUE(roll.GetHighlighted().empty());
    // The lambda writes to a local vector that is destroyed before the bench, so it is
    // disconnected while both still exist.
    connection.disconnect();
}

TEST(VelocityRollTest, DraggingOneHighlightedSliderDragsTheOthersAsFar)
{
    VelocityRollBench bench;
    ASSERT_FALSE(bench.Build().Failed());
    VelocityRollWithFloatParams& roll = bench.Roll();
    // The start values lie well inside the range, so the follower has room to move as far as the
    // source without reaching an end.
    bench.mModel.HostChange(bench.Id("Velocity_S0_I0"), 0.5f);
    bench.mModel.HostChange(bench.Id("Velocity_S1_I0"), 0.2f);
    bench.mModel.HostChange(bench.Id("Velocity_S1_I1"), 0.7f);
    roll.SetEditedNote(0, 0);
    roll.SetEditedNote(1, 0);

    ISlider& source = bench.Slider(0, 0);
    const juce::Point<float> press {20.0f, 64.0f};
    // Pressing a slider that is already highlighted keeps the highlight as it is, so slot (1, 0)
    // is still a follower when the drag begins. The press position is passed on with the later
    // events, as the drag distance is measured from it.
    source.mouseDown(KeystrandTest::Mouse(source, press.x, press.y, juce::ModifierKeys::leftButtonModifier, press));
    source.mouseDrag(KeystrandTest::Mouse(source, 20, 44, juce::ModifierKeys::leftButtonModifier, press));
    source.mouseUp(KeystrandTest::Mouse(source, 20, 44, juce::ModifierKeys::leftButtonModifier, press));

    const float moved = bench.Value("Velocity_S0_I0") - 0.5f;
    // Moving up by 20 pixels raises the value. The test compares the two changes and does not fix
    // their size, which depends on the fader's travel.
    EXPECT_GT(moved, 0.0f);
    EXPECT_NEAR(bench.Value("Velocity_S1_I0") - 0.2f, moved, 1e-4f);
    EXPECT_FLOAT_EQ(bench.Value("Velocity_S1_I1"), 0.7f) << "a slider not highlighted stays";
}

TEST(VelocityRollTest, EitherTheRollOrASliderMayGoFirst)
{
    VelocityRollBench bench;
    ASSERT_FALSE(bench.Build().Failed());
    VelocityRollWithFloatParams& roll = bench.Roll();
    ISlider& gone = bench.Slider(0, 0);
    roll.SetEditedNote(0, 0);
    // The slider is deleted while it is highlighted, the hardest moment for the roll, which must
    // drop it from its slider list. The reference above dangles from here on.
    roll.DeleteChild(&gone);
    EXPECT_EQ(roll.GetSlider(0), nullptr);
    // The roll no longer reaches the deleted slider: not to show it, nor as a follower.
    bench.ShowFirstSlot(1.0f);
    bench.mModel.HostChange(bench.Id("Velocity_S0_I0"), 0.3f);
    roll.SetEditedNote(1, 0);
    ISlider& source = bench.Slider(1, 0);
    source.mouseDown(KeystrandTest::Mouse(source, 20, 64));
    // Slot (0, 0) was highlighted before its slider went, so this drag would touch the deleted
    // slider if the roll still held it as a follower.
    source.mouseDrag(KeystrandTest::Mouse(source, 20, 44, juce::ModifierKeys::leftButtonModifier, {20, 64}));
    source.mouseUp(KeystrandTest::Mouse(source, 20, 44, juce::ModifierKeys::leftButtonModifier, {20, 64}));
    roll.SetEditedNote(-1, -1);

    // A slider taken out of the roll outlives it and tells no one.
    std::unique_ptr<JCL::DeclarativeUI::SmartComponent> kept = roll.ReleaseChild("Vel_Slider_S1_I1");
    ASSERT_NE(kept, nullptr);
    auto* parent = dynamic_cast<JCL::DeclarativeUI::SmartComponent*>(roll.getParentComponent());
    ASSERT_NE(parent, nullptr);
    // Confirms that the parent really owns the roll, so DeleteChild destroys it and the mouse
    // events below reach a slider whose roll is gone.
    ASSERT_NE(parent->FindOwnedChildEntry(&roll), nullptr);
    parent->DeleteChild(&roll);
    // The slider must no longer call back into the destroyed roll. It is itself destroyed at the
    // end of the test, ahead of the bench, so JUCE is still running then.
    kept->mouseDown(KeystrandTest::Mouse(*kept, 20, 64));
    kept->mouseUp(KeystrandTest::Mouse(*kept, 20, 64));
}

} // namespace
