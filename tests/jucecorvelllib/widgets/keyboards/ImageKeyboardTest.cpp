// The image keyboard: reading its picture folder, key placement and spacing, keys written as
// parameters through the host's gestures, host-lit keys, and the glissando of split keyboards.

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"
#include "tests/jucecorvelllib/widgets/keyboards/KeyboardNumberCases.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/widgets/keyboards/Keyboard.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::Keyboard;
using Corvell::JuceCorvellLib::KeyboardKey;
using Strings = std::vector<std::string>;

/** Parameters 0..11 for the keys; pictures under "kbd/" of the temporary resource folder. */
class ImageKeyboardTest : public OlderSliderFixture
{
protected:
    // Names twelve parameters, one for each of the notes that start at midi-first. With param 0
    // and midi-first 60, note 61 writes to parameter 1, which the tests use to turn notes into
    // event ids.
    ImageKeyboardTest()
    {
        for (std::int32_t id = 0; id < 12; ++id)
            mModel.mParameters[id].mName = "Key" + std::to_string(id);
    }

    void Picture(const std::string& name, int width = 20, int height = 100, juce::Colour colour = juce::Colours::white)
    {
        WriteImage("kbd/" + name, SolidFrame(colour, width, height));
    }
    /** Up and down pictures of `note` at `x`, unsplit. */
    void Key(int note, int x, int width = 20, int downWidth = 20)
    {
        // The name carries two numbers after "bounds", of which the first is the x position. The
        // second is 0 here and does not set the width: the key still gets the width of its
        // picture.
        const std::string tail = "_bounds_" + std::to_string(x) + "_0.png";
        Picture("key_up_" + std::to_string(note) + tail, width);
        Picture("key_down_" + std::to_string(note) + tail, downWidth);
    }

    std::unique_ptr<Keyboard> Make(const std::string& attributes, int width = 200, int height = 100)
    {
        // The document is kept by the fixture so that the element passed to Create outlives this
        // call. Pictures must already be in the folder, because Create reads it.
        mDocuments.push_back(ParseXml(R"(<keyboard param="0" img-path="kbd" )" + attributes + "/>"));
        auto keyboard = Keyboard::Create(*mDocuments.back()->mRoot, "kbd", mShared);
        // The default size has the height of the pictures, 100, so key positions and widths come
        // out in picture pixels.
        keyboard->setBounds(0, 0, width, height);
        keyboard->setVisible(true);
        keyboard->InitAsynchronouslyAtTheEnd();
        // Drops what was sent while building, leaving the list to the actions of the test.
        mModel.mEvents.clear();
        return keyboard;
    }
    /** The message of the exception the creator throws, or "" when it builds. */
    std::string BuildError(const std::string& attributes)
    {
        try
        {
            Make(attributes);
        }
        catch (const std::exception& error)
        {
            return error.what();
        }
        return {};
    }

    // These three helpers call the key's mouse handlers directly, with coordinates relative to
    // that key. Drag goes to the key that was pressed even when x lies outside it, as JUCE keeps
    // sending drags to the component that received the press.
    static void Press(KeyboardKey& key, float x, float y) { key.mouseDown(Mouse(key, x, y)); }
    static void Release(KeyboardKey& key, float x, float y) { key.mouseUp(Mouse(key, x, y)); }
    static void Drag(KeyboardKey& key, float x, float y)
    {
        key.mouseDrag(Mouse(key, x, y));
    }
};

TEST_F(ImageKeyboardTest, TheTagNamesTheImageKeyboardsCreator)
{
    const auto* tag = Corvell::JuceCorvellLib::DeclarativeUI::FindComponentTag("keyboard");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->mCreate, &Corvell::JuceCorvellLib::DeclarativeUI::CreateFromElement<Keyboard>);
}

TEST_F(ImageKeyboardTest, PictureNamesAreAcceptedIgnoredOrRejected)
{
    struct Case
    {
        const char* file;
        int keys;           // notes 60.. the keyboard expects; other notes are skipped unread
        const char* error;  // part of the error, "" when it builds
    };
    // The order of the checks shows in these rows. A wrong prefix or a wrong "bounds" word is
    // refused even for note 61 outside a one-key range, so the shape is checked before the note. A
    // wrong state such as "side" is refused for note 60 but skipped for note 61, so the state is
    // checked after the note. One number after "bounds" is enough for a key, none makes the
    // picture ignored.
    const Case cases[] = {
        {"key_up_61_bounds_120.png", 2, ""},
        {"key_up_61_bounds_120_180_top.png", 2, ""},
        {"key_up_61_bounds.png", 1, ""},
        {"key_up_99_bounds_1_2.png", 1, ""},
        {"notes.png", 1, ""},
        {"key_side_60_bounds_1_2.png", 1, "POSXSTART_POSXEND /"},
        {"pad_up_61_bounds_1_2.png", 1, "POSXSTART_POSXEND /"},
        {"key_up_61_bound_1_2.png", 1, "POSXSTART_POSXEND /"},
        {"key_up_60_bounds_1_2_middle.png", 1, "POSXSTART_POSXEND_top /"},
        {"key_down_60_bounds_1_2_middle.png", 1, "POSXSTART_POSXEND_top /"},
        {"key_side_61_bounds_1_2.png", 1, ""},
        {"key_up_xx_bounds_1_2.png", 1, "invalid stoi argument"},
        {"key_up_60_bounds_yy_2.png", 1, "invalid stoi argument"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        // Start from an empty folder, or the picture of the case before would be counted too.
        KeystrandTest::RemoveTestPath(mRoot / "kbd");
        Key(60, 0);
        Picture(c.file);
        const std::string error = BuildError(R"(midi-first="60" nb-keys=")" + std::to_string(c.keys) + R"(")");
        if (std::string(c.error).empty())
            EXPECT_EQ(error, "");
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(ImageKeyboardTest, TheKeyCountAndTheFirstNoteMustMatchTheFolder)
{
    Key(60, 0);
    Key(61, 14);
    EXPECT_NE(BuildError(R"(midi-first="60" nb-keys="3")")
                  .find("Nb keys in xml (3) is different of nb resources files (2)"),
              std::string::npos);
    // Notes outside the range are skipped, but the count is still checked.
    EXPECT_NE(BuildError(R"(midi-first="61" nb-keys="2")")
                  .find("Nb keys in xml (2) is different of nb resources files (1)"),
              std::string::npos);
    // There is no default for the first note: leaving it out is an error before any count is
    // compared.
    EXPECT_NE(BuildError(R"(nb-keys="2")").find("Attribute (midi-first) required not defined"), std::string::npos);
}

TEST_F(ImageKeyboardTest, KeysStartAtZeroAndPositionsAreScaled)
{
    // The leftmost picture starts at 37, which becomes the offset taken off all positions: 51 - 37
    // = 14 and 57 - 37 = 20.
    Key(48, 37);
    Key(49, 51, 12);
    Key(50, 57);
    const auto keyboard = Make(R"(midi-first="48" nb-keys="3")");
    EXPECT_EQ(keyboard->GetXOffset(), 37);
    EXPECT_EQ(keyboard->GetKey(48)->getX(), 0);
    EXPECT_EQ(keyboard->GetKey(49)->getX(), 14);
    EXPECT_EQ(keyboard->GetKey(50)->getX(), 20);
    EXPECT_EQ(keyboard->GetKey(50)->getName(), "kbd_50");

    // At twice the view's scale the keys are re-placed from their picture-pixel bounds.
    FakeRenderState twice;
    twice.mScaleFactor = 2.0f;
    keyboard->SetRenderState(&twice);
    // The scale is not applied until the bounds are updated. It multiplies the positions after the
    // offset is removed: 14 x 2 = 28 and 20 x 2 = 40.
    keyboard->UpdateChildrenBounds();
    EXPECT_EQ(keyboard->GetKey(49)->getX(), 28);
    EXPECT_EQ(keyboard->GetKey(50)->getX(), 40);
    // The render state is a local declared after the keyboard, so it is destroyed first; the
    // keyboard must let go of it before that.
    keyboard->SetRenderState(nullptr);

    // The old keys have to go, because the next keyboard looks for note 60 alone and a fresh
    // position is wanted.
    KeystrandTest::RemoveTestPath(mRoot / "kbd");
    Key(60, 75);
    mDocuments.push_back(ParseXml(R"(<keyboard param="0" img-path="kbd" midi-first="60" nb-keys="1" )"
                                  R"(scale-keys-pos-x="0.5"/>)"));
    const auto scaled = Keyboard::Create(*mDocuments.back()->mRoot, "kbd", mShared);
    // Only Create has run, and the stored position is the scaled one before any offset is taken
    // off: 75 x 0.5 = 37.5, cut to 37.
    EXPECT_EQ(scaled->GetKeysInfos().at(60).mUpPosX, 37) << "75 x 0.5 truncated";
}

TEST_F(ImageKeyboardTest, PositionsAndRangesThatFitNoIntegerAreRefused)
{
    std::vector<KeystrandTest::KeyboardBuildCase> cases = KeystrandTest::SharedKeyboardNumberCases();
    // A huge factor makes the position leave the int range in either direction. The first note far
    // below the int range is not refused as a number; it yields a range that contains no picture,
    // so the count is 0.
    cases.insert(cases.end(), {
        {R"(midi-first="60" nb-keys="1" scale-keys-pos-x="1e30")", "Keyboard bitmap position out of range : "},
        {R"(midi-first="60" nb-keys="1" scale-keys-pos-x="-1e30")", "Keyboard bitmap position out of range : "},
        {R"(midi-first="-99999999999" nb-keys="1")", "Nb keys in xml (1) is different of nb resources files (0)"},
    });
    // The x must not be 0 here: 0 times 1e30 would still be 0 and the range check would not be
    // reached.
    Key(60, 75);
    Key(2147483647, 0);
    KeystrandTest::ExpectKeyboardBuildErrors(cases, [this](const std::string& attributes) { return BuildError(attributes); });
}

TEST_F(ImageKeyboardTest, AdjustSpacingEqualisesTheGapsBetweenWhiteKeys)
{
    // C D E F at gaps 3, 5 and 4; the black keys between them do not count.
    Key(60, 0);
    Key(61, 14, 12);
    Key(62, 23);
    Key(63, 40, 12);
    Key(64, 48);
    Key(65, 72);
    struct Case
    {
        const char* attributes;
        int widthC, widthD, widthE, widthF;
    };
    // White keys keep their x and change only their right edge. The target gap is the smallest one
    // found, 3, unless minimal-spacing is larger. For D, which starts at 23 before E at 48, that
    // gives 48 - 3 - 23 = 22; with a spacing of 6 it gives 48 - 6 - 23 = 19. F has no white key
    // after it and keeps its 20.
    const Case cases[] = {
        {R"(adjust-spacing="0")", 20, 20, 20, 20},
        {R"(adjust-spacing="1")", 20, 22, 21, 20},
        {R"(adjust-spacing="1" minimal-spacing="6")", 17, 19, 18, 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        const auto keyboard = Make(std::string(R"(midi-first="60" nb-keys="6" )") + c.attributes);
        EXPECT_EQ(keyboard->GetKey(60)->getWidth(), c.widthC);
        EXPECT_EQ(keyboard->GetKey(62)->getWidth(), c.widthD);
        EXPECT_EQ(keyboard->GetKey(64)->getWidth(), c.widthE);
        EXPECT_EQ(keyboard->GetKey(65)->getWidth(), c.widthF);
        // Black keys keep their picture width whatever the spacing.
        EXPECT_EQ(keyboard->GetKey(61)->getWidth(), 12);
        // The pressed picture is fitted to the same width, or a white key would change size when
        // pressed.
        EXPECT_EQ(keyboard->GetKeysInfos().at(62).mPressedWidth, c.widthD);
    }
}

TEST_F(ImageKeyboardTest, APressWritesTheVelocityInOneGestureAndTheReleaseZero)
{
    Key(60, 0);
    Key(61, 14, 12);
    struct Case
    {
        int note;
        float y;
        const char* perform;
    };
    // White keys reach full velocity at their bottom edge, black keys already half way down. Row
    // 25 of a black key counts as 2 x 25 / 100 = 0.5, so 63.5 is cut to 63 and sent as 63 / 127 =
    // 0.496063. Row 0 is raised to 1 / 127, since 0 would mean a release.
    const Case cases[] = {
        {60, 0, "perform 0 0.007874"},  {60, 50, "perform 0 0.496063"}, {60, 100, "perform 0 1.000000"},
        {61, 25, "perform 1 0.496063"}, {61, 50, "perform 1 1.000000"}, {61, 0, "perform 1 0.007874"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.perform);
        const auto keyboard = Make(R"(midi-first="60" nb-keys="2")");
        KeyboardKey& key = *keyboard->GetKey(c.note);
        const std::string id = std::to_string(c.note - 60);
        Press(key, 2, c.y);
        EXPECT_TRUE(key.GetToggleState()) << "the written value lights the key";
        Release(key, 2, c.y);
        EXPECT_FALSE(key.GetToggleState());
        EXPECT_EQ(mModel.mEvents, (Strings {"begin " + id, c.perform, "end " + id, "begin " + id,
                                            "perform " + id + " 0.000000", "end " + id}));
        // The release must also take the note off the keyboard's own list of pressed notes, not
        // just write 0.
        EXPECT_TRUE(keyboard->GetPressedNotes().empty());
    }
}

TEST_F(ImageKeyboardTest, AHostValueLightsTheKeyWithTheSizeOfItsPressedPicture)
{
    // The pressed picture is 4 pixels wider than the released one, so the key's width tells which
    // of the two sizes is in use.
    Key(60, 0, 20, 24);
    const auto keyboard = Make(R"(midi-first="60" nb-keys="1")");
    KeyboardKey& key = *keyboard->GetKey(60);
    // Any lit state here comes from the parameter alone, with no mouse involved; the pressed-notes
    // path is not used.
    mModel.HostChange(0, 0.5f);
    EXPECT_TRUE(key.GetToggleState());
    EXPECT_EQ(key.getWidth(), 24);
    mModel.HostChange(0, 0.0f);
    EXPECT_FALSE(key.GetToggleState());
    EXPECT_EQ(key.getWidth(), 20);
    EXPECT_TRUE(mModel.mEvents.empty()) << "a host change writes nothing back";
}

TEST_F(ImageKeyboardTest, ANoteWithoutAKeyIsNotSent)
{
    Key(60, 0);
    const auto keyboard = Make(R"(midi-first="60" nb-keys="1")");
    // Note 72 would be parameter 12, one past the named ones. The note on and the note off must
    // both be dropped, and the note must not stay in the pressed list.
    keyboard->NoteOnMouse(72, 100, 72);
    keyboard->NoteOffMouse(72);
    EXPECT_TRUE(mModel.mEvents.empty());
    EXPECT_TRUE(keyboard->GetPressedNotes().empty());
}

TEST_F(ImageKeyboardTest, ADiscreteKeyParameterIsRefused)
{
    Key(60, 0);
    // Giving the parameter a list of items makes it discrete. A key writes a continuous velocity,
    // so the build is refused.
    mModel.mParameters[0].mItems = {"off", "on"};
    EXPECT_NE(BuildError(R"(midi-first="60" nb-keys="1")").find("Do not use a discrete parameter for Keyboard keys"),
              std::string::npos);
}

TEST_F(ImageKeyboardTest, AKeyWithoutAPictureKeepsZeroSize)
{
    // Note 61 has an unreadable pressed picture, note 62 none at all: their pressed size has no
    // height to scale by.
    Key(60, 0);
    Picture("key_up_61_bounds_14_0.png", 12);
    {
        // The inner block closes the stream, so the broken file is fully written before the
        // keyboard reads the folder.
        std::ofstream broken(mRoot / "kbd/key_down_61_bounds_14_0.png");
        broken << "not a picture";
    }
    Picture("key_up_62_bounds_20_0.png", 20);
    // The count of 3 is met although two keys lack a usable pressed picture: the "up" picture is
    // enough for a note to count as a key.
    const auto keyboard = Make(R"(midi-first="60" nb-keys="3")");
    for (const int note : {61, 62})
    {
        SCOPED_TRACE(note);
        const Keyboard::KeyInfo& info = keyboard->GetKeysInfos().at(note);
        EXPECT_EQ(info.mPressedWidth, 0);
        EXPECT_EQ(info.mPressedHeight, 0);
        EXPECT_EQ(info.mReleasedHeight, 100);
        mModel.HostChange(note - 60, 1.0f);
        EXPECT_EQ(keyboard->GetKey(note)->getWidth(), 0) << "a pressed key without its picture shows nothing";
        mModel.HostChange(note - 60, 0.0f);
        // Zero size belongs to the pressed state only; releasing must bring back 12 pixels for
        // note 61 and 20 for note 62.
        EXPECT_EQ(keyboard->GetKey(note)->getWidth(), info.mReleasedWidth);
    }
    EXPECT_EQ(keyboard->GetKey(60)->getWidth(), 20);
}

TEST_F(ImageKeyboardTest, AnUnsplitGlissandoRetriggersOnEveryNewKey)
{
    Key(64, 0);
    Key(65, 20);
    const auto keyboard = Make(R"(midi-first="64" nb-keys="2")");
    KeyboardKey& e = *keyboard->GetKey(64);
    // Key E covers x 0 to 20 and F begins at 20. The press is near the right edge, so a move of 6
    // pixels reaches F; with unsplit keys no margin holds it back.
    Press(e, 15, 50);
    mModel.mEvents.clear();
    Drag(e, 21, 50);
    // The old note is ended before the new one begins, each in a gesture of its own, so the two
    // notes do not overlap.
    EXPECT_EQ(mModel.mEvents, (Strings {"begin 0", "perform 0 0.000000", "end 0", "begin 1", "perform 1 0.496063",
                                        "end 1"}));
    mModel.mEvents.clear();
    // The drag still goes to E, which was pressed first. The new velocity comes from the row under
    // the pointer, not from the first press: 70 / 100 of 127 is 88.9, cut to 88, and 88 / 127 =
    // 0.692913.
    Drag(e, 10, 70);
    EXPECT_EQ(mModel.mEvents, (Strings {"begin 1", "perform 1 0.000000", "end 1", "begin 0", "perform 0 0.692913",
                                        "end 0"}))
        << "back on the first key";
}

/** Split keys: every note has top and bottom pictures; the black key is opaque down to row 60,
    the bottom parts of the white keys only from row 35. */
class SplitKeyboardTest : public ImageKeyboardTest
{
protected:
    // Writes the four pictures of a note. Top pictures are solid over all 100 rows; bottom ones
    // are opaque from row opaqueFrom up to, but not including, opaqueTo. The image starts out
    // cleared, so the other rows stay transparent and a hit there can go to another key.
    void SplitKey(int note, int x, int width, int opaqueFrom, int opaqueTo)
    {
        juce::Image image(juce::Image::ARGB, width, 100, true);
        juce::Graphics g(image);
        g.setColour(juce::Colours::white);
        g.fillRect(0, opaqueFrom, width, opaqueTo - opaqueFrom);
        for (const char* state : {"up", "down"})
            for (const char* part : {"top", "bottom"})
            {
                const bool bottom = std::string(part) == "bottom";
                const juce::Image picture = bottom ? image : SolidFrame(juce::Colours::white, width, 100);
                WriteImage("kbd/key_" + std::string(state) + "_" + std::to_string(note) + "_bounds_" + std::to_string(x)
                               + "_0_" + part + ".png",
                           picture);
            }
    }
};

TEST_F(SplitKeyboardTest, TheDragMarginHoldsBackTheRetrigger)
{
    // Two white keys, E then F.
    SplitKey(64, 0, 20, 0, 100);
    SplitKey(65, 20, 20, 0, 100);
    struct Case
    {
        const char* margin;
        float dragX;  // in the pressed key's coordinates; the press is at x 15
        bool retriggers;
    };
    // The distance counts from the press, not from the key's edge. At x 25 the pointer is already
    // over F, but 25 - 15 = 10 is not more than the margin; 26 gives 11 and retriggers. The
    // extreme margins show that the comparison must not wrap: the huge one holds back a move of
    // 20, the hugely negative one lets it through.
    const Case cases[] = {{"10", 25, false},
                          {"10", 26, true},
                          {"10", 35, true},
                          {"2147483647", 35, false},
                          {"-2147483647", 35, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.margin) + " " + std::to_string(c.dragX));
        const auto keyboard = Make(R"(midi-first="64" nb-keys="2" drag-margin=")" + std::string(c.margin) + R"(")");
        // The margin applies to split keys, so the case would prove nothing if the pictures were
        // not recognised as top and bottom parts.
        ASSERT_TRUE(keyboard->HasTopBottom());
        KeyboardKey& e = *keyboard->GetKey(64);
        Press(e, 15, 50);
        mModel.mEvents.clear();
        Drag(e, c.dragX, 50);
        if (c.retriggers)
            EXPECT_EQ(mModel.mEvents, (Strings {"begin 0", "perform 0 0.000000", "end 0", "begin 1",
                                                "perform 1 0.496063", "end 1"}));
        else
            EXPECT_TRUE(mModel.mEvents.empty());
    }
}

TEST_F(SplitKeyboardTest, KeysAtTheEndsOfTheIntRangeAreStackedAndSpaced)
{
    // The stacking counts back from one past the last note, the spacing back from the first.
    const struct
    {
        // The first note of two. From 2147483646 the second is the largest int, and one past it no
        // longer fits; the other case starts at the smallest int, where one before does not fit.
        // That value is written as a subtraction because 2147483648 is not an int literal that can
        // be negated.
        std::int32_t mFirst;
    } cases[] = {{2147483646}, {-2147483647 - 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mFirst);
        KeystrandTest::RemoveTestPath(mRoot / "kbd");
        SplitKey(c.mFirst, 0, 20, 0, 100);
        SplitKey(c.mFirst + 1, 20, 20, 0, 100);
        const auto keyboard =
            Make("midi-first=\"" + std::to_string(c.mFirst) + R"(" nb-keys="2" adjust-spacing="1")");
        ASSERT_TRUE(keyboard->HasTopBottom());
        EXPECT_NE(keyboard->GetKey(c.mFirst), nullptr);
        EXPECT_NE(keyboard->GetKey(c.mFirst + 1), nullptr);
    }
}

TEST_F(SplitKeyboardTest, LeavingABlackKeyDownwardsNeedsMoreThanTheMargin)
{
    // C, C# and D; the bottom part of C is hit from row 35, the black key above it.
    SplitKey(60, 0, 20, 35, 100);
    // The black key gets only top pictures, 12 pixels wide at x 14, opaque in rows 0 to 59 and
    // transparent below.
    WriteImage("kbd/key_up_61_bounds_14_0_top.png", [] {
        juce::Image image(juce::Image::ARGB, 12, 100, true);
        juce::Graphics(image).fillAll(juce::Colours::transparentBlack);
        juce::Graphics g(image);
        g.setColour(juce::Colours::black);
        g.fillRect(0, 0, 12, 60);
        return image;
    }());
    // The pressed picture is the same image, so pressing the key does not change which rows can be
    // hit.
    std::filesystem::copy_file(mRoot / "kbd/key_up_61_bounds_14_0_top.png", mRoot / "kbd/key_down_61_bounds_14_0_top.png");
    SplitKey(62, 20, 20, 35, 100);
    struct Case
    {
        float dragY;  // the press on the black key is at row 30
        bool retriggers;
    };
    // No drag-margin is given, and the default acts as 10: from row 30, row 40 is a move of
    // exactly 10 and stays, row 41 is 11 and retriggers.
    const Case cases[] = {{40, false}, {41, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dragY);
        const auto keyboard = Make(R"(midi-first="60" nb-keys="3")");
        KeyboardKey& black = *keyboard->GetKey(61);
        Press(black, 2, 30);
        ASSERT_EQ(mModel.mEvents, (Strings {"begin 1", "perform 1 0.598425", "end 1"})) << "2 x 30 / 100 of 127";
        mModel.mEvents.clear();
        // In the keyboard's coordinates the pointer is at 14 + 2 = 16, which lies over C and left
        // of D at 20, so C is the key that takes over. Being white, it counts the row against the
        // whole height: 41 / 100 of 127 is cut to 52, and 52 / 127 = 0.409449.
        Drag(black, 2, c.dragY);
        if (c.retriggers)
            EXPECT_EQ(mModel.mEvents, (Strings {"begin 1", "perform 1 0.000000", "end 1", "begin 0",
                                                "perform 0 0.409449", "end 0"}));
        else
            EXPECT_TRUE(mModel.mEvents.empty());
    }
}

} // namespace
