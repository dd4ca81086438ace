// The drawn keyboard: key geometry from the pictures, keys written as parameters through the
// host's gestures, glissando, the pressed look from the parameter values, and its faults.

#include "tests/jucecorvelllib/DeclarativeUI/InternalParamIds.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/widgets/keyboards/SoftKeyboard.h"

#include <gtest/gtest.h>

#include <limits>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::SoftKeyboard;
using Strings = std::vector<std::string>;

// Four different colours, so that a single pixel tells both the kind of key and whether it is
// shown pressed.
const juce::Colour kWhiteUp(0xFFE6E6E6);
const juce::Colour kWhiteDown(0xFFFF0000);
const juce::Colour kBlackUp(0xFF000000);
const juce::Colour kBlackDown(0xFF0000FF);

/** Parameters 0..12 for the keys; white pictures 20 x 100, black 12 x 50. */
class SoftKeyboardTest : public OlderSliderFixture
{
protected:
    SoftKeyboardTest()
    {
        // One named parameter for each key that MakeOctave builds.
        for (std::int32_t id = 0; id < 13; ++id)
            mModel.mParameters[id].mName = "Key" + std::to_string(id);
        // The pictures must be on disk before a keyboard is created, because Create loads them by
        // the names that Element writes.
        WriteImage("kbd/wd.png", SolidFrame(kWhiteDown, 20, 100));
        WriteImage("kbd/wu.png", SolidFrame(kWhiteUp, 20, 100));
        WriteImage("kbd/bd.png", SolidFrame(kBlackDown, 12, 50));
        WriteImage("kbd/bu.png", SolidFrame(kBlackUp, 12, 50));
    }

    static std::string Element(const std::string& attributes)
    {
        // param is the id of the first key, and key k takes id k. The key range and the margin
        // come from the caller.
        return R"(<soft-keyboard param="0" white-pressed="kbd/wd.png" white-released="kbd/wu.png" )"
               R"(black-pressed="kbd/bd.png" black-released="kbd/bu.png" )"
               + attributes + "/>";
    }

    /** Built from the attributes, loaded at `width` x 100. */
    std::unique_ptr<SoftKeyboard> Make(const std::string& attributes, int width = 160)
    {
        // The fixture keeps the document, so it outlives the keyboard that a test holds in a
        // local.
        mDocuments.push_back(ParseXml(Element(attributes)));
        auto keyboard = SoftKeyboard::Create(*mDocuments.back()->mRoot, "kbd", mShared);
        // The size is set before loading, because the white margin is meant for the width at load
        // and scales from there: 1 at a width of 160 becomes 2 at 320. The log is cleared last, so
        // a test sees just its own events.
        keyboard->setBounds(0, 0, width, 100);
        keyboard->UpdateAfterChildrenLoading();
        mModel.mEvents.clear();
        return keyboard;
    }
    /** An octave and a note from 48: C D E F G A B C white (8), five black. */
    std::unique_ptr<SoftKeyboard> MakeOctave(const std::string& extra = "")
    {
        // The blank at the end of the literal keeps the extra attributes apart from white-margin.
        return Make(R"(nb-keys="13" first-midi-note="48" white-margin="1" )" + extra);
    }

    juce::Colour Pixel(SoftKeyboard& keyboard, int x, int y)
    {
        // The area is the whole component and the scale is 1, so x and y are the component's own
        // coordinates.
        return keyboard.createComponentSnapshot(keyboard.getLocalBounds(), false, 1.0f).getPixelAt(x, y);
    }
};

TEST_F(SoftKeyboardTest, TheTagNamesTheDrawnKeyboardsCreator)
{
    const auto* tag = Corvell::JuceCorvellLib::DeclarativeUI::FindComponentTag("soft-keyboard");
    ASSERT_NE(tag, nullptr);
    // Compares the function pointers, so the tag has to lead to the creator of this very class and
    // not just be known.
    EXPECT_EQ(tag->mCreate, &Corvell::JuceCorvellLib::DeclarativeUI::CreateFromElement<SoftKeyboard>);
}

TEST_F(SoftKeyboardTest, WhiteKeysShareTheWidthAndBlackKeysSitBeforeTheNextWhiteKey)
{
    const auto keyboard = MakeOctave();
    // Notes 48 to 60 hold eight white keys, so a width of 160 gives each of them 20 pixels; the
    // last one, key 12, begins at 140.
    EXPECT_EQ(keyboard->GetNbWhiteKeys(), 8);
    EXPECT_EQ(keyboard->GetNbBlackKeys(), 5);
    // The black picture is half as high as the white one, so black keys take half of the
    // component's height of 100.
    EXPECT_EQ(keyboard->GetBlackKeyHeight(), 50);
    struct Rect
    {
        std::int32_t key;
        std::int32_t x0;
        std::int32_t x1;
    };
    // White keys are 20 wide less the margin; a black key is 12 wide and starts 0.6 (before D
    // and G), 0.4 (before E and B) or 0.5 (before A) of its width left of the next white key.
    const Rect rects[] = {
        {0, 0, 19},   {2, 20, 39},  {4, 40, 59},   {5, 60, 79},   {12, 140, 159},
        {1, 13, 25},  {3, 36, 48},  {6, 73, 85},   {8, 94, 106},  {10, 116, 128},
    };
    // The start of a black key ends up on the next whole pixel. D begins at 20, and 20 less 0.6 *
    // 12 is 12.8, which becomes 13. E begins at 40, and 40 less 0.4 * 12 is 35.2, which becomes
    // 36.
    for (const Rect& r : rects)
    {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(keyboard->GetKeyRect(r.key).mX0, r.x0);
        EXPECT_EQ(keyboard->GetKeyRect(r.key).mX1, r.x1);
    }
    // A white key now takes 320 / 8 = 40 pixels and the margin is 2, hence 38.
    keyboard->setSize(320, 100);
    keyboard->UpdateChildrenBounds();
    EXPECT_EQ(keyboard->GetKeyRect(0).mX1, 38) << "the margin grows with the width";
}

TEST_F(SoftKeyboardTest, APressWritesTheVelocityInOneGestureAndTheReleaseZero)
{
    struct Case
    {
        const char* what;
        float x;
        float y;
        const char* perform;
        const char* release;
    };
    // The velocity is the depth of the press within the key in whole steps of 127. Half the height
    // is 63.5, cut to 63, and 63 / 127 = 0.496063; 70 % is 88.9, cut to 88, which gives 0.692913.
    // The top edge gives 1 / 127 and not 0, because 0 is what a release writes. A black key
    // measures against its own height of 50.
    const Case cases[] = {
        {"white key at half height", 5, 50, "perform 0 0.496063", "perform 0 0.000000"},
        {"white key at its top edge", 5, 0, "perform 0 0.007874", "perform 0 0.000000"},
        {"white key at the bottom", 5, 100, "perform 0 1.000000", "perform 0 0.000000"},
        {"black key at half its height", 18, 25, "perform 1 0.496063", "perform 1 0.000000"},
        {"black key at its foot", 18, 50, "perform 1 1.000000", "perform 1 0.000000"},
        {"white key under a black key's height", 22, 70, "perform 2 0.692913", "perform 2 0.000000"},
    };
    // x 18 lies over both C and the black key 1, and the black key takes the press. At x 22 and y
    // 70 the pointer is below the foot of that black key, so D is struck.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto keyboard = MakeOctave();
        keyboard->mouseDown(Mouse(*keyboard, c.x, c.y));
        keyboard->mouseUp(Mouse(*keyboard, c.x, c.y));
        // Cuts the id out of the text: it begins after the 8 characters of "perform " and ends at
        // the next blank.
        const std::string key = std::string(c.perform).substr(8, std::string(c.perform).find(' ', 8) - 8);
        EXPECT_EQ(mModel.mEvents, (Strings {"begin " + key, c.perform, "end " + key, "begin " + key, c.release,
                                            "end " + key}));
    }
}

TEST_F(SoftKeyboardTest, ADragReleasesTheHeldKeyAndStrikesTheOneUnderTheMouse)
{
    struct Step
    {
        float x;
        float y;
        Strings performs;
    };
    // From C: onto D at 80 % height, back onto C at half height (a retrigger), off the
    // keyboard (a release), back in on E.
    const Step steps[] = {
        {25, 80, {"perform 0 0.000000", "perform 2 0.795276"}},
        {27, 90, {}},
        {5, 50, {"perform 2 0.000000", "perform 0 0.496063"}},
        {5, 150, {"perform 0 0.000000"}},
        {45, 60, {"perform 4 0.598425"}},
    };
    // One keyboard and one drag run through the whole table, so what a row expects depends on the
    // key held after the row before it. The second row moves within D and must not strike it
    // again.
    const auto keyboard = MakeOctave();
    keyboard->mouseDown(Mouse(*keyboard, 5, 50));
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.x);
        mModel.mEvents.clear();
        // The last argument is where the button went down, which stays the same throughout the
        // drag.
        keyboard->mouseDrag(Mouse(*keyboard, step.x, step.y, juce::ModifierKeys::leftButtonModifier, {5, 50}));
        Strings performs;
        // Picks out the writes, whose order matters here: the old key is released before the new
        // one is struck.
        for (const std::string& event : mModel.mEvents)
            if (event.rfind("perform", 0) == 0)
                performs.push_back(event);
        EXPECT_EQ(performs, step.performs);
    }
    mModel.mEvents.clear();
    keyboard->mouseUp(Mouse(*keyboard, 45, 60, juce::ModifierKeys::leftButtonModifier, {5, 50}));
    // The drag ended on E, so the release goes to key 4 alone. C, where the press began, was
    // released on the way.
    EXPECT_EQ(mModel.mEvents, (Strings {"begin 4", "perform 4 0.000000", "end 4"}));
}

TEST_F(SoftKeyboardTest, AHostChangeLightsTheKeyWithoutWritingBack)
{
    const auto keyboard = MakeOctave();
    struct Case
    {
        std::int32_t key;
        float value;
        int x;
        int y;
        juce::Colour lit;
        juce::Colour unlit;
    };
    // Row 90 is below the black keys, so x 30 shows D itself, while x 18 in row 20 is on black key
    // 1. A value of 0.5 lights a key just as 1.0 does.
    const Case cases[] = {
        {2, 0.5f, 30, 90, kWhiteDown, kWhiteUp},
        {1, 1.0f, 18, 20, kBlackDown, kBlackUp},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Pixel(*keyboard, c.x, c.y), c.unlit);
        mModel.HostChange(c.key, c.value);
        EXPECT_TRUE(keyboard->IsKeyShownPressed(c.key));
        EXPECT_EQ(Pixel(*keyboard, c.x, c.y), c.lit);
        mModel.HostChange(c.key, 0.0f);
        EXPECT_FALSE(keyboard->IsKeyShownPressed(c.key));
    }
    // The message is evaluated on failure, when the log holds at least one event, so front() isn't
    // called on an empty one.
    EXPECT_TRUE(mModel.mEvents.empty()) << mModel.mEvents.front();
}

TEST_F(SoftKeyboardTest, KeysBelowTheFirstActiveNoteAreShadedAndIgnoreTheMouse)
{
    // The first note is 48, so a first active note of 50 leaves keys 0 and 1, C and C#, without
    // mouse input.
    const auto keyboard = MakeOctave(R"(first-active-midi-note="50")");
    keyboard->mouseDown(Mouse(*keyboard, 5, 50));
    keyboard->mouseUp(Mouse(*keyboard, 5, 50));
    EXPECT_TRUE(mModel.mEvents.empty());
    const juce::Colour shaded = Pixel(*keyboard, 5, 90);
    EXPECT_LT(shaded.getBrightness(), kWhiteUp.getBrightness() * 0.7f) << "under the half-transparent shade";
    EXPECT_EQ(Pixel(*keyboard, 45, 90), kWhiteUp) << "E is active";
    keyboard->mouseDown(Mouse(*keyboard, 45, 70));
    // Inactive keys still count in the numbering, so E keeps parameter 4.
    EXPECT_EQ(mModel.mEvents, (Strings {"begin 4", "perform 4 0.692913", "end 4"}));
}

TEST_F(SoftKeyboardTest, ANewStartOffsetReReadsThePressedKeys)
{
    const auto keyboard = MakeOctave();
    mModel.HostChange(3, 0.5f);
    ASSERT_TRUE(keyboard->IsKeyShownPressed(3));
    keyboard->SetStartNoteOffset(0);
    EXPECT_TRUE(keyboard->IsKeyShownPressed(3)) << "the same offset changes nothing";
    // The offset moves the notes that are drawn, while parameters stay with their notes. Drawn key
    // i now has note 48 + 1 + i, so the key of parameter 3 is drawn as key 2. IsKeyShownPressed
    // takes the drawn index, but KeyIndexAt answers with the index among the parameters.
    keyboard->SetStartNoteOffset(1);
    EXPECT_EQ(keyboard->NoteOfDrawnKey(0), 49);
    EXPECT_TRUE(keyboard->IsKeyShownPressed(2)) << "key 3 is now drawn second to the left";
    EXPECT_FALSE(keyboard->IsKeyShownPressed(3));
    EXPECT_EQ(keyboard->KeyIndexAt({2, 90}), 2) << "the leftmost white key is D now, key 2 of the parameters";
}

TEST_F(SoftKeyboardTest, AnOffsetFarPastTheNotesIsBounded)
{
    constexpr std::int32_t kBound = SoftKeyboard::kMaxStartNoteOffset;
    const struct
    {
        std::int32_t mOffset;
        std::int32_t mKept;
    } cases[] = {{std::numeric_limits<std::int32_t>::max(), kBound},
                 {std::numeric_limits<std::int32_t>::min(), -kBound},
                 {kBound, kBound},
                 {-200, -200}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mOffset);
        const auto keyboard = MakeOctave();
        // Goes through the slot published under this name. It takes a plain int, so values at both
        // ends of int can arrive here.
        GetSlotOf<void(int)>(*keyboard, "SetStartNoteOffset")(c.mOffset);
        EXPECT_EQ(keyboard->GetStartNoteOffset(), c.mKept);
        // The note is the sum of first note, offset and drawn index; with an offset at the ends of
        // int this sum would overflow.
        EXPECT_EQ(keyboard->NoteOfDrawnKey(12), 48 + c.mKept + 12);
        const std::int32_t k = keyboard->KeyIndexAt({2, 90});
        // A hit comes back as the drawn index plus the offset, so taking the offset off again must
        // give a key that is drawn. -1 means no key.
        EXPECT_TRUE(k == -1 || (k - c.mKept >= 0 && k - c.mKept < keyboard->GetNbDrawnKeys())) << k;
        mModel.mEvents.clear();
        // The parameters belong to keys 0 to 12. With an offset of -200 the drawn keys are -200 to
        // -188, so a press finds nothing to write to.
        keyboard->mouseDown(Mouse(*keyboard, 2, 90));
        EXPECT_TRUE(mModel.mEvents.empty()) << "no key of the parameters is under the mouse";
        (void) Pixel(*keyboard, 80, 50);
    }
    // An offset read from the element is held to the same limit as one that comes through the
    // slot.
    const auto fromXml = MakeOctave(R"(start-note-offset="2147483647")");
    EXPECT_EQ(fromXml->GetStartNoteOffset(), kBound);
}

TEST_F(SoftKeyboardTest, DegenerateRangesAndWidthsKeepTheKeysInsideTheComponent)
{
    struct Case
    {
        const char* what;
        const char* attributes;
        int widthAtLoad;
        std::int32_t offset;
    };
    // Note 49 alone is a black key, which leaves no white key to share the width. Three keys from
    // 49 hold one white key, D; moved by 1 they are 50 to 52 and hold two, D and E, so the white
    // width has to be worked out again as 80 pixels.
    const Case cases[] = {
        {"no white key at all", R"(nb-keys="1" first-midi-note="49" white-margin="1")", 160, 0},
        {"a zero width at load", R"(nb-keys="13" first-midi-note="48" white-margin="1")", 0, 0},
        {"an offset that adds a white key", R"(nb-keys="3" first-midi-note="49" white-margin="1")", 160, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto keyboard = Make(c.attributes, c.widthAtLoad);
        // The real size comes after loading, so the second case has to lay out its keys from a
        // first width of 0.
        keyboard->setSize(160, 100);
        keyboard->UpdateChildrenBounds();
        keyboard->SetStartNoteOffset(c.offset);
        std::int32_t right = 0;
        for (std::int32_t i = 0; i < keyboard->GetNbDrawnKeys(); ++i)
        {
            const SoftKeyboard::KeyRect rect = keyboard->GetKeyRect(i);
            // A black key reaches to the left of the white key after it. Where that is the first
            // white key drawn, it may begin before 0, by at most its own width of 12.
            EXPECT_GE(rect.mX0, -12) << i;
            EXPECT_LE(rect.mX1, 160) << i;
            EXPECT_LE(rect.mX0, rect.mX1) << i;
            right = std::max(right, rect.mX1);
        }
        // The right edge is reached by the last white key, so there is nothing to compare when no
        // white key is drawn.
        if (keyboard->GetNbWhiteKeys() > 0)
        {
            EXPECT_EQ(right, 159) << "the white keys fill the width, less a margin of 1";
        }
        (void) Pixel(*keyboard, 80, 50);
    }
}

TEST_F(SoftKeyboardTest, WhiteMarginsAtTheIntEndsSaturateInsteadOfWrapping)
{
    const struct
    {
        const char* margin;
        bool keysHaveWidth;
    } cases[] = {
        {"2147483647", false},  // the margin eats every white key
        {"-2147483648", true},  // every white key reaches the right edge
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.margin);
        // The margin is taken off the right side of a white key. The largest int puts mX1 to the
        // left of mX0, which leaves a key without width that a press can't hit. The smallest int
        // would widen the key far past the component, so its end is held at 160.
        const auto keyboard = Make(std::string(R"(nb-keys="13" first-midi-note="48" white-margin=")") + c.margin + "\"");
        for (std::int32_t i = 0; i < keyboard->GetNbDrawnKeys(); ++i)
        {
            // Black keys keep their own width whatever the margin is, so they are passed over.
            if (!Corvell::JuceCorvellLib::IsWhiteNote(keyboard->NoteOfDrawnKey(i)))
                continue;
            const SoftKeyboard::KeyRect rect = keyboard->GetKeyRect(i);
            if (c.keysHaveWidth)
                EXPECT_EQ(rect.mX1, 160) << i;
            else
                EXPECT_LT(rect.mX1, rect.mX0) << i;
        }
        // Where the white keys overlap up to 160, x 2 still belongs to key 0, because the other
        // keys begin further right: the nearest, black key 1, at 13.
        EXPECT_EQ(keyboard->KeyIndexAt({2, 90}) == 0, c.keysHaveWidth);
        (void) Pixel(*keyboard, 80, 50);
    }
}

TEST_F(SoftKeyboardTest, KeysOnInternalParametersAreWrittenAndLitByTheirHost)
{
    // A single internal parameter is the first of consecutive internal ids.
    const std::int32_t first = InternalParamId(0);
    // Written out in full, because Element fixes the first id at 0.
    mDocuments.push_back(ParseXml(
        R"(<soft-keyboard param=")" + ParamText(first)
        + R"(" nb-keys="13" first-midi-note="48" white-margin="1" )"
          R"(white-pressed="kbd/wd.png" white-released="kbd/wu.png" black-pressed="kbd/bd.png" black-released="kbd/bu.png"/>)"));
    auto keyboard = SoftKeyboard::Create(*mDocuments.back()->mRoot, "kbd", mShared);
    keyboard->setBounds(0, 0, 160, 100);
    keyboard->UpdateAfterChildrenLoading();
    struct Case
    {
        std::int32_t key;
        int x;
        int y;
        const char* velocity;
    };
    const Case cases[] = {{0, 5, 50, "0.496063"}, {1, 18, 25, "0.496063"}, {2, 22, 70, "0.692913"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        // Ids count upwards from the first one even if they read as negative numbers: key 2 is
        // first + 2.
        const std::string id = std::to_string(first + c.key);
        // This keyboard doesn't come from Make, which would have cleared the log after loading, so
        // it is cleared here before the press.
        mModel.mEvents.clear();
        keyboard->mouseDown(Mouse(*keyboard, c.x, c.y));
        keyboard->mouseUp(Mouse(*keyboard, c.x, c.y));
        EXPECT_EQ(mModel.mEvents, (Strings {"begin " + id, "perform " + id + " " + c.velocity, "end " + id,
                                            "begin " + id, "perform " + id + " 0.000000", "end " + id}));
        // The same id works in the other direction: a value from the host lights the key without a
        // press.
        mModel.HostChange(first + c.key, 1.0f);
        EXPECT_TRUE(keyboard->IsKeyShownPressed(c.key));
        mModel.HostChange(first + c.key, 0.0f);
        EXPECT_FALSE(keyboard->IsKeyShownPressed(c.key));
    }
}

TEST_F(SoftKeyboardTest, AKeyWhoseParameterNameResolvesToNothingIgnoresTheMouse)
{
    // Put into the shared state before Create, so that the keyboard is built with the constant in
    // place.
    mShared.mTextConstants["PARAM_IDX"] = "";
    mDocuments.push_back(ParseXml(
        R"(<soft-keyboard multi-param="KPARAM_IDX" param-idx-min="0" param-idx-max="12" nb-keys="13" )"
        R"(first-midi-note="48" white-margin="1" white-pressed="kbd/wd.png" white-released="kbd/wu.png" )"
        R"(black-pressed="kbd/bd.png" black-released="kbd/bu.png"/>)"));
    auto keyboard = SoftKeyboard::Create(*mDocuments.back()->mRoot, "kbd", mShared);
    keyboard->setBounds(0, 0, 160, 100);
    keyboard->UpdateAfterChildrenLoading();
    mModel.mEvents.clear();
    // EXPECT_NO_THROW lets the test go on after a throw, so the later calls are tried even if the
    // press fails.
    EXPECT_NO_THROW(keyboard->mouseDown(Mouse(*keyboard, 5, 50)));
    EXPECT_NO_THROW(keyboard->mouseUp(Mouse(*keyboard, 5, 50)));
    EXPECT_TRUE(mModel.mEvents.empty());
    // No key has the parameter id -1, and a new offset makes the keyboard read its keys again.
    // Neither may fail on keys that have no parameter.
    EXPECT_NO_THROW(keyboard->UpdateViewFromModel(-1));
    EXPECT_NO_THROW(keyboard->SetStartNoteOffset(1));
}

TEST_F(SoftKeyboardTest, FaultyElementsSayWhatIsWrong)
{
    // Apart from the fault it shows, a row is a complete element. 128 keys is the limit, so 129 is
    // the nearest refusal. 99999999999 does not fit an int and fails in the conversion, while
    // 2147483647 and -2147483648 do convert and are refused by the range check for notes; adding a
    // key index to the first of them would overflow.
    ExpectErrorTexts("soft-keyboard",
                     {
                         {R"(first-midi-note="48" white-margin="1" white-pressed="kbd/wd.png" white-released="kbd/wu.png" black-pressed="kbd/bd.png" black-released="kbd/bu.png")",
                          "Attribute (nb-keys) required not defined"},
                         {R"(nb-keys="13" first-midi-note="48" white-margin="1" white-pressed="kbd/wd.png" white-released="kbd/wu.png" black-pressed="kbd/bd.png")",
                          "Attribute (black-released) required not defined"},
                         {R"(nb-keys="13" first-midi-note="48" white-margin="1" white-pressed="kbd/none.png" white-released="kbd/wu.png" black-pressed="kbd/bd.png" black-released="kbd/bu.png")",
                          "Can't find image kbd/none.png for soft-keyboard kbd"},
                         {R"(nb-keys="129" first-midi-note="0" white-margin="1" white-pressed="kbd/wd.png" white-released="kbd/wu.png" black-pressed="kbd/bd.png" black-released="kbd/bu.png")",
                          "Attribute (nb-keys) above 128: 129"},
                         {R"(nb-keys="x" first-midi-note="48" white-margin="1" white-pressed="kbd/wd.png" white-released="kbd/wu.png" black-pressed="kbd/bd.png" black-released="kbd/bu.png")",
                          "invalid stoi argument"},
                         {R"(nb-keys="13" first-midi-note="99999999999" white-margin="1" white-pressed="kbd/wd.png" white-released="kbd/wu.png" black-pressed="kbd/bd.png" black-released="kbd/bu.png")",
                          "stoi argument out of range"},
                         {R"(nb-keys="13" first-midi-note="2147483647" white-margin="1" white-pressed="kbd/wd.png" white-released="kbd/wu.png" black-pressed="kbd/bd.png" black-released="kbd/bu.png")",
                          "Attribute (first-midi-note) out of range: 2147483647"},
                         {R"(nb-keys="13" first-midi-note="-2147483648" white-margin="1" white-pressed="kbd/wd.png" white-released="kbd/wu.png" black-pressed="kbd/bd.png" black-released="kbd/bu.png")",
                          "Attribute (first-midi-note) out of range: -2147483648"},
                     },
                     [this](const std::string& xml) {
                         // The document is handed to the fixture first. The result of Create is
                         // dropped, since these elements are expected to fail in it.
                         mDocuments.push_back(ParseXml(xml));
                         (void) SoftKeyboard::Create(*mDocuments.back()->mRoot, "kbd", mShared);
                     });
}

} // namespace

/** A picture whose every pixel differs, so a picture scaled to another size or shifted shows. */
juce::Image GradientPicture(int width, int height, std::uint8_t blue, std::uint8_t alpha)
{
    // Red follows the column and green the row: at a width of 20, column 1 has 255 / 20 = 12 and
    // column 19 has 242. Sides of up to 255 pixels give each column and row its own level; in
    // larger pictures levels would repeat.
    juce::Image image(juce::Image::ARGB, width, height, true);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt(x, y, juce::Colour(static_cast<std::uint8_t>(x * 255 / width),
                                                static_cast<std::uint8_t>(y * 255 / height), blue, alpha));
    return image;
}

/** The first pixel where two snapshots differ by more than `tolerance` in a channel, or an
    empty text. */
std::string FirstDifference(const juce::Image& actual, const juce::Image& expected, int expectedX = 0,
                            int tolerance = 0)
{
    // The two bytes are promoted to int before the subtraction, so a negative difference does not
    // wrap around.
    const auto differs = [tolerance](std::uint8_t a, std::uint8_t b) { return std::abs(a - b) > tolerance; };
    for (int y = 0; y < actual.getHeight(); ++y)
        for (int x = 0; x < actual.getWidth(); ++x)
        {
            const juce::Colour a = actual.getPixelAt(x, y);
            // expectedX is the place in the expected image where the actual one begins: for a part
            // that starts at 37, its column 0 is held against column 37. The loops follow the size
            // of the actual image, so the expected one has to cover that area.
            const juce::Colour b = expected.getPixelAt(x + expectedX, y);
            if (differs(a.getAlpha(), b.getAlpha()) || differs(a.getRed(), b.getRed())
                || differs(a.getGreen(), b.getGreen()) || differs(a.getBlue(), b.getBlue()))
                return std::to_string(x) + "," + std::to_string(y) + ": " + a.toString().toStdString()
                       + " instead of " + b.toString().toStdString();
        }
    return {};
}

TEST_F(SoftKeyboardTest, ThePrescaledPicturesDrawWhatRescalingEachKeyDraws)
{
    // Replaces the plain pictures of the fixture before either keyboard loads them. The black ones
    // are partly transparent, so what is drawn beneath them counts in the comparison too.
    WriteImage("kbd/wd.png", GradientPicture(20, 100, 40, 255));
    WriteImage("kbd/wu.png", GradientPicture(20, 100, 220, 255));
    WriteImage("kbd/bd.png", GradientPicture(12, 50, 90, 200));
    WriteImage("kbd/bu.png", GradientPicture(12, 50, 160, 230));
    // Resampling at the key's own origin instead of the component's rounds a few levels apart.
    constexpr int kTolerance = 2;
    // Both keyboards hang on the same model, so one HostChange reaches both. The first active note
    // of 50 brings the shade over the inactive keys into the comparison.
    const auto cached = MakeOctave(R"(first-active-midi-note="50")");
    const auto reference = MakeOctave(R"(first-active-midi-note="50")");
    // Without the cache this keyboard scales the pictures again for the keys it draws, which gives
    // the result to compare with.
    reference->SetScaledPictureCacheEnabled(false);
    const auto snapshot = [](SoftKeyboard& keyboard, juce::Rectangle<int> area) {
        return keyboard.createComponentSnapshot(area, false, 1.0f);
    };
    const auto resize = [&](int width, int height) {
        for (SoftKeyboard* keyboard : {cached.get(), reference.get()})
        {
            keyboard->setSize(width, height);
            keyboard->UpdateChildrenBounds();
        }
    };
    struct Step
    {
        const char* what;
        std::function<void()> apply;
    };
    // The steps build on one another. Keys 4 and 6 stay pressed through the first two resizes, so
    // pictures of both states have to be right at the new sizes. At a width of 197 a white key
    // gets 197 / 8 = 24.625 pixels, which is no whole number, so errors in rounding would show.
    const Step steps[] = {
        {"at load", [] {}},
        {"white key pressed", [&] { mModel.HostChange(4, 1.0f); }},
        {"black key pressed", [&] { mModel.HostChange(6, 1.0f); }},
        {"wider", [&] { resize(197, 100); }},
        {"taller", [&] { resize(197, 131); }},
        {"released", [&] { mModel.HostChange(4, 0.0f); mModel.HostChange(6, 0.0f); }},
        {"narrower", [&] { resize(143, 77); }},
        {"scrolled", [&] { cached->SetStartNoteOffset(1); reference->SetStartNoteOffset(1); }},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.apply();
        const juce::Image expected = snapshot(*reference, reference->getLocalBounds());
        EXPECT_EQ(FirstDifference(snapshot(*cached, cached->getLocalBounds()), expected, 0, kTolerance), "");
        // A repaint of part of the keyboard, as after one key changes.
        const juce::Rectangle<int> part(37, 0, 41, cached->getHeight());
        // The expected image is still that of the whole keyboard, hence the shift by the part's x.
        // The part begins inside keys and not at an edge: at a width of 160, x 37 is within D, 20
        // to 39, and black key 3, 36 to 48.
        EXPECT_EQ(FirstDifference(snapshot(*cached, part), expected, part.getX(), kTolerance), "");
    }
}
