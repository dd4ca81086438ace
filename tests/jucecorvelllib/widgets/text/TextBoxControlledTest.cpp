/*
 * Checks a text box bound to a model parameter, from the XML that creates it to the events the
 * model records. Text going in is turned into a step or into bytes and written to the model, which
 * then tells the box what to show; a host change takes only the second half of that path. An edit
 * is framed by one begin and one end event, whatever ends it. The tests empty the event list
 * before they act, so what they read afterwards comes from that act alone.
 */
#include "tests/support/RunMessages.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/text/TextBoxControlled.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

using Strings = std::vector<std::string>;

// JUCE's text editor announces a change through a posted message, so the box hears of a keystroke
// only once the message loop has run.
void Pump()
{
    KeystrandTest::RunMessagesFor(20);
}

/** Parameter 3: 8 steps; 4: four data bytes; 5: sixteen data bytes; 6: continuous. A data
    write comes back to the box, as the product's controller sends it. */
class TextBoxControlledTest : public testing::Test
{
protected:
    TextBoxControlledTest()
    {
        mRoot.setSize(400, 300);
        mModel.mParameters[3].mName = "Steps";
        // Eight items give the steps 0 to 7, so step k has the value k / 7.
        mModel.mParameters[3].mItems = Strings(8, "step");
        for (const std::int32_t id : { 4, 5 })
            mModel.mParameters[id].mName = "Data" + std::to_string(id);
        // The length is the size in bytes that a write is cut or padded to; it matches the data
        // vectors set below.
        mModel.mParameters[4].mMaxTextLength = 4;
        mModel.mParameters[5].mMaxTextLength = 16;
        mModel.mExtras[4].mData = std::vector<std::uint8_t>(4, 0);
        mModel.mExtras[5].mData = std::vector<std::uint8_t>(16, 0);
        // It gets neither items nor data, which makes it the parameter that a text box must
        // refuse.
        mModel.mParameters[6].mName = "Level";
    }

    // The view goes through a real file, and each build in a test overwrites the same one.
    ViewBuildResult Build(const std::string& components)
    {
        const auto path = mFolder / "view.xml";
        WriteFile(path, "<rootnode><components>" + components + "</components></rootnode>");
        return TryBuildUI(mBuilder, path.string());
    }

    TextBoxControlled& Find(const std::string& title)
    {
        // Null covers both a missing title and a component that is not a bound text box. The
        // method returns a reference, so it throws in either case.
        auto* found = dynamic_cast<TextBoxControlled*>(mBuilder.FindComponent(title));
        if (found == nullptr)
            throw std::runtime_error("no bound text box " + title);
        return *found;
    }

    /** The model's events since the last call. */
    Strings Events() { return std::exchange(mModel.mEvents, {}); }

    // Declared first so that JUCE is running before any component is created and stops only after
    // they are gone. For the same reason the model and root come before the builder that refers to
    // them.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("textboxcontrolled");
    FeatureParameterModel mModel;
    ViewComp mRoot {"View"};
    ModelBuilder<BasicUIBuilder> mBuilder {&mRoot, mModel};
};

// The text entered, the last event it must cause, and the text the box shows afterwards, which
// differs when the entry was clamped.
struct StepCase
{
    std::string committed;
    std::string write;
    std::string shown;
};

TEST_F(TextBoxControlledTest, ADiscreteBoxWritesTheStepLessTheOffsetAndShowsClampedValues)
{
    ASSERT_FALSE(Build(R"(<textbox title="Box" param="3" data-type="dec" discrete-offset="1" editable="1"
                                   x="0" y="0" w="80" h="20"/>)")
                     .Failed());
    TextBoxControlled& box = Find("Box");
    EXPECT_EQ(box.GetText(), "1") << "step 0 shows as 1";
    // The step is the text less 1: 4 gives step 3, and 3 / 7 is 0.428571. 9 would be step 8, so it
    // is held at 7 and shown as 8; 0 would be -1, so it is held at 0 and shown as 1. Entries in
    // range end with a quiet write, clamped ones with a perform.
    const StepCase cases[] = {
        { "8", "quiet 3 1.000000", "8" },
        { "9", "perform 3 1.000000", "8" },
        { "0", "perform 3 0.000000", "1" },
        { "4", "quiet 3 0.428571", "4" },
    };
    for (const StepCase& c : cases)
    {
        SCOPED_TRACE(c.committed);
        // Drops the events of the build or of the previous case.
        Events();
        box.SetText(c.committed);
        const Strings events = Events();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), c.write);
        EXPECT_EQ(box.GetText(), c.shown);
        // Ends the edit, so that the next case starts a new one.
        box.NotifyEditingEnded(true);
    }

    ASSERT_FALSE(Build(R"(<textbox title="Hex" param="3" data-type="hex" x="0" y="30" w="80" h="20"/>)").Failed());
    // With no offset the last step shows as its own number, 7, with the hex prefix.
    mModel.HostChange(3, 1.0f);
    EXPECT_EQ(Find("Hex").GetText(), "0x7");
}

// The expected bytes are written as two hex digits each, the way the model logs a data write.
struct DataCase
{
    std::int32_t param;
    const char* dataType;
    std::string committed;
    std::string bytesHex;
    std::string shown;
};

TEST_F(TextBoxControlledTest, ADataBoxWritesTheEncodedBytesCutOrPaddedToTheSize)
{
    LogCapture log({ "gui notice" });
    const std::string twenty = "abcdefghijklmnopqrst";
    // 258 is 0x0102 and goes out low byte first as 02 01, padded with zeros to four bytes. A text
    // that is no number encodes to nothing, so padding alone fills the data and the box shows 0.
    // "abc" takes 3 of 16 bytes and leaves 13, which is 26 zero digits. The text of twenty letters
    // loses its last four.
    const DataCase cases[] = {
        { 4, "dec", "258", "02010000", "258" },
        { 4, "dec", "abc", "00000000", "0" },
        { 4, "hex", "0x1F", "1f000000", "0x1f" },
        { 5, "string", "abc", "616263" + std::string(26, '0'), "abc" },
        { 5, "string", twenty, "6162636465666768696a6b6c6d6e6f70", twenty.substr(0, 16) },
    };
    std::string elements;
    // All boxes go into one view and are named by their row, so Box0 and Box2 are a decimal and a
    // hex box on the same parameter.
    for (std::size_t k = 0; k < std::size(cases); ++k)
        elements += "<textbox title=\"Box" + std::to_string(k) + "\" param=\"" + std::to_string(cases[k].param)
                    + "\" data-type=\"" + cases[k].dataType + "\" editable=\"1\" x=\"0\" y=\"0\" w=\"80\" h=\"20\"/>";
    ASSERT_FALSE(Build(elements).Failed());
    for (std::size_t k = 0; k < std::size(cases); ++k)
    {
        const DataCase& c = cases[k];
        SCOPED_TRACE(c.committed);
        TextBoxControlled& box = Find("Box" + std::to_string(k));
        Events();
        box.SetText(c.committed);
        const Strings events = Events();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), "data " + std::to_string(c.param) + " " + c.bytesHex);
        EXPECT_EQ(box.GetText(), c.shown);
        box.NotifyEditingEnded(true);
    }
    EXPECT_TRUE(log.HasLine("gui", "error", "[EncodeText] the text entered in textbox is non decimal : "))
        << log.AllLines();

    // The model's bytes are shown as they come: the number least significant byte first.
    mModel.mExtras[4].mData = std::vector<std::uint8_t> { 3, 1 };
    // The bytes 3 and 1 give 3 + 1 * 256 = 259, or 0x103. The host change serves as the signal to
    // read the data again, and one change has to refresh both boxes.
    mModel.HostChange(4, 0.0f);
    EXPECT_EQ(Find("Box0").GetText(), "259");
    EXPECT_EQ(Find("Box2").GetText(), "0x103");
}

TEST_F(TextBoxControlledTest, EncodeTextTurnsNumbersIntoFourLittleEndianBytes)
{
    LogCapture log({ "gui notice" });
    // The length is given because the bytes include zeros, which would otherwise end the string
    // early.
    EXPECT_EQ(TextBoxControlled::EncodeText("258", kTextBoxDec), std::string("\x02\x01\x00\x00", 4));
    EXPECT_EQ(TextBoxControlled::EncodeText("ff", kTextBoxHex), std::string("\xff\x00\x00\x00", 4));
    // More than 32 bits can hold, so it is capped at the largest value and logged as a warning.
    // Text that is no number is an error and gives an empty result.
    EXPECT_EQ(TextBoxControlled::EncodeText("99999999999", kTextBoxDec), std::string("\xff\xff\xff\xff", 4));
    EXPECT_TRUE(log.HasLine("gui", "warning", "the integer entered in textbox is too big : 99999999999."));
    EXPECT_EQ(TextBoxControlled::EncodeText("x", kTextBoxHex), "");
    EXPECT_TRUE(log.HasLine("gui", "error", "[EncodeText] the text entered in textbox is non hexadecimal : x"));
    EXPECT_EQ(TextBoxControlled::EncodeText("a/b", kTextBoxFilename), "a/b");
}

// Sends the key straight to the editor, so the test needs neither a window nor keyboard focus.
void Press(TextBoxControlled& box, int keyCode)
{
    box.GetEditor().keyPressed(juce::KeyPress(keyCode));
}

TEST_F(TextBoxControlledTest, OneEditIsOneGestureHoweverItEnds)
{
    struct EndCase
    {
        const char* what;
        std::function<void(TextBoxControlled&)> end;
    };
    const EndCase ends[] = {
        { "Return", [](TextBoxControlled& box) { Press(box, juce::KeyPress::returnKey); } },
        { "Escape", [](TextBoxControlled& box) { Press(box, juce::KeyPress::escapeKey); } },
        { "click outside", [](TextBoxControlled& box) {
             // The focus loss is reported by calling the handler, as no real focus exists here.
             // Validation on focus loss is switched on first.
             box.SetValidateOnFocusLoss(true);
             box.textEditorFocusLost(box.GetEditor());
         } },
    };
    std::string elements;
    for (std::size_t k = 0; k < std::size(ends); ++k)
        elements += "<textbox title=\"Box" + std::to_string(k)
                    + "\" param=\"4\" data-type=\"dec\" editable=\"1\" x=\"0\" y=\"0\" w=\"80\" h=\"20\"/>";
    ASSERT_FALSE(Build(elements).Failed());
    for (std::size_t k = 0; k < std::size(ends); ++k)
    {
        const EndCase& c = ends[k];
        SCOPED_TRACE(c.what);
        TextBoxControlled& box = Find("Box" + std::to_string(k));
        Events();
        box.SetEditing(true);
        // Pumped after each key so that every keystroke is handled by itself, as with real typing:
        // 2, then 25, then 258.
        for (const char* key : { "2", "5", "8" })
        {
            box.GetEditor().insertTextAtCaret(key);
            Pump();
        }
        c.end(box);
        Pump();
        const Strings events = Events();
        ASSERT_GE(events.size(), 2u);
        // The begin must come first and the end last, and the counts below rule out a further
        // gesture opened for a single keystroke.
        EXPECT_EQ(events.front(), "begin 4");
        EXPECT_EQ(events.back(), "end 4");
        EXPECT_EQ(std::count(events.begin(), events.end(), "begin 4"), 1);
        EXPECT_EQ(std::count(events.begin(), events.end(), "end 4"), 1);
        // Keystrokes write as they come, so this event is there for Escape too, before the edit is
        // ended.
        EXPECT_NE(std::find(events.begin(), events.end(), "data 4 02010000"), events.end())
            << "the keystrokes wrote 258";
        EXPECT_FALSE(box.IsGestureOpen());
    }
}

TEST_F(TextBoxControlledTest, AnUpdateFromTheModelWritesNothingBack)
{
    ASSERT_FALSE(Build(R"(<textbox title="Box" param="3" data-type="dec" editable="1" x="0" y="0" w="80" h="20"/>)")
                     .Failed());
    TextBoxControlled& box = Find("Box");
    RegistryEntry entry;
    ASSERT_TRUE(box.GetSignal("TextUpdated", entry));
    Strings updates;
    // The cast throws unless the type matches the stored signal pointer exactly.
    boost::any_cast<boost::signals2::signal<void(const std::string&)>*>(entry.value)
        ->connect([&updates](const std::string& text) { updates.push_back(text); });
    Events();
    // 5 / 7 is step 5, shown without an offset. It is sent twice to show that a repeated value
    // still raises the signal.
    mModel.HostChange(3, 5.0f / 7.0f);
    mModel.HostChange(3, 5.0f / 7.0f);
    EXPECT_EQ(box.GetText(), "5");
    EXPECT_EQ(box.GetEditor().getText().toStdString(), "5");
    EXPECT_TRUE(Events().empty()) << "no gesture, no write";
    EXPECT_EQ(updates, (Strings { "5", "5" })) << "every refresh tells, changed or not";
}

struct CreationErrorCase
{
    const char* element;
    const char* message;
};

TEST_F(TextBoxControlledTest, ABoundBoxNeedsADataOrDiscreteParameter)
{
    const CreationErrorCase cases[] = {
        { R"(<textbox title="T" param="6"/>)", "T: TextBox parameter must be data or discrete." },
        { R"(<textbox title="T" param="3" data-type="string"/>)",
          "T: TextBox with discrete param must have data-type=\"dec\" or data-type=\"hex\"." },
    };
    for (const CreationErrorCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        const auto built = Build(c.element);
        ASSERT_TRUE(built.Failed());
        // Searched for as a part of the error, so the builder may put its own words around it.
        EXPECT_NE(built.mError.find(c.message), std::string::npos) << built.mError;
    }
}

} // namespace
