/*
 * Checks two views that show which slots of a sample memory are in use, a ring and a key map, and
 * an octave keyboard that drags a stepped parameter. Each test builds its view from an XML string
 * inside a fixture, changes the memory or parameter or sends mouse events, then reads getters,
 * recorded model events or pixels of an image painted over black. Row tables drive most tests,
 * with a fresh fixture per row so that no state carries over. The expected pixel positions depend
 * on the sizes in the XML and on the border thickness in the shared look string.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/tincto_shared/gui/TinctoViewSupport.h"

#include "jucecorvelllib/src/Samples/MultiSampleMemory.h"
#include "tincto_shared/gui/SampleSlotMaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using TinctoShared::KeyMapKBD;
using TinctoShared::KeyMapView;
using TinctoShared::SampleRingView;

// Pure red for lines and pure green for letters: far enough apart that the colour match below
// can't take one for the other, or for the black background.
const juce::Colour kLineColour {0xFFFF0000};
const juce::Colour kTextColour {0xFF00FF00};
// Repeats the two colours above as attribute text, so both places must change together. The
// leading space lets it be appended straight after another attribute. The thickness of 2 enters
// the pixel positions worked out in the painting tests.
const std::string kLook
    = R"( border-color="FFFF0000" border-thickness="2" text-color="FF00FF00" text-fontsize="12")";

// A minimal mono sample that makes a slot count as in use; mFrames matches the four values in
// mLeft.
MultiSampleMemory::SampleData Loaded()
{
    MultiSampleMemory::SampleData sample;
    sample.mChannels = 1;
    sample.mFrames = 4;
    sample.mLeft = {0.1f, 0.2f, 0.3f, 0.4f};
    return sample;
}

// Compares channel by channel and ignores alpha. The margin accepts edges blended with the
// background: a red of 200 matches 255 (55 apart), while 195 doesn't, as 60 is already too far.
bool Near(juce::Colour a, juce::Colour b)
{
    return std::abs(a.getRed() - b.getRed()) < 60 && std::abs(a.getGreen() - b.getGreen()) < 60
           && std::abs(a.getBlue() - b.getBlue()) < 60;
}

/** Whether some pixel of the box of half-size `half` around (x, y) is near `colour`. */
bool AnyIn(const juce::Image& image, int x, int y, int half, juce::Colour colour)
{
    // The box may hang over the image edge, since pixels outside are skipped before getPixelAt is
    // asked. A half-size of 0 tests the single pixel (x, y).
    for (int py = y - half; py <= y + half; ++py)
        for (int px = x - half; px <= x + half; ++px)
            if (px >= 0 && py >= 0 && px < image.getWidth() && py < image.getHeight()
                && Near(image.getPixelAt(px, py), colour))
                return true;
    return false;
}

// Uses the longer side as half-size, so the box covers the image from its centre whatever its
// shape. For 120 x 40 it spans x -60 to 180 and y -100 to 140, and the bounds test in AnyIn drops
// the excess.
bool AnyInImage(const juce::Image& image, juce::Colour colour)
{
    return AnyIn(image, image.getWidth() / 2, image.getHeight() / 2, std::max(image.getWidth(), image.getHeight()),
                 colour);
}

/** A view over a memory of `slots` slots holding samples in `loaded`. */
class SlotMapView : public TinctoView
{
public:
    // The default of 8 slots is more than the six that the views show, so tests can also load
    // slots that must stay invisible.
    explicit SlotMapView(std::uint64_t slots = 8)
    {
        // The raw pointer is taken before the unique_ptr is moved into the builder; afterwards the
        // local pointer no longer gives access to the memory.
        auto memory = std::make_unique<MultiSampleMemory>(0, slots);
        mMemory = memory.get();
        mBuilder.AddMultiSampleMemory(std::move(memory));
    }

    // An empty set makes no call on the memory, so the views hear of no change. Tests that need a
    // notification without a loaded slot must store an empty sample themselves.
    void Load(const std::set<int>& loaded)
    {
        for (const int slot : loaded)
            mMemory->SetSampleData(slot, Loaded());
    }

    // T must be the type that the tag in `xml` creates, and `title` must equal its title
    // attribute. A failed build is reported but doesn't stop the test here. The returned reference
    // is to a view of this fixture, so the fixture must outlive it.
    template <typename T>
    T& Built(const std::string& xml, const std::string& title)
    {
        const ViewBuildResult built = Build(xml, "");
        EXPECT_FALSE(built.Failed()) << built.mError;
        return Find<T>(title);
    }

    // Non-owning: the memory was handed to the builder.
    MultiSampleMemory* mMemory = nullptr;
};

// --- SampleRingView ---

TEST(SampleRingViewTest, CountsTheFirstSixSlotsAndTheOnesTheMemoryLacks)
{
    struct Row
    {
        const char* what;
        std::uint64_t slots;
        std::set<int> loaded;
        int count;
    };
    // In the last row slot 0 is loaded, and slots 2, 3, 4 and 5 lie beyond the two-slot memory but
    // count as used; only slot 1 is free, which gives 5.
    const Row rows[] = {
        {"nothing loaded", 8, {}, 0},
        {"two of eight", 8, {0, 3}, 2},
        {"slots past the sixth are not shown", 8, {6, 7}, 0},
        {"a memory of two slots: slots 2 to 5 count", 2, {0}, 5},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        SlotMapView view(row.slots);
        auto& ring = view.Built<SampleRingView>(
            R"(<sampleringview title="R" memory-index="0" listen-slot="all" x="0" y="0" w="100" h="100"/>)", "R");
        // The count starts at 0 even for the two-slot memory, whose missing slots count only after
        // the first change.
        EXPECT_EQ(ring.GetUsedCount(), 0) << "nothing before the memory speaks";
        view.Load(row.loaded);
        // An empty sample leaves its slot unused, so this call doesn't disturb the expected counts
        // of 0 and 2 in the eight-slot rows.
        view.mMemory->SetSampleData(5, {}); // one more change, for the rows loading nothing
        EXPECT_EQ(ring.GetUsedCount(), row.count);
    }
}

TEST(SampleRingViewTest, PaintsTheRingOpenAtTheBottomAndOneSectorPerSlot)
{
    // 100 x 100, thickness 2: outer radius 48, inner 31.68, letters on radius 39.84.
    struct Row
    {
        const char* what;
        std::set<int> loaded;
        std::string style;
        bool lines;
        bool separatorAtTop;
        bool letterAtTop;
    };
    // The used slots share the ring equally, whatever their numbers. Two sectors meet at twelve
    // o'clock, so a line is there; with three, the middle sector is centred there, so its letter
    // is.
    const Row rows[] = {
        {"no slot: only the outline", {}, "", true, false, false},
        {"two slots: a separator at twelve o'clock", {0, 3}, "", true, true, false},
        {"three slots: the middle letter at twelve o'clock", {0, 1, 2}, "", true, false, true},
        {"border style 0: no lines at all", {0, 3}, R"( border-style="0")", false, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        SlotMapView view;
        auto& ring = view.Built<SampleRingView>(R"(<sampleringview title="R" memory-index="0" listen-slot="all")"
                                                    + kLook + row.style + R"( x="0" y="0" w="100" h="100"/>)",
                                                "R");
        view.Load(row.loaded);
        // Load does nothing for an empty set, so this empty sample gives the view a change to
        // react to while slot 0 stays unused.
        if (row.loaded.empty())
            view.mMemory->SetSampleData(0, {});
        const juce::Image image = PaintOverBlack(ring);
        // The centre is (50, 50), so the outer arc tops out at y 50 - 48 = 2 and the inner one at
        // 50 - 31.68 = 18.32.
        EXPECT_EQ(AnyIn(image, 50, 2, 1, kLineColour), row.lines) << "the outer arc at the top";
        EXPECT_EQ(AnyIn(image, 50, 18, 1, kLineColour), row.lines) << "the inner arc at the top";
        EXPECT_FALSE(AnyIn(image, 50, 90, 4, kLineColour)) << "the ring is open at the bottom";
        // This point is 34 pixels left of and below the centre, about 48.1 away, so it sits where
        // the closing line meets the outer radius.
        EXPECT_EQ(AnyIn(image, 16, 84, 1, kLineColour), row.lines) << "the closing line at the lower left";
        // Both checks look at the letter radius, y 50 - 39.84 = 10.16. A separator must cover the
        // exact pixel, while a letter gets a box of 4 because its strokes needn't pass through its
        // centre.
        EXPECT_EQ(AnyIn(image, 50, 10, 0, kLineColour), row.separatorAtTop);
        EXPECT_EQ(AnyIn(image, 50, 10, 4, kTextColour), row.letterAtTop);
        EXPECT_EQ(AnyInImage(image, kTextColour), !row.loaded.empty()) << "letters only for slots in use";
    }
}

// --- KeyMapView ---

TEST(KeyMapViewTest, PutsEachSlotAtItsPosition)
{
    // Unsplit, a slot's position is its own number. Split, slots 0 to 2 keep theirs and slots 3 to
    // 5 move up by three, so slot 3 is at position 6 and slot 5 at 8.
    struct Row
    {
        bool split;
        std::int64_t slot;
        int position;
    };
    // -1: past the six slots shown, a slot has no zone (and no flag to write).
    const Row rows[] = {{false, 0, 0}, {false, 5, 5}, {true, 0, 0},   {true, 2, 2},
                        {true, 3, 6},  {true, 5, 8},  {false, 7, -1}, {true, 7, -1}, {false, 13, -1}};
    for (const Row& row : rows)
    {
        // Sixteen slots, so that 7 and 13 exist in the memory and are left out only because the
        // map shows six.
        SlotMapView view(16);
        auto& map = view.Built<KeyMapView>(std::string(R"(<keymapview title="K" memory-index="0" listen-slot="all")")
                                               + (row.split ? R"( split="1")" : "") + R"( x="0" y="0" w="120" h="40"/>)",
                                           "K");
        view.Load({static_cast<int>(row.slot)});
        // Goes through all positions, not just the expected one, so a stray flag fails too. With
        // -1 no p matches, and every position must be free.
        for (int p = 0; p < KeyMapView::kPositions; ++p)
            EXPECT_EQ(map.IsPositionUsed(p), p == row.position) << row.split << " slot " << row.slot << " at " << p;
        view.mMemory->ClearSlot(row.slot);
        // A row with -1 has no position to ask about.
        if (row.position >= 0)
        {
            EXPECT_FALSE(map.IsPositionUsed(row.position)) << "an emptied slot's zone goes";
        }
    }
}

TEST(KeyMapViewTest, DrawsZonesOnlyForSlotsInUse)
{
    // 120 x 40. One row: columns of 20. Split: columns of 40, rows of 20, the top row slots 3-5.
    struct Row
    {
        const char* what;
        bool split;
        std::set<int> loaded;
        std::vector<std::pair<int, int>> lines;
        std::vector<std::pair<int, int>> noLines;
        std::vector<std::pair<int, int>> letters;
    };
    // The first used slot of a row starts at the left edge, and later ones start at their own
    // column with a separator. With slots 1 and 4, slot 1's letter is near x 6 and slot 4 begins
    // at 4 * 20 = 80. Split, slot 5 is the third column of the top row, so its line is at 2 * 40 =
    // 80.
    const Row rows[] = {
        {"one row, only slot 2: one zone from the left, no separators",
         false, {2}, {}, {{20, 20}, {40, 20}, {60, 20}, {80, 20}, {100, 20}}, {{6, 20}}},
        {"one row, slots 1 and 4: a separator before slot 4 only",
         false, {1, 4}, {{80, 20}}, {{20, 20}, {40, 20}, {60, 20}, {100, 20}}, {{6, 20}, {86, 20}}},
        {"split, nothing: only the row separator", true, {}, {{60, 20}}, {{40, 10}, {80, 10}, {40, 30}}, {}},
        {"split, slots 0, 4 and 5: slot 4 starts the top row, slot 5 has a separator",
         true, {0, 4, 5}, {{60, 20}, {80, 10}}, {{40, 10}, {40, 30}, {80, 30}}, {{8, 10}, {88, 10}, {8, 30}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        SlotMapView view;
        auto& map = view.Built<KeyMapView>(std::string(R"(<keymapview title="K" memory-index="0" listen-slot="all")")
                                               + kLook + (row.split ? R"( split="1")" : "")
                                               + R"( x="0" y="0" w="120" h="40"/>)",
                                           "K");
        // The row with nothing loaded sends no change here, so its row separator has to be painted
        // from the built state alone.
        view.Load(row.loaded);
        const juce::Image image = PaintOverBlack(map);
        for (const auto& [x, y] : row.lines)
            EXPECT_TRUE(AnyIn(image, x, y, 1, kLineColour)) << x << "," << y;
        for (const auto& [x, y] : row.noLines)
            EXPECT_FALSE(AnyIn(image, x, y, 1, kLineColour)) << x << "," << y;
        for (const auto& [x, y] : row.letters)
            EXPECT_TRUE(AnyIn(image, x, y, 5, kTextColour)) << "a letter near " << x << "," << y;
        EXPECT_EQ(AnyInImage(image, kTextColour), !row.loaded.empty());
    }
}

TEST(KeyMapViewTest, BorderStyleZeroDrawsNoLines)
{
    SlotMapView view;
    auto& map = view.Built<KeyMapView>(R"(<keymapview title="K" memory-index="0" listen-slot="all")" + kLook
                                           + R"( border-style="0" split="1" x="0" y="0" w="120" h="40"/>)",
                                       "K");
    // With lines on, this would show the row separator and one between slots 0 and 1, so their
    // absence is due to the border style. The letters must remain.
    view.Load({0, 1, 4});
    const juce::Image image = PaintOverBlack(map);
    EXPECT_FALSE(AnyInImage(image, kLineColour));
    EXPECT_TRUE(AnyInImage(image, kTextColour));
}

TEST(SlotMapsBuildTest, RefuseMissingSlotsMemoriesAndParameters)
{
    struct Row
    {
        const char* tag;
        const char* attributes;
        const char* error;
    };
    // The split row asks only that the message mention the attribute. A keyboard with no parameter
    // gets the same message as one with a continuous parameter.
    const Row rows[] = {
        {"sampleringview", R"(memory-index="0")", "Attribute (listen-slot) required not defined"},
        {"sampleringview", R"(listen-slot="all")", "Attribute (memory-index) required not defined"},
        {"keymapview", R"(memory-index="0")", "Attribute (listen-slot) required not defined"},
        {"keymapview", R"(memory-index="0" listen-slot="all" split="maybe")", "split"},
        {"keymapkbd", R"(param="2")", "KeyMapKBD : param must be discrete."},
        {"keymapkbd", "", "KeyMapKBD : param must be discrete."},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.tag) + " " + row.attributes);
        SlotMapView view;
        // Creates parameter 2 with a name but no items, which makes it continuous.
        view.mModel.mParameters[2].mName = "Continuous";
        const ViewBuildResult built = view.Build(std::string("<") + row.tag + R"( title="V" )" + row.attributes
                                                     + R"( x="0" y="0" w="60" h="60"/>)",
                                                 "");
        // Fatal, so the first row that builds by mistake ends the test and later rows don't run.
        ASSERT_TRUE(built.Failed());
        EXPECT_NE(built.mError.find(row.error), std::string::npos) << built.mError;
    }
}

// --- KeyMapKBD ---

/** A 432-pixel keyboard (octaves of 72 pixels) over parameter 1 with 11 octave offsets. */
class KeyboardView : public TinctoView
{
public:
    // The parameter is filled in before Build, because the keyboard refuses one that isn't
    // discrete, and its items are what make it so. With 11 items, a value of 0.35 is step 3 and
    // 0.05 is step 0; step k is written back as k / 10.
    explicit KeyboardView(bool split = false, int steps = 11, float value = 0.0f)
    {
        mRoot.setSize(500, 300);
        TestParameter& octave = mModel.mParameters[1];
        octave.mName = "Octave";
        for (int k = 0; k < steps; ++k)
            octave.mItems.push_back(std::to_string(k));
        octave.mValue = value;
        const ViewBuildResult built = Build(R"(<keymapkbd title="Kbd" param="1")" + kLook
                                                + (split ? R"( split="1")" : "") + R"( x="0" y="0" w="432" h="40"/>)",
                                            "");
        EXPECT_FALSE(built.Failed()) << built.mError;
    }

    KeyMapKBD& Keyboard() { return Find<KeyMapKBD>("Kbd"); }
    // Keeps the value changes in order and leaves out the gesture's begin and end events, so drag
    // tests can compare values alone.
    std::vector<std::string> Writes() const
    {
        std::vector<std::string> writes;
        for (const std::string& event : mModel.mEvents)
            if (event.rfind("perform", 0) == 0)
                writes.push_back(event);
        return writes;
    }
};

TEST(KeyMapKBDTest, LabelsStartTwoOctavesBelowTheOffsetAndStopAtTheTop)
{
    struct Row
    {
        int step;
        int octaves;
        int first;
    };
    // The first octave is step - 2, capped at 8 minus the octaves shown: 2 for six octaves, 5 for
    // three. Step 4 gives 2 uncapped, and steps 5 and 10 stay there.
    const Row rows[] = {
        {0, 6, -2}, {1, 6, -1}, {2, 6, 0}, {4, 6, 2}, {5, 6, 2}, {10, 6, 2}, {7, 3, 5}, {10, 3, 5},
    };
    for (const Row& row : rows)
        EXPECT_EQ(KeyMapKBD::FirstOctaveFor(row.step, row.octaves), row.first) << row.step << " " << row.octaves;

    KeyboardView view(false, 11, 0.35f); // step 3
    EXPECT_EQ(view.Keyboard().GetFirstOctave(), 1);
    view.mModel.HostChange(1, 0.05f); // step 0
    EXPECT_EQ(view.Keyboard().GetFirstOctave(), -2) << "the host's change reaches the labels";
}

TEST(KeyMapKBDTest, AHorizontalDragStepsByWholeOctaveWidths)
{
    struct Row
    {
        const char* what;
        float start;
        std::vector<float> drags;
        std::vector<std::string> writes;
    };
    // Each step taken moves the reference by one octave width, so 72 then 144 writes twice, one
    // step each, while a single jump to 144 writes once, two steps on. Past an end the step is
    // clamped but still written: from 0.95, step 10, three octaves right writes 1.0.
    const Row rows[] = {
        {"less than an octave width: nothing", 0.35f, {71.0f}, {}},
        {"short moves add up from the last reference", 0.35f, {40.0f, 72.0f}, {"perform 1 0.400000"}},
        {"two octaves right", 0.35f, {144.0f}, {"perform 1 0.500000"}},
        {"one octave left", 0.35f, {-72.0f}, {"perform 1 0.200000"}},
        {"a step at a time", 0.35f, {72.0f, 144.0f}, {"perform 1 0.400000", "perform 1 0.500000"}},
        {"past the last offset: the last", 0.95f, {216.0f}, {"perform 1 1.000000"}},
        {"past the first offset: the first", 0.05f, {-216.0f}, {"perform 1 0.000000"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        KeyboardView view(false, 11, row.start);
        // Created before the press, so that the switch to unbounded movement is recorded.
        PointerRecorder pointer;
        KeyMapKBD& keyboard = view.Keyboard();
        const float pressX = 200.0f;
        keyboard.mouseDown(MouseAt(keyboard, pressX, 20.0f));
        for (const float dx : row.drags)
            keyboard.mouseDrag(MouseAt(keyboard, pressX + dx, 20.0f));
        // Releases where the last drag ended, so the release adds no distance of its own.
        keyboard.mouseUp(MouseAt(keyboard, pressX + row.drags.back(), 20.0f));
        EXPECT_EQ(view.Writes(), row.writes);
        // The same three calls are expected in every row, even where nothing was written.
        const std::vector<std::string> calls {"unbounded on", "unbounded off", "move 200,20"};
        EXPECT_EQ(pointer.mCalls, calls) << "the pointer comes back to the press";
    }
}

TEST(KeyMapKBDTest, EveryWriteIsOneGesture)
{
    KeyboardView view(false, 11, 0.35f);
    PointerRecorder pointer;
    KeyMapKBD& keyboard = view.Keyboard();
    // The drag covers 80 pixels, one octave of 72 with 8 left over, so step 3 becomes 4 and the
    // first octave 4 - 2 = 2. Comparing the full event list also catches a doubled begin or end.
    keyboard.mouseDown(MouseAt(keyboard, 10.0f, 20.0f));
    keyboard.mouseDrag(MouseAt(keyboard, 90.0f, 20.0f));
    keyboard.mouseUp(MouseAt(keyboard, 90.0f, 20.0f));
    const std::vector<std::string> events {"begin 1", "perform 1 0.400000", "end 1"};
    EXPECT_EQ(view.mModel.mEvents, events);
    EXPECT_EQ(keyboard.GetFirstOctave(), 2) << "its own write moves the labels";
}

TEST(KeyMapKBDTest, ASplitKeyboardStepsByThirdsOfItsWidth)
{
    KeyboardView view(true, 11, 0.35f);
    PointerRecorder pointer;
    KeyMapKBD& keyboard = view.Keyboard();
    // Split, the strip holds 3 octaves of 12 keys, and 432 / 3 makes an octave 144 pixels wide.
    // The two drags test both sides of that limit.
    EXPECT_EQ(keyboard.GetKeyCount(), 36);
    keyboard.mouseDown(MouseAt(keyboard, 10.0f, 20.0f));
    keyboard.mouseDrag(MouseAt(keyboard, 10.0f + 143.0f, 20.0f));
    EXPECT_TRUE(view.Writes().empty()) << "an octave is 144 pixels wide";
    keyboard.mouseDrag(MouseAt(keyboard, 10.0f + 144.0f, 20.0f));
    keyboard.mouseUp(MouseAt(keyboard, 10.0f + 144.0f, 20.0f));
    EXPECT_EQ(view.Writes(), std::vector<std::string> {"perform 1 0.400000"});
}

TEST(KeyMapKBDTest, AStripNarrowerThanItsOctavesIgnoresDrags)
{
    KeyboardView view(false, 11, 0.35f);
    PointerRecorder pointer;
    KeyMapKBD& keyboard = view.Keyboard();
    // Six octaves on 5 pixels are each under a pixel wide, which leaves no usable step width. The
    // 299-pixel drag must then write nothing rather than jump to an end.
    keyboard.setSize(5, 40);
    keyboard.mouseDown(MouseAt(keyboard, 1.0f, 20.0f));
    keyboard.mouseDrag(MouseAt(keyboard, 300.0f, 20.0f));
    keyboard.mouseUp(MouseAt(keyboard, 300.0f, 20.0f));
    EXPECT_TRUE(view.Writes().empty());
}

TEST(KeyMapKBDTest, PaintsBlackKeysOctaveSeparatorsAndLabels)
{
    // 432 wide, thickness 2: keys of (432 - 14) / 72 = 5.8 pixels from x 2; octave 1 starts
    // after a separator at x 2 + 12 * 5.8 = 71.6.
    KeyboardView view(false, 11, 0.35f);
    const juce::Image image = PaintOverBlack(view.Keyboard());
    const int blackKeyY = 13; // 0.23 h = 9.2 to 0.43 h = 17.2
    // All twelve keys of an octave are equally wide: C covers x 2 to 7.8, C sharp 7.8 to 13.6 and
    // D 13.6 to 19.4. The probes at 10, 5 and 16 fall well inside them.
    EXPECT_TRUE(AnyIn(image, 2 + 8, blackKeyY, 0, kLineColour)) << "C sharp";
    EXPECT_FALSE(AnyIn(image, 2 + 3, blackKeyY, 0, kLineColour)) << "C";
    EXPECT_FALSE(AnyIn(image, 2 + 14, blackKeyY, 0, kLineColour)) << "D";
    // Probes the same column at y 6 and y 36; the separator ends between them, at 0.75 * 40 = 30.
    EXPECT_TRUE(AnyIn(image, 72, 6, 0, kLineColour)) << "the separator before the second octave";
    EXPECT_FALSE(AnyIn(image, 72, 36, 0, kLineColour)) << "the separator stops at 0.75 h";
    EXPECT_TRUE(AnyIn(image, 14, 26, 6, kTextColour)) << "the first label after the first key";
    EXPECT_FALSE(AnyIn(image, 40, 26, 6, kTextColour)) << "no label inside the octave";
}

} // namespace
