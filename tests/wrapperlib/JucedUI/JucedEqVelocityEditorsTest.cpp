// The EQ and velocity curve editors bound through the shell's own builder and controller:
// a drag reaches the host as one change of normalised values from the editor's own
// controllers, the editor shows its edit although the shell never hands it back, and it
// follows what the host changes afterwards without writing anything back.

#include "basictools/math/mapping/PotardMappingHolder.h"
#include "basictools/math/mapping/PotardMappingKinds.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/widgets/editors/eq/DeprecatedParamEQ.h"
#include "jucecorvelllib/src/widgets/editors/eq/MultiBandEQ.h"
#include "jucecorvelllib/src/widgets/editors/eq/ParamEQ.h"
#include "jucecorvelllib/src/widgets/editors/points/DraggablePoint.h"
#include "jucecorvelllib/src/widgets/editors/velocity/BasicCurveEditor.h"
#include "jucecorvelllib/src/widgets/editors/velocity/BrowsableVelocityEditor.h"
#include "jucecorvelllib/src/widgets/editors/velocity/DeprecatedVelocityCurveEditor.h"
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityCurveEditor.h"
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityProfile.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"
#include "tests/jucecorvelllib/widgets/editors/eq/EqCurveTestSupport.h"
#include "tests/jucecorvelllib/widgets/editors/velocity/VelocityEditorTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wrapperlib/JucedUI/RecordingParamManager.h"
#include "tests/wrapperlib/JucedUI/ShellViewBench.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using Corvell::MappingTools::PotardMappingHolder;
using Corvell::WrapperLib::JucedUIBuilder;
using KeystrandTest::Mouse;
using KeystrandTest::RecordingParamManager;
using KeystrandTest::ShellViewBench;
using KeystrandTest::VelocityParams;
namespace ChangeSource = Corvell::WrapperLib::ChangeSource;
namespace fs = std::filesystem;

const juce::ModifierKeys kLeft = juce::ModifierKeys::leftButtonModifier;
const juce::ModifierKeys kRight = juce::ModifierKeys::rightButtonModifier;

std::string Text(const char* format, double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

std::string PointText(juce::Point<int> point)
{
    return "(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")";
}

/** A view over the bench's parameters by a builder of slot `slot` told its instrument: the
    earlier product's editors are made only in a part's view (slot 1 and up) for "Brevik".
    The shell's own builds name no instrument. */
class PartView
{
public:
    PartView(ShellViewBench& bench, std::int32_t slot, std::string instrument)
        : mBench(bench), mInstrument(std::move(instrument)), mBuilder(bench.mBuilder->GetContext(), &mRoot, slot)
    {
        mRoot.setSize(400, 300);
    }

    /** Builds `components` as a 400 x 300 view; false with the builder's reason otherwise. */
    bool Build(const std::string& components)
    {
        const auto path = mBench.mFolder / ("part-" + std::to_string(++mBuilds) + ".xml");
        std::ofstream(path) << R"(<rootnode><components x="0" y="0" w="400" h="300">)" << components
                            << "</components></rootnode>";
        mBench.mParams.mEdits.clear();
        mError = DeclarativeUI::TryBuildUI(mBuilder, path.string(), mInstrument).mError;
        return mError.empty();
    }

    ShellViewBench& mBench;
    std::string mInstrument;
    std::string mError;
    int mBuilds = 0;
    DeclarativeUI::SmartComponent mRoot {"part"};
    JucedUIBuilder mBuilder;
};

/** One edit the manager saw, "verb source id". */
struct Recorded
{
    std::string mVerb;
    std::uint32_t mSource = 0;
    std::uint32_t mId = 0;
};

std::vector<Recorded> Recordings(const RecordingParamManager& params)
{
    std::vector<Recorded> edits;
    for (const std::string& line : params.mEdits)
    {
        std::istringstream in(line);
        Recorded edit;
        in >> edit.mVerb;
        // Selections are the learn modes' business, not edits.
        if (edit.mVerb == "select")
            continue;
        in >> edit.mSource >> edit.mId;
        edits.push_back(edit);
    }
    return edits;
}

/** The edits of `id` are one gesture of one controller: "begin", the writes (at least one
    when `written`, none otherwise), "end", all with that controller's own source. */
testing::AssertionResult OneGestureOn(const std::vector<Recorded>& edits, std::uint32_t id, bool written)
{
    std::vector<const Recorded*> on;
    std::string seen;
    for (const Recorded& edit : edits)
        if (edit.mId == id)
        {
            on.push_back(&edit);
            seen += edit.mVerb + " " + std::to_string(edit.mSource) + "; ";
        }
    const auto failure = [&](const char* why) {
        return testing::AssertionFailure() << "parameter " << id << ": " << why << " (" << seen << ")";
    };
    if (on.size() < 2 || on.front()->mVerb != "begin" || on.back()->mVerb != "end")
        return failure("not one gesture");
    for (std::size_t k = 1; k + 1 < on.size(); ++k)
        if (on[k]->mVerb != "set")
            return failure("not one gesture");
    if (written != (on.size() > 2))
        return failure(written ? "nothing written" : "written");
    for (const Recorded* edit : on)
        if (edit->mSource != on.front()->mSource)
            return failure("the gesture and its writes come from different controllers");
    if (on.front()->mSource < ChangeSource::kFirstRegistered)
        return failure("not a controller's own source");
    return testing::AssertionSuccess();
}

/** The parameters `ids` change as one: every gesture opens before the first write and closes
    after the last. */
testing::AssertionResult OneChange(const std::vector<Recorded>& edits, const std::vector<std::uint32_t>& ids)
{
    int phase = 0;
    for (const Recorded& edit : edits)
    {
        if (std::find(ids.begin(), ids.end(), edit.mId) == ids.end())
            continue;
        const int step = edit.mVerb == "begin" ? 0 : edit.mVerb == "set" ? 1 : 2;
        if (step < phase)
            return testing::AssertionFailure() << edit.mVerb << " of " << edit.mId << " after the change "
                                               << (phase == 1 ? "started writing" : "started closing");
        phase = step;
    }
    return testing::AssertionSuccess();
}

/** A parameter of a change and the normalised value it ends on; none when the gesture only
    holds it. */
struct Edit
{
    std::uint32_t mId;
    std::optional<float> mValue;
    float mTolerance = 1e-5f;
};

/** One editor driven through the shell: built from `mXml` (the editor titled "E"), driven,
    then changed by the host. */
struct Row
{
    const char* mName;
    std::function<void(RecordingParamManager&)> mParams;
    std::string mXml;
    /** Built in a part's view of the earlier product. */
    bool mEarlierProduct = false;
    std::function<void(juce::Component&)> mDrive;
    /** The parameters the drive changes as one. */
    std::vector<Edit> mChange;
    /** Parameters written in gestures of their own (the selected band). */
    std::vector<Edit> mOwnGestures;
    /** What the editor shows, read back from it. */
    std::function<std::string(juce::Component&)> mShown;
    std::string mShownAfterDrive;
    /** The host's change afterwards; none for an editor bound to nothing. */
    std::optional<std::pair<std::uint32_t, float>> mHostChange;
    std::string mShownAfterHost;
    /** A new editor over the host's values shows the same (false where pixels round). */
    bool mFreshBuildAgrees = true;
};

void RunRow(const Row& row)
{
    SCOPED_TRACE(row.mName);
    ShellViewBench bench;
    row.mParams(bench.mParams);
    std::unique_ptr<PartView> part;
    juce::Component* editor = nullptr;
    if (row.mEarlierProduct)
    {
        part = std::make_unique<PartView>(bench, 1, "Brevik");
        ASSERT_TRUE(part->Build(row.mXml)) << part->mError;
        editor = part->mBuilder.FindComponent("E");
    }
    else
    {
        ASSERT_TRUE(bench.Build(row.mXml)) << bench.mBuilder->GetLastErrorMessage();
        editor = bench.mBuilder->FindComponent("E");
    }
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(bench.mParams.mEdits.empty()) << "showing writes nothing";
    const std::string before = row.mShown(*editor);

    row.mDrive(*editor);
    const std::vector<Recorded> edits = Recordings(bench.mParams);
    std::vector<std::uint32_t> change;
    for (const Edit& edit : row.mChange)
        change.push_back(edit.mId);
    EXPECT_TRUE(OneChange(edits, change));
    std::vector<Edit> expected = row.mChange;
    expected.insert(expected.end(), row.mOwnGestures.begin(), row.mOwnGestures.end());
    for (const Edit& edit : expected)
    {
        EXPECT_TRUE(OneGestureOn(edits, edit.mId, edit.mValue.has_value()));
        if (edit.mValue)
        {
            EXPECT_NEAR(bench.mParams.Value(edit.mId), *edit.mValue, edit.mTolerance) << "parameter " << edit.mId;
        }
    }
    for (const Recorded& edit : edits)
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](const Edit& e) { return e.mId == edit.mId; }))
            << "parameter " << edit.mId << " edited, which the drive does not change";
    const std::string shown = row.mShown(*editor);
    EXPECT_NE(shown, before) << "the editor does not show its edit";
    EXPECT_EQ(shown, row.mShownAfterDrive);
    if (!row.mHostChange)
        return;

    bench.mParams.mEdits.clear();
    bench.mParams.HostSets(row.mHostChange->first, row.mHostChange->second);
    EXPECT_EQ(row.mShown(*editor), row.mShownAfterHost);
    EXPECT_TRUE(bench.mParams.mEdits.empty()) << "the host's change was written back";
    if (!row.mFreshBuildAgrees)
        return;
    PartView fresh(bench, row.mEarlierProduct ? 1 : 0, row.mEarlierProduct ? "Brevik" : "");
    ASSERT_TRUE(fresh.Build(row.mXml)) << fresh.mError;
    EXPECT_TRUE(bench.mParams.mEdits.empty()) << "showing writes nothing";
    juce::Component* again = fresh.mBuilder.FindComponent("E");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(row.mShown(*again), row.mShownAfterHost) << "a new editor over the host's values shows another state";
}

//==============================================================================
// The EQ editors

/** "Eq1" .. "Eq19": band b's frequency, gain, (Q,) on, then the selected band (5 values); all
    at 0.5, only band 1 on, band 0 selected. */
void ParamEqParams(RecordingParamManager& params, float gain = 0.5f)
{
    for (std::uint32_t id = 1; id <= 19; ++id)
        params.AddParam(id, "Eq" + std::to_string(id), 0.5f, id == 19 ? 5 : 0);
    for (const std::uint32_t on : {3u, 11u, 15u, 18u})
        params.HostSets(on, 0.0f);
    params.HostSets(7, 1.0f);
    params.HostSets(19, 0.0f);
    params.HostSets(5, gain);
}

std::string ParamEqXml()
{
    std::string xml = R"(<param-eq title="E" x="0" y="0" w="400" h="61" color="FFFF0000" draw-grid="0">)";
    for (int id = 1; id <= 19; ++id)
        xml += "<multiple_params param=\"Eq" + std::to_string(id) + "\"/>";
    return xml + "</param-eq>";
}

/** Band 1's point, its ring and the curve at three columns (a level L dB at y = 31 - L). */
std::string ParamEqShown(juce::Component& component)
{
    auto& eq = dynamic_cast<ParamEQ&>(component);
    const DraggablePoint& point = eq.GetPoint(1);
    const std::vector<juce::Point<float>> curve = KeystrandTest::PathPoints(eq.GetCurvePath());
    std::string text = PointText(point.getBounds().getCentre()) + (point.mCircled ? " ringed" : "");
    for (const std::size_t column : {150u, 250u, 300u})
        text += column < curve.size() ? Text(" %.1f", curve[column].y) : std::string(" -");
    return text;
}

/** Presses band 1's point, moves the mouse by (dx, dy) and lets go. */
void DragParamEqPoint(juce::Component& component, int dx, int dy, juce::ModifierKeys mods)
{
    DraggablePoint& point = dynamic_cast<ParamEQ&>(component).GetPoint(1);
    point.mouseDown(Mouse(point, 5, 5, mods));
    point.mouseDrag(Mouse(point, 5.0f + static_cast<float>(dx), 5.0f + static_cast<float>(dy), mods, {5, 5}));
    point.mouseUp(Mouse(point, 5.0f + static_cast<float>(dx), 5.0f + static_cast<float>(dy), mods, {5, 5}));
}

const PotardMappingHolder kFreqMapping(20.0f, 20000.0f, Corvell::MappingTools::kMappingExponential, 6.0f);
const PotardMappingHolder kGainMapping(-15.0f, 15.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
const PotardMappingHolder kQMapping(0.1f, 2.0f, Corvell::MappingTools::kMappingLinear, 1.0f);

/** "EditedBand" (2 values, band 0), a low shelf at 100 Hz +6 dB ("LowFreq", "LowGain") and a
    peak at 1 kHz, Q 1 ("MidFreq", "MidGain", "MidQ", "MidOn") whose frequency also is its
    control; the ranges are the descriptors' mappings. */
void MultiBandParams(RecordingParamManager& params, float midGainDb)
{
    params.AddParam(1, "EditedBand", 0.0f, 2);
    const auto add = [&](std::uint32_t id, const char* name, const PotardMappingHolder& mapping, float plain) {
        params.AddParam(id, name, mapping.Unmap(plain));
        params.mDescriptors[id].mMapping = mapping;
    };
    add(11, "LowFreq", kFreqMapping, 100.0f);
    add(12, "LowGain", kGainMapping, 6.0f);
    add(21, "MidFreq", kFreqMapping, 1000.0f);
    add(22, "MidGain", kGainMapping, midGainDb);
    add(23, "MidQ", kQMapping, 1.0f);
    params.AddParam(24, "MidOn", 1.0f);
}

const std::string kMultiBandXml =
    R"(<multibandeq title="E" x="0" y="0" w="301" h="61"><multiple_params param="EditedBand" title="EditedBand"/>)"
    R"(<band type="LowShelf"><multiple_params param="LowFreq" title="Freq"/><multiple_params param="LowGain" title="Gain"/></band>)"
    R"(<band type="Peak"><multiple_params param="MidFreq" title="Freq"/><multiple_params param="MidGain" title="Gain"/>)"
    R"(<multiple_params param="MidQ" title="Q"/><multiple_params param="MidOn" title="Active"/></band></multibandeq>)";

/** The peak's point, its ring, its frequency, gain and Q as the editor holds them, and the
    curve at three columns (a level L dB at y = 30 - 2L). */
std::string MultiBandShown(juce::Component& component)
{
    auto& eq = dynamic_cast<MultiBandEQ&>(component);
    const DraggablePoint& point = eq.GetPoint(1);
    const Band& band = eq.GetBand(1);
    std::string text = PointText(point.getBounds().getCentre()) + (point.mCircled ? " ringed" : "")
                       + Text(" %.0f Hz", band.GetFrequency()) + Text(" %.2f dB", band.GetGain())
                       + Text(" Q %.3f", band.GetQ());
    for (const std::size_t column : {100u, 200u, 250u})
        text += Text(" %.1f", eq.GetCurve().at(column));
    return text;
}

/** The peak's point pressed at its centre, the mouse moved by (dx, dy) and let go. */
void DragMultiBandPoint(juce::Component& component, int dx, int dy, juce::ModifierKeys mods)
{
    DraggablePoint& point = dynamic_cast<MultiBandEQ&>(component).GetPoint(1);
    const float half = static_cast<float>(point.getWidth() / 2);
    const juce::Point<float> to(half + static_cast<float>(dx), half + static_cast<float>(dy));
    point.mouseDown(Mouse(point, half, half, mods));
    point.mouseDrag(Mouse(point, to.x, to.y, mods, {half, half}));
    point.mouseUp(Mouse(point, to.x, to.y, mods, {half, half}));
}

/** "Old1" .. "Old14": band k's frequency, gain, (Q,) switch, all at 0.5; only band 2 on, its
    Q 0.3. */
void EarlierEqParams(RecordingParamManager& params, float gain = 0.5f)
{
    for (std::uint32_t id = 1; id <= 14; ++id)
        params.AddParam(id, "Old" + std::to_string(id), 0.5f);
    for (const std::uint32_t off : {3u, 11u, 14u})
        params.HostSets(off, 0.0f);
    params.HostSets(7, 1.0f);
    params.HostSets(6, 0.3f);
    params.HostSets(5, gain);
}

std::string EarlierEqXml()
{
    std::string xml = R"(<param-eq title="E" x="0" y="0" w="400" h="81" color="FFFF0000" draw-grid="0" )"
                      R"(min-freq="20" max-freq="20000">)";
    for (int id = 1; id <= 14; ++id)
        xml += "<multiple_params param=\"Old" + std::to_string(id) + "\"/>";
    return xml + "</param-eq>";
}

/** Band 2's handle and the curve at three columns (a level L dB at y = 41 - L). */
std::string EarlierEqShown(juce::Component& component)
{
    auto& eq = dynamic_cast<DeprecatedParamEQ&>(component);
    const std::vector<juce::Point<float>> curve = KeystrandTest::PathPoints(eq.GetCurvePath());
    std::string text = PointText(eq.GetHandleCentre(1));
    for (const std::size_t column : {150u, 250u, 300u})
        text += column < curve.size() ? Text(" %.1f", curve[column].y) : std::string(" -");
    return text;
}

/** A press on band 2's handle, a move to (x, y) (or by (0, dy) with the right button), a release. */
void DragEarlierHandle(juce::Component& component, juce::Point<float> to, juce::ModifierKeys mods)
{
    auto& eq = dynamic_cast<DeprecatedParamEQ&>(component);
    const juce::Point<float> handle = eq.GetHandleCentre(1).toFloat();
    eq.mouseDown(Mouse(eq, handle.x, handle.y, mods));
    eq.mouseDrag(Mouse(eq, to.x, to.y, mods, handle));
    eq.mouseUp(Mouse(eq, to.x, to.y, mods, handle));
}

TEST(JucedEqEditorsTest, ADragIsOneChangeTheEditorShowsAndTheHostMovesIt)
{
    // Column c of the current editor is 12 * 1666^(c / 399) Hz, of the earlier one
    // 20 * 1000^(c / 399) Hz; a multi-band column c is 10^(1 + 3.4771214 c / 300) Hz.
    const float column300 = KeystrandTest::TaperValue(12.0 * std::pow(1666.0, 300.0 / 399.0));
    const float earlier300 = KeystrandTest::EarlierTaperValue(20.0 * std::pow(1000.0, 300.0 / 399.0));
    const float multiBand200 = kFreqMapping.Unmap(static_cast<float>(std::pow(10.0, 1.0 + 3.4771214 * 200.0 / 300.0)));
    const std::vector<Row> rows {
        {"param-eq: a drag sets the band's frequency and gain", [](RecordingParamManager& p) { ParamEqParams(p); },
         ParamEqXml(), false,
         [](juce::Component& eq) {
             const juce::Point<int> centre = dynamic_cast<ParamEQ&>(eq).GetPoint(1).getBounds().getCentre();
             DragParamEqPoint(eq, 300 - centre.x, 11 - centre.y, kLeft);
         },
         {{4, column300, 1e-3f}, {5, 1.0f - 10.0f / 60.0f}, {6, std::nullopt}}, {{19, 0.25f}}, ParamEqShown,
         // The point shows the frequency read back: XToNorm(300) falls on column 299.
         "(299,11) ringed 31.0 29.8 14.5", std::make_pair(4u, 0.0f), "(27,11) ringed 30.9 31.0 31.0"},
        {"param-eq: a right drag sets a peak's Q", [](RecordingParamManager& p) { ParamEqParams(p, KeystrandTest::GainValue(9.0)); },
         ParamEqXml(), false, [](juce::Component& eq) { DragParamEqPoint(eq, 0, -15, kRight); },
         {{4, std::nullopt}, {5, std::nullopt}, {6, 0.75f}}, {{19, 0.25f}}, ParamEqShown, "(275,24) ringed 31.0 30.8 30.8",
         std::make_pair(6u, 0.1f), "(275,24) ringed 30.9 25.8 25.7"},
        {"multibandeq: a drag sets the band's frequency and gain", [](RecordingParamManager& p) { MultiBandParams(p, 0.0f); },
         kMultiBandXml, false,
         [](juce::Component& eq) {
             const juce::Point<int> centre = dynamic_cast<MultiBandEQ&>(eq).GetPoint(1).getBounds().getCentre();
             DragMultiBandPoint(eq, 200 - centre.x, 15 - centre.y, kLeft);
         },
         {{21, multiBand200, 1e-4f}, {22, kGainMapping.Unmap(7.5f)}, {23, std::nullopt}}, {{1, 1.0f}}, MultiBandShown,
         "(200,15) ringed 2080 Hz 7.50 dB Q 1.000 27.5 15.0 28.8", std::make_pair(22u, kGainMapping.Unmap(-7.5f)),
         "(200,45) ringed 2080 Hz -7.50 dB Q 1.000 27.7 45.0 31.2"},
        {"multibandeq: a right drag down raises a boost's Q", [](RecordingParamManager& p) { MultiBandParams(p, 6.0f); },
         kMultiBandXml, false, [](juce::Component& eq) { DragMultiBandPoint(eq, 0, 60, kRight); },
         {{21, std::nullopt}, {22, std::nullopt}, {23, kQMapping.Unmap(1.0f) + 0.1f}}, {{1, 1.0f}}, MultiBandShown,
         "(172,18) ringed 1000 Hz 6.00 dB Q 1.190 27.4 27.3 29.9", std::make_pair(1u, 0.0f),
         "(172,18) 1000 Hz 6.00 dB Q 1.190 27.4 27.3 29.9"},
        {"earlier param-eq: a drag sets the band's frequency and gain", [](RecordingParamManager& p) { EarlierEqParams(p); },
         EarlierEqXml(), true, [](juce::Component& eq) { DragEarlierHandle(eq, {300.0f, 21.0f}, kLeft); },
         {{4, earlier300, 1e-3f}, {5, 0.75f}, {6, std::nullopt}}, {}, EarlierEqShown, "(300,21) 40.9 38.5 26.3",
         std::make_pair(5u, 0.5f), "(300,41) 41.0 41.0 41.0"},
        {"earlier param-eq: a right drag up raises a peak's Q",
         [](RecordingParamManager& p) { EarlierEqParams(p, KeystrandTest::GainValue(12.0)); }, EarlierEqXml(), true,
         [](juce::Component& component) {
             const juce::Point<float> handle = dynamic_cast<DeprecatedParamEQ&>(component).GetHandleCentre(1).toFloat();
             DragEarlierHandle(component, handle - juce::Point<float>(0.0f, 40.0f), kRight);
         },
         {{4, std::nullopt}, {5, std::nullopt}, {6, 0.8f}}, {}, EarlierEqShown, "(281,27) 41.0 40.8 40.5",
         std::make_pair(6u, 0.0f), "(281,27) 40.4 32.4 30.5"},
    };
    for (const Row& row : rows)
        RunRow(row);
}

//==============================================================================
// The velocity curve editors

/** The velocity editors' list as host parameters ("param" lists by decimal id): played
    velocities, the count (8 pairs, so 9 values) and x, y of each pair, holding `curve`. */
std::function<void(RecordingParamManager&)> VelocityParamsHolding(std::vector<juce::Point<float>> curve)
{
    return [curve](RecordingParamManager& params) {
        for (std::int32_t k = 0; k < 128; ++k)
            params.AddParam(static_cast<std::uint32_t>(VelocityParams::kPlayed + k), "Played" + std::to_string(k), 0.0f);
        params.AddParam(VelocityParams::kCount, "VelocityPoints", static_cast<float>(curve.size()) / 8.0f, 9);
        for (int k = 0; k < 8; ++k)
        {
            const juce::Point<float> point = k < static_cast<int>(curve.size()) ? curve[static_cast<std::size_t>(k)]
                                                                                 : juce::Point<float>();
            params.AddParam(static_cast<std::uint32_t>(VelocityParams::X(k)), "VelocityX" + std::to_string(k), point.x);
            params.AddParam(static_cast<std::uint32_t>(VelocityParams::Y(k)), "VelocityY" + std::to_string(k), point.y);
        }
    };
}

std::string VelocityXml(const std::string& title, int width, int height)
{
    std::string xml = "<velocitycurveeditor title=\"" + title + "\" x=\"0\" y=\"0\" w=\"" + std::to_string(width)
                      + "\" h=\"" + std::to_string(height) + "\">";
    for (std::int32_t k = 0; k < 128; ++k)
        xml += "<multiple_params param=\"" + std::to_string(VelocityParams::kPlayed + k) + "\"/>";
    xml += "<multiple_params param=\"" + std::to_string(VelocityParams::kCount) + "\"/>";
    for (int k = 0; k < 16; ++k)
        xml += "<multiple_params param=\"" + std::to_string(VelocityParams::kPoints + k) + "\"/>";
    return xml + "</velocitycurveeditor>";
}

/** The count and every point of a curve of `points` written (the ends given), the other
    pairs held by the gesture only. */
std::vector<Edit> CurveWritten(const std::vector<std::pair<float, float>>& points)
{
    std::vector<Edit> edits {{static_cast<std::uint32_t>(VelocityParams::kCount), static_cast<float>(points.size()) / 8.0f}};
    for (int k = 0; k < 8; ++k)
    {
        const bool written = k < static_cast<int>(points.size());
        edits.push_back({static_cast<std::uint32_t>(VelocityParams::X(k)),
                         written ? std::optional<float>(points[static_cast<std::size_t>(k)].first) : std::nullopt});
        edits.push_back({static_cast<std::uint32_t>(VelocityParams::Y(k)),
                         written ? std::optional<float>(points[static_cast<std::size_t>(k)].second) : std::nullopt});
    }
    return edits;
}

std::string CentresShown(juce::Component& component)
{
    auto& editor = dynamic_cast<BasicCurveEditor&>(component);
    std::string text;
    for (std::size_t k = 0; k < editor.GetNbPoints(); ++k)
        text += PointText(editor.GetPointCentre(k));
    return text;
}

std::string CornersOf(const DeprecatedBasicCurveEditor& editor)
{
    std::string text;
    for (std::size_t k = 0; k < editor.GetNbPoints(); ++k)
        text += PointText(editor.GetPoint(k)->getPosition());
    return text;
}

std::string EarlierCornersShown(juce::Component& component)
{
    return CornersOf(dynamic_cast<DeprecatedBasicCurveEditor&>(component));
}

std::string BrowsedCornersShown(juce::Component& component)
{
    return CornersOf(*dynamic_cast<BrowsableVelocityEditor&>(component).GetCurveEditor());
}

/** The profile folders of a test, with the factory's "Linear" and "Soft", and menus answered
    with `mChoice`. */
struct ProfilesAndMenus
{
    ProfilesAndMenus()
    {
        VelocityProfile::SetFoldersOverride(VelocityProfile::Folders {mRoot / "Factory", mRoot / "User"});
        KeystrandTest::WriteFile(mRoot / "Factory" / "Linear.vel", VelocityProfile::Print({{0.0f, 0.0f}, {1.0f, 1.0f}}));
        KeystrandTest::WriteFile(mRoot / "Factory" / "Soft.vel",
                                 VelocityProfile::Print({{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}}));
        DeclarativeUI::MenuRunner::SetRunner(
            [this](juce::PopupMenu, const juce::PopupMenu::Options&, DeclarativeUI::MenuRunner::Done done) {
                done(mChoice);
            });
    }
    ~ProfilesAndMenus()
    {
        DeclarativeUI::MenuRunner::SetRunner(nullptr);
        VelocityProfile::SetFoldersOverride(std::nullopt);
    }

    fs::path mRoot = KeystrandTest::MakeTempFolder("shell-velocity-profiles");
    int mChoice = 0;
};

TEST(JucedVelocityEditorsTest, AnEditIsOneChangeTheEditorShowsAndTheHostMovesIt)
{
    ProfilesAndMenus profiles;
    // The menu lists "Linear" and "Soft", then "Save As".
    profiles.mChoice = 2;
    const float step = 1.0f / 127.0f;
    // 254 x 127: a pixel is half a velocity step across, one step up.
    const auto holding = VelocityParamsHolding({{0.0f, 0.0f}, {0.5f, 0.25f}, {1.0f, 1.0f}});
    // 200 x 100 with points of 40: the free area is 160 x 60.
    const auto earlier = VelocityParamsHolding({{0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 0.75f}, {1.0f, 1.0f}});
    const std::string browser = R"(<browsablevelocityeditor title="E" x="0" y="0" w="200" h="120">)"
                                + VelocityXml("E Editor", 200, 100)
                                + R"(<button title="E List Button" x="0" y="100" w="60" h="20"/></browsablevelocityeditor>)";
    const std::vector<Row> rows {
        {"velocitycurveeditor: a point dragged to the top", holding, VelocityXml("E", 254, 127), false,
         [](juce::Component& editor) {
             auto& point = *dynamic_cast<VelocityCurveEditor&>(editor).GetPoint(1);
             point.mouseDown(Mouse(point, 10, 10, kLeft));
             point.mouseDrag(Mouse(point, 10 - 63.5f, 10 - 200, kLeft, {10, 10}));
             point.mouseUp(Mouse(point, 10 - 63.5f, 10 - 200, kLeft, {10, 10}));
         },
         CurveWritten({{0.0f, 0.0f}, {32 * step, 1.0f}, {1.0f, 1.0f}}), {}, CentresShown, "(0,127)(63,0)(254,0)",
         std::make_pair(static_cast<std::uint32_t>(VelocityParams::Y(1)), 0.5f), "(0,127)(64,63)(254,0)"},
        {"velocitycurveeditor: a click adds a point", holding, VelocityXml("E", 254, 127), false,
         [](juce::Component& editor) {
             editor.mouseDown(Mouse(editor, 200, 60, kLeft));
             editor.mouseUp(Mouse(editor, 200, 60, kLeft));
         },
         CurveWritten({{0.0f, 0.0f}, {64 * step, 32 * step}, {100 * step, 67 * step}, {1.0f, 1.0f}}), {}, CentresShown,
         "(0,127)(127,95)(200,60)(254,0)",
         std::make_pair(static_cast<std::uint32_t>(VelocityParams::Y(2)), 1.0f), "(0,127)(127,95)(200,0)(254,0)",
         // Point 1 at x 127 is written as step 64, which a new editor puts at x 128.
         false},
        {"velocitycurveeditor: a right click removes a point", holding, VelocityXml("E", 254, 127), false,
         [](juce::Component& editor) {
             auto& point = *dynamic_cast<VelocityCurveEditor&>(editor).GetPoint(1);
             point.mouseDown(Mouse(point, 10, 10, kRight));
         },
         CurveWritten({{0.0f, 0.0f}, {1.0f, 1.0f}}), {}, CentresShown, "(0,127)(254,0)",
         std::make_pair(static_cast<std::uint32_t>(VelocityParams::Y(0)), 0.5f), "(0,63)(254,0)"},
        {"basiccurveeditor: bound to nothing, a click adds a point and writes nothing", [](RecordingParamManager&) {},
         R"(<basiccurveeditor title="E" x="0" y="0" w="254" h="127"/>)", false,
         [](juce::Component& editor) {
             editor.mouseDown(Mouse(editor, 100, 50, kLeft));
             editor.mouseDrag(Mouse(editor, 90, 40, kLeft, {100, 50}));
             editor.mouseUp(Mouse(editor, 90, 40, kLeft, {100, 50}));
         },
         {}, {}, CentresShown, "(0,1)(1,0)(90,40)", std::nullopt, ""},
        {"earlier velocitycurveeditor: a point dragged", earlier, VelocityXml("E", 200, 100), true,
         [](juce::Component& editor) {
             auto& point = *dynamic_cast<DeprecatedVelocityCurveEditor&>(editor).GetPoint(1);
             point.mouseDown(Mouse(point, 5, 5, kLeft));
             point.mouseDrag(Mouse(point, 25, -5, kLeft, {5, 5}));
             point.mouseUp(Mouse(point, 25, -5, kLeft, {5, 5}));
         },
         CurveWritten({{0.0f, 0.0f}, {0.375f, 1.0f - 20.0f / 60.0f}, {0.5f, 0.75f}, {1.0f, 1.0f}}), {},
         EarlierCornersShown, "(0,60)(60,20)(80,15)(160,0)",
         std::make_pair(static_cast<std::uint32_t>(VelocityParams::Y(2)), 1.0f), "(0,60)(60,20)(80,0)(160,0)"},
        {"browsablevelocityeditor: a profile chosen from its list", VelocityParamsHolding({{0.0f, 0.0f}, {1.0f, 1.0f}}),
         browser, true,
         [](juce::Component& editor) {
             auto* button = dynamic_cast<DeclarativeUI::SmartComponent&>(editor).FindChildComponent("E List Button", false);
             ASSERT_NE(button, nullptr);
             button->mouseDown(KeystrandTest::MouseAt(*button, 30, 10));
             button->mouseUp(KeystrandTest::MouseAt(*button, 30, 10));
         },
         CurveWritten({{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}}), {}, BrowsedCornersShown, "(0,60)(80,30)(160,0)",
         std::make_pair(static_cast<std::uint32_t>(VelocityParams::Y(1)), 1.0f), "(0,60)(80,0)(160,0)"},
    };
    for (const Row& row : rows)
        RunRow(row);
}

} // namespace
