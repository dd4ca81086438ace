/*
 * Builds a keyboard selector from a line of XML and checks how it reads its settings, lays out
 * keys, follows parameters, reacts to the mouse and paints. Host changes enter through the model
 * and are read back from the selector's getters, while mouse calls and slots go straight to the
 * selector and are checked through its state, parameter values, recorded events or signals. The
 * event list is shared by both directions and is emptied when taken, so setup changes have to be
 * drained before a gesture is checked. Zone tests set the last note before the first, which keeps
 * the start from passing the end during setup.
 */
#include "tests/jucecorvelllib/DeclarativeUI/InternalParamIds.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/FeatureViewSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"

#include "jucecorvelllib/src/widgets/keyboards/KeyboardSelector/KeyboardSelector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// These ids tie the XML to the model and also appear as plain numbers in the expected event texts,
// so "begin 1" is the first note and "quiet 5" the high fade.
constexpr std::int32_t kFirst = 1;
constexpr std::int32_t kLast = 2;
constexpr std::int32_t kRoot = 3;
constexpr std::int32_t kLow = 4;
constexpr std::int32_t kHigh = 5;
// The id of the lowest drawn key, with the other keys following one by one: on a keyboard starting
// at note 21, note 26 is 105 and note 108 is 187. The small ids above stay clear of that run.
constexpr std::int32_t kKeys = 100;

// The leading space matters, because SelectorXml appends this text directly after the closing
// quote of the height. All four colours are here since a build without one of them can fail, as
// MissingColourAndDefaults shows for black-active.
const std::string kColours =
    R"( white-inactive="FF808080" white-active="FFFFFFFF" black-inactive="FF202020" black-active="FF000000")";

// The selector tells its parameters apart by this title, not by id or position alone: "Velocity"
// is refused even when it carries the id of the first note.
std::string Param(std::int32_t id, const std::string& name)
{
    return "<multiple_params param=\"" + std::to_string(id) + "\" title=\"" + name + "\"/>";
}

/** A keyboard selector "K" of the given size over the given parameter lines. */
std::string SelectorXml(const std::string& attributes, const std::string& params, int width = 520, int height = 100)
{
    return "<keyboardselector title=\"K\" x=\"0\" y=\"0\" w=\"" + std::to_string(width) + "\" h=\""
           + std::to_string(height) + "\"" + kColours + " " + attributes + ">" + params + "</keyboardselector>";
}

// Has to stay above kAllParams, which copies it during start-up; objects in one source file are
// initialised from top to bottom.
const std::string kZoneParams = Param(kFirst, "FirstNote") + Param(kLast, "LastNote");
const std::string kAllParams = kZoneParams + Param(kRoot, "RootNote") + Param(kLow, "LowFading") + Param(kHigh, "HighFading");

// Writing divides by 127 but reading back truncates value × 128. Note 60 becomes 0.4724, which
// times 128 is 60.47 and gives 60 again. Note 127 becomes 1.0, which would give 128 and is held at
// 127.
float NoteValue(int note)
{
    return static_cast<float>(note) / 127.0f;
}

// Owns one view with its model for a single test or table case, and turns note numbers into mouse
// positions so that the tests need not know pixel coordinates.
class KeyboardSelectorView : public FeatureView
{
public:
    // Large enough to hold the widest selector used here, 750 pixels, without the parent being
    // smaller than its child.
    KeyboardSelectorView() { mRoot.setSize(800, 300); }

    // Relies on the title "K" that SelectorXml writes; a selector built from other XML needs the
    // same title to be found.
    KeyboardSelector& Selector() { return Find<KeyboardSelector>("K"); }

    /** Builds and fails the test on a build error. */
    KeyboardSelector& Make(const std::string& xml)
    {
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // a reference. The expectation records the failure with the build's error text and
        // execution goes on.
        const ViewBuildResult built = Build(xml);
        EXPECT_FALSE(built.Failed()) << built.mError;
        return Selector();
    }

    /** The host moves the zone (and the fades), as automation would. */
    void Host(std::int32_t id, float value)
    {
        // Taking the events here throws away whatever the change caused, so the next TakeEvents
        // shows just what the following gesture wrote. Tests that want to see the selector's
        // answer to a host change call mModel.HostChange directly.
        mModel.HostChange(id, value);
        TakeEvents();
    }

    // Reads the model instead of the selector, which shows that a drag reached the parameter and
    // not merely the selector's own zone.
    float Value(std::int32_t id) { return mModel.mParameters[id].mValue; }

    /** An x on the key that no neighbouring key reaches. */
    float X(int note)
    {
        // Black keys overlap the white ones and win the hit test over the full height, so the
        // middle of a white rectangle may select a black key. The span is therefore cut at the
        // black neighbours before its centre is taken. For note 21 in the 520 pixel layout it
        // shrinks from 0..9 to about 0..7. Black keys use their whole rectangle.
        const auto& rects = Selector().GetKeyRects();
        const juce::Rectangle<int>& key = rects[static_cast<std::size_t>(note)];
        float lo = static_cast<float>(key.getX());
        float hi = static_cast<float>(key.getRight());
        if (KeyboardSelector::IsWhite(note))
        {
            // The bounds on the note keep the neighbour's index inside the table. A neighbour that
            // is not drawn has an empty rectangle, whose edges at 0 would distort the span, so it
            // is skipped.
            if (note > 0 && !KeyboardSelector::IsWhite(note - 1) && !rects[static_cast<std::size_t>(note - 1)].isEmpty())
                lo = static_cast<float>(rects[static_cast<std::size_t>(note - 1)].getRight());
            if (note < 127 && !KeyboardSelector::IsWhite(note + 1) && !rects[static_cast<std::size_t>(note + 1)].isEmpty())
                hi = static_cast<float>(rects[static_cast<std::size_t>(note + 1)].getX());
        }
        return (lo + hi) / 2.0f;
    }

    // The default height lies well below the fade bar, which the tests reach at y 5, so a press
    // there acts on the zone or on a key. Tests of the bar and of the root marker pass their own
    // y.
    juce::MouseEvent Press(float x, float y = 80.0f)
    {
        return MouseWith(Selector(), x, y, juce::ModifierKeys::leftButtonModifier);
    }
    // Passes no modifier, so the event carries no pressed button, as a plain move does.
    juce::MouseEvent Hover(float x, float y = 80.0f) { return MouseWith(Selector(), x, y, {}); }
};

// ---------------------------------------------------------------------------------------------
// Reading

struct SettingsCase
{
    const char* mAttributes;
    /** Empty: the build succeeds. */
    const char* mError;
};

TEST(KeyboardSelectorSettings, KeyRangeChecks)
{
    // The last key is first + count - 1. 88 keys from 21 end at 108, a white C, and pass; 22 is a
    // black A#; 2 keys from 0 end at the black 1; 109 keys from 21 would end at 129, past the top
    // note.
    const SettingsCase cases[] = {
        {R"(nb-keys="88" first-key="21")", ""},
        {R"(nb-keys="88" first-key="22")", "K: first key must be white"},
        {R"(nb-keys="2" first-key="0")", "K: last key must be white"},
        {R"(nb-keys="109" first-key="21")", "K: keys must be in [0,127]"},
        // F has a white note below it, so both white checks pass for an empty keyboard.
        {R"(nb-keys="0" first-key="5")", "K: attribute nb-keys must be at least 1"},
        {R"(first-key="21")", "K: Attribute (nb-keys) required not defined"},
        {R"(nb-keys="129")", "attribute nb-keys too big: 129 (max 128)"},
        {R"(nb-keys="12" first-key="128")", "attribute first-key too big: 128 (max 127)"},
        {R"(nb-keys="12" black-height="1.5")", "attribute black-height too big"},
        {R"(nb-keys="12" black-h-reduc="256")", "attribute black-h-reduc too big: 256 (max 255)"},
        // Sizes that the key rectangles could not turn into integers.
        {R"(nb-keys="12" black-width="0/0")", "K: attribute black-width must be between 0 and 1"},
        {R"(nb-keys="12" black-height="-1000000")", "K: attribute black-height must be between 0 and 1"},
        {R"(nb-keys="12" black-width="0" black-height="1")", ""},
        // Read as 0..255, so a negative inset is out of range too.
        {R"(nb-keys="12" black-h-reduc="-2000000000")", "attribute black-h-reduc too big"},
    };
    // Each case gets a new view, so no earlier build can affect it. Success needs its own branch
    // because an empty text is found in every string, and the search alone would then pass for a
    // failed build too.
    for (const SettingsCase& c : cases)
    {
        KeyboardSelectorView view;
        const ViewBuildResult built = view.Build(SelectorXml(c.mAttributes, ""));
        if (std::string(c.mError).empty())
            EXPECT_FALSE(built.Failed()) << c.mAttributes << ": " << built.mError;
        else
            EXPECT_NE(built.mError.find(c.mError), std::string::npos) << c.mAttributes << ": " << built.mError;
    }
}

TEST(KeyboardSelectorSettings, MissingColourAndDefaults)
{
    {
        KeyboardSelectorView view;
        // Written out by hand because SelectorXml adds all four colours, and this case has to lack
        // black-active.
        const ViewBuildResult built = view.Build(
            R"(<keyboardselector title="K" w="100" h="20" nb-keys="12" white-inactive="FF000000" white-active="FFFFFFFF" black-inactive="FF000000"/>)");
        EXPECT_NE(built.mError.find("Attribute (black-active) required not defined"), std::string::npos) << built.mError;
    }
    KeyboardSelectorView view;
    // The NotePressed parameter is needed for the build to succeed: is-real-kbd without linked
    // notes is an error, as ParameterChecks shows.
    KeyboardSelector& k = view.Make(SelectorXml(R"(nb-keys="12" is-real-kbd="1")", Param(kKeys, "NotePressed")));
    const juce::Colour inactive(0xFF808080u);
    const juce::Colour active(0xFFFFFFFFu);
    // Pressed colours that are not given are mixed from the inactive and the active one, 70% of
    // the way for keys in the zone and 30% for the others. From grey 128 to white 255 that is
    // about 217 and 166.
    EXPECT_EQ(k.mWhitePressedActive, inactive.interpolatedWith(active, 0.7f));
    EXPECT_EQ(k.mWhitePressedInactive, inactive.interpolatedWith(active, 0.3f));
    // The root defaults are the white key's colours swapped, so the marker stands out: grey on an
    // active white key, white on an inactive one.
    EXPECT_EQ(k.mRootInactive, active);
    EXPECT_EQ(k.mRootActive, inactive);
    EXPECT_TRUE(k.mDontDisplayIfAllRangeAvailable) << "follows is-real-kbd";
}

TEST(KeyboardSelectorSettings, ParameterChecks)
{
    const SettingsCase cases[] = {
        {"is-real-kbd=\"1\"", "K: Can't be real kbd if no note linked"},
    };
    // Holds std::string because Param builds its text at run time; the plain pointer of
    // SettingsCase would be left pointing at a destroyed temporary.
    struct ParamCase
    {
        std::string mParams;
        const char* mError;
    };
    // The rules on groups and order: fades come as a pair, the zone needs both ends, and
    // NotePressed, which stands for a whole run of key ids, closes the list.
    const ParamCase paramCases[] = {
        {Param(kLow, "LowFading"), "K: You need to provide both 2 fading parameters or none"},
        {Param(kKeys, "NotePressed") + Param(kFirst, "FirstNote") + Param(kLast, "LastNote"),
         "K: NotePressed must be the last parameter."},
        {Param(kFirst, "FirstNote"), "K: KeyboardSelector require both FirstNote and LastNote parameters, or none of them."},
        {Param(kFirst, "Velocity"), "unsupported parameter Velocity"},
    };
    for (const SettingsCase& c : cases)
    {
        KeyboardSelectorView view;
        // No parameters are passed at all, which is what makes a real keyboard invalid here.
        const ViewBuildResult built = view.Build(SelectorXml(std::string("nb-keys=\"12\" ") + c.mAttributes, ""));
        EXPECT_NE(built.mError.find(c.mError), std::string::npos) << built.mError;
    }
    for (const ParamCase& c : paramCases)
    {
        KeyboardSelectorView view;
        const ViewBuildResult built = view.Build(SelectorXml("nb-keys=\"12\"", c.mParams));
        EXPECT_NE(built.mError.find(c.mError), std::string::npos) << c.mParams << ": " << built.mError;
    }
}

// ---------------------------------------------------------------------------------------------
// Geometry

TEST(KeyboardSelectorGeometry, PianoOf88KeysFromA0)
{
    KeyboardSelectorView view;
    KeyboardSelector& k = view.Make(SelectorXml(R"(nb-keys="88" first-key="21")", "", 520, 100));
    // 520 pixels over 52 white keys make each 10 pixels wide, the unit for the numbers below. The
    // test stops here if the count differs, since the later edges would mean nothing.
    ASSERT_EQ(k.GetWhiteCount(), 52);
    const auto& rects = k.GetKeyRects();

    // White keys abut: each starts at the previous one's right edge.
    int index = 0;
    for (int note = 21; note <= 108; ++note)
    {
        if (!KeyboardSelector::IsWhite(note))
            continue;
        const juce::Rectangle<int>& key = rects[static_cast<std::size_t>(note)];
        // The first key covers 0 to 9 and is one pixel narrower than the rest; the second covers 9
        // to 19, and the last, index 51, ends at 519.
        EXPECT_EQ(key.getRight(), index * 10 + 9) << note;
        EXPECT_EQ(key.getX(), index == 0 ? 0 : index * 10 - 1) << note;
        EXPECT_EQ(key.getHeight(), 100) << note;
        ++index;
    }

    // Black centres in white-key widths of 10 pixels from A0's left edge; width trunc(10 × 0.7).
    const struct
    {
        int mNote;
        float mCentre;
    } blacks[] = {{22, 11.0f}, {25, 29.5f}, {27, 40.5f}, {30, 59.0f}, {32, 70.0f}, {34, 81.0f}, {106, 501.0f}};
    for (const auto& black : blacks)
    {
        const juce::Rectangle<int>& key = rects[static_cast<std::size_t>(black.mNote)];
        // Rectangles have whole-pixel edges, so a centre such as 29.5 can only be met
        // approximately; one pixel of tolerance absorbs the rounding.
        EXPECT_NEAR(static_cast<float>(key.getX()) + static_cast<float>(key.getWidth()) / 2.0f, black.mCentre, 1.0f)
            << black.mNote;
        EXPECT_GE(key.getWidth(), 7) << black.mNote;
        EXPECT_LE(key.getWidth(), 8) << black.mNote;
        EXPECT_EQ(key.getHeight(), 50) << black.mNote;
    }
    // The table is indexed by MIDI note, not by position on the keyboard, and notes beside the
    // drawn range have empty rectangles. X depends on both.
    EXPECT_TRUE(rects[20].isEmpty());
    EXPECT_TRUE(rects[109].isEmpty());

    // Only x counts: the lower half of a white key under a black one still selects the black key.
    EXPECT_EQ(k.GetKeyAt(11.0f), 22);
    EXPECT_EQ(k.GetKeyAt(3.0f), 21);
    // A position past the right edge gives the last key instead of none, which lets a drag leave
    // the component.
    EXPECT_EQ(k.GetKeyAt(900.0f), 108);
}

TEST(KeyboardSelectorGeometry, CountWhiteKeys)
{
    EXPECT_EQ(KeyboardSelector::CountWhiteKeys(21, 88), 52);
    // Ten full octaves hold 70 white keys, and the notes 120 to 127 add C, D, E, F and G, which
    // makes 75.
    EXPECT_EQ(KeyboardSelector::CountWhiteKeys(0, 128), 75);
    EXPECT_EQ(KeyboardSelector::CountWhiteKeys(0, 12), 7);
    EXPECT_EQ(KeyboardSelector::CountWhiteKeys(1, 1), 0);
    // A count of zero gives zero even though the starting note is white.
    EXPECT_EQ(KeyboardSelector::CountWhiteKeys(5, 0), 0);
}

// ---------------------------------------------------------------------------------------------
// Parameters

TEST(KeyboardSelectorParameters, NotesReadBackAsTruncatedValueTimes128)
{
    const struct
    {
        float mValue;
        int mNote;
    } cases[] = {{0.0f, 0}, {NoteValue(60), 60}, {0.5f, 64}, {NoteValue(127), 127}, {0.999f, 127},
                 // Values a host or an internal parameter may hold: saturated, never cast out of int.
                 {1.0e30f, 127}, {-1.0e30f, 0}, {std::nanf(""), 0}};
    for (const auto& c : cases)
    {
        KeyboardSelectorView view;
        KeyboardSelector& k = view.Make(SelectorXml(R"(nb-keys="128" first-key="0")", kZoneParams, 750));
        // Moves the end to 127 first, so that no tested start value, 127 included, can lie above
        // it.
        view.Host(kLast, 1.0f);
        view.Host(kFirst, c.mValue);
        EXPECT_EQ(k.GetZoneFirst(), c.mNote) << c.mValue;
    }
}

TEST(KeyboardSelectorParameters, InternalZoneParametersAreFollowedAndWrittenUnboundOnesNot)
{
    // Ids from InternalParamId must behave like host ids: the selector follows them and writes
    // them with the same begin, perform and end events.
    const std::int32_t first = InternalParamId(1);
    const std::int32_t last = InternalParamId(2);
    const struct
    {
        std::int32_t mFirst;
        std::int32_t mLast;
    } cases[] = {{first, last}, {-1, -1}};
    for (const auto& c : cases)
    {
        const bool bound = c.mFirst != -1;
        SCOPED_TRACE(bound ? "internal ids" : "unbound");
        KeyboardSelectorView view;
        KeyboardSelector& k = view.Make(SelectorXml(R"(nb-keys="88" first-key="21")",
                                                    Param(c.mFirst, "FirstNote") + Param(c.mLast, "LastNote")));
        if (!bound)
        {
            const int zoneFirst = k.GetZoneFirst();
            // The id -1 marks an unbound parameter and equals what both zone ends hold here. An
            // update for it must not be taken for a change of either end.
            k.UpdateViewFromModel(-1);
            EXPECT_EQ(k.GetZoneFirst(), zoneFirst);
            // The press would move the zone start if it were bound; with no parameter behind it,
            // no event may come out.
            k.mouseDown(view.Press(view.X(30)));
            EXPECT_TRUE(view.TakeEvents().empty());
            continue;
        }
        view.Host(last, NoteValue(80));
        view.Host(first, NoteValue(40));
        EXPECT_EQ(k.GetZoneFirst(), 40);
        EXPECT_EQ(k.GetZoneLast(), 80);
        k.mouseDown(view.Press(view.X(30)));
        const std::string id = std::to_string(first);
        // One write is a full gesture of begin, perform and end. The value is printed with six
        // decimals, so note 30 appears as 0.236220.
        EXPECT_EQ(view.TakeEvents(),
                  (std::vector<std::string>{"begin " + id, "perform " + id + " " + std::to_string(NoteValue(30)),
                                            "end " + id}));
    }
}

TEST(KeyboardSelectorParameters, ClickLeftOfZoneWritesNoteOver127AndSignals)
{
    KeyboardSelectorView view;
    KeyboardSelector& k = view.Make(SelectorXml(R"(nb-keys="88" first-key="21")", kZoneParams));
    view.Host(kLast, NoteValue(80));
    view.Host(kFirst, NoteValue(40));
    // Attached after the zone is set up, so the list starts with the press.
    SignalRecorder signals(k, {"ActiveZoneDragged"});

    k.mouseDown(view.Press(view.X(30)));
    EXPECT_EQ(k.GetInteraction(), KeyboardSelector::ZoneStart);
    // The gesture is already closed when mouseDown returns; it does not stay open until the button
    // is released.
    EXPECT_EQ(view.TakeEvents(), (std::vector<std::string> {"begin 1", "perform 1 " + std::to_string(NoteValue(30)), "end 1"}));
    EXPECT_EQ(k.GetZoneFirst(), 30);
    // Same key again while dragging: no write, no signal; a new press signals again.
    k.mouseDrag(view.Press(view.X(30)));
    k.mouseUp(view.Press(view.X(30)));
    k.mouseDown(view.Press(view.X(30)));
    EXPECT_TRUE(view.TakeEvents().empty());
    // A signal follows each press even when the zone is unchanged. The release sends 127,0, a
    // start above its end, which no real zone has and which tells listeners that the drag is over.
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"ActiveZoneDragged(30,80)", "ActiveZoneDragged(127,0)",
                                                         "ActiveZoneDragged(30,80)"}));
}

TEST(KeyboardSelectorParameters, DraggingFirstAboveLastPullsLastAlong)
{
    KeyboardSelectorView view;
    KeyboardSelector& k = view.Make(SelectorXml(R"(nb-keys="88" first-key="21")", kZoneParams));
    view.Host(kLast, NoteValue(50));
    view.Host(kFirst, NoteValue(40));
    // The press at 30, left of the zone, grabs its start. Dragging on to 60 passes the end at 50,
    // and both ends meet at 60 instead of crossing.
    k.mouseDown(view.Press(view.X(30)));
    k.mouseDrag(view.Press(view.X(60)));
    EXPECT_FLOAT_EQ(view.Value(kFirst), NoteValue(60));
    EXPECT_FLOAT_EQ(view.Value(kLast), NoteValue(60));
    EXPECT_EQ(k.GetZoneLast(), 60);

    // And the reverse: the end dragged below the start pulls the start down.
    k.mouseUp(view.Press(view.X(60)));
    // The zone is now 60 to 70. Key 90 lies to its right, so the press grabs the end, and dragging
    // that to 45 takes the start down with it.
    view.Host(kLast, NoteValue(70));
    k.mouseMove(view.Hover(view.X(90)));
    k.mouseDown(view.Press(view.X(90)));
    EXPECT_EQ(k.GetInteraction(), KeyboardSelector::ZoneEnd);
    k.mouseDrag(view.Press(view.X(45)));
    EXPECT_FLOAT_EQ(view.Value(kLast), NoteValue(45));
    EXPECT_FLOAT_EQ(view.Value(kFirst), NoteValue(45));
}

TEST(KeyboardSelectorParameters, CrossingFadesAreClampedQuietly)
{
    KeyboardSelectorView view;
    KeyboardSelector& k = view.Make(SelectorXml(R"(nb-keys="88" first-key="21")", kAllParams));
    // The bar takes the top fifth of the height once the fade parameters are present.
    EXPECT_FLOAT_EQ(k.GetFadeBarFraction(), 0.2f);
    view.Host(kLast, NoteValue(80));
    view.Host(kFirst, NoteValue(40));
    view.Host(kLow, NoteValue(30));
    // A fade is stored as a width in notes, not as a position: the start 40 plus 30 gives 70.
    EXPECT_EQ(k.GetLowFadeNote(), 70);

    // 20 notes of fade-out would end at 60, inside the fade-in: it is cut back to 10.
    view.mModel.HostChange(kHigh, NoteValue(20));
    // The fade-in leaves 80 - 70 = 10 notes, so a fade-out of 20 is cut to 10. The correction is a
    // single "quiet" event without begin and end. It goes through HostChange directly because Host
    // would discard it.
    EXPECT_EQ(view.TakeEvents(), (std::vector<std::string> {"quiet 5 " + std::to_string(NoteValue(10))}));
    EXPECT_EQ(k.GetHighFadeNote(), 70);

    // Moving the zone start re-checks the fades: the fade-in is cut back to what is left.
    view.Host(kHigh, NoteValue(0));
    view.mModel.HostChange(kFirst, NoteValue(60));
    const auto events = view.TakeEvents();
    // From 60 a fade-in of 30 would end at 90, past the zone end at 80, so 20 remain. The event is
    // searched for in the list because its position and neighbours are not part of the rule.
    EXPECT_NE(std::find(events.begin(), events.end(), "quiet 4 " + std::to_string(NoteValue(20))), events.end());
    EXPECT_EQ(k.GetLowFadeNote(), 80);
}

TEST(KeyboardSelectorParameters, SetActiveZoneWithOutOfRangeNotes)
{
    {
        KeyboardSelectorView view;
        KeyboardSelector& k = view.Make(SelectorXml(R"(nb-keys="88" first-key="21")", ""));
        // The template argument is the slot's exact signature and the text its registered name.
        GetSlotOf<void(int, int)>(k, "SetActiveZone")(200, 200);
        EXPECT_EQ(k.GetZoneFirst(), 127);
        EXPECT_EQ(k.GetZoneLast(), 0);
    }
    KeyboardSelectorView view;
    KeyboardSelector& k = view.Make(SelectorXml(R"(nb-keys="88" first-key="21")", kZoneParams));
    // Sets the end away from zero beforehand, so the 0 read below has to come from the slot call.
    // With bound notes the same arguments leave both ends at 0, not a start of 127 above an end of
    // 0.
    view.Host(kLast, NoteValue(64));
    GetSlotOf<void(int, int)>(k, "SetActiveZone")(200, 200);
    EXPECT_EQ(k.GetZoneFirst(), 0);
    EXPECT_EQ(k.GetZoneLast(), 0);
}

TEST(KeyboardSelectorParameters, ColourSlotsReadHexadecimal)
{
    KeyboardSelectorView view;
    KeyboardSelector& k = view.Make(SelectorXml(R"(nb-keys="12")", ""));
    const auto slot = GetSlotOf<void(const std::string&)>(k, "SetAllPressedColor");
    // The text is read as hexadecimal with or without 0x. Anything that is no such number, or
    // needs more than 32 bits like the nine digits of "1FFFFFFFF", gives 0, which is fully
    // transparent.
    const struct
    {
        const char* mText;
        std::uint32_t mColour;
    } cases[] = {{"0xFF102030", 0xFF102030u}, {"80FFFFFF", 0x80FFFFFFu}, {"red", 0u}, {"1FFFFFFFF", 0u}, {"", 0u}};
    for (const auto& c : cases)
    {
        slot(c.mText);
        EXPECT_EQ(k.mBlackPressedInactive.getARGB(), c.mColour) << c.mText;
        EXPECT_EQ(k.mWhitePressedActive.getARGB(), c.mColour) << c.mText;
    }
}

TEST(KeyboardSelectorParameters, ZoneSlotsTakeTheLowByteAndWriteTheBoundNotes)
{
    // The number of arguments chooses the slot: one calls SetActiveNote, two call SetActiveZone.
    // Only the low byte counts, so 300 - 256 = 44, while -1 becomes 255, which is no note and
    // leaves the empty zone 127,0.
    const struct
    {
        const char* mWhat;
        bool mBound;
        std::vector<int> mArguments;
        int mFirst;
        int mLast;
    } cases[] = {
        {"one note, bound", true, {60}, 60, 60},
        {"one note, unbound", false, {60}, 60, 60},
        {"-1 is 255 on both ends", false, {-1, -1}, 127, 0},
        {"300 is 44 in the low byte", false, {300, 64}, 44, 64},
        {"a zone, bound", true, {40, 90}, 40, 90},
    };
    for (const auto& c : cases)
    {
        KeyboardSelectorView view;
        KeyboardSelector& k = view.Make(SelectorXml(R"(nb-keys="88" first-key="21")", c.mBound ? kZoneParams : ""));
        if (c.mArguments.size() == 1)
            GetSlotOf<void(int)>(k, "SetActiveNote")(c.mArguments[0]);
        else
            GetSlotOf<void(int, int)>(k, "SetActiveZone")(c.mArguments[0], c.mArguments[1]);
        EXPECT_EQ(k.GetZoneFirst(), c.mFirst) << c.mWhat;
        EXPECT_EQ(k.GetZoneLast(), c.mLast) << c.mWhat;
        // Without bound notes there are no parameters to compare, and the zone lives in the
        // selector alone.
        if (c.mBound)
        {
            EXPECT_FLOAT_EQ(view.Value(kFirst), NoteValue(c.mFirst)) << c.mWhat;
            EXPECT_FLOAT_EQ(view.Value(kLast), NoteValue(c.mLast)) << c.mWhat;
        }
    }
}

TEST(KeyboardSelectorParameters, ActiveColourSlotsSetOneKeyKind)
{
    KeyboardSelectorView view;
    KeyboardSelector& k = view.Make(SelectorXml(R"(nb-keys="12")", ""));
    // Saved before the calls, to show that setting the black colour leaves the white one
    // untouched.
    const juce::Colour white = k.mWhiteActive;
    GetSlotOf<void(const std::string&)>(k, "SetBlackActiveColor")("0xFF00FF00");
    EXPECT_EQ(k.mBlackActive.getARGB(), 0xFF00FF00u);
    EXPECT_EQ(k.mWhiteActive, white);
    GetSlotOf<void(const std::string&)>(k, "SetWhiteActiveColor")("not hex");
    // Unreadable text replaces the colour with 0; the previous colour is not kept.
    EXPECT_EQ(k.mWhiteActive.getARGB(), 0u);
    EXPECT_EQ(k.mBlackActive.getARGB(), 0xFF00FF00u);
}

// ---------------------------------------------------------------------------------------------
// Mouse states

TEST(KeyboardSelectorMouse, StatePerPosition)
{
    struct Case
    {
        int mFirst, mLast, mNote;
        KeyboardSelector::Interaction mState;
    };
    // In 40..80, keys 43 and 77 are 3 notes from an end and grab it, while 60 is far from both and
    // moves the zone. In 40..48 the reach shrinks to 2, so 42 still grabs the start, 44 moves the
    // zone and 47 grabs the end.
    const Case cases[] = {
        {40, 80, 30, KeyboardSelector::ZoneStart}, {40, 80, 90, KeyboardSelector::ZoneEnd},
        {40, 80, 43, KeyboardSelector::ZoneStart}, {40, 80, 60, KeyboardSelector::ZoneMove},
        {40, 80, 77, KeyboardSelector::ZoneEnd},
        // A small zone (third = 2): every key is within 6 notes of both ends.
        {40, 48, 41, KeyboardSelector::ZoneStart}, {40, 48, 42, KeyboardSelector::ZoneStart},
        {40, 48, 44, KeyboardSelector::ZoneMove}, {40, 48, 47, KeyboardSelector::ZoneEnd},
    };
    KeyboardSelectorView view;
    KeyboardSelector& k = view.Make(SelectorXml(R"(nb-keys="88" first-key="21")", kZoneParams));
    for (const Case& c : cases)
    {
        // The view is shared by all cases, so each one sets both ends anew before hovering.
        view.Host(kLast, NoteValue(c.mLast));
        view.Host(kFirst, NoteValue(c.mFirst));
        k.mouseMove(view.Hover(view.X(c.mNote)));
        EXPECT_EQ(k.GetInteraction(), c.mState) << c.mFirst << ".." << c.mLast << " at " << c.mNote;
        EXPECT_TRUE(view.TakeEvents().empty()) << "hovering writes nothing";
    }
}

TEST(KeyboardSelectorMouse, FadeBarAndRootMarker)
{
    KeyboardSelectorView view;
    KeyboardSelector& k = view.Make(SelectorXml(R"(nb-keys="88" first-key="21")", kAllParams));
    view.Host(kLast, NoteValue(80));
    view.Host(kFirst, NoteValue(40));
    view.Host(kLow, NoteValue(10));
    view.Host(kHigh, NoteValue(10));
    view.Host(kRoot, NoteValue(60));
    // A copy taken with the root at 60. It still fits when the marker is pressed further down,
    // because nothing moves the root in between.
    const juce::Rectangle<int> marker = k.GetRootMarkerRect();
    ASSERT_FALSE(marker.isEmpty());

    // Zone 40..80 with fades of 10 puts the fade handles at notes 50 and 70. The marker can be
    // grabbed a few pixels beside its rectangle, but the same key near the bottom edge moves the
    // zone, so its height counts too.
    const struct
    {
        float mX, mY;
        KeyboardSelector::Interaction mState;
    } cases[] = {
        {view.X(50), 5.0f, KeyboardSelector::FadeIn},
        {view.X(72), 5.0f, KeyboardSelector::FadeOut},
        {static_cast<float>(marker.getCentreX()), static_cast<float>(marker.getCentreY()), KeyboardSelector::RootMarker},
        {static_cast<float>(marker.getRight() + 4), static_cast<float>(marker.getCentreY()), KeyboardSelector::RootMarker},
        {view.X(60), 95.0f, KeyboardSelector::ZoneMove},
    };
    for (const auto& c : cases)
    {
        k.mouseMove(view.Hover(c.mX, c.mY));
        EXPECT_EQ(k.GetInteraction(), c.mState) << c.mX << ", " << c.mY;
    }

    // Dragging the fade-in to 45 makes it 5 notes wide; a root drag writes the key and ends with 255.
    k.mouseDown(view.Press(view.X(50), 5.0f));
    k.mouseDrag(view.Press(view.X(45), 5.0f));
    EXPECT_FLOAT_EQ(view.Value(kLow), NoteValue(5));
    k.mouseUp(view.Press(view.X(45), 5.0f));
    // Attached after the fade drag, so the list holds just the root's signals: the press reports
    // 60, the drag 64, and the release 255, which lies outside the note range and marks the end.
    SignalRecorder signals(k, {"RootNoteDragged"});
    k.mouseDown(view.Press(static_cast<float>(marker.getCentreX()), static_cast<float>(marker.getCentreY())));
    k.mouseDrag(view.Press(view.X(64), static_cast<float>(marker.getCentreY())));
    k.mouseUp(view.Press(view.X(64), static_cast<float>(marker.getCentreY())));
    EXPECT_FLOAT_EQ(view.Value(kRoot), NoteValue(64));
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"RootNoteDragged(60)", "RootNoteDragged(64)",
                                                         "RootNoteDragged(255)"}));
}

TEST(KeyboardSelectorMouse, ZoneMoveKeepsSizeAndStopsAtTheEnds)
{
    KeyboardSelectorView view;
    KeyboardSelector& k = view.Make(SelectorXml(R"(nb-keys="128" first-key="0")", kZoneParams, 750));
    view.Host(kLast, NoteValue(40));
    view.Host(kFirst, NoteValue(10));
    k.mouseMove(view.Hover(view.X(25)));
    k.mouseDown(view.Press(view.X(25)));
    // The drags below mean nothing in another state, so the test stops here if the press did not
    // take hold of the whole zone.
    ASSERT_EQ(k.GetInteraction(), KeyboardSelector::ZoneMove);
    k.mouseDrag(view.Press(view.X(35)));
    EXPECT_EQ(k.GetZoneFirst(), 20);
    EXPECT_EQ(k.GetZoneLast(), 50);
    // Key 5 is 20 below the press at 25, which would put the start at 10 - 20 = -10. It stops at 0
    // and the end follows to 30, keeping the distance of 30 notes. Upwards, 127 - 30 = 97.
    k.mouseDrag(view.Press(view.X(5)));
    EXPECT_EQ(k.GetZoneFirst(), 0);
    EXPECT_EQ(k.GetZoneLast(), 30);
    k.mouseDrag(view.Press(view.X(120)));
    EXPECT_EQ(k.GetZoneFirst(), 97);
    EXPECT_EQ(k.GetZoneLast(), 127);
    SignalRecorder signals(k, {"ActiveZoneDragged"});
    k.mouseUp(view.Press(view.X(120)));
    EXPECT_EQ(signals.Take(), (std::vector<std::string> {"ActiveZoneDragged(127,0)"}));
}

// ---------------------------------------------------------------------------------------------
// Playable mode

TEST(KeyboardSelectorPlayable, KeysAreParameters)
{
    KeyboardSelectorView view;
    KeyboardSelector& k = view.Make(SelectorXml(R"(nb-keys="88" first-key="21" is-real-kbd="1")",
                                                Param(kKeys, "NotePressed")));
    // x 2 lies on the leftmost key, note 21, whose id is kKeys itself.
    k.mouseDown(view.Press(2.0f));
    EXPECT_EQ(view.TakeEvents(), (std::vector<std::string> {"begin 100", "perform 100 1.000000", "end 100"}));
    EXPECT_TRUE(k.IsPressed(21));
    // A position far to the right counts as the last key, 108, with id 100 + 108 - 21 = 187. The
    // old key is released before the new one is pressed, so a slide never leaves two keys down.
    k.mouseDrag(view.Press(2000.0f));
    EXPECT_EQ(view.TakeEvents(), (std::vector<std::string> {"begin 100", "perform 100 0.000000", "end 100",
                                                            "begin 187", "perform 187 1.000000", "end 187"}));
    k.mouseDrag(view.Press(3000.0f));
    EXPECT_TRUE(view.TakeEvents().empty()) << "the last key stays pressed";
    k.mouseUp(view.Press(3000.0f));
    EXPECT_EQ(view.TakeEvents(), (std::vector<std::string> {"begin 187", "perform 187 0.000000", "end 187"}));
    EXPECT_FALSE(k.IsPressed(108));

    // The host lights a key.
    view.mModel.HostChange(kKeys + 5, 1.0f);
    // Offset 5 from the first key 21 is note 26; the pressed state follows the parameter without
    // any mouse event.
    EXPECT_TRUE(k.IsPressed(26));
    view.mModel.HostChange(kKeys + 5, 0.0f);
    EXPECT_FALSE(k.IsPressed(26));
}

// ---------------------------------------------------------------------------------------------
// Rendering

juce::Colour Probe(juce::Component& component, int x, int y)
{
    // Paints the component into an image of its own bounds, so x and y are the component's
    // coordinates and match those of GetKeyRects.
    return component.createComponentSnapshot(component.getLocalBounds()).getPixelAt(x, y);
}

TEST(KeyboardSelectorPaint, ZoneAndPressedOutlinedBlackKey)
{
    KeyboardSelectorView view;
    // 70 pixels over 7 white keys give 10 each again. With fill-black-notes off, a black key shows
    // its state colour inside and keeps the inactive black as its outline, which is why the centre
    // and the left edge are probed separately.
    KeyboardSelector& k = view.Make(SelectorXml(
        R"(nb-keys="12" first-key="0" fill-black-notes="0" black-active-contour="0" black-pressed-inactive="FFFF0000")",
        kZoneParams + Param(kKeys, "NotePressed"), 70, 40));
    view.Host(kLast, NoteValue(4));
    view.Host(kFirst, NoteValue(0));
    view.mModel.HostChange(kKeys + 6, 1.0f); // F#, outside the zone

    const juce::Rectangle<int> fSharp = k.GetKeyRects()[6];
    EXPECT_EQ(Probe(k, fSharp.getCentreX(), fSharp.getCentreY()), juce::Colour(0xFFFF0000u));
    EXPECT_EQ(Probe(k, fSharp.getX(), fSharp.getCentreY()), juce::Colour(0xFF202020u)) << "outline";
    // D in the zone, A outside, both in their lower half.
    EXPECT_EQ(Probe(k, k.GetKeyRects()[2].getCentreX(), 35), juce::Colour(0xFFFFFFFFu));
    // At y 35 of 40 the probe is below the black keys, so it meets white keys alone.
    EXPECT_EQ(Probe(k, k.GetKeyRects()[9].getCentreX(), 35), juce::Colour(0xFF808080u));
}

TEST(KeyboardSelectorPaint, FullRangeIsStillDrawnWithHiddenFullRange)
{
    // The zone end would have to reach 128 to hide the keys.
    KeyboardSelectorView view;
    KeyboardSelector& k = view.Make(SelectorXml(R"(nb-keys="128" first-key="0" dontDisplayIfAllRangeAvailable="1")",
                                                kZoneParams, 750, 40));
    // 1.0 × 128 would be 128, but the note is held at 127, so the keys stay visible in their
    // active colour.
    view.Host(kLast, 1.0f);
    view.Host(kFirst, 0.0f);
    EXPECT_EQ(Probe(k, k.GetKeyRects()[0].getCentreX(), 35), juce::Colour(0xFFFFFFFFu));
}

} // namespace

namespace
{

TEST(KeyboardSelectorPaint, FadeRampsBarAndRootMarker)
{
    KeyboardSelectorView view;
    KeyboardSelector& k = view.Make(SelectorXml(R"(nb-keys="88" first-key="21" fading-color="FF00FF00")", kAllParams));
    view.Host(kLast, NoteValue(80));
    view.Host(kFirst, NoteValue(40));
    view.Host(kLow, NoteValue(10));
    view.Host(kHigh, NoteValue(10));
    view.Host(kRoot, NoteValue(60));
    const auto& rects = k.GetKeyRects();
    // Taken once, after all host changes, and shared by the probes below; it does not follow later
    // changes.
    const juce::Image image = k.createComponentSnapshot(k.getLocalBounds());

    // The bar spans the zone between the two fades, above the keys.
    EXPECT_EQ(image.getPixelAt(rects[60].getCentreX(), 5), juce::Colour(0xFF00FF00u));
    // Zero alpha means that nothing at all was painted there, not merely another colour.
    EXPECT_EQ(image.getPixelAt(rects[30].getCentreX(), 5).getAlpha(), 0) << "no bar outside the zone";
    // The fade-in ramp starts full height at the zone start (past the black key below E) and
    // narrows towards the fade note.
    EXPECT_EQ(image.getPixelAt(rects[39].getRight() + 3, 30), juce::Colour(0xFF00FF00u));
    // Note 49 is black and ends at half height, so y 95 falls on the white key beneath its right
    // edge. The ramp has narrowed by then and leaves the active colour showing.
    EXPECT_EQ(image.getPixelAt(rects[49].getRight() - 2, 95), juce::Colour(0xFFFFFFFFu)) << "a key in the zone";
    // The root marker over a key inside the zone takes the root-active colour.
    const juce::Rectangle<int> marker = k.GetRootMarkerRect();
    // The XML gives no root colours, so the marker inside the zone uses the default, the inactive
    // white of kColours.
    EXPECT_EQ(image.getPixelAt(marker.getCentreX(), marker.getCentreY()), juce::Colour(0xFF808080u));
}

} // namespace
