/*
 * Tests the multi-band EQ editor against a parameter model, with no host involved. The fixture
 * turns bands given in Hz, dB and Q into normalised parameter values, stores them in the model and
 * builds the editor from XML that refers to them. The tests then read the curve, the grid, the
 * points or rendered pixels, or send mouse and host changes and look at what was written back.
 * Expected curves come from a separate analog formula, so the editor is not compared with itself.
 */
#include "tests/jucecorvelllib/widgets/editors/EditorTestSupport.h"

#include "basictools/math/mapping/PotardMappingKinds.h"
#include "jucecorvelllib/src/widgets/editors/eq/MultiBandEQ.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::DraggablePoint;
using Corvell::JuceCorvellLib::MultiBandEQ;
using Corvell::MappingTools::PotardMappingHolder;

// The tests convert with these mappings and the editor with the ones it picks for the default
// mapping attributes in BandXml, so the two must agree or the expected levels and positions shift.
// The linear ones are easy to follow: 0 dB is 0.5, 7.5 dB is 0.75, and a Q of 1.05 is 0.5.
const PotardMappingHolder kFreqMapping(20.0f, 20000.0f, Corvell::MappingTools::kMappingExponential, 6.0f);
const PotardMappingHolder kGainMapping(-15.0f, 15.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
const PotardMappingHolder kQMapping(0.1f, 2.0f, Corvell::MappingTools::kMappingLinear, 1.0f);

/** The level in dB of the analog shelving and peak prototypes at f, evaluated as complex
    rational functions of s = j f / f0 (the tests' own account of the curve). */
double AnalogLevelDb(const std::string& type, double f0, double gainDb, double q, double f)
{
    // This is the square root of the linear gain, because each prototype reaches a * a at full
    // effect: +15 dB gives a = 2.371 and a * a = 5.623. A negative gain makes a less than 1, which
    // turns the same formula into the reciprocal of the boost.
    const double a = std::pow(10.0, gainDb / 40.0);
    const std::complex<double> s(0.0, f / f0);
    std::complex<double> h;
    // A type that is neither shelf is evaluated as a peak, so a misspelt type here gives a peak
    // level and no error.
    if (type == "LowShelf")
        h = a * (s * s + std::sqrt(a) / q * s + a) / (a * s * s + std::sqrt(a) / q * s + 1.0);
    else if (type == "HiShelf")
        h = a * (a * s * s + std::sqrt(a) / q * s + 1.0) / (s * s + std::sqrt(a) / q * s + a);
    else
        h = (s * s + s * (a / q) + 1.0) / (s * s + s / (a * q) + 1.0);
    return 20.0 * std::log10(std::abs(h));
}

// One band in real units, Hz and dB, as both BandXml and AnalogLevelDb need it. Active by default,
// so that a case only mentions the flag to switch a band off.
struct BandSetting
{
    std::string type;
    double frequency;
    double gainDb;
    double q;
    bool active = true;
};

/** 301 x 61 pixels: column c is 10^(1 + 3.4771214 c / 300) Hz, a level L dB is at y = 30 - 2L.
    Band k takes parameters 10k + 1 (Freq), + 2 (Gain), + 3 (Q), + 4 (Active); 1 is
    "EditedBand", 2 "Scale". */
class MultiBandEQTest : public EditorFixture
{
protected:
    // Besides returning the XML, this stores the band's values in the model, so it must run before
    // the editor is built. Band 0 uses parameters 11 to 14, band 1 uses 21 to 24. Without withQ
    // only the reference to the Q parameter is left out; its value is stored all the same.
    std::string BandXml(std::size_t k, const BandSetting& band, bool withQ = true)
    {
        const std::int32_t base = 10 * static_cast<std::int32_t>(k + 1);
        mModel.mParameters[base + 1].mValue = kFreqMapping.Unmap(static_cast<float>(band.frequency));
        mModel.mParameters[base + 2].mValue = kGainMapping.Unmap(static_cast<float>(band.gainDb));
        mModel.mParameters[base + 3].mValue = kQMapping.Unmap(static_cast<float>(band.q));
        // Off is 0.3 and not 0, so the tests also require a low but non-zero value to count as
        // inactive.
        mModel.mParameters[base + 4].mValue = band.active ? 1.0f : 0.3f;
        const auto param = [&](int offset, const char* title) {
            return "<multiple_params param=\"" + std::to_string(base + offset) + "\" title=\"" + title + "\"/>";
        };
        return "<band type=\"" + band.type + "\" default-freq-mapping=\"1\" default-gain-mapping=\"1\" "
               "default-q-mapping=\"1\">" + param(1, "Freq") + param(2, "Gain") + (withQ ? param(3, "Q") : "")
               + param(4, "Active") + "</band>";
    }

    // Builds an editor 61 pixels high with the given bands. The text in editorParams goes ahead of
    // the bands and is meant for parameters of the editor itself, such as EditedBand.
    std::unique_ptr<MultiBandEQ> Make(const std::vector<BandSetting>& bands, const std::string& attributes = "",
                                      const std::string& editorParams = "", int width = 301)
    {
        std::string xml = "<multibandeq " + attributes + ">" + editorParams;
        for (std::size_t k = 0; k < bands.size(); ++k)
            xml += BandXml(k, bands[k]);
        auto eq = Build<MultiBandEQ>(xml + "</multibandeq>", width, 61);
        // The pixel tests recognise the curve and its fill by this blue.
        eq->GetForeground().SetColour(juce::Colours::blue);
        return eq;
    }

    // Valid for the default width of 301 only, as 300 is the width less one. Column 0 is 10 Hz,
    // column 200 about 2080 Hz and column 300 about 30 kHz.
    static double ColumnFrequency(int column) { return std::pow(10.0, 1.0 + 3.4771214 * column / 300.0); }
};

TEST_F(MultiBandEQTest, TheCurveIsTheProductOfTheActiveBandsAtEveryColumn)
{
    struct Case
    {
        const char* name;
        std::vector<BandSetting> bands;
    };
    const Case cases[] {
        {"a high shelf at +15 dB", {{"HiShelf", 1000.0, 15.0, 0.7}}},
        {"a low shelf cut", {{"LowShelf", 200.0, -10.0, 1.0}}},
        {"two peaks", {{"Peak", 2000.0, 8.0, 2.0}, {"Peak", 300.0, -6.0, 0.5}}},
        {"an inactive band is left out", {{"Peak", 2000.0, 8.0, 2.0}, {"LowShelf", 100.0, 12.0, 1.0, false}}},
    };
    for (const Case& c : cases)
    {
        // The bands read their parameters when built: no change has to arrive first.
        const auto eq = Make(c.bands);
        ASSERT_EQ(eq->GetCurve().size(), 301u) << c.name;
        // Both end columns are included, where an error in the column spacing or in the shelf
        // plateaus would show.
        for (const int column : {0, 40, 100, 150, 200, 250, 300})
        {
            const double f = ColumnFrequency(column);
            double level = 0.0;
            // Levels in dB are added because the bands' magnitudes multiply.
            for (const BandSetting& band : c.bands)
                if (band.active)
                    level += AnalogLevelDb(band.type, band.frequency, band.gainDb, band.q, f);
            // +15 dB is expected at y = 0, 0 dB at 30 and -15 dB at 60. The tolerance of 0.05
            // pixels is 0.025 dB.
            EXPECT_NEAR(eq->GetCurve()[static_cast<std::size_t>(column)], 30.0 - 2.0 * level, 0.05)
                << c.name << " at " << f << " Hz";
        }
        for (std::size_t k = 0; k < c.bands.size(); ++k)
            EXPECT_EQ(eq->GetPoint(k).isVisible(), c.bands[k].active) << c.name << " " << k;
    }
}

TEST_F(MultiBandEQTest, TheGridMarksDecadesAndMinorSteps)
{
    const auto eq = Make({{"Peak", 1000.0, 0.0, 1.0}});
    const auto frequencyOf = [&](std::size_t column) { return eq->GetColumnFrequencies()[column]; };
    ASSERT_EQ(eq->GetDecadeColumns().size(), 3u);
    const float decades[] {100.0f, 1000.0f, 10000.0f};
    for (std::size_t k = 0; k < 3; ++k)
    {
        // A grid line belongs to the first column that reaches its frequency, so the column before
        // it must still lie below the decade.
        const std::size_t column = eq->GetDecadeColumns()[k];
        EXPECT_GE(frequencyOf(column), decades[k]);
        EXPECT_LT(frequencyOf(column - 1), decades[k]);
    }
    // 20 .. 90, 200 .. 900, 2000 .. 9000 and 20000 (30000 at the last column) besides the decades.
    EXPECT_GE(eq->GetMinorColumns().size(), 3u + 8u * 3u + 1u);
    // The bounds are 28 and 29: 3 for the decades, 24 for the steps between them, 1 for 20000 and,
    // in the upper bound only, 1 for 30000. The last column lies so close to 30000 Hz that the
    // test accepts either outcome.
    EXPECT_LE(eq->GetMinorColumns().size(), 3u + 8u * 3u + 2u);
}

TEST_F(MultiBandEQTest, AMinorLineHalvesTheGridAlphaRoundingHalvesToEven)
{
    // The first two rows together rule out the simpler roundings: rounding halves up would give
    // 127 for 253, and cutting off the fraction would give 127 for 255.
    struct Case
    {
        const char* colour;
        int decadeAlpha;
        int minorAlpha;
    };
    // 126.5 and 127.5 round to the even neighbour.
    const Case cases[] {{"FD00FF00", 253, 126}, {"FF00FF00", 255, 128}, {"3300FF00", 51, 26}};
    for (const Case& c : cases)
    {
        // With no bands there is no boosted curve near row 5, so the pixels sampled there carry
        // the alpha of the grid line alone.
        const auto eq = Make({}, std::string("grid-color=\"") + c.colour + "\"");
        ASSERT_FALSE(eq->GetMinorColumns().empty());
        const auto minor = static_cast<int>(eq->GetMinorColumns().front());
        const auto decade = static_cast<int>(eq->GetDecadeColumns().front());
        const juce::Image image = eq->createComponentSnapshot(eq->getLocalBounds(), false, 1.0f);
        EXPECT_EQ(image.getPixelAt(decade, 5).getAlpha(), c.decadeAlpha) << c.colour;
        EXPECT_EQ(image.getPixelAt(minor, 5).getAlpha(), c.minorAlpha) << c.colour;
    }
}

TEST_F(MultiBandEQTest, AHostChangeMovesTheBandsPointAndCurve)
{
    const auto eq = Make({{"HiShelf", 1000.0, 0.0, 0.7}});
    const float before = eq->GetCurve().back();
    // Parameter 12 is the gain of band 0. The last column is near 30 kHz, far above the 1 kHz
    // shelf, so its level comes close to the full +15 dB and the curve there rises from row 30 to
    // about row 0.
    mModel.HostChange(12, kGainMapping.Unmap(15.0f));
    EXPECT_LT(eq->GetCurve().back(), before - 20.0f);
    EXPECT_EQ(eq->GetPoint(0).getBounds().getCentreY(), 0);
    mModel.HostChange(14, 0.2f);
    EXPECT_FALSE(eq->GetPoint(0).isVisible());
    // With its only band off the curve is flat at 0 dB, which is row 30.
    EXPECT_NEAR(eq->GetCurve().back(), 30.0f, 1e-4);
}

TEST_F(MultiBandEQTest, ALeftDragSetsTheBandsFrequencyAndGainInOneGesture)
{
    const auto eq = Make({{"Peak", 1000.0, 0.0, 1.0}});
    DraggablePoint& point = eq->GetPoint(0);
    eq->PointMouseDown(&point, 0, point.getBounds().getCentre(), Mouse(*eq, 150, 30));
    // Row 15 stands for (30 - 15) / 2 = 7.5 dB, and column 200 for about 2080 Hz.
    eq->PointDragged(&point, 0, {200, 15}, Mouse(*eq, 200, 15));
    eq->PointMouseUp(&point, 0, {200, 15}, Mouse(*eq, 200, 15));
    EXPECT_NEAR(kFreqMapping.Map(Value(11)), ColumnFrequency(200), 1.0);
    EXPECT_NEAR(kGainMapping.Map(Value(12)), 7.5f, 1e-3);
    ExpectGesturesBalanced(mModel.mEvents);
    // The gesture on the frequency has to be opened before anything is written.
    EXPECT_EQ(mModel.mEvents.front(), "begin 11");
    // The double-click puts the gain back to 0 dB at the same frequency.
    eq->PointDoubleClicked(&point, 0, Mouse(*eq, 200, 15));
    // Both values are checked, since the double-click must reset the gain without moving the band
    // back to 1000 Hz.
    EXPECT_NEAR(kGainMapping.Map(Value(12)), 0.0f, 1e-4);
    EXPECT_NEAR(kFreqMapping.Map(Value(11)), ColumnFrequency(200), 1.0);
    ExpectGesturesBalanced(mModel.mEvents);
}

TEST_F(MultiBandEQTest, ARightDragDownRaisesABoostsQAndLowersACutsQ)
{
    struct Case
    {
        double gainDb;
        float change;
    };
    // 60 pixels down is 0.1 of the normalised Q.
    const Case cases[] {{6.0, 0.1f}, {-6.0, -0.1f}};
    for (const Case& c : cases)
    {
        // A Q of 1.05 is the middle of its range, 0.5 normalised, which leaves room either way:
        // the boost ends at 0.6, a Q of 1.24, and the cut at 0.4, a Q of 0.86.
        const auto eq = Make({{"Peak", 1000.0, c.gainDb, 1.05}});
        DraggablePoint& point = eq->GetPoint(0);
        const auto right = juce::ModifierKeys::rightButtonModifier;
        eq->PointMouseDown(&point, 0, {}, Mouse(*eq, 100, 10, right));
        // The point position passed here stays at the origin, so the 60 pixels can come only from
        // the mouse event, whose last argument repeats the place of the press.
        eq->PointDragged(&point, 0, {}, Mouse(*eq, 100, 70, right, {100, 10}));
        eq->PointMouseUp(&point, 0, {}, Mouse(*eq, 100, 70, right, {100, 10}));
        EXPECT_NEAR(Value(13), 0.5f + c.change, 1e-4) << c.gainDb;
        EXPECT_NEAR(eq->GetBand(0).GetQ(), kQMapping.Map(0.5f + c.change), 1e-4);
    }
}

TEST_F(MultiBandEQTest, ABandWithoutQKeepsItsQOnARightDrag)
{
    // Written out instead of calling Make, which includes the Q parameter in each band.
    std::string xml = "<multibandeq>" + BandXml(0, {"Peak", 1000.0, 6.0, 1.0}, false) + "</multibandeq>";
    const auto eq = Build<MultiBandEQ>(xml, 301, 61);
    DraggablePoint& point = eq->GetPoint(0);
    const auto right = juce::ModifierKeys::rightButtonModifier;
    eq->PointMouseDown(&point, 0, {}, Mouse(*eq, 100, 10, right));
    eq->PointDragged(&point, 0, {}, Mouse(*eq, 100, 70, right, {100, 10}));
    // The 0.7 is the editor's own value: the model holds a Q of 1.0 in parameter 13, but the XML
    // does not refer to it.
    EXPECT_FLOAT_EQ(eq->GetBand(0).GetQ(), 0.7f);
    EXPECT_TRUE(Writes().empty());
}

TEST_F(MultiBandEQTest, ThePressedBandBecomesTheEditedBand)
{
    // The number of items must equal the number of bands, or the editor is refused at creation.
    // With two items, band 0 is the value 0 and band 1 the value 1.
    mModel.mParameters[1].mItems = {"a", "b"};
    const auto eq = Make({{"Peak", 1000.0, 0.0, 1.0}, {"HiShelf", 5000.0, 3.0, 0.7}}, "",
                         "<multiple_params param=\"1\" title=\"EditedBand\"/>");
    DraggablePoint& point = eq->GetPoint(1);
    eq->PointMouseDown(&point, 1, {}, Mouse(*eq, 100, 10));
    eq->PointMouseUp(&point, 1, {}, Mouse(*eq, 100, 10));
    EXPECT_FLOAT_EQ(Value(1), 1.0f);
    EXPECT_TRUE(eq->GetPoint(1).mCircled);
    EXPECT_FALSE(eq->GetPoint(0).mCircled);
    // The ring has to follow the parameter when the host changes it, not just a press on a point.
    mModel.HostChange(1, 0.0f);
    EXPECT_TRUE(eq->GetPoint(0).mCircled);
    EXPECT_FALSE(eq->GetPoint(1).mCircled);
}

TEST_F(MultiBandEQTest, AnEditorOpenedOnAnEditedBandRingsIt)
{
    mModel.mParameters[1].mItems = {"a", "b"};
    for (const float edited : {1.0f, 0.0f})
    {
        mModel.mParameters[1].mValue = edited;
        const auto eq = Make({{"Peak", 1000.0, 0.0, 1.0}, {"HiShelf", 5000.0, 3.0, 0.7}}, "",
                             "<multiple_params param=\"1\" title=\"EditedBand\"/>");
        EXPECT_EQ(eq->GetPoint(1).mCircled, edited == 1.0f) << edited;
        EXPECT_EQ(eq->GetPoint(0).mCircled, edited == 0.0f) << edited;
    }
    // Showing the stored band must not write it back to the model.
    EXPECT_TRUE(Writes().empty());
}

TEST_F(MultiBandEQTest, TheScaleShrinksTheDrawnCurveAroundTheMiddle)
{
    struct Case
    {
        float scale;
        int row;
    };
    // The +15 dB shelf is at the top on the right; half the scale draws it half way up.
    const Case cases[] {{1.0f, 0}, {0.5f, 15}};
    // Half the scale draws +15 dB as 7.5 dB, at row 30 - 2 * 7.5 = 15.
    for (const Case& c : cases)
    {
        mModel.mParameters[2].mValue = c.scale;
        const auto eq = Make({{"HiShelf", 1000.0, 15.0, 0.7}}, "", "<multiple_params param=\"2\" title=\"Scale\"/>");
        const juce::Image image = eq->createComponentSnapshot(eq->getLocalBounds(), false, 1.0f);
        int brightest = -1;
        int alpha = -1;
        // Finds the curve line in one column as the blue pixel with the highest alpha. The strict
        // comparison keeps the topmost row when several are equal.
        for (int y = 0; y < 61; ++y)
            if (image.getPixelAt(295, y).getBlue() > 200 && image.getPixelAt(295, y).getAlpha() > alpha)
            {
                alpha = image.getPixelAt(295, y).getAlpha();
                brightest = y;
            }
        EXPECT_NEAR(brightest, c.row, 1) << c.scale;
        // The point keeps its full-scale place.
        EXPECT_EQ(eq->GetPoint(0).getBounds().getCentreY(), 0);
    }
}

TEST_F(MultiBandEQTest, TheFillTakesTheAlphaColourOrTheForeground)
{
    struct Case
    {
        const char* attributes;
        juce::Colour colour;
    };
    const Case cases[] {{"", juce::Colours::blue}, {"alpha-color=\"FFFF0000\"", juce::Colours::red}};
    for (const Case& c : cases)
    {
        const auto eq = Make({{"HiShelf", 1000.0, 15.0, 0.7}}, c.attributes);
        // Column 295 is on the shelf's plateau, where the curve runs near row 0, so row 10 lies
        // between the curve and the middle line, inside the fill.
        const juce::Colour fill = eq->createComponentSnapshot(eq->getLocalBounds(), false, 1.0f).getPixelAt(295, 10);
        EXPECT_GT(fill.getAlpha(), 20) << c.attributes;
        // Comparing red with blue, and not the exact colour, keeps the check independent of how
        // strongly the fill is blended.
        EXPECT_EQ(fill.getRed() > fill.getBlue(), c.colour == juce::Colours::red) << c.attributes << fill.toString();
    }
}

TEST_F(MultiBandEQTest, TheColourSlotsReadHexadecimalAndIgnoreOtherText)
{
    const auto eq = Make({{"Peak", 1000.0, 0.0, 1.0}});
    const auto points = GetSlotOf<void(const std::string&)>(*eq, "SetPointsColor");
    const auto alpha = GetSlotOf<void(const std::string&)>(*eq, "SetAlphaColor");
    ASSERT_TRUE(points);
    ASSERT_TRUE(alpha);
    // Sets a known green first, so that a later text that wrongly took effect would be noticed.
    points("FF00FF00");
    EXPECT_EQ(eq->GetPoint(0).mColour, juce::Colour(0xFF00FF00));
    // Inside a signal emission a bad text is logged and changes nothing.
    EXPECT_NO_THROW(points("green"));
    // Twenty hexadecimal digits exceed even 64 bits, so this covers a number that overflows on
    // conversion, whereas the text below is merely wider than a colour.
    EXPECT_NO_THROW(alpha("FFFFFFFFFFFFFFFFFFFF"));
    EXPECT_EQ(eq->GetPoint(0).mColour, juce::Colour(0xFF00FF00));
    // Beyond 32 bits the text is no colour either, not its low half.
    points("1FF0000FF");
    EXPECT_EQ(eq->GetPoint(0).mColour, juce::Colour(0xFF00FF00));
}

TEST_F(MultiBandEQTest, AWidthBelowTwoColumnsDrawsNothingInsteadOfDividingByZero)
{
    // At a width of 1 the column spacing would divide by width - 1 = 0. The curve stays empty, a
    // drag writes nothing because a column has no frequency to give, and painting must still work.
    const auto eq = Make({{"Peak", 1000.0, 6.0, 1.0}}, "", "", 1);
    EXPECT_TRUE(eq->GetCurve().empty());
    DraggablePoint& point = eq->GetPoint(0);
    eq->PointDragged(&point, 0, {0, 10}, Mouse(*eq, 0, 10));
    EXPECT_TRUE(Writes().empty());
    EXPECT_NO_THROW(eq->createComponentSnapshot(eq->getLocalBounds(), false, 1.0f));
}

TEST_F(MultiBandEQTest, BadBandsAreRefusedAtCreation)
{
    const auto p = [](int id, const char* title) {
        return "<multiple_params param=\"" + std::to_string(id) + "\" title=\"" + title + "\"/>";
    };
    const std::string freqGain = p(11, "Freq") + p(12, "Gain");
    struct Case
    {
        std::string xml;
        std::string error;
    };
    // Three items against the two bands of the last case cause its mismatch error; the other cases
    // do not refer to this parameter.
    mModel.mParameters[1].mItems = {"a", "b", "c"};
    const Case cases[] {
        {"<band type=\"Peak\">" + freqGain + p(13, "Q") + p(14, "Active") + p(15, "FreqControl") + p(16, "Extra") + "</band>",
         "[MultiBandEQ] Too many parameters for a band."},
        {"<band type=\"Peak\">" + p(12, "Gain") + "</band>", "[MultiBandEQ] Unable to find mandatory parameter(s) : Freq."},
        {"<band type=\"Peak\">" + p(11, "Freq") + "</band>", "[MultiBandEQ] Unable to find mandatory parameter(s) : Gain."},
        {"<band type=\"Notch\">" + freqGain + "</band>", "[MultiBandEQ] Unknown band type : Notch."},
        {"<band>" + freqGain + "</band>", "Attribute (type) required not defined"},
        {p(1, "EditedBand") + "<band type=\"Peak\">" + freqGain + "</band><band type=\"Peak\">" + freqGain + "</band>",
         "multibandeq Editor: the number of bands (2) must match the number of values in the EditedBand param (3)."},
    };
    // The whole message is compared, so changing the wording in the editor means changing it here
    // too.
    for (const Case& c : cases)
        EXPECT_EQ(CreationError<MultiBandEQ>("<multibandeq>" + c.xml + "</multibandeq>"), c.error) << c.xml;
}

} // namespace
