/*
 * Builds modbutton elements from short XML texts and drives them with host parameter changes,
 * modulation assignments and direct mouse calls. The checks read two logs, the gestures written to
 * the shared test model and the values sent by the HasModulation signal, together with the
 * button's enabled state, toggle state, tooltip lines and painted pixels. BuildMod empties both
 * logs once the button exists, so set-up that must be seen by the build goes before it and actions
 * under test go after it. A second fixture adds image files in a temporary folder to check which
 * picture the feedback selects.
 */
#include "tests/jucecorvelllib/widgets/buttons/ControlledButtonsTestSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"
#include "tests/support/ScopedResourcesFolder.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/widgets/buttons/ModulableButton.h"

#include <boost/signals2/signal.hpp>

#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ModulableButton;
using Corvell::JuceCorvellLib::DeclarativeUI::ParamInfoRecord;

// Parameter 3 is the button's value, 8 the on/off mod amount, 4 the four-state feedback.
constexpr int kValue = 3;
// Listed second in the XML, which is what makes it the amount; the id itself has no meaning to the
// button.
constexpr int kAmount = 8;
// Listed third and optional: a button built from the first two parameters alone reports no
// feedback.
constexpr int kFeedback = 4;

// Adds to the base fixture a builder for modulation buttons and a log of their signal. The model
// belongs to the fixture, so parameter values set for one button are still there when the same
// test builds the next one.
class ModulableButtonTest : public ControlledButtonsFixture
{
protected:
    ModulableButtonTest()
    {
        // The two items are what let this parameter pass as a mod amount. Parameter 9 gets a name
        // but no items here, and serves as an amount that the build must refuse.
        mModel.mParameters[kAmount].mName = "ModOn";
        mModel.mParameters[kAmount].mItems = {"Off", "On"};
        mModel.mParameters[9].mName = "Continuous";
    }

    // Keeps the order of the ids, because the position decides the role: value, then amount, then
    // feedback. For {3, 8} it returns two multiple_params elements, with param 3 first and param 8
    // second.
    static std::string Params(const std::vector<int>& ids)
    {
        std::string text;
        for (int id : ids)
            text += R"(<multiple_params param=")" + std::to_string(id) + R"("/>)";
        return text;
    }

    /** A "modbutton" over the parameters, with its signal recorded in mEmitted. */
    ModulableButton& BuildMod(const std::string& attributes, const std::vector<int>& ids = {kValue, kAmount, kFeedback})
    {
        // Tests build several buttons in a loop and Find looks them up by title, so a counter
        // makes the titles differ: mod1, mod2 and so on.
        const std::string title = "mod" + std::to_string(++mBuilt);
        const auto built = Build("<modbutton title=\"" + title + R"(" x="0" y="0" w="40" h="20" )" + attributes + ">"
                                 + Params(ids) + "</modbutton>");
        // Throws rather than asserts, because the fatal googletest assertions work only in
        // functions that return void, and this one returns a reference.
        if (built.Failed())
            throw std::runtime_error(built.mError);
        auto& button = Find<ModulableButton>(title);
        Corvell::JuceCorvellLib::DeclarativeUI::RegistryEntry entry;
        // GetSignal hands the signal out as a type-erased pointer. The any_cast below throws if
        // the signal does not have exactly the type void(int), so a changed signature fails the
        // test here.
        if (!button.GetSignal("HasModulation", entry))
            throw std::runtime_error("no HasModulation signal");
        // Assigning to a scoped_connection first disconnects the one it held, so after a further
        // BuildMod the earlier button no longer writes to mEmitted.
        mConnection = boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value)->connect([this](int v) {
            mEmitted.push_back(v);
        });
        // Drops whatever building and connecting logged, so that the expected lists hold only what
        // the test does next.
        mModel.mEvents.clear();
        mEmitted.clear();
        return button;
    }

    // Turns a state index from 0 to 3 into the normalised value of a four-step parameter, so index
    // 2 is sent as 2 / 3 = 0.667. It goes through HostChange, so the button learns of it as it
    // would of a change by the host.
    void SetFeedback(int index) { mModel.HostChange(kFeedback, static_cast<float>(index) / 3.0f); }

    // Declared before mConnection and so destroyed after it: the slot is disconnected while the
    // vector it writes to still exists.
    std::vector<int> mEmitted;
    boost::signals2::scoped_connection mConnection;
};

TEST_F(ModulableButtonTest, TheBuilderMakesItFromItsTag)
{
    // A fatal check, since the builds below can't succeed without a registered tag.
    ASSERT_NE(Corvell::JuceCorvellLib::DeclarativeUI::FindComponentTag("modbutton"), nullptr);
    // The colour text is alpha, red, green, blue in hexadecimal: FF is opaque, then 10, 20 and 30.
    ModulableButton& button = BuildMod(R"(mod-color="FF102030")");
    EXPECT_EQ(button.GetAttributesTable().GetName(), "modbutton");
    EXPECT_EQ(button.GetModColour(), juce::Colour(0xFF102030));
    EXPECT_TRUE(button.HasFeedback());
    // Leaving out the third id is allowed, and is the difference between a button with feedback
    // and one without.
    EXPECT_FALSE(BuildMod("", {kValue, kAmount}).HasFeedback());
    EXPECT_EQ(BuildMod("", {kValue, kAmount}).GetModColour(), juce::Colour(ModulableButton::kDefaultModColour));
}

// Which parameter a click writes, depending on the modulation, the feedback and the press mode.
TEST_F(ModulableButtonTest, AClickEditsTheModulationOnceOneIsAssigned)
{
    // kPressOnly stops between mouseDown and mouseUp, which separates what the press writes from
    // what the release writes.
    enum Gesture
    {
        kPressOnly,
        kClick
    };
    // One row is a starting situation, a gesture and the expected outcome. feedback is a state
    // index from 0 to 3, events is the full gesture log in order, and emitted is what
    // HasModulation sent during the gesture alone.
    struct Case
    {
        const char* what;
        bool modulation;
        int feedback;
        const char* attributes;
        Gesture gesture;
        float amountBefore;
        Strings events;
        bool enabled;
        std::vector<int> emitted;
    };
    // The parameter id in the events tells which target was chosen: 3 without a modulation, 8 with
    // one. A switch writes the opposite of the present state, so an amount that starts at 1.0
    // gives "perform 8 0.000000" and emits 0. An empty events list means that not even a begin or
    // end may be logged.
    const Case cases[] = {
        {"no modulation: release toggles the value", false, 0, "", kClick, 0.0f,
         {"begin 3", "perform 3 1.000000", "end 3"}, true, {}},
        {"no modulation: a press alone writes nothing", false, 0, "", kPressOnly, 0.0f, {}, true, {}},
        {"no modulation, on press: the press toggles the value", false, 0, R"(istrigonmousedown="1")", kPressOnly, 0.0f,
         {"begin 3", "perform 3 1.000000", "end 3"}, true, {}},
        {"no modulation, on press: the release adds nothing", false, 0, R"(istrigonmousedown="1")", kClick, 0.0f,
         {"begin 3", "perform 3 1.000000", "end 3"}, true, {}},
        {"feedback On keeps it a parameter button", false, 3, "", kClick, 0.0f,
         {"begin 3", "perform 3 1.000000", "end 3"}, true, {}},
        {"feedback Not Assigned Off disables it", false, 1, "", kClick, 0.0f, {}, false, {}},
        {"feedback Assigned On disables it", false, 2, R"(istrigonmousedown="1")", kClick, 0.0f, {}, false, {}},
        {"modulation: release switches the amount on", true, 0, "", kClick, 0.0f,
         {"begin 8", "perform 8 1.000000", "end 8"}, true, {1}},
        {"modulation: release switches the amount off", true, 0, "", kClick, 1.0f,
         {"begin 8", "perform 8 0.000000", "end 8"}, true, {0}},
        {"modulation: a press alone writes nothing", true, 0, "", kPressOnly, 0.0f, {}, true, {}},
        {"modulation, on press: the press switches the amount", true, 0, R"(istrigonmousedown="1")", kPressOnly, 0.0f,
         {"begin 8", "perform 8 1.000000", "end 8"}, true, {1}},
        {"modulation, on press: the release adds nothing", true, 0, R"(istrigonmousedown="1")", kClick, 0.0f,
         {"begin 8", "perform 8 1.000000", "end 8"}, true, {1}},
        {"modulation keeps it enabled under the feedback", true, 2, "", kClick, 0.0f,
         {"begin 8", "perform 8 1.000000", "end 8"}, true, {1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The rows share one model, so the three parameters are put back before the build;
        // otherwise a value toggled on by one row would make the next row's click write 0.
        mModel.mParameters[kValue].mValue = 0.0f;
        mModel.mParameters[kAmount].mValue = c.amountBefore;
        mModel.mParameters[kFeedback].mValue = 0.0f;
        ModulableButton& button = BuildMod(c.attributes);
        SetFeedback(c.feedback);
        // Set after the feedback, so in the row with state 2 the button is first disabled and then
        // enabled again by the assignment.
        if (c.modulation)
            button.SetHasModulation(true);
        // Assigning a modulation emits the current amount at once. Without this second clearing,
        // that value would stand in front of the one expected from the click.
        mModel.mEvents.clear();
        mEmitted.clear();

        EXPECT_EQ(button.isEnabled(), c.enabled);
        // The handlers are called directly, so the rows with a disabled button show that the
        // handlers themselves write nothing.
        button.mouseDown(MouseAt(button, 2.0f, 2.0f));
        if (c.gesture == kClick)
            button.mouseUp(MouseAt(button, 2.0f, 2.0f));
        EXPECT_EQ(mModel.mEvents, c.events);
        EXPECT_EQ(mEmitted, c.emitted);
        if (c.modulation)
        {
            // The click went to parameter 8, and the toggle state stands for parameter 3, which is
            // still 0.
            EXPECT_FALSE(button.GetToggleState()) << "the button's own state stays";
        }
    }
}

TEST_F(ModulableButtonTest, TheEnabledStateFollowsFeedbackAndModulation)
{
    ModulableButton& button = BuildMod("");
    // The steps act on a single button and build on each other, so their order matters: a
    // modulation set in one row lasts until a later row removes it.
    struct Step
    {
        const char* what;
        int feedback;
        int modulation; // -1 unchanged
        bool enabled;
    };
    // The button is enabled if a modulation is assigned or the feedback is 0 or 3. State 2 appears
    // without and then with a modulation, giving false and then true. The next row moves to state
    // 1 with the modulation still assigned, and its removal in that same state disables the
    // button.
    const Step steps[] = {
        {"Off", 0, -1, true},         {"Not Assigned Off", 1, -1, false}, {"Assigned On", 2, -1, false},
        {"On", 3, -1, true},          {"back to Assigned On", 2, -1, false},
        {"a modulation enables it", 2, 1, true}, {"whatever the feedback", 1, -1, true},
        {"its removal disables it again", 1, 0, false}, {"Off enables it", 0, -1, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        SetFeedback(step.feedback);
        if (step.modulation >= 0)
            button.SetHasModulation(step.modulation == 1);
        // The feedback state is checked in every step because a modulation overrides only its
        // effect on the enabled state, not the state reported.
        EXPECT_EQ(button.GetFeedbackState(), step.feedback);
        EXPECT_EQ(button.isEnabled(), step.enabled);
    }
}

TEST_F(ModulableButtonTest, HasModulationReportsTheAmountWhileAssigned)
{
    // Starts at 1 so that the host change to 0 after the build is a real change, which the button
    // must keep to itself while nothing is assigned.
    mModel.mParameters[kAmount].mValue = 1.0f;
    ModulableButton& button = BuildMod("");
    mModel.HostChange(kAmount, 0.0f);
    EXPECT_TRUE(mEmitted.empty()) << "nothing while no modulation is assigned";
    button.SetHasModulation(true);
    mModel.HostChange(kAmount, 1.0f);
    mModel.HostChange(kAmount, 0.0f);
    // Repeating the assignment must add no entry, and neither must the second removal below.
    button.SetHasModulation(true);
    button.SetHasModulation(false);
    button.SetHasModulation(false);
    // In order: 0 is the amount when assigned, 1 and 0 are the two host changes, and the last 0
    // comes from the removal, although the amount was already 0.
    EXPECT_EQ(mEmitted, (std::vector<int> {0, 1, 0, 0}))
        << "the state at assignment, each change, and one 0 at the removal";
    mModel.HostChange(kAmount, 1.0f);
    EXPECT_EQ(mEmitted.size(), 4u) << "silent again once removed";
    EXPECT_FALSE(button.GetToggleState()) << "the amount never moves the button's state";
    mModel.HostChange(kValue, 1.0f);
    EXPECT_TRUE(button.GetToggleState()) << "the value still does";
}

TEST_F(ModulableButtonTest, APressTakenByMidiLearnEditsNothing)
{
    // Both settings are tried because the click has a different target in each, and learn mode
    // must block the value edit as well as the amount edit.
    for (bool modulation : {false, true})
    {
        SCOPED_TRACE(modulation ? "with modulation" : "without modulation");
        for (const char* attributes : {"", R"(istrigonmousedown="1")"})
        {
            SCOPED_TRACE(attributes);
            ModulableButton& button = BuildMod(attributes);
            button.SetHasModulation(modulation);
            mModel.mEvents.clear();
            // The learn record of the first bound parameter decides for the whole button, even
            // with a modulation assigned, when a click would otherwise write the amount.
            auto& record = button.GetBoundParameters().front().mMidiAssignable;
            record.mAssignable = true;
            record.mLearnActive = true;
            Click(button);
            EXPECT_TRUE(mModel.mEvents.empty());
            EXPECT_FALSE(button.GetToggleState());
            record.mLearnActive = false;
        }
    }
}

TEST_F(ModulableButtonTest, FaultyParametersStopTheBuildWithTheirMessage)
{
    struct Case
    {
        std::vector<int> ids;
        const char* message;
    };
    // The rows follow the roles: too few parameters, then an amount that is not On/Off, then a
    // feedback without four values. The last row passes parameter 8 twice; it is a good amount,
    // but with two items it can't be a feedback.
    const Case cases[] = {
        {{kValue}, "ModulableButton need a param for the on/off value and a param for the modulation."},
        {{kValue, 7}, "ModulableButton: Mod Amount must be a On/Off parameter."},
        {{kValue, 9}, "ModulableButton: Mod Amount must be a On/Off parameter."},
        {{kValue, kAmount, 6},
         "ModulableButton: Feedback param must have 4 discrete values: Off, Not Assigned Off, Note Assigned On, and On."},
        {{kValue, kAmount, kAmount},
         "ModulableButton: Feedback param must have 4 discrete values: Off, Not Assigned Off, Note Assigned On, and On."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        // Uses Build and not BuildMod, which would throw on the failure that is expected here.
        const auto built = Build(R"(<modbutton title="bad" x="0" y="0" w="40" h="20">)" + Params(c.ids) + "</modbutton>");
        ASSERT_TRUE(built.Failed());
        // Searches for the message inside the error, so the builder may put more text around it.
        EXPECT_NE(built.mError.find(c.message), std::string::npos) << built.mError;
    }
}

TEST_F(ModulableButtonTest, TooltipLinesTellTheFeedbackAndTheModulation)
{
    struct Case
    {
        const char* what;
        int feedback;
        bool modulation;
        float amount;
        std::vector<std::pair<int, std::string>> lines;
    };
    // States 1 and 2 replace the value text by Off or On. The remark about the ASSIGN source is
    // present only without a modulation; with one, state 2 gives a plain "On" and a second line
    // tells the amount.
    const Case cases[] = {
        {"feedback Off: the value line", 0, false, 0.0f, {{kValue, "0 %"}}},
        {"Not Assigned Off", 1, false, 0.0f, {{kValue, "Off (Controlled by an ASSIGN source)"}}},
        {"Assigned On", 2, false, 0.0f, {{kValue, "On (Controlled by an ASSIGN source)"}}},
        {"Assigned On with a modulation", 2, true, 1.0f, {{kValue, "On"}, {kAmount, "On"}}},
        {"On with a modulation that is off", 3, true, 0.0f, {{kValue, "0 %"}, {kAmount, "Off"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mModel.mParameters[kAmount].mValue = c.amount;
        ModulableButton& button = BuildMod("");
        SetFeedback(c.feedback);
        button.SetHasModulation(c.modulation);
        // The list starts with one blank record, and the first row expects exactly one line, so
        // GetParamInfo must fill the record it is given and append only the line for the amount.
        std::vector<ParamInfoRecord> list {ParamInfoRecord {}};
        button.GetParamInfo(list);
        std::vector<std::pair<int, std::string>> lines;
        for (const ParamInfoRecord& record : list)
            lines.emplace_back(record.mParamId, record.mText);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(ModulableButtonTest, AnAssignedModulationThatIsOnFillsTheButton)
{
    mModel.mParameters[kAmount].mValue = 1.0f;
    ModulableButton& button = BuildMod(R"(mod-color="FF00FF00")");
    // Paints afresh at every call and reads the middle of the 40 x 20 button. Where the button
    // draws nothing, the black background shows through.
    const auto centre = [&button] { return PaintOverBlack(button).getPixelAt(20, 10); };
    // The amount is already 1 here, so this shows that an amount that is on does not fill the
    // button until a modulation is assigned.
    EXPECT_EQ(centre(), juce::Colours::black) << "no modulation, no fill";
    button.SetHasModulation(true);
    EXPECT_EQ(centre(), juce::Colour(0xFF00FF00));
    mModel.HostChange(kAmount, 0.0f);
    EXPECT_EQ(centre(), juce::Colours::black) << "the modulation is off";
}

// The picture follows the feedback: the assigned images in states 1 and 2, else the state image.
class ModulableButtonImagesTest : public ModulableButtonTest
{
protected:
    // The members are initialised before this body runs, so the folder exists and is already the
    // resources folder when the images are written.
    ModulableButtonImagesTest()
    {
        // Drops an image manager left by an earlier test, so that the images are looked up through
        // this fixture's folder.
        Corvell::JuceCorvellLib::CorvellImageManager::DestroyInstance();
        // Four plain colours, so a single pixel is enough to tell which image was drawn.
        const std::pair<const char*, juce::Colour> images[] = {{"on.png", juce::Colours::red},
                                                               {"off.png", juce::Colours::green},
                                                               {"aon.png", juce::Colours::blue},
                                                               {"aoff.png", juce::Colours::yellow}};
        for (const auto& [file, colour] : images)
            WritePngFile(mImages / file, SolidFrame(colour, 40, 20));
    }
    // The body runs before the members are destroyed, so the image manager goes while its folder
    // is still in place.
    ~ModulableButtonImagesTest() override { Corvell::JuceCorvellLib::CorvellImageManager::DestroyInstance(); }

    // Must stay above mResources, which is initialised from it.
    std::filesystem::path mImages = MakeTempFolder("modbutton-images");
    ScopedResourcesFolder mResources {mImages};
};

TEST_F(ModulableButtonImagesTest, TheFeedbackStateChoosesTheImage)
{
    struct Case
    {
        int feedback;
        float value;
        juce::Colour shown;
    };
    // In states 0 and 3 the value picks between on and off. In states 1 and 2 the value is
    // overruled: state 1 shows yellow although the value is 1, and state 2 shows blue although it
    // is 0.
    const Case cases[] = {
        {0, 0.0f, juce::Colours::green}, {0, 1.0f, juce::Colours::red},   {1, 1.0f, juce::Colours::yellow},
        {2, 0.0f, juce::Colours::blue},  {3, 0.0f, juce::Colours::green}, {3, 1.0f, juce::Colours::red},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("feedback " + std::to_string(c.feedback) + " value " + std::to_string(c.value));
        mModel.mParameters[kValue].mValue = c.value;
        // Built while the feedback disables it: enabling it later must not leave a disabled look.
        mModel.mParameters[kFeedback].mValue = 1.0f / 3.0f;
        ModulableButton& button = BuildMod(
            R"(img-on="on.png" img-off="off.png" img-assigned-on="aon.png" img-assigned-off="aoff.png")");
        // Confirms the starting point; if the button were enabled here, the rows would no longer
        // cover the change from disabled to enabled.
        EXPECT_FALSE(button.isEnabled());
        // A modulation keeps it enabled, so the disabled tint stays out of the picture.
        button.SetHasModulation(true);
        SetFeedback(c.feedback);
        EXPECT_EQ(ColourText(PaintOverBlack(button).getPixelAt(20, 10)), ColourText(c.shown));
    }
}

// In learn mode the overlay takes the shape of the picture on show, which in feedback states 1
// and 2 is an assigned image, not the state image.
TEST_F(ModulableButtonImagesTest, TheLearnOverlayTakesTheShapeOfTheAssignedImageShown)
{
    // Fully transparent, so an overlay shaped after the state image would cover nothing.
    WritePngFile(mImages / "clear.png", juce::Image(juce::Image::ARGB, 40, 20, true));
    juce::Image half(juce::Image::ARGB, 40, 20, true);
    {
        // The inner block ends the Graphics object, and with it the drawing, before the image is
        // written to disk.
        juce::Graphics g(half);
        g.setColour(juce::Colours::yellow);
        // Covers x from 20 to 39; the left half stays transparent.
        g.fillRect(20, 0, 20, 20);
    }
    WritePngFile(mImages / "half.png", half);
    Corvell::JuceCorvellLib::BasicMidiAssignmentManager manager;
    for (const int feedback : {1, 2})
    {
        SCOPED_TRACE("feedback " + std::to_string(feedback));
        ModulableButton& button = BuildMod(
            R"(img-on="clear.png" img-off="clear.png" img-assigned-on="half.png" img-assigned-off="half.png")");
        // A modulation keeps it enabled, so the overlay shows.
        button.SetHasModulation(true);
        SetFeedback(feedback);
        // The learn record is filled in by hand, as no learn session is started here.
        auto& record = button.GetBoundParameters().front().mMidiAssignable;
        record.component = &button;
        record.manager = &manager;
        record.mAssignable = true;
        record.mLearnActive = true;
        const juce::Image picture = PaintOverBlack(button);
        // Pixel 5 lies in the clear half and must stay black, so the overlay is not a plain
        // rectangle. Pixel 30 lies in the opaque half: had the overlay followed clear.png, the
        // bare yellow of the image would still show there.
        EXPECT_EQ(ColourText(picture.getPixelAt(5, 10)), ColourText(juce::Colours::black))
            << "the image is clear there";
        EXPECT_NE(ColourText(picture.getPixelAt(30, 10)), ColourText(juce::Colours::yellow)) << "the overlay is over it";
        record.mLearnActive = false;
    }
}

} // namespace
