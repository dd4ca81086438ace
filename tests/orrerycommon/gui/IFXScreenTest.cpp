/*
 * Checks the effect screens as a group and, through the compressor, what they share: creation by
 * tag, binding of parameters to roles, padding and fill colour, and mouse drags. Most tests build
 * a compressor from markup over a fake parameter model, act on it as the host or the mouse would,
 * then read back the screen's getters, the model's values or the recorded events. The factory test
 * instead hands parsed elements straight to the creation function. Cases sit in tables, and a new
 * view for each build keeps one row's values out of the next.
 */
#include "tests/orrerycommon/gui/OrreryViewSupport.h"

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/LogCapture.h"

#include "orrerycommon/src/gui/CompressorScreen.h"
#include "orrerycommon/src/gui/DelayScreens.h"
#include "orrerycommon/src/gui/DistortionScreens.h"
#include "orrerycommon/src/gui/ModulationScreens.h"
#include "orrerycommon/src/gui/UnisonScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using OrreryCommon::CompressorScreen;
using OrreryCommon::IFXScreen;

// Threshold on 1, ratio on 2, make-up on 3: each bound to its view and its control role.
const std::string kAllRoles = R"(<multiple_params param="1"/><multiple_params param="1"/>)"
                              R"(<multiple_params param="2"/><multiple_params param="2"/>)"
                              R"(<multiple_params param="3"/>)";

class ScreenView : public OrreryView
{
public:
    // Threshold and ratio start at 0.5, halfway, so a drag has room to move either way before it
    // meets 0 or 1. The drag tables give their expected values from this start.
    ScreenView()
    {
        mModel.mParameters[1].mName = "Threshold";
        mModel.mParameters[1].mValue = 0.5f;
        mModel.mParameters[2].mName = "Ratio";
        mModel.mParameters[2].mValue = 0.5f;
        mModel.mParameters[3].mName = "MakeUp";
    }

    // Returns the build result unjudged, so a test can look at the error of markup that must be
    // refused. The attributes land inside the opening tag, after the fixed size, and the children
    // between the tags.
    ViewBuildResult TryBuilt(const std::string& attributes, const std::string& children)
    {
        return Build(R"(<compressorscreen title="C" x="0" y="0" w="200" h="100" )" + attributes + ">" + children
                         + "</compressorscreen>",
                     "");
    }

    // For markup that must build. A failed build is reported with its error text, but the
    // expectation does not stop the function, so the lookup by the title "C" still runs.
    CompressorScreen& Built(const std::string& attributes = "", const std::string& children = kAllRoles)
    {
        const ViewBuildResult built = TryBuilt(attributes, children);
        EXPECT_FALSE(built.Failed()) << built.mError;
        // Drops whatever the build itself recorded. The gesture test compares the first event with
        // "begin 1", so the list has to start empty.
        mModel.mEvents.clear();
        return Find<CompressorScreen>("C");
    }

    // Keeps the pointer calls of a drag as text in call order, which lets a test compare the whole
    // sequence at once.
    PointerRecorder mPointer;
};

TEST(IFXScreenFactoryTest, CreatesOnlyTheScreensItKnowsByTheirExactTag)
{
    ScreenView view;
    struct Row
    {
        const char* tag;
        // An empty function marks a tag that must give no screen; comparing it with nullptr is how
        // the loop tells the two kinds of row apart.
        std::function<bool(const DeclarativeUI::SmartComponent*)> isItsClass;
        /** The screens that need an exact count get it. */
        std::string children = {};
    };
    // The argument is a null pointer that is never dereferenced: it just carries the class into
    // the lambda, where decltype recovers it for the dynamic_cast. A null component fails the cast
    // too, so a screen that was not created shows up as a failed expectation and not as a crash.
    const auto is = [](auto* typed) {
        return [](const DeclarativeUI::SmartComponent* c) {
            return dynamic_cast<const std::remove_pointer_t<decltype(typed)>*>(c) != nullptr;
        };
    };
    // The refused tags differ from known ones by case, by a missing hyphen or by one extra
    // character, so a lookup that ignored case or matched a prefix would fail here.
    const Row rows[] = {
        {"compressorscreen", is(static_cast<CompressorScreen*>(nullptr))},
        {"drivescreen", is(static_cast<OrreryCommon::DriveScreen*>(nullptr))},
        {"multidistscreen", is(static_cast<OrreryCommon::MultiDistScreen*>(nullptr))},
        {"bitcrusherscreen", is(static_cast<OrreryCommon::BitCrusherScreen*>(nullptr))},
        {"wavefolderscreen", is(static_cast<OrreryCommon::WaveFolderScreen*>(nullptr))},
        {"stereopanscreen", is(static_cast<OrreryCommon::StereoPanScreen*>(nullptr))},
        {"delayscreen", is(static_cast<OrreryCommon::DelayScreen*>(nullptr))},
        {"pitchshiftdelayscreen", is(static_cast<OrreryCommon::PitchShiftDelayScreen*>(nullptr))},
        {"flangerscreen", is(static_cast<OrreryCommon::FlangerScreen*>(nullptr))},
        {"wisteriachorusscreen", is(static_cast<OrreryCommon::WisteriaChorusScreen*>(nullptr))},
        {"reverbscreen", is(static_cast<OrreryCommon::ReverbScreen*>(nullptr)), R"(<multiple_params param="1"/><multiple_params param="1"/>)"
                                                                          R"(<multiple_params param="2"/><multiple_params param="2"/>)"},
        {"unison-screen", is(static_cast<OrreryCommon::UnisonScreen*>(nullptr)), kAllRoles},
        {"CompressorScreen", nullptr},
        {"UnisonScreen", nullptr},
        {"unisonscreen", nullptr},
        {"compressorscreen2", nullptr},
        {"knob", nullptr},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.tag);
        auto document = ParseXml(std::string("<") + row.tag + ">" + row.children + "</" + row.tag + ">");
        const auto screen = IFXScreen::CreateScreen(*document->mRoot, "S", view.mBuilder.GetShared());
        EXPECT_EQ(screen != nullptr, row.isItsClass != nullptr);
        if (row.isItsClass)
        {
            EXPECT_TRUE(row.isItsClass(screen.get()));
        }
    }
    // The vector comparison fixes the order of the tags as well as their names, so adding or
    // moving a tag means changing this list.
    EXPECT_EQ(IFXScreen::ScreenTags(),
              (std::vector<std::string> {"multibandcompscreen", "stereopanscreen", "drivescreen", "multidistscreen",
                                         "bitcrusherscreen", "wavefolderscreen", "compressorscreen", "delayscreen",
                                         "pitchshiftdelayscreen", "flangerscreen", "wisteriachorusscreen",
                                         "reverbscreen", "unison-screen"}));
}

// Roles are filled by position in the list, not by parameter id. That is why ids repeat: a view
// role and a control role can name the same parameter. In the short list, 1 and 4 take roles 0 and
// 1, and roles 2 to 4 report -1, the id of an unbound role.
TEST(IFXScreenBindingTest, BindsTheListedParametersToTheRolesInDeclarationOrder)
{
    struct Row
    {
        const char* what;
        std::string children;
        std::vector<std::int32_t> ids;
    };
    const Row rows[] = {
        {"all five roles", kAllRoles, {1, 1, 2, 2, 3}},
        {"a short list leaves the last roles unbound", R"(<multiple_params param="1"/><multiple_params param="4"/>)",
         {1, 4, -1, -1, -1}},
        {"a longer list ends at the last role", kAllRoles + R"(<multiple_params param="4"/>)", {1, 1, 2, 2, 3}},
        {"no list at all", "", {-1, -1, -1, -1, -1}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ScreenView view;
        CompressorScreen& screen = view.Built("", row.children);
        std::vector<std::int32_t> ids;
        for (int k = 0; k < 5; ++k)
            ids.push_back(screen.GetParamIdFromIdx(k));
        EXPECT_EQ(ids, row.ids);
    }
}

// Padding is kept as a share of the size and turned into pixels later. For the 200 x 100 screen
// the compressor's own ratios give 200 * 0.13 = 26 and 100 * 0.1 = 10 pixels; the overriding pair
// gives 50 and 0. The zero also shows that 0 counts as a set value and does not fall back to 0.1.
TEST(IFXScreenAttributesTest, ReadsPaddingRatiosAndTheFillColour)
{
    struct Row
    {
        const char* what;
        std::string attributes;
        float ratioX;
        float ratioY;
        std::uint32_t alphaColour;
    };
    const Row rows[] = {
        {"the compressor's own ratios", "", 0.13f, 0.1f, IFXScreen::kAlphaColourNotSet},
        {"the attributes override them", R"(padding-x-ratio="0.25" padding-y-ratio="0")", 0.25f, 0.0f,
         IFXScreen::kAlphaColourNotSet},
        {"a fill colour", R"(alpha-color="80102030")", 0.13f, 0.1f, 0x80102030u},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ScreenView view;
        CompressorScreen& screen = view.Built(row.attributes);
        EXPECT_FLOAT_EQ(screen.GetPaddingRatioX(), row.ratioX);
        EXPECT_FLOAT_EQ(screen.GetPaddingRatioY(), row.ratioY);
        EXPECT_EQ(screen.GetAlphaColour(), row.alphaColour);
        // The margins follow the size: 200 x 100.
        screen.setBounds(0, 0, 200, 100);
        // The pixel margins are read after this call, once the new bounds are in place.
        screen.UpdateChildrenBounds();
        EXPECT_FLOAT_EQ(screen.GetPadding().x, 200.0f * row.ratioX);
        EXPECT_FLOAT_EQ(screen.GetPadding().y, 100.0f * row.ratioY);
    }
}

// The refusal comes at build time, so the expected text is searched for within the build error,
// which may hold more around it. Zero is the lowest ratio accepted.
TEST(IFXScreenAttributesTest, ANegativePaddingRatioIsRefused)
{
    // Below 0 the drawing area grows past the component, and the curves take a point per pixel
    // of it: -1e30 would ask for more points than an int holds.
    const struct
    {
        const char* attributes;
        const char* error;
    } rows[] = {
        {R"(padding-x-ratio="-1000000000000000000000000000000")", "attribute padding-x-ratio out of range: -1e+30 (0 or more)"},
        {R"(padding-y-ratio="-0.1")", "attribute padding-y-ratio out of range: -0.1 (0 or more)"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.attributes);
        ScreenView view;
        const ViewBuildResult built = view.TryBuilt(row.attributes, kAllRoles);
        EXPECT_NE(built.mError.find(row.error), std::string::npos) << built.mError;
    }
    // Above one half there is no drawing area left, and so no curve: that is allowed.
    ScreenView view;
    CompressorScreen& screen = view.Built(R"(padding-x-ratio="0.6")");
    EXPECT_FLOAT_EQ(screen.GetPaddingRatioX(), 0.6f);
}

TEST(IFXScreenSlotTest, SetAlphaColorTakesHexadecimalTextAndKeepsTheColourOnBadText)
{
    struct Row
    {
        const char* text;
        bool taken;
        std::uint32_t colour;
    };
    // The accepted rows show that the 0x prefix is optional and that short text fills the low
    // digits: "ff" becomes 000000FF, with an alpha of 0. The last two rows are valid hexadecimal
    // but too large: nine digits need 33 bits, and twenty digits do not fit 64 bits either, so a
    // conversion can fail at two different widths.
    const Row rows[] = {
        {"80102030", true, 0x80102030u},
        {"ff", true, 0x000000FFu},
        {"0x40FFFFFF", true, 0x40FFFFFFu},
        {"zz", false, 0x11223344u},
        {"", false, 0x11223344u},
        {"1FFFFFFFF", false, 0x11223344u},
        {"FFFFFFFFFFFFFFFFFFFF", false, 0x11223344u},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        ScreenView view;
        // Starting from a colour that no accepted row uses makes "kept" distinguishable from "set"
        // and from "reset to the default".
        CompressorScreen& screen = view.Built(R"(alpha-color="11223344")");
        LogCapture log({"gui error"});
        DeclarativeUI::RegistryEntry entry;
        ASSERT_TRUE(screen.GetSlot("SetAlphaColor", entry));
        // The cast needs the exact stored function type; any other signature, even a compatible
        // one, makes any_cast throw.
        const auto slot = boost::any_cast<std::function<void(const std::string&)>>(entry.value);
        EXPECT_NO_THROW(slot(row.text));
        EXPECT_EQ(screen.GetAlphaColour(), row.colour);
        // Refused text leaves exactly one log entry naming the slot, and accepted text leaves
        // none.
        EXPECT_EQ(log.Count("SetAlphaColor"), row.taken ? 0u : 1u);
    }
}

/** One drag: the press, then the moves; the values of the threshold (1) and ratio (2) after it. */
struct DragRow
{
    const char* what;
    std::string children;
    // Absolute positions in the screen, not steps; the press is at (100, 100).
    std::vector<juce::Point<int>> moves;
    float threshold;
    float ratio;
};

TEST(IFXScreenMouseTest, DragsLockToOneAxisAfterTheDeadZone)
{
    // Role 1, the threshold's control, is unbound while its view in role 0 still shows parameter
    // 1. A horizontal drag therefore has nothing to change.
    const std::string thresholdUnbound = R"(<multiple_params param="1"/><multiple_params param="-1"/>)"
                                         R"(<multiple_params param="2"/><multiple_params param="2"/>)";
    // Distance counts from where the axis locked, not from the press: locking at x = 116 and
    // moving to 191 is 75 pixels, and 75 / 750 adds 0.1 to 0.5. In the axis change row, (193, 97)
    // is 2 pixels across and 3 up, too small a lead, so the threshold gains 2 / 750. The next move
    // is 75 up from y = 97, which switches the axis and gives the ratio 0.6. In the last row the
    // 20 pixels up are still behind the 40 across, so nothing switches.
    const DragRow rows[] = {
        {"15 pixels either way change nothing", kAllRoles, {{115, 85}, {85, 115}, {115, 115}}, 0.5f, 0.5f},
        {"the 16th pixel along x starts a horizontal drag though y moved as much", kAllRoles,
         {{116, 116}, {191, 116}}, 0.6f, 0.5f},
        {"the 16th pixel up starts a vertical drag", kAllRoles, {{100, 84}, {100, 9}}, 0.5f, 0.6f},
        {"750 pixels are the whole range, and values stop at 1", kAllRoles, {{116, 100}, {491, 100}, {1241, 100}},
         1.0f, 0.5f},
        {"values stop at 0", kAllRoles, {{100, 84}, {100, 1000}}, 0.5f, 0.0f},
        {"the axis changes only on a clear lead of the other", kAllRoles,
         {{116, 100}, {191, 100}, {193, 97}, {193, 22}}, 0.6f + 2.0f / 750.0f, 0.6f},
        {"an unbound axis changes nothing", thresholdUnbound, {{116, 100}, {191, 100}}, 0.5f, 0.5f},
        {"an unbound axis keeps the anchor: its lead still counts", thresholdUnbound,
         {{116, 100}, {156, 100}, {156, 80}}, 0.5f, 0.5f},
    };
    for (const DragRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        ScreenView view;
        CompressorScreen& screen = view.Built("", row.children);
        screen.mouseDown(MouseAt(screen, 100.0f, 100.0f));
        for (const juce::Point<int> move : row.moves)
            screen.mouseDrag(MouseAt(screen, static_cast<float>(move.x), static_cast<float>(move.y)));
        // The release is far from the last move on purpose: its position must not change a value.
        screen.mouseUp(MouseAt(screen, 0.0f, 0.0f));
        EXPECT_NEAR(view.mModel.mParameters[1].mValue, row.threshold, 1e-5f);
        EXPECT_NEAR(view.mModel.mParameters[2].mValue, row.ratio, 1e-5f);
    }
}

// A host groups changes between a begin and an end, so each axis may open and close its gesture
// just once, however many moves it takes.
TEST(IFXScreenMouseTest, ADragIsOneGesturePerAxisAndThePointerComesBackToThePress)
{
    ScreenView view;
    CompressorScreen& screen = view.Built();
    screen.mouseDown(MouseAt(screen, 100.0f, 100.0f));
    screen.mouseDrag(MouseAt(screen, 116.0f, 100.0f));
    screen.mouseDrag(MouseAt(screen, 191.0f, 100.0f));
    // 75 pixels up with no move across is a clear lead, so the drag passes from the threshold to
    // the ratio here, and gesture 1 ends without a release.
    screen.mouseDrag(MouseAt(screen, 191.0f, 25.0f));
    screen.mouseUp(MouseAt(screen, 191.0f, 25.0f));
    const auto& events = view.mModel.mEvents;
    // Stops the test if nothing was recorded, because front() and back() on an empty vector are
    // undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "begin 1");
    EXPECT_EQ(std::count(events.begin(), events.end(), "begin 1"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "end 1"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "begin 2"), 1);
    EXPECT_EQ(events.back(), "end 2");
    // The pointer is unbounded once for the whole drag, across the change of axis. The move back
    // to the press position comes after unbounded mode has ended.
    const std::vector<std::string> pointer {"unbounded on", "unbounded off", "move 100,100"};
    EXPECT_EQ(view.mPointer.mCalls, pointer);
}

} // namespace
