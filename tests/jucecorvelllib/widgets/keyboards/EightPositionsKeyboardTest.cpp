// The eight-position keyboard: reading its key folders, the positions chosen from the left
// neighbours, keys written as parameters, the scale of the key container, and its faults.

#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"
#include "tests/jucecorvelllib/widgets/keyboards/KeyboardNumberCases.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/widgets/keyboards/EightPositionsKeyboard.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::EightPositionsKeyboard;
using Corvell::JuceCorvellLib::EightPositionsKeyboardKey;
using Strings = std::vector<std::string>;

// Writes key folders into a temporary resource folder, builds a keyboard from XML over them, and
// checks its geometry, the positions its keys show and the events it sends to the model. Key
// supplies the pictures and has to run before Make, because the folder is scanned during the
// build. Make returns a placed and initialised keyboard with an empty event list, while BuildError
// runs the same path and returns the exception's text. With param 0 and midi-first 60, note n
// belongs to parameter n - 60, which is how the tests turn notes into host changes and expected
// events.
class EightPositionsKeyboardTest : public OlderSliderFixture
{
protected:
    EightPositionsKeyboardTest()
    {
        // Eight parameters cover notes 60 to 67, the largest range that the position test presses.
        for (std::int32_t id = 0; id < 8; ++id)
            mModel.mParameters[id].mName = "Key" + std::to_string(id);
        std::filesystem::create_directories(mRoot / "kbd8");
        // Without info.txt the key folders are not read and the key count would come out as 0.
        std::ofstream(mRoot / "kbd8/info.txt") << "keys";
    }

    /** White keys get eight upper and eight lower pictures, black keys positions 1 and 2. */
    void Key(int note, int x, int width = 20)
    {
        const bool white = Corvell::JuceCorvellLib::IsWhiteNote(note);
        const std::string folder = "kbd8/key_" + std::to_string(note) + "/";
        // File numbers start at 1 while GetPosition starts at 0, so pos_7 is position 6. Note 60
        // at x 0 gets pos_1_x_0.png to pos_8_x_0.png and the same eight names with "lower_" in
        // front; note 61 gets two files in all.
        for (int n = 1; n <= (white ? 8 : 2); ++n)
        {
            const std::string tail = "pos_" + std::to_string(n) + "_x_" + std::to_string(x) + ".png";
            WriteImage(folder + tail, SolidFrame(juce::Colours::white, width, 100));
            if (white)
                WriteImage(folder + "lower_" + tail, SolidFrame(juce::Colours::grey, width, 100));
        }
    }

    std::unique_ptr<EightPositionsKeyboard> Make(const std::string& attributes, int width = 200)
    {
        // The document is stored in the fixture, so the element handed to Create stays alive after
        // this method returns.
        mDocuments.push_back(
            ParseXml(R"(<eight-positions-keyboard param="0" img-path="kbd8" )" + attributes + "/>"));
        auto keyboard = EightPositionsKeyboard::Create(*mDocuments.back()->mRoot, "k8", mShared);
        keyboard->setBounds(0, 0, width, 100);
        keyboard->setVisible(true);
        // The size has to be set before these two calls, since the scale of the key container is
        // derived from the keyboard's width.
        keyboard->UpdateAfterChildrenLoading();
        keyboard->InitAsynchronouslyAtTheEnd();
        // Events sent while building are dropped, so a test can compare the whole list with what
        // its own action caused.
        mModel.mEvents.clear();
        return keyboard;
    }
    std::string BuildError(const std::string& attributes)
    {
        // The keyboard that Make returns is destroyed at once; only whether and how the build
        // failed is of interest.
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
};

TEST_F(EightPositionsKeyboardTest, TheTagNamesTheEightPositionKeyboardsCreator)
{
    const auto* tag = Corvell::JuceCorvellLib::DeclarativeUI::FindComponentTag("eight-positions-keyboard");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->mCreate, &Corvell::JuceCorvellLib::DeclarativeUI::CreateFromElement<EightPositionsKeyboard>);
}

TEST_F(EightPositionsKeyboardTest, WhiteKeysHaveTwoPartsAndBlackKeysOnlyTheUpperOne)
{
    Key(60, 0);
    Key(61, 14, 12);
    const auto keyboard = Make(R"(midi-first="60" nb-keys="2")");
    ASSERT_NE(keyboard->GetUpperKey(60), nullptr);
    ASSERT_NE(keyboard->GetLowerKey(60), nullptr);
    ASSERT_NE(keyboard->GetUpperKey(61), nullptr);
    EXPECT_EQ(keyboard->GetLowerKey(61), nullptr);
    EXPECT_EQ(keyboard->GetUpperKey(61)->getName(), "k8_61_Upper");
    EXPECT_EQ(keyboard->GetLowerKey(60)->getName(), "k8_60_Lower");
    // The width reaches to the rightmost edge: the black key ends at 14 + 12 = 26, beyond the
    // white key's 20.
    EXPECT_EQ(keyboard->GetKeysWidth(), 26);
    EXPECT_EQ(keyboard->GetUpperKey(61)->getBounds(), juce::Rectangle<int>(14, 0, 12, 100));
    EXPECT_TRUE(keyboard->GetUpperKey(61)->GetCurrentImage().isValid());
}

TEST_F(EightPositionsKeyboardTest, AKeysPositionFollowsItsLeftNeighbours)
{
    for (const int note : {60, 61, 62, 63, 64, 65, 66, 67})
        Key(note, (note - 60) * 10);
    struct Case
    {
        std::vector<int> pressed;
        int observed;
        int position;  // index, file number - 1
    };
    // The expected positions are sums: 1 for the key itself, 2 for a black key directly to its
    // left, 4 for the next white key to its left. With 60 and 61 pressed, note 62 gets 4 + 2 = 6.
    // Note 65 has no black key on its left, so 64 counts 4. A black key has only positions 0 and
    // 1, which is why pressing 65 leaves 66 at 0.
    const Case cases[] = {
        {{}, 62, 0},
        {{61}, 62, 2},
        {{61, 60}, 62, 6},
        {{60}, 62, 4},
        {{62}, 62, 1},
        {{61, 62}, 62, 3},
        {{64}, 65, 4},
        {{65}, 67, 4},
        {{65}, 66, 0},
        {{66}, 67, 2},
        {{61}, 61, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.pressed) + " -> " + std::to_string(c.observed));
        const auto keyboard = Make(R"(midi-first="60" nb-keys="8")");
        for (const int note : c.pressed)
            mModel.HostChange(note - 60, 0.5f);
        EXPECT_EQ(keyboard->GetUpperKey(c.observed)->GetPosition(), c.position);
        // Black keys have no lower part; where there is one, it must show the same position as the
        // upper part.
        if (auto* lower = keyboard->GetLowerKey(c.observed))
        {
            EXPECT_EQ(lower->GetPosition(), c.position);
        }
        // Releasing the notes through the host must bring the position back to 0, so no
        // neighbour's share may be left behind.
        for (const int note : c.pressed)
            mModel.HostChange(note - 60, 0.0f);
        EXPECT_EQ(keyboard->GetUpperKey(c.observed)->GetPosition(), 0) << "all released";
    }
}

TEST_F(EightPositionsKeyboardTest, APressWritesTheVelocityInOneGestureAndTheReleaseZero)
{
    Key(60, 0);
    Key(61, 14, 12);
    struct Case
    {
        int note;
        const char* attributes;
        float y;
        const char* perform;
    };
    // The value is a velocity of 1 to 127 divided by 127. Half way down gives 63.5, truncated to
    // 63, and 63 / 127 = 0.496063. The top row would give 0, which would read as a release, so it
    // is raised to 1 / 127 = 0.007874. A black-key-height of 50 makes row 50 the full 127.
    const Case cases[] = {
        {60, "", 50, "perform 0 0.496063"},
        {60, "", 0, "perform 0 0.007874"},
        {61, R"(black-key-height="50")", 25, "perform 1 0.496063"},
        {61, R"(black-key-height="50")", 50, "perform 1 1.000000"},
        {61, "", 50, "perform 1 0.496063"},  // a solid picture: the whole height
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.perform);
        const auto keyboard = Make(std::string(R"(midi-first="60" nb-keys="2" )") + c.attributes);
        EightPositionsKeyboardKey& key = *keyboard->GetUpperKey(c.note);
        const std::string id = std::to_string(c.note - 60);
        key.mouseDown(Mouse(key, 2, c.y));
        key.mouseUp(Mouse(key, 2, c.y));
        // Press and release are two complete gestures, each with its own begin and end, so the
        // parameter is not held in a gesture while the key is down.
        EXPECT_EQ(mModel.mEvents, (Strings {"begin " + id, c.perform, "end " + id, "begin " + id,
                                            "perform " + id + " 0.000000", "end " + id}));
    }
}

TEST_F(EightPositionsKeyboardTest, TheKeyContainerIsScaledToTheWidth)
{
    // The keys span 1000 pixels, 0 to 500 and 500 to 1000, with the black key inside that span. In
    // a keyboard 500 wide the scale is 500 / 1000 = 0.5.
    Key(60, 0, 500);
    Key(62, 500, 500);
    Key(61, 400, 200);
    struct Case
    {
        const char* attributes;
        float scale;
    };
    // A scale-keys-pos-x of 2 multiplies the transform only: 0.5 x 2 = 1.0, while GetKeysScale
    // stays 0.5 and GetKeysWidth stays 1000.
    const Case cases[] = {{"", 0.5f}, {R"(scale-keys-pos-x="2")", 1.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        const auto keyboard = Make(std::string(R"(midi-first="60" nb-keys="3" )") + c.attributes, 500);
        EXPECT_EQ(keyboard->GetKeysWidth(), 1000);
        EXPECT_FLOAT_EQ(keyboard->GetKeysScale(), 0.5f);
        EXPECT_FLOAT_EQ(keyboard->GetTransformed().getTransform().mat00, c.scale);
        // Placed, the keyboard follows its parent's size rather than the view's scale.
        EXPECT_EQ(keyboard->GetChildResizeMode(), Corvell::JuceCorvellLib::DeclarativeUI::ChildResizeMode::Proportional);
    }
    // Create alone is called here, without the bounds and the later steps of Make, to see the
    // resize mode before the keyboard is placed.
    mDocuments.push_back(ParseXml(R"(<eight-positions-keyboard param="0" img-path="kbd8" midi-first="60" nb-keys="3"/>)"));
    const auto unplaced = EightPositionsKeyboard::Create(*mDocuments.back()->mRoot, "k8", mShared);
    EXPECT_EQ(unplaced->GetChildResizeMode(), Corvell::JuceCorvellLib::DeclarativeUI::ChildResizeMode::ViewScale);
}

TEST_F(EightPositionsKeyboardTest, FaultyFoldersAreRefused)
{
    struct Case
    {
        const char* what;
        const char* file;  // written beside a complete note 60
        const char* error;
    };
    // A bad file name inside a key folder is an error of its own. A bad folder name only ends the
    // scan, so the fault shows up as a key count of 0 although key_60 is complete.
    const Case cases[] = {
        {"position 0", "kbd8/key_60/pos_0_x_0.png", "not well formed"},
        {"position 9", "kbd8/key_60/pos_9_x_0.png", "not well formed"},
        {"lower position 9", "kbd8/key_60/lower_pos_9_x_0.png", "not well formed"},
        {"not a position", "kbd8/key_60/shadow.png", "not well formed"},
        {"a key folder without a note stops the scan", "kbd8/key/pos_1_x_0.png",
         "Nb keys in xml (1) is different of nb resources files (0)"},
        {"a folder that is no key stops the scan", "kbd8/a/pos_1_x_0.png",
         "Nb keys in xml (1) is different of nb resources files (0)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The folder is rebuilt for each case, as a faulty file left from the case before would be
        // found again.
        KeystrandTest::RemoveTestPath(mRoot / "kbd8");
        std::filesystem::create_directories(mRoot / "kbd8");
        std::ofstream(mRoot / "kbd8/info.txt") << "keys";
        Key(60, 0);
        WriteImage(c.file, SolidFrame(juce::Colours::white, 20, 100));
        const std::string error = BuildError(R"(midi-first="60" nb-keys="1")");
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    KeystrandTest::RemoveTestPath(mRoot / "kbd8/info.txt");
    EXPECT_NE(BuildError(R"(midi-first="60" nb-keys="1")").find("resources files (0)"), std::string::npos)
        << "without info.txt no folder is read";
}

TEST_F(EightPositionsKeyboardTest, NumbersThatFitNoIntegerOrFloatAreRefusedOrSaturated)
{
    std::vector<KeystrandTest::KeyboardBuildCase> cases = KeystrandTest::SharedKeyboardNumberCases();
    cases.push_back({R"(midi-first="60" nb-keys="1" black-key-height="99999999999")", ""});
    Key(60, 0);
    // The largest 32-bit int as a note, so that a range reaching the end of the int type has a
    // folder to find.
    Key(2147483647, 0);
    // The shared checker knows nothing of this fixture; the callback lets it build this kind of
    // keyboard and get the error text back.
    KeystrandTest::ExpectKeyboardBuildErrors(cases, [this](const std::string& attributes) { return BuildError(attributes); });
}

} // namespace
