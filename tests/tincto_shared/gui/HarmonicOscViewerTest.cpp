/*
 * Builds the harmonic viewer from XML, calls its static calculations directly and then drives a
 * live viewer through its parameters. Data takes one path throughout: parameter bytes and values
 * go from the model to the viewer, which keeps them in a frame, and BuildGeometry turns a copy of
 * that frame into quads. The geometry tests skip the viewer and fill a frame by hand, so axis,
 * window and bar rules are checked without a component. The fixture tests send model notifications
 * and read the resulting frame back; one of them does so from a second thread. Parameters are
 * addressed by fixed numeric ids, which must agree with those that FillHarmonicParameters and
 * HarmonicParams set up.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/tincto_shared/gui/HarmonicTestSupport.h"
#include "tests/tincto_shared/gui/TinctoViewSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <gtest/gtest.h>

#include <cmath>
#include <atomic>
#include <limits>
#include <thread>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using TinctoShared::HarmonicOscViewer;
using Quad = HarmonicOscViewer::Quad;

using HarmonicView = BasicActionsView<DataParameterModel, TinctoBuilder>;

// --- creation ---

TEST(HarmonicOscViewerBuildTest, ChecksItsRolesAndTheirParameters)
{
    // A null change keeps the standard parameters, and a null error means that the build has to
    // succeed.
    struct Row
    {
        const char* what;
        std::function<void(DataParameterModel&)> change;
        std::string params;
        const char* error;
    };
    const Row rows[] = {
        {"every role bound", nullptr, HarmonicParams(), nullptr},
        {"no parameter at all", nullptr, "", nullptr},
        {"a role that does not exist", nullptr, R"(<multiple_params param="1" title="partials"/>)",
         "HarmonicOScViewer :  param partials not found."},
        {"an effect mode of two states", [](DataParameterModel& m) { m.mParameters[3].mItems = {"a", "b"}; },
         HarmonicParams(), "effect mode must have 3 states"},
        {"a continuous effect mode", [](DataParameterModel& m) { m.mParameters[3].mItems.clear(); }, HarmonicParams(),
         "effect mode must have 3 states"},
        {"a limit of six states", [](DataParameterModel& m) { m.mParameters[11].mItems.pop_back(); },
         HarmonicParams(), "limit param must have 7 states"},
        {"feedback data that is not a data parameter", [](DataParameterModel& m) { m.mDataIds = {2}; },
         HarmonicParams(), "feedback_data must be a data param"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        HarmonicView view;
        FillHarmonicParameters(view.mModel);
        // The change comes after the standard fill and before Build, because the role checks read
        // the model while the view is being built.
        if (row.change)
            row.change(view.mModel);
        const ViewBuildResult built
            = view.Build(R"(<harmviewer title="H" x="0" y="0" w="400" h="100">)" + row.params + "</harmviewer>", "");
        if (row.error == nullptr)
        {
            EXPECT_FALSE(built.Failed()) << built.mError;
            EXPECT_NO_THROW(view.Find<HarmonicOscViewer>("H"));
            continue;
        }
        // Stops this test on an unexpected success, since the error text below means something
        // only after a failure. The text is searched for as a part of the message, so words around
        // it do not matter.
        ASSERT_TRUE(built.Failed());
        EXPECT_NE(built.mError.find(row.error), std::string::npos) << built.mError;
    }
}

TEST(HarmonicOscViewerBuildTest, KeepsItsFrequenciesInsideTheAudibleRange)
{
    struct Row
    {
        const char* attributes;
        float min;
        float max;
    };
    // Each end is first brought inside 1 to 22050, and the pair is then checked for order. A
    // minimum of 0.25 becomes 1 and a maximum of 48000 becomes 22050, while 500 with 100 leaves no
    // range and gives up both values for the full one.
    const Row rows[] = {
        {"", 1.0f, 22050.0f},
        {R"( min-frequency="20" max-frequency="20000")", 20.0f, 20000.0f},
        {R"( min-frequency="0.25")", 1.0f, 22050.0f},
        {R"( min-frequency="-5")", 1.0f, 22050.0f},
        {R"( max-frequency="48000")", 1.0f, 22050.0f},
        {R"( min-frequency="30000")", 1.0f, 22050.0f}, // raised to the top, then no range: the full one
        {R"( min-frequency="500" max-frequency="100")", 1.0f, 22050.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.attributes);
        HarmonicView view;
        FillHarmonicParameters(view.mModel);
        const ViewBuildResult built = view.Build(
            std::string(R"(<harmviewer title="H")") + row.attributes + R"( x="0" y="0" w="400" h="100"/>)", "");
        ASSERT_FALSE(built.Failed()) << built.mError;
        const auto& viewer = view.Find<HarmonicOscViewer>("H");
        EXPECT_EQ(viewer.GetMinFrequency(), row.min);
        EXPECT_EQ(viewer.GetMaxFrequency(), row.max);
    }
}

// --- axis, window, counts ---

TEST(HarmonicOscViewerAxisTest, PutsTheRangeEndsOnTheFirstAndLastColumns)
{
    // The last column is width - 1, so 20 kHz lands on 399 and not on 400. The geometric mean of
    // the ends, about 632 Hz, falls halfway at 199.5, which a linear axis would place far to the
    // left.
    const HarmonicOscViewer::Axis axis = HarmonicOscViewer::ComputeAxis(20.0f, 20000.0f, 400);
    ASSERT_TRUE(axis.mValid);
    EXPECT_NEAR(axis.X(20.0f), 0.0f, 0.5f);
    EXPECT_NEAR(axis.X(20000.0f), 399.0f, 0.5f);
    EXPECT_NEAR(axis.X(std::sqrt(20.0f * 20000.0f)), 199.5f, 0.5f) << "logarithmic";
    // Zero, negative numbers and NaN have no usable logarithm, so they are pinned to column 0 and
    // no NaN or infinity gets into the coordinates.
    EXPECT_EQ(axis.X(0.0f), 0.0f);
    EXPECT_EQ(axis.X(-3.0f), 0.0f);
    EXPECT_EQ(axis.X(std::numeric_limits<float>::quiet_NaN()), 0.0f);

    // One column or none leaves no distance between first and last, and equal ends make the
    // logarithm of their ratio zero. Neither can give a scale, so the axis reports itself invalid.
    for (const int width : {0, 1})
        EXPECT_FALSE(HarmonicOscViewer::ComputeAxis(20.0f, 20000.0f, width).mValid) << width;
    EXPECT_FALSE(HarmonicOscViewer::ComputeAxis(440.0f, 440.0f, 400).mValid) << "no range";
}

TEST(HarmonicOscViewerAxisTest, WindowAndShownCount)
{
    struct WindowRow
    {
        int mode;
        float position;
        float size;
        float start;
        float end;
    };
    // In modes 0 and 2 the window is as wide as its size (11 - 7 = 4 and 3 - 1 = 2) and its middle
    // lies one below the position: 9 for position 10, 2 for position 3. Mode 1 collapses both ends
    // to one value.
    const WindowRow windows[] = {
        {0, 10.0f, 4.0f, 7.0f, 11.0f}, {1, 10.0f, 4.0f, 7.0f, 7.0f}, {2, 3.0f, 2.0f, 1.0f, 3.0f}};
    for (const WindowRow& row : windows)
    {
        const HarmonicOscViewer::Window window = HarmonicOscViewer::ComputeWindow(row.mode, row.position, row.size);
        EXPECT_EQ(window.mStart, row.start) << row.mode;
        EXPECT_EQ(window.mEnd, row.end) << row.mode;
    }
    struct CountRow
    {
        int limit;
        float partials;
        int count;
    };
    // The partial count is rounded up (20.2 gives 21) and then capped by the limit state, 8 for
    // state 0 and 512 for state 6. States outside the table behave like the nearest end: -1 caps
    // at 8 and 9 at 512.
    const CountRow counts[] = {{6, 600.0f, 512}, {0, 100.0f, 8}, {3, 20.2f, 21}, {6, 0.0f, 0},
                               {-1, 100.0f, 8},  {9, 1000.0f, 512}};
    for (const CountRow& row : counts)
        EXPECT_EQ(HarmonicOscViewer::ShownPartialCount(row.limit, row.partials), row.count)
            << row.limit << " " << row.partials;
}

// --- geometry ---

/** A 400 x 100 frame over 20 Hz .. 20 kHz, white bars, blue selected bars. */
HarmonicOscViewer::Frame MakeFrame(const HarmonicPartials& partials)
{
    HarmonicOscViewer::Frame frame;
    frame.mWidth = 400;
    frame.mHeight = 100;
    // The axis repeats the width and minimum frequency stored in the frame. A test that changes
    // one of them has to change the other too, or bars would be filtered and placed by different
    // ranges.
    frame.mAxis = HarmonicOscViewer::ComputeAxis(20.0f, 20000.0f, 400);
    frame.mMinFrequency = 20.0f;
    frame.mBarColour = juce::Colour(0xFFFFFFFFu);
    frame.mSelectedColour = juce::Colour(0xFF0000FFu);
    // A window without width, beyond the partials these tests fill: no bar takes the selected
    // colour and no band appears until a test sets a window of its own.
    frame.mWindow = {100.0f, 100.0f};
    frame.mHasData = true;
    frame.mPartials = partials;
    return frame;
}

// Recognises bars by their width of exactly one pixel. The exact comparison holds because bars
// start on rounded columns. Quad 0 is the centre line and is skipped; an empty list gives an empty
// result.
std::vector<Quad> Bars(const std::vector<Quad>& quads)
{
    std::vector<Quad> bars;
    for (std::size_t k = 1; k < quads.size(); ++k)
        if (quads[k].mX1 - quads[k].mX0 == 1.0f)
            bars.push_back(quads[k]);
    return bars;
}

// Recognises the band by its full height, 0 to 100, so it depends on the frame height in
// MakeFrame. The band test gives its partials no second amplitude, which keeps their bars in the
// upper half and out of this selection.
std::vector<Quad> Band(const std::vector<Quad>& quads)
{
    std::vector<Quad> band;
    for (std::size_t k = 1; k < quads.size(); ++k)
        if (quads[k].mY0 == 0.0f && quads[k].mY1 == 100.0f)
            band.push_back(quads[k]);
    return band;
}

TEST(HarmonicOscViewerGeometryTest, BarsRiseAndHangOnTheDecibelScale)
{
    struct Row
    {
        const char* what;
        HarmonicOscViewer::Partial partial;
        float up;
        float down;
    };
    // Each half is 50 pixels high and covers 60 dB, with y growing upwards from the centre at 50.
    // An amplitude of 0.1 is -20 dB, so it fills (60 - 20) / 60 of a half and ends at about 83.3;
    // 0.0009 is about -60.9 dB and falls off the scale.
    const Row rows[] = {
        {"full scale both ways", {1000.0f, 1.0f, 1.0f}, 100.0f, 0.0f},
        {"-20 dB rises two thirds", {1000.0f, 0.1f, 0.0f}, 50.0f + 50.0f * 2.0f / 3.0f, 50.0f},
        {"-60 dB and below draw nothing", {1000.0f, 0.0009f, 0.0f}, 50.0f, 50.0f},
        {"the second amplitude hangs below", {1000.0f, 0.0f, 0.1f}, 50.0f, 50.0f - 50.0f * 2.0f / 3.0f},
        {"an infinite amplitude is full scale", {1000.0f, std::numeric_limits<float>::infinity(), 0.0f}, 100.0f, 50.0f},
        {"a NaN amplitude draws nothing", {1000.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f}, 50.0f, 50.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Starts from a block without harmonics, so partial 0 alone decides the extent measured
        // below.
        HarmonicPartials partials = Harmonics(0, 0.0f, 0.0f, 0.0f);
        partials[0] = row.partial;
        const std::vector<Quad> quads = HarmonicOscViewer::BuildGeometry(MakeFrame(partials));
        ASSERT_FALSE(quads.empty());
        EXPECT_EQ(quads[0].mY0, 49.0f) << "the centre line first";
        EXPECT_EQ(quads[0].mY1, 51.0f);
        // Both extremes start on the centre line, so a row that draws no bar still yields 50 and
        // 50. Taking the extremes over all bars also makes it irrelevant whether the two
        // directions are one quad or two.
        float top = 50.0f;
        float bottom = 50.0f;
        for (const Quad& bar : Bars(quads))
        {
            EXPECT_NEAR(bar.mX0, std::round(MakeFrame(partials).mAxis.X(1000.0f)), 1e-4f);
            top = std::max(top, bar.mY1);
            bottom = std::min(bottom, bar.mY0);
        }
        EXPECT_NEAR(top, row.up, 1e-3f);
        EXPECT_NEAR(bottom, row.down, 1e-3f);
    }
}

TEST(HarmonicOscViewerGeometryTest, DrawsOnlyPartialsOnTheAxis)
{
    HarmonicPartials partials = Harmonics(0, 0.0f, 0.0f, 0.0f);
    partials[0] = {10.0f, 1.0f, 0.0f};                                         // below the minimum
    partials[1] = {-100.0f, 1.0f, 0.0f};                                       // bad data
    partials[2] = {std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.0f};       // bad data
    partials[3] = {std::numeric_limits<float>::infinity(), 1.0f, 0.0f};        // bad data
    partials[4] = {1.0e30f, 1.0f, 0.0f};                                       // far right of the view
    partials[5] = {440.0f, 1.0f, 0.0f};
    const std::vector<Quad> bars = Bars(HarmonicOscViewer::BuildGeometry(MakeFrame(partials)));
    // Six partials carry amplitude, but one is drawn. The count is asserted first because the next
    // line reads element 0.
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_NEAR(bars[0].mX0, std::round(MakeFrame(partials).mAxis.X(440.0f)), 1e-4f);

    HarmonicOscViewer::Frame empty = MakeFrame(Harmonics(8, 100.0f, 1.0f, 1.0f));
    empty.mHasData = false;
    EXPECT_EQ(HarmonicOscViewer::BuildGeometry(empty).size(), 1u) << "data of the wrong size: no bars";
}

TEST(HarmonicOscViewerGeometryTest, ColoursTheWindowsPartialsAndFadesTheirAlpha)
{
    HarmonicOscViewer::Frame frame = MakeFrame(Harmonics(8, 100.0f, 1.0f, 0.0f));
    // The start is rounded down and the end up, so partials touched only in part count as
    // selected: 2.5 gives 2 and 4.2 gives 5, both included.
    frame.mWindow = {2.5f, 4.2f}; // partials 2 .. 5 selected
    frame.mFade = 0.5f;
    const std::vector<Quad> bars = Bars(HarmonicOscViewer::BuildGeometry(frame));
    ASSERT_EQ(bars.size(), 8u);
    for (std::size_t i = 0; i < bars.size(); ++i)
    {
        const bool selected = i >= 2 && i <= 5;
        // The fade changes the alpha alone, so it is set back to opaque before the colours are
        // compared.
        EXPECT_EQ(bars[i].mLeft.withAlpha(1.0f), selected ? frame.mSelectedColour : frame.mBarColour) << i;
        // Half a fade leaves 255 * 0.5 = 127.5, which rounds to 128.
        EXPECT_EQ(bars[i].mLeft.getAlpha(), 128) << i;
    }
    // At the end of the fade any bar still in the geometry has to be fully transparent.
    frame.mFade = 1.0f;
    for (const Quad& bar : Bars(HarmonicOscViewer::BuildGeometry(frame)))
        EXPECT_EQ(bar.mLeft.getAlpha(), 0);
}

TEST(HarmonicOscViewerGeometryTest, TheWindowBandSpansItsPartialsWithSoftEdges)
{
    HarmonicOscViewer::Frame frame = MakeFrame(Harmonics(16, 100.0f, 1.0f, 0.0f));
    frame.mShownCount = 16;
    // Window ends are partial indices counted from 0, and index i holds 100 * (i + 1) Hz here, so
    // 1 and 9 mean 200 and 1000 Hz.
    frame.mWindow = {1.0f, 9.0f}; // from 200 Hz to 1000 Hz
    const std::vector<Quad> band = Band(HarmonicOscViewer::BuildGeometry(frame));
    // The order is fixed: body, left edge, right edge. The ends lie near columns 133 and 226, and
    // each soft edge takes 10 pixels inside them, which leaves a body from about 143 to 216.
    ASSERT_EQ(band.size(), 3u);
    const float left = frame.mAxis.X(200.0f);
    const float right = frame.mAxis.X(1000.0f);
    EXPECT_NEAR(band[0].mX0, left + 10.0f, 1e-3f);
    EXPECT_NEAR(band[0].mX1, right - 10.0f, 1e-3f);
    // An alpha of 51 is a fifth of 255. The edges run between this value and 0, so they join the
    // body without a step.
    EXPECT_EQ(band[0].mLeft, juce::Colour(0xFFD3D3D3u).withAlpha(static_cast<std::uint8_t>(51)));
    EXPECT_NEAR(band[1].mX0, left, 1e-3f);
    EXPECT_EQ(band[1].mLeft.getAlpha(), 0) << "the edges fade out";
    EXPECT_EQ(band[1].mRight.getAlpha(), 51);
    EXPECT_NEAR(band[2].mX1, right, 1e-3f);
    EXPECT_EQ(band[2].mRight.getAlpha(), 0);

    frame.mHasData = false;
    const std::vector<Quad> withoutData = HarmonicOscViewer::BuildGeometry(frame);
    EXPECT_TRUE(Bars(withoutData).empty()) << "data of the wrong size draws no bars";
    EXPECT_EQ(Band(withoutData).size(), 3u) << "but the band still marks the window";
    frame.mHasData = true;

    frame.mWindow = HarmonicOscViewer::ComputeWindow(1, 5.0f, 4.0f);
    EXPECT_TRUE(Band(HarmonicOscViewer::BuildGeometry(frame)).empty()) << "cluster mode: no width";
    frame.mWindow = {1.0f, 9.0f};
    frame.mShownCount = 0;
    EXPECT_TRUE(Band(HarmonicOscViewer::BuildGeometry(frame)).empty()) << "no partial shown";
    frame.mShownCount = 16;
    // Each end is NaN once while the other stays valid, so checking one end alone would not be
    // enough.
    for (const HarmonicOscViewer::Window window :
         {HarmonicOscViewer::Window {std::numeric_limits<float>::quiet_NaN(), 9.0f},
          HarmonicOscViewer::Window {1.0f, std::numeric_limits<float>::quiet_NaN()}})
    {
        frame.mWindow = window;
        EXPECT_TRUE(Band(HarmonicOscViewer::BuildGeometry(frame)).empty()) << "a window that is not a number";
    }
    // The valid window comes back first, so that the negative frequency of partial 9, its right
    // end, is the sole reason for the missing band.
    frame.mWindow = {1.0f, 9.0f};
    frame.mPartials[9].mFrequency = -1000.0f;
    EXPECT_TRUE(Band(HarmonicOscViewer::BuildGeometry(frame)).empty()) << "edges of opposite signs";
}

// --- the viewer over its parameters ---

class HarmonicViewerFixture : public testing::Test
{
protected:
    // The model is filled before the viewer is made over it, and loading is completed last, once
    // the viewer has its size. The 400 x 100 size matches the hand-made frames above.
    void SetUp() override
    {
        FillHarmonicParameters(mModel);
        mViewer = MakeShownHarmonicViewer(mModel, juce::Colour(0xFFFFFFFFu), juce::Colour(0xFF0000FFu));
        mViewer->setSize(400, 100);
        mViewer->UpdateAfterChildrenLoading();
    }

    // Members are destroyed in reverse order: the viewer goes first, while its model and the JUCE
    // message system still exist. Keep this order when adding members.
    juce::ScopedJuceInitialiser_GUI mJuce;
    DataParameterModel mModel;
    std::unique_ptr<ShownHarmonicViewer> mViewer;
};

TEST_F(HarmonicViewerFixture, SilentDataKeepsTheLastBarsAndFadesThemOutInTwentyTicks)
{
    const HarmonicPartials shown = Harmonics(8, 100.0f, 1.0f, 0.5f);
    mModel.SetBytes(1, PartialBytes(shown));
    EXPECT_FALSE(mViewer->IsFading());
    EXPECT_EQ(mViewer->GetFrame().mPartials[3].mFrequency, 400.0f);

    // A block of the right size whose bytes are all zero counts as silence. It starts the fade but
    // does not replace the stored partials, so there is still something to fade.
    mModel.SetBytes(1, std::vector<std::uint8_t>(HarmonicOscViewer::kDataBytes, 0));
    EXPECT_TRUE(mViewer->IsFading());
    EXPECT_TRUE(mViewer->isTimerRunning());
    EXPECT_EQ(mViewer->getTimerInterval(), 33);
    EXPECT_EQ(mViewer->GetFrame().mPartials[3].mFrequency, 400.0f) << "the bars keep their shape";
    // The ticks are called by hand, so the result does not depend on real time. Each adds 0.05:
    // nineteen give 0.95, and the twentieth ends the fade. At 33 ms a tick that is about 0.66 s.
    for (int tick = 1; tick < 20; ++tick)
        mViewer->timerCallback();
    EXPECT_NEAR(mViewer->GetFade(), 0.95f, 1e-4f);
    EXPECT_TRUE(mViewer->isTimerRunning());
    mViewer->timerCallback();
    // Compared exactly: the last step has to land on 1 itself, not on a nearby sum of rounded
    // steps.
    EXPECT_EQ(mViewer->GetFade(), 1.0f);
    EXPECT_FALSE(mViewer->isTimerRunning());
    EXPECT_EQ(mViewer->GetFrame().mFade, 1.0f) << "the render thread sees it";
}

TEST_F(HarmonicViewerFixture, NewDataDuringTheFadeStopsItAtOnce)
{
    mModel.SetBytes(1, PartialBytes(Harmonics(8, 100.0f, 1.0f, 0.5f)));
    mModel.SetBytes(1, std::vector<std::uint8_t>(HarmonicOscViewer::kDataBytes, 0));
    // Five ticks bring the fade to 0.25, so the new data arrives in the middle of it and the zero
    // expected below shows a real reset.
    for (int tick = 0; tick < 5; ++tick)
        mViewer->timerCallback();
    mModel.SetBytes(1, PartialBytes(Harmonics(4, 250.0f, 1.0f, 0.5f)));
    EXPECT_FALSE(mViewer->IsFading());
    EXPECT_FALSE(mViewer->isTimerRunning());
    EXPECT_EQ(mViewer->GetFrame().mFade, 0.0f);
    EXPECT_EQ(mViewer->GetFrame().mPartials[1].mFrequency, 500.0f) << "the new data is shown";
}

TEST_F(HarmonicViewerFixture, DataOfAnotherSizeIsNeverShown)
{
    mModel.SetBytes(1, PartialBytes(Harmonics(8, 100.0f, 1.0f, 0.5f)));
    // The rejected block is based on 300 Hz and the accepted one on 100 Hz. Reading 100 Hz
    // afterwards shows that no part of the short block was copied.
    std::vector<std::uint8_t> shortBlock = PartialBytes(Harmonics(8, 300.0f, 1.0f, 0.5f));
    shortBlock.resize(100);
    mModel.SetBytes(1, shortBlock);
    EXPECT_TRUE(mViewer->IsFading());
    EXPECT_FALSE(mViewer->GetFrame().mHasData);
    EXPECT_EQ(mViewer->GetFrame().mPartials[0].mFrequency, 100.0f);
    // The bytes are not zero, so it is the size and not silence that rules this block out.
    mModel.SetBytes(1, std::vector<std::uint8_t>(HarmonicOscViewer::kDataBytes + 12, 0x40));
    EXPECT_TRUE(mViewer->IsFading()) << "too long is no data either";
}

TEST(HarmonicOscViewerShowingTest, AViewOffScreenStartsNoFade)
{
    juce::ScopedJuceInitialiser_GUI juce;
    HarmonicView view;
    FillHarmonicParameters(view.mModel);
    ASSERT_FALSE(view.Build(R"(<harmviewer title="H" x="0" y="0" w="400" h="100">)" + HarmonicParams() + "</harmviewer>",
                            "")
                     .Failed());
    auto& viewer = view.Find<HarmonicOscViewer>("H");
    // The same silent block starts a fade in the fixture's shown viewer. This one was built
    // without being put on screen, so it starts neither a fade nor a timer.
    view.mModel.SetBytes(1, std::vector<std::uint8_t>(HarmonicOscViewer::kDataBytes, 0));
    EXPECT_FALSE(viewer.IsFading());
    EXPECT_FALSE(viewer.isTimerRunning());
}

TEST_F(HarmonicViewerFixture, TheStreamIsReadThroughTheResolvedRingOnly)
{
    // The stream parameter's bytes name something; they are never followed as an address.
    std::vector<std::uint8_t> handle(8, 0);
    // A value other than zero, so the viewer cannot pass by treating the handle as empty.
    handle[0] = 0x10;
    mModel.SetBytes(2, handle);
    EXPECT_EQ(mViewer->GetStreamValue(), 0.0f) << "no ring resolved: ignored";

    Corvell::WrapperLib::FeedbackStream ring;
    // The ring is registered under the id of the stream parameter. From here on the model can
    // resolve it, but it has no sample rate yet.
    mModel.mStreams[2] = &ring;
    mModel.SetBytes(2, handle);
    EXPECT_EQ(mViewer->GetStreamValue(), 0.0f) << "a ring without a rate: ignored";
    ring.SetSampleRate(48000.0f);
    // The bytes are sent again because the viewer looks at the ring when it is notified; setting
    // the rate alone tells it nothing.
    mModel.SetBytes(2, handle);
    EXPECT_EQ(mViewer->GetStreamValue(), 48000.0f);

    // The ring is local to this test and dies before the fixture's model and viewer, so its entry
    // must not stay in the model.
    mModel.mStreams.erase(2); // the engine took its ring back
    mModel.SetBytes(2, handle);
    EXPECT_EQ(mViewer->GetStreamValue(), 48000.0f) << "the last value stays; nothing kept points at the ring";
}

TEST_F(HarmonicViewerFixture, TheEffectModePicksItsWindowPair)
{
    // The three pairs differ from one another, so reading the pair of another mode would show.
    // They are set without notification, which leaves it to the mode change to fetch the current
    // values.
    mModel.mParameters[4].mValue = 0.5f; // window
    mModel.mParameters[5].mValue = 0.25f;
    mModel.mParameters[6].mValue = 0.75f; // cluster
    mModel.mParameters[7].mValue = 0.5f;
    mModel.mParameters[8].mValue = 1.0f; // shepard
    mModel.mParameters[9].mValue = 0.0f;
    struct Row
    {
        float mode;
        HarmonicOscViewer::Window expected;
    };
    const Row rows[] = {
        {0.1f, HarmonicOscViewer::ComputeWindow(0, 0.5f, 0.25f)},
        {0.5f, HarmonicOscViewer::ComputeWindow(1, 0.75f, 0.5f)},
        {0.9f, HarmonicOscViewer::ComputeWindow(2, 1.0f, 0.0f)},
    };
    for (const Row& row : rows)
    {
        // The values 0.1, 0.5 and 0.9 fall in the first, middle and last third of the range, one
        // for each of the three modes.
        mModel.HostChange(3, row.mode);
        EXPECT_FLOAT_EQ(mViewer->GetFrame().mWindow.mStart, row.expected.mStart) << row.mode;
        EXPECT_FLOAT_EQ(mViewer->GetFrame().mWindow.mEnd, row.expected.mEnd) << row.mode;
    }
    // With seven states, 0.05 selects the first, whose cap is 8. The count of 0.3 is then rounded
    // up to 1, well below that cap.
    mModel.HostChange(11, 0.05f); // limit 8
    mModel.HostChange(10, 0.3f);
    EXPECT_EQ(mViewer->GetFrame().mShownCount, 1) << "ceil of the displayed count under the limit";
}

TEST_F(HarmonicViewerFixture, FramesAreTakenWhileTheMessageThreadChangesEverything)
{
    // What the render thread does each frame, against parameter changes, fades and resizes.
    std::atomic<bool> stop {false};
    std::atomic<int> frames {0};
    std::thread render([&] {
        while (!stop.load())
        {
            // The frame is a local copy, so the geometry is built from one consistent state while
            // the other thread goes on changing the viewer.
            const HarmonicOscViewer::Frame frame = mViewer->GetFrame();
            if (!HarmonicOscViewer::BuildGeometry(frame).empty())
                frames.fetch_add(1);
        }
    });
    // Each round sends data, silence and a tick, so fades keep starting and stopping. The mode
    // steps through 0.1, 0.43 and 0.77, one per state, and the width runs from 200 to 249.
    for (int k = 0; k < 200; ++k)
    {
        mModel.SetBytes(1, PartialBytes(Harmonics(k % 32, 50.0f + static_cast<float>(k), 1.0f, 0.3f)));
        mModel.SetBytes(1, std::vector<std::uint8_t>(HarmonicOscViewer::kDataBytes, 0));
        mViewer->timerCallback();
        mModel.HostChange(3, static_cast<float>(k % 3) / 3.0f + 0.1f);
        mModel.HostChange(4, static_cast<float>(k % 10) / 10.0f);
        mViewer->setSize(200 + k % 50, 100);
    }
    // The loop above may finish before the render thread has been scheduled at all. Waiting for
    // one counted frame makes sure that both sides have run.
    while (frames.load() == 0)
        std::this_thread::yield();
    stop.store(true);
    // The thread uses the viewer and the local atomics by reference, so it has to end before they
    // do. Destroying a std::thread that is still joinable would also terminate the program.
    render.join();
    EXPECT_GT(frames.load(), 0);
}

TEST_F(HarmonicViewerFixture, SetBarColorTakesAColourText)
{
    // The slot is looked up by name and signature, so a change to either makes the assertion below
    // fail before the slot is called.
    const auto setColour = GetSlotOf<void(const std::string&)>(*mViewer, "SetBarColor");
    ASSERT_TRUE(setColour);
    // The text is hexadecimal with alpha first: FF opaque, then 00 FF 00 for green.
    setColour("FF00FF00");
    EXPECT_EQ(mViewer->GetFrame().mBarColour, juce::Colour(0xFF00FF00u));
    LogCapture log({"gui error"});
    // Text that is no colour must neither throw nor touch the colour set before, so the green is
    // still expected afterwards.
    EXPECT_NO_THROW(setColour("not a colour"));
    log.Stop();
    EXPECT_EQ(mViewer->GetFrame().mBarColour, juce::Colour(0xFF00FF00u));
}

} // namespace
