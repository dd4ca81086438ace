/*
 * Exercises a text slider bound to one model parameter: how it turns the value into text, how
 * typed digits become a new value, and what it paints. The fixture builds each slider from an
 * attribute string, sizes it and loads its children by hand. Keyboard entry follows a path: a
 * press arms the slider, the first accepted key opens the editor, and Return with a usable number,
 * Escape or a press elsewhere closes it. Part of that runs in posted messages, so tests pump
 * before they check it. Painting is checked on single pixels of off-screen images.
 */
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderViewTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/widgets/sliders/views/TextSlider.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using namespace KeystrandTest;

// Sliders made by one test share the bench and its parameter 1, so a value or item list set for
// one row is still there for the next unless the test sets it again.
class TextSliderTest : public testing::Test
{
protected:
    /** A text slider on parameter 1 from `attributes`, 100 x 20, its children loaded. */
    JCL::TextSlider& Create(const std::string& attributes, float value = 0.5f)
    {
        // The model gets the value before the slider exists, so the first text is already made
        // from it and no host change is needed.
        mBench.mModel.mParameters[1].mValue = value;
        mSliders.push_back(mBench.CreateWith(&LibrarySlider, "<textslider param=\"1\" " + attributes + "/>"));
        auto& slider = dynamic_cast<JCL::TextSlider&>(*mSliders.back());
        slider.setBounds(0, 0, 100, 20);
        // Runs after setBounds so that the layout of the text area sees the 100 x 20 size; the
        // width and height checks below depend on it.
        slider.UpdateAfterChildrenLoading();
        return slider;
    }

    // A left press at the centre of the view, passed straight to the handler. It arms the keyboard
    // but does not open the editor.
    void Press(JCL::TextSlider& slider) { slider.mouseDown(MouseWith(slider, 50.0f, 10.0f, juce::ModifierKeys::leftButtonModifier)); }

    // Every character goes to the slider itself, also after the editor has opened, so the slider
    // has to pass later digits on. The pump then lets posted messages run before the test looks at
    // the result.
    void Type(JCL::TextSlider& slider, const std::string& text)
    {
        for (char c : text)
            slider.keyPressed(juce::KeyPress(c, 0, static_cast<juce::juce_wchar>(c)));
        PumpMessages();
    }

    // Declared before mSliders, so it is destroyed after them: the sliders go while the model they
    // are bound to still exists.
    SliderBench mBench;
    PointerRecorder mPointer;
    std::vector<std::unique_ptr<ISlider>> mSliders;
};

TEST_F(TextSliderTest, WritesTheValueText)
{
    struct Row
    {
        const char* attributes;
        float value;
        std::vector<std::string> items;
        std::string valueText;
        const char* text;
    };
    // The value passes through the mapping before it is printed: -12 + 0.5 * 12 gives -6.0. With
    // display-mapping off the raw value shows, and reverse turns 0.75 into 1 - 0.75 = 0.250. With
    // three items the value picks the nearest index, so 0.9 * 2 = 1.8 gives entry 2, "Pure". A
    // fixed text needs an exact match (0.2500001 misses 0.25), its key may be an expression, and
    // only the first semicolon splits key from text.
    const Row rows[] = {
        {"", 0.5f, {}, "", "0.500"},
        {R"(text-for-value="0.25;Quarter")", 0.25f, {}, "", "Quarter"},
        {R"(text-for-value="0.25;Quarter")", 0.2500001f, {}, "", "0.250"},
        {R"(text-for-value="1 / 2;a;b" text-for-value="1;Full")", 0.5f, {}, "", "a;b"},
        {R"(text-for-value="1 / 2;a;b" text-for-value="1;Full")", 1.0f, {}, "", "Full"},
        {R"(precision-displayed="1" display-unit="1" unit="dB" mapping-min="-12" mapping-max="0")", 0.5f, {}, "",
         "-6.0 dB"},
        {R"(precision-displayed="1" display-unit="1" unit="dB" mapping-min="-12" mapping-max="0" text-prefix="Gain ")",
         0.5f, {}, "", "Gain -6.0 dB"},
        {R"(display-unit="1" unit="dB" display-mapping="0")", 0.75f, {}, "", "0.750"},
        {R"(display-mapping="0" reverse="1")", 0.75f, {}, "", "0.250"},
        {"", 0.5f, {"Tine", "Reed", "Pure"}, "", "Reed"},
        {R"(display-unit="1" unit="x")", 0.9f, {"Tine", "Reed", "Pure"}, "", "Pure x"},
        {R"(display-param-text="1")", 0.5f, {}, "42 Hz", "42 Hz"},
        {R"(precision-displayed="-2")", 0.5f, {}, "", "0"},
        // A value that is no number is no key of the fixed texts.
        {R"(text-for-value="0.25;Quarter" text-for-value="1;Full")", std::numeric_limits<float>::quiet_NaN(), {}, "",
         "0.000"},
    };
    for (const Row& row : rows)
    {
        // Both fields are written for each row, empty ones too, or the items of an earlier row
        // would turn a later number into a list entry.
        mBench.mModel.mParameters[1].mItems = row.items;
        mBench.mModel.mParameters[1].mValueText = row.valueText;
        const JCL::TextSlider& slider = Create(row.attributes, row.value);
        EXPECT_EQ(slider.GetText(), row.text) << row.attributes << " at " << row.value;
    }
}

TEST_F(TextSliderTest, ReadingErrorsCarryTheirTexts)
{
    struct Row
    {
        const char* attributes;
        const char* text;
    };
    // The key 0/0 evaluates to NaN, which can match no value, so it is reported as malformed even
    // though the entry before it is good. An arrows-size of 0/0 is refused for the same reason.
    const Row rows[] = {
        {R"(text-for-value="0.5")", "text-for-value attribute malformed in s. Should be 'value_in_float;text'."},
        {R"(display-arrows="1")", "s: Attribute (arrows-color) required not defined"},
        {R"(kbd-editable="maybe")", ""},
        {R"(text-for-value="1 +;x")", ""},
        {R"(text-for-value="0.25;Quarter" text-for-value="0/0;None")",
         "text-for-value attribute malformed in s. Should be 'value_in_float;text'."},
        {R"(display-arrows="1" arrows-color="#FFFFFFFF" arrows-size="0/0")", "s: attribute arrows-size is not a number"},
    };
    // The whole of Create runs inside the lambda, so an error counts whether it comes from reading
    // the attributes or from the step after the children are loaded.
    for (const Row& row : rows)
        ExpectThrownText([&] { Create(row.attributes); }, row.text, row.attributes);
}

TEST_F(TextSliderTest, DisplayMappingSlotShowsFromTheNextChange)
{
    mBench.mModel.mParameters[1].mItems = {};
    // 0.5 on a mapping from 0 to 10 shows as 5.00 with two decimals.
    JCL::TextSlider& slider = Create(R"(precision-displayed="2" mapping-min="0" mapping-max="10")", 0.5f);
    EXPECT_EQ(slider.GetText(), "5.00");
    auto mapping = GetSlotOf<void(int)>(slider, "DisplayMapping");
    ASSERT_TRUE(mapping);
    mapping(0);
    EXPECT_EQ(slider.GetText(), "5.00") << "kept until the value changes";
    // The new value is printed with the mapping already off, so 0.25 shows as 0.25 and not as
    // 2.50.
    mBench.mModel.HostChange(1, 0.25f);
    EXPECT_EQ(slider.GetText(), "0.25");

    auto arrows = GetSlotOf<void(const std::string&)>(slider, "SetArrowsColor");
    ASSERT_TRUE(arrows);
    arrows("FF102030");
    // The eight hex digits are read as alpha, red, green, blue: FF, 10, 20, 30.
    EXPECT_EQ(slider.mArrowsColour.getARGB(), 0xFF102030u);
    // Only a number of at most 32 bits is a colour; wider ones would wrap to their low bits.
    for (const char* text : {"red", "1FFFFFFFF", "FFFFFFFFFFFFFFFFFF", ""})
    {
        // A good colour is set first, so the check proves that a bad text resets the colour and
        // does not just leave the old one. 1FFFFFFFF needs 33 bits; cut to 32 it would pass as
        // opaque white.
        arrows("FF102030");
        arrows(text);
        EXPECT_EQ(slider.mArrowsColour.getARGB(), JCL::TextSlider::kNoColour) << text;
    }
}

// Each row presses, types and hits Return, then reads the value from the model. It covers three
// ways to read a number: against a list of numeric items, as an index into a list of words, and
// through the mapping of a continuous parameter.
TEST_F(TextSliderTest, TypedNumbersPickListEntriesAndValues)
{
    struct Row
    {
        std::vector<std::string> items;
        const char* attributes;
        const char* typed;
        // False means the number is refused: the model keeps its value and the editor stays open
        // on the typed text.
        bool written;
        float value;
    };
    // In a sorted numeric list the nearest entry wins: 3 lies midway between 2 and 4 and takes
    // index 2 in either order, so 2 / 3 is written, while 9 takes the last entry. An unsorted list
    // accepts only exact entries: 4 is index 1 of 0 to 2, so 0.5, and 3 is refused. For words the
    // number is the index, clamped, so -4 gives 0. A mapping from 20 to 220 turns 70 into 50 / 200
    // = 0.25 and clamps 999 to 1.
    const Row rows[] = {
        {{"1", "2", "4", "8"}, "", "3", true, 2.0f / 3.0f},
        {{"8", "4", "2", "1"}, "", "3", true, 2.0f / 3.0f},
        {{"1", "4", "2"}, "", "3", false, 0.0f},
        {{"1", "4", "2"}, "", "4", true, 0.5f},
        {{"1", "2", "4", "8"}, "", "9", true, 1.0f},
        {{"Tine", "Reed", "Pure"}, "", "1", true, 0.5f},
        {{"Tine", "Reed", "Pure"}, "", "-4", true, 0.0f},
        {{}, R"(mapping-min="20" mapping-max="220")", "70", true, 0.25f},
        {{}, R"(mapping-min="20" mapping-max="220")", "999", true, 1.0f},
        {{}, "", "-", false, 0.0f},
    };
    for (const Row& row : rows)
    {
        mBench.mModel.mParameters[1].mItems = row.items;
        // The value starts at 0, which is what a refused entry must leave behind.
        JCL::TextSlider& slider = Create(row.attributes, 0.0f);
        Press(slider);
        EXPECT_TRUE(slider.mKeyboardArmed);
        Type(slider, row.typed);
        ASSERT_TRUE(slider.mEditorShown) << row.typed;
        // The key that opened the editor must be in its text as well, or the first digit would be
        // lost.
        EXPECT_EQ(slider.GetTextEditor()->getText().toStdString(), row.typed);
        // Return goes to the editor, not to the slider. The pump lets whatever that posts finish
        // before the state is read.
        slider.GetTextEditor()->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        PumpMessages();
        EXPECT_EQ(slider.mEditorShown, !row.written) << row.typed;
        if (row.written)
            EXPECT_NEAR(mBench.mModel.mParameters[1].mValue, row.value, 1e-5f) << row.typed;
        else
            EXPECT_EQ(mBench.mModel.mParameters[1].mValue, 0.0f) << row.typed;
    }
}

// Follows one slider through several entries in a row, so each way of ending must leave it fit for
// the next press.
TEST_F(TextSliderTest, UnacceptedKeysAndOtherPressesEndTheEntry)
{
    JCL::TextSlider& slider = Create("");
    EXPECT_FALSE(slider.keyPressed(juce::KeyPress('5', 0, '5'))) << "not armed";
    Press(slider);
    // The refused key returns false, so it is not consumed, and it also ends the armed state: a
    // digit after it would need a new press.
    EXPECT_FALSE(slider.keyPressed(juce::KeyPress('a', 0, 'a')));
    EXPECT_FALSE(slider.mKeyboardArmed) << "a letter disarms";
    EXPECT_FALSE(slider.mEditorShown);

    Press(slider);
    Type(slider, "5");
    EXPECT_TRUE(slider.mEditorShown);
    EXPECT_TRUE(slider.GetTextEditor()->isVisible());
    EXPECT_FALSE(slider.GetTextDisplay()) << "the editor stands in for the text";
    // Calls the listener method directly instead of sending the key. The entry is dropped, and the
    // value checked below is still the 0.5 it was created with.
    slider.textEditorEscapeKeyPressed(*slider.GetTextEditor());
    EXPECT_FALSE(slider.mEditorShown);
    EXPECT_FALSE(slider.mKeyboardArmed);
    EXPECT_TRUE(slider.GetTextDisplay());
    EXPECT_EQ(mBench.mModel.mParameters[1].mValue, 0.5f);

    // A press on another component, as the view hears it while listening outside.
    Press(slider);
    // Listening outside starts from a posted call, so it is on only after the messages have run.
    PumpMessages();
    EXPECT_TRUE(slider.IsListeningOutside());
    Type(slider, "7");
    juce::Component other;
    other.setBounds(0, 0, 10, 10);
    // The event carries the other component as its source, which is how the slider can tell this
    // press from one on itself. It closes the editor and also stops the listening.
    slider.mouseDown(MouseWith(other, 1.0f, 1.0f, juce::ModifierKeys::leftButtonModifier));
    EXPECT_FALSE(slider.mEditorShown);
    EXPECT_FALSE(slider.IsListeningOutside());

    // With kbd-editable off a press does not arm the slider, so the digit is refused just as it is
    // before any press.
    JCL::TextSlider& locked = Create(R"(kbd-editable="0")");
    Press(locked);
    EXPECT_FALSE(locked.mKeyboardArmed);
    EXPECT_FALSE(locked.keyPressed(juce::KeyPress('5', 0, '5')));
}

// Number parsing throws, and ApplyTypedNumber has to catch it, print the exception's name and
// return false, leaving the model alone.
TEST_F(TextSliderTest, AFailedNumberIsPrinted)
{
    JCL::TextSlider& slider = Create("", 0.5f);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(slider.ApplyTypedNumber("-."));
    // A 1 followed by 400 zeros is well formed but larger than a double can hold, so it takes the
    // out_of_range path; "-." has no digit and takes the invalid_argument path.
    EXPECT_FALSE(slider.ApplyTypedNumber("1" + std::string(400, '0')));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "std::invalid_argument\nstd::out_of_range\n");
    EXPECT_EQ(mBench.mModel.mParameters[1].mValue, 0.5f);
}

TEST_F(TextSliderTest, AViewDeletedBeforeTheListenerCallIsLeftAlone)
{
    mBench.mModel.mParameters[1].mItems = {};
    JCL::TextSlider& slider = Create("");
    Press(slider);
    // Destroys the slider while the call posted by the press is still waiting in the queue.
    mSliders.clear();
    // The posted call finds the view gone; a listener for it would be a dangling pointer.
    PumpMessages();
    juce::Component other;
    // A second slider shows that the dropped call did no harm to later ones: its own press still
    // registers a listener.
    JCL::TextSlider& next = Create("");
    Press(next);
    PumpMessages();
    EXPECT_TRUE(next.IsListeningOutside());
    // Hiding the editor ends the listening even though no key has opened it yet.
    next.ShowEditor(false);
    EXPECT_FALSE(next.IsListeningOutside());
}

TEST_F(TextSliderTest, SpansGrowFromTheCentre)
{
    struct Row
    {
        bool rounded;
        float length;
        float factor;
        juce::Rectangle<float> span;
    };
    // A 100 x 20 view: rounded spans of factor 0.2 are T = 4 thick, r = 2, L = 46.
    const Row rows[] = {
        {true, 1.0f, 0.2f, {48.0f, 15.0f, 49.0f, 4.0f}},
        {true, 0.0f, 0.2f, {48.0f, 15.0f, 4.0f, 4.0f}},
        {false, 1.0f, 0.2f, {50.0f, 15.0f, 49.0f, 4.0f}},
        {false, -1.0f, 0.2f, {1.0f, 15.0f, 49.0f, 4.0f}},
        {false, 0.5f, 0.1f, {50.0f, 17.0f, 24.5f, 2.0f}},
    };
    JCL::TextSlider& slider = Create("");
    for (const Row& row : rows)
    {
        // The field is set directly on one shared slider; GetSpanRect reads it at each call, so no
        // rebuild is needed.
        slider.mRoundedSpan = row.rounded;
        EXPECT_EQ(slider.GetSpanRect(row.length, row.factor), row.span) << row.rounded << " " << row.length;
    }

    // Painted: the span and its mirror, half as thick.
    slider.mRoundedSpan = false;
    // The image starts fully transparent, so an alpha of 0 means nothing was drawn at that pixel.
    juce::Image image(juce::Image::ARGB, 100, 20, true);
    juce::Graphics g(image);
    slider.PaintValueSpan(g, 0.0f, 0.5f, juce::Colours::red, juce::Colours::transparentBlack, true);
    // Red may fall a few levels short of 255, so that rounding while blending does not fail the
    // test.
    const auto isRed = [](juce::Colour c) { return c.getAlpha() == 255 && c.getRed() > 250 && c.getGreen() == 0; };
    EXPECT_TRUE(isRed(image.getPixelAt(60, 16)));
    EXPECT_TRUE(isRed(image.getPixelAt(40, 18))) << "the mirror, 2 px thick";
    // Row 16 is lit on the right but clear on the left, which tells the thinner mirror from the
    // span.
    EXPECT_EQ(image.getPixelAt(40, 16).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(60, 10).getAlpha(), 0);
}

TEST_F(TextSliderTest, HoverColourAndArmedCorners)
{
    JCL::TextSlider& plain = Create("");
    const juce::Colour before = plain.GetTextPart().GetColour();
    plain.mouseEnter(MouseWith(plain, 5.0f, 5.0f, {}));
    EXPECT_EQ(plain.GetTextPart().GetColour(), before) << "no hover colour set";

    JCL::TextSlider& hover = Create(R"(text-color-hover="#FF00FF00")");
    hover.GetTextPart().SetColour(juce::Colour(0xFF0000FF));
    // Run a second time so that the slider takes the blue just set as its resting colour;
    // mouseExit has to bring that colour back.
    hover.UpdateAfterChildrenLoading();
    hover.mouseEnter(MouseWith(hover, 5.0f, 5.0f, {}));
    EXPECT_EQ(hover.GetTextPart().GetColour().getARGB(), 0xFF00FF00u);
    hover.mouseExit(MouseWith(hover, 5.0f, 5.0f, {}));
    EXPECT_EQ(hover.GetTextPart().GetColour().getARGB(), 0xFF0000FFu);

    // Armed, the view marks its corners in the text colour.
    EXPECT_EQ(hover.createComponentSnapshot(hover.getLocalBounds()).getPixelAt(0, 1).getAlpha(), 0);
    Press(hover);
    const juce::Image armed = hover.createComponentSnapshot(hover.getLocalBounds());
    EXPECT_EQ(armed.getPixelAt(0, 1).getBlue(), 255);
    EXPECT_GT(armed.getPixelAt(0, 1).getAlpha(), 0);
    EXPECT_EQ(armed.getPixelAt(50, 1).getAlpha(), 0) << "corners only";

    // In MIDI learn the text area takes the learn overlay.
    JCL::TextSlider& learning = Create(R"(value-marker="1")");
    JCL::DeclarativeUI::MidiAssignable& record = learning.GetMidiAssignable(1);
    // The overlay shows for a record attached to a MIDI manager.
    record.manager = JCL::BasicMidiAssignmentManager::GetInstance();
    record.mAssignable = true;
    record.mLearnActive = true;
    const juce::Image learn = learning.createComponentSnapshot(learning.getLocalBounds());
    EXPECT_GT(learn.getPixelAt(50, 5).getAlpha(), 0);
    // With the value marker on, the text area is the upper half, so the overlay covers y = 5 but
    // not y = 15.
    EXPECT_EQ(learn.getPixelAt(50, 15).getAlpha(), 0) << "the marker half stays clear";
    // A slider outside learn mode serves as the reference. Comparing the two disabled views,
    // rather than expecting a clear pixel, keeps the check valid whatever a disabled view paints
    // there.
    JCL::TextSlider& idle = Create(R"(value-marker="1")");
    learning.setEnabled(false);
    idle.setEnabled(false);
    EXPECT_EQ(learning.createComponentSnapshot(learning.getLocalBounds()).getPixelAt(50, 5),
              idle.createComponentSnapshot(idle.getLocalBounds()).getPixelAt(50, 5))
        << "a disabled view shows no learn overlay";
}

TEST_F(TextSliderTest, ValueMarkerAndArrowsTakeTheirShareOfTheView)
{
    JCL::TextSlider& marker = Create(R"(value-marker="1")");
    EXPECT_FLOAT_EQ(marker.GetTextPart().GetBounds().getHeight(), 10.5f) << "the upper half";
    juce::Image image(juce::Image::ARGB, 100, 20, true);
    {
        // The graphics context has its own block, so it is finished with the image before the
        // pixels are read.
        juce::Graphics g(image);
        marker.PaintValueMarker(g, 0.0f, juce::Colours::white, juce::Colours::transparentBlack, 1);
    }
    // Counting the lit pixels matters because the row check alone would also pass on an empty
    // image.
    int lit = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x)
            if (image.getPixelAt(x, y).getAlpha() > 0)
            {
                ++lit;
                EXPECT_GE(y, 10) << "the marker text stays in the lower half";
            }
    EXPECT_GT(lit, 0);

    // The arrows' font is not installed here: logged (once per font cache, this one fresh), and
    // the default font stands in.
    Corvell::JuceCorvellLib::AFont::DestroyInstance();
    // The capture has to start before the slider is created, since the missing font is logged
    // while it is being built.
    LogCapture log({"gui error"});
    JCL::TextSlider& arrows = Create(R"(display-arrows="1" arrows-color="#FFFFFFFF" arrows-size="8")");
    EXPECT_TRUE(log.HasLine("gui", "error", "Corvell.ttf"));
    EXPECT_EQ(arrows.mArrowIcon, "\xEE\xA9\x8A");
    EXPECT_FLOAT_EQ(arrows.GetTextPart().GetBounds().getWidth(), 96.0f) << "100 - trunc(8 / 2)";
    JCL::TextSlider& tall = Create(R"(display-arrows="1" arrows-color="#FFFFFFFF")");
    // Without arrows-size the view's height of 20 is used, and half of it, 10, comes off the
    // width.
    EXPECT_FLOAT_EQ(tall.GetTextPart().GetBounds().getWidth(), 90.0f) << "the view's height by default";
    // Half of this size is far more than 100, so the width has to be clamped at 0 and must not go
    // negative.
    JCL::TextSlider& outsized = Create(R"(display-arrows="1" arrows-color="#FFFFFFFF" arrows-size="1000000000000000000000000000000")");
    EXPECT_FLOAT_EQ(outsized.GetTextPart().GetBounds().getWidth(), 0.0f) << "arrows wider than the view leave no text";
    outsized.createComponentSnapshot(outsized.getLocalBounds());  // their box saturates instead of wrapping
}

TEST_F(TextSliderTest, FuzzyRangesFadeAcrossTheirSpan)
{
    // A span-height of 0.5 on a 20 px view gives the bar of 10 px.
    JCL::TextSlider& slider = Create(R"(fuzzy-marker-span="1" span-height="0.5")");
    juce::Image image(juce::Image::ARGB, 100, 20, true);
    {
        juce::Graphics g(image);
        slider.PaintValueRange(g, {0.2f, 0.6f, 0.4f, 0.0f, 1.0f}, juce::Colours::red, juce::Colours::transparentBlack,
                               1);
        // The minimum 0.7 lies past the maximum 0.6. Blue is used so that any trace of this range
        // shows up against the red one on the same image.
        slider.PaintValueRange(g, {0.7f, 0.6f, 0.4f, 1.0f, 1.0f}, juce::Colours::blue, juce::Colours::transparentBlack,
                               1);
    }
    // A bar 10 px thick at y = 9 from x = 20 to 60, faint at its start and full at its end.
    EXPECT_EQ(image.getPixelAt(10, 14).getAlpha(), 0);
    // The fade runs over 40 px from 0 to 1: x = 22 is about 2 / 40 of the way, an alpha near 13,
    // and x = 58 about 38 / 40, near 242. The limits of 40 and 220 leave room for rounding.
    EXPECT_LT(image.getPixelAt(22, 14).getAlpha(), 40);
    EXPECT_GT(image.getPixelAt(58, 14).getAlpha(), 220);
    EXPECT_EQ(image.getPixelAt(70, 14).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(40, 5).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(40, 14).getBlue(), 0) << "a range whose minimum passes its maximum draws nothing";
}

TEST_F(TextSliderTest, TheTableHoldsTheTextRows)
{
    JCL::TextSlider& slider = Create("");
    // Looks up names by themselves, so a lost table row is reported by name here and not as a
    // failed build elsewhere.
    const auto& table = slider.GetAttributesTable();
    EXPECT_EQ(table.GetName(), "textslider");
    for (const char* name : {"display-mapping", "display-unit", "unit", "precision-displayed", "adapt-precision",
                             "span-height", "rounded-span", "value-marker", "text-color-hover"})
        EXPECT_NE(table.FindEntry(name), nullptr) << name;
    auto precision = GetSlotOf<void(int)>(slider, "SetPrecisionDisplayed");
    ASSERT_TRUE(precision);
    precision(1);
    EXPECT_EQ(slider.mPrecisionDisplayed, 1u);
}

} // namespace
