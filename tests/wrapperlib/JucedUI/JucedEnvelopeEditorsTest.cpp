// The envelope, histogram and screen editors bound through the shell's own builder and
// controller: what a drag sends to the host, that the editor shows its edit although the
// controller never reports a view's own writes back to it, and that it follows the host.

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/widgets/editors/curves/Histogram.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/BasicMultiPointEnvelopEditor.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/LoopableMultipointEnvelopEditor.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/MsegRegenDrawingFeature.h"
#include "jucecorvelllib/src/widgets/editors/screens/EnvelopeEditor.h"
#include "jucecorvelllib/src/widgets/editors/screens/EnvelopeMixer.h"
#include "jucecorvelllib/src/widgets/editors/screens/ReverbScreen.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"
#include "tests/wrapperlib/JucedUI/ShellViewBench.h"
#include "wrapperlib/src/JucedUI/JucedGuiParamController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::BasicMultiPointEnvelopEditor;
using Corvell::JuceCorvellLib::EnvelopeEditor;
using Corvell::JuceCorvellLib::EnvelopeMixer;
using Corvell::JuceCorvellLib::Histogram;
using Corvell::JuceCorvellLib::LoopableMultipointEnvelopEditor;
using Corvell::JuceCorvellLib::MsegRegenDrawingFeature;
using Corvell::JuceCorvellLib::ReverbScreen;
using Corvell::JuceCorvellLib::DeclarativeUI::IViewControlled;
using Corvell::WrapperLib::JucedGuiParamController;
using M = juce::ModifierKeys;

// Runs shell-built editors through table rows: a row registers host parameters, returns the view
// XML, feeds synthetic mouse events and states the values and display it expects. RunRows takes
// these steps in order on a bench of the row's own, and empties the recorded edits after the build
// and again before the host's change, so each check sees one phase. Recorded lines are parsed and
// grouped by parameter to prove a single gesture. The pixel helpers depend on the sizes written in
// the XML. This title has to match the one in those views, because the editors are looked up by
// it.
constexpr const char* kTitle = "Editor";

/** One call of the controller's edit path, as the manager recorded it. */
struct Edit
{
    std::string mVerb;
    uint32_t mSource = 0;
    uint32_t mId = 0;
};

// Splits each recorded line at spaces into verb, source and id, keeping the recorded order.
// Numbers missing from a line stay 0.
std::vector<Edit> EditsOf(const RecordingParamManager& params)
{
    std::vector<Edit> edits;
    for (const std::string& line : params.mEdits)
    {
        Edit edit;
        std::istringstream words(line);
        words >> edit.mVerb >> edit.mSource >> edit.mId;
        // Selections are dropped here, so the gesture checks built on this list do not see them.
        if (edit.mVerb != "select")
            edits.push_back(edit);
    }
    return edits;
}

std::string Param(const std::string& name, const std::string& title)
{
    // Both strings go into the XML unescaped, so they must not contain quotes, ampersands or angle
    // brackets.
    return R"(<multiple_params param=")" + name + R"(" title=")" + title + R"("/>)";
}

// --- the multi-point envelopes: 8 points at most, 300 x 164, so a level y sits at pixel
// 32 + 100 (1 - y) and x at 300 x ---

constexpr int kMaxPoints = 8;
// The ids must not overlap: points take 1 to 16, tensions 20 to 26 and the roles 30 to 39. Raising
// kMaxPoints to 10 would give the last point's Y the id 20, which is the first tension's.
constexpr uint32_t kCountId = 30;
constexpr uint32_t kLoopStartId = 31;
constexpr uint32_t kSustainId = 32;
constexpr uint32_t kDisplayId = 33;
constexpr uint32_t kAddedId = 34;
constexpr uint32_t kSnapId = 35;
constexpr uint32_t kDrawingToolId = 36;
constexpr uint32_t kRemovedId = 37;
constexpr uint32_t kEditedXId = 38;
constexpr uint32_t kEditedYId = 39;
// X and Y alternate from id 1, so point 1 has X at 3 and Y at 4.
uint32_t XId(int point) { return 1 + 2 * static_cast<uint32_t>(point); }
uint32_t YId(int point) { return 2 + 2 * static_cast<uint32_t>(point); }
uint32_t TensionId(int segment) { return 20 + static_cast<uint32_t>(segment); }
/** A point index as its discrete parameters hold it. */
float Index(int index) { return static_cast<float>(index) / static_cast<float>(kMaxPoints - 1); }
// Inverse of the pixel formula above: pixel 70 gives 1 - 38/100 = 0.62. Expected values that the
// editor derives from a whole pixel are written with it.
float Level(int pixelY) { return 1.0f - static_cast<float>(pixelY - 32) / 100.0f; }

/** A role parameter of an envelope: its id, its name (also its title in the view), its value
    and, for a discrete one, its item count. */
struct Role
{
    uint32_t mId;
    const char* mName;
    float mValue;
    // Zero stands for a continuous parameter; a discrete role has to give its count.
    int mItems = 0;
};

/** `tag` over host parameters: point i's X and Y ("EnvX1", "EnvY1", ...), the tensions
    ("EnvT1", ...), the discrete point count, then `roles`. */
std::string EnvelopeView(RecordingParamManager& params, const std::string& tag,
                         const std::vector<std::pair<float, float>>& points, const std::vector<Role>& roles,
                         const std::string& attributes = {})
{
    std::string list;
    for (int i = 0; i < kMaxPoints; ++i)
    {
        // Slots past the given points still get parameters, at (1, 0), because an added point
        // needs a slot to be written to: adding one to kTwoPoints fills the third pair, ids 5 and
        // 6.
        const auto point = i < static_cast<int>(points.size()) ? points[static_cast<std::size_t>(i)]
                                                                : std::pair<float, float> {1.0f, 0.0f};
        const std::string number = std::to_string(i + 1);
        params.AddParam(XId(i), "EnvX" + number, point.first);
        params.AddParam(YId(i), "EnvY" + number, point.second);
        list += Param("EnvX" + number, "X" + number) + Param("EnvY" + number, "Y" + number);
    }
    for (int j = 0; j < kMaxPoints - 1; ++j)
    {
        // 0.5 is the middle of the tension range and stands for a straight segment: the tension
        // rows below map a tension t to (10 + t) / 20, which is 0.5 at t = 0.
        params.AddParam(TensionId(j), "EnvT" + std::to_string(j + 1), 0.5f);
        list += Param("EnvT" + std::to_string(j + 1), "T" + std::to_string(j + 1));
    }
    // The count parameter holds the index of the last active point, not the number of points:
    // three points are stored as Index(2) = 2/7. The list of points must therefore not be empty,
    // or the value would be negative.
    params.AddParam(kCountId, "EnvCount", Index(static_cast<int>(points.size()) - 1), kMaxPoints);
    list += Param("EnvCount", "EnvelopLastActivePointIndex");
    for (const Role& role : roles)
    {
        params.AddParam(role.mId, role.mName, role.mValue, role.mItems);
        list += Param(role.mName, role.mName);
    }
    // The numbers here are tied to the helpers: max-points repeats kMaxPoints, the width gives x
    // its factor of 300, and the height of 164 leaves 32 pixels above and below the 100 that carry
    // the levels. A grid-size of 4 makes cells of 75 pixels. Extra attributes are pasted in as
    // they are.
    return "<" + tag + R"( title="Editor" x="0" y="0" w="300" h="164" max-points="8" segment-color="FFFF8800" )"
           + R"(grid-size="4" )" + attributes + ">" + list + "</" + tag + ">";
}

// In pixels these points sit at (0, 112) and (300, 52).
const std::vector<std::pair<float, float>> kTwoPoints = {{0.0f, 0.2f}, {1.0f, 0.8f}};
// The middle point sits at pixel (150, 82), the start of the point drags below.
const std::vector<std::pair<float, float>> kThreePoints = {{0.0f, 0.2f}, {0.5f, 0.5f}, {1.0f, 0.8f}};
// At pixels x 0, 75, 150, 225 and 300.
const std::vector<std::pair<float, float>> kFivePoints = {
    {0.0f, 0.2f}, {0.25f, 0.4f}, {0.5f, 0.6f}, {0.75f, 0.4f}, {1.0f, 0.8f}};
/** The loop from point `start` to point `end`, shown with its pins. */
std::vector<Role> LoopRoles(int start, int end)
{
    // Loop start and end are point indices on the same scale as the point count, so they need
    // kMaxPoints items too; LoopRoles(1, 3) stores 1/7 and 3/7.
    return {{kLoopStartId, "Env Loop Start", Index(start), kMaxPoints},
            {kSustainId, "Env Sustain Point", Index(end), kMaxPoints},
            {kDisplayId, "Env Display Sust Point", 1.0f}};
}
// The grid of the drawing is the snapping grid, of "grid-size" cells; the tools are five items.
const std::vector<Role> kDrawingRoles = {{kSnapId, "Snap To Grid", 0.0f}, {kDrawingToolId, "Drawing Tool", 0.0f, 5}};
// With five items this value falls on item 1 both by rounding (0.3 x 4 = 1.2) and by truncation
// (0.3 x 5 = 1.5).
constexpr float kFlatPen = 0.3f;

BasicMultiPointEnvelopEditor& Envelope(ShellViewBench& bench)
{
    // Looking up the base type lets the same helper serve the plain, the loopable and the drawing
    // views.
    return bench.Find<BasicMultiPointEnvelopEditor>(kTitle);
}

juce::Point<int> CentreOf(ShellViewBench& bench, int point)
{
    // The bounds are relative to the parent component, so the centre compares directly with the
    // pixel positions worked out from x and y.
    return Envelope(bench).GetPointWidget(point)->getBounds().getCentre();
}

/** A press on `component` at `from`, a drag through `path` and the release. */
void Stroke(juce::Component& component, juce::Point<float> from, const std::vector<juce::Point<float>>& path,
            M mods = M::leftButtonModifier)
{
    // The handlers are called directly on the component, without the desktop's hit testing, so the
    // caller decides which piece receives the press. Positions are local to that component, and
    // the drags and the release also carry the press position.
    component.mouseDown(Mouse(component, from.x, from.y, mods));
    for (const juce::Point<float> to : path)
        component.mouseDrag(Mouse(component, to.x, to.y, mods, from));
    // An empty path makes this a plain click, released where it was pressed. The release carries
    // no modifiers, since the button is no longer held.
    const juce::Point<float> end = path.empty() ? from : path.back();
    component.mouseUp(Mouse(component, end.x, end.y, M(), from));
}

/** The same on a child piece (a point, a tension handle, a pin), from its middle. */
void DragPiece(juce::Component& piece, const std::vector<juce::Point<float>>& offsets)
{
    // Offsets count from the press and do not add up: {10, -10} followed by {30, -20} ends 30
    // pixels right and 20 up, not 40 and 30.
    const juce::Point<float> from {piece.getWidth() / 2.0f, piece.getHeight() / 2.0f};
    std::vector<juce::Point<float>> path;
    for (const juce::Point<float> offset : offsets)
        path.push_back(from + offset);
    Stroke(piece, from, path);
}

// --- the rows ---

/** One editor through the shell: its parameters and view, the mouse input, the values the
    host must end up with (within `mTolerance`), what the editor must show of its own edit, and
    a host change it must follow. */
struct Row
{
    std::string mName;
    // Has to register the parameters before returning the XML that names them, since the view is
    // built straight afterwards.
    std::function<std::string(RecordingParamManager&)> mView;
    std::function<void(ShellViewBench&)> mDrive;
    // Each parameter listed must have been edited and must end on its value. Others may be edited
    // too, as long as they keep to one gesture; an empty list means that nothing may be recorded
    // at all.
    std::vector<std::pair<uint32_t, float>> mSent;
    std::function<void(ShellViewBench&)> mShowsEdit;
    std::function<void(ShellViewBench&)> mFollowsHost;
    // Kept last so that rows can leave it out of their braces and get the default.
    float mTolerance = 1e-4f;
};

/** Every parameter the input edited got one gesture, begin, its writes, end, from the
    controller the editor holds for it; none was written outside it. */
void ExpectOneGesturePerEditedParameter(ShellViewBench& bench)
{
    const IViewControlled& view = bench.Find<IViewControlled>(kTitle);
    // Grouping by id lets gestures of several parameters interleave freely; the order is checked
    // within one parameter, not between them.
    std::map<uint32_t, std::vector<Edit>> byId;
    for (const Edit& edit : EditsOf(bench.mParams))
        byId[edit.mId].push_back(edit);
    for (const auto& [id, edits] : byId)
    {
        const std::string what = "parameter " + std::to_string(id);
        std::string verbs;
        // The expected text takes its number of writes from the recording, so two writes must read
        // "begin set set end". A second begin, a missing end or a write outside the pair makes the
        // strings differ.
        std::string oneGesture = "begin";
        for (const Edit& edit : edits)
        {
            verbs += (verbs.empty() ? "" : " ") + edit.mVerb;
            if (edit.mVerb == "set")
                oneGesture += " set";
        }
        EXPECT_EQ(verbs, oneGesture + " end") << what;
        // The cast to a reference throws if the editor holds another kind of controller for this
        // id, which ends the test instead of comparing a wrong source.
        const auto& controller =
            dynamic_cast<const JucedGuiParamController&>(view.GetParameterController(static_cast<std::int32_t>(id)));
        for (const Edit& edit : edits)
            EXPECT_EQ(edit.mSource, controller.GetOwnChangeSource()) << what;
    }
}

int DrawingTool(ShellViewBench& bench)
{
    // The two instances of the drawing template are different types even though their editors are
    // related, so each is tried in turn. The second cast is to a reference and throws if neither
    // fits.
    auto* component = bench.mBuilder->FindComponent(kTitle);
    if (auto* plain = dynamic_cast<MsegRegenDrawingFeature<BasicMultiPointEnvelopEditor>*>(component))
        return plain->GetDrawingTool();
    return dynamic_cast<MsegRegenDrawingFeature<LoopableMultipointEnvelopEditor>&>(*component).GetDrawingTool();
}

std::vector<Row> EnvelopeRows()
{
    std::vector<Row> rows;

    rows.push_back({"multisegment: a press on the background adds a point and drags it",
                    [](RecordingParamManager& params) {
                        // The three roles have no part in the shape: they report which point was
                        // added and where the edited one now is, so after the drag they must agree
                        // with point 1's own X and Y.
                        return EnvelopeView(params, "multisegment", kTwoPoints,
                                            {{kAddedId, "Added Point", 0.0f},
                                             {kEditedXId, "Edited X", 0.0f},
                                             {kEditedYId, "Edited Y", 0.0f}});
                    },
                    [](ShellViewBench& bench) { Stroke(Envelope(bench), {150, 82}, {{170, 72}, {180, 62}}); },
                    // The new point 1 dragged to (0.6, 0.7), and selected; the old second point
                    // moved to index 2.
                    {{kCountId, Index(2)}, {kAddedId, Index(2)}, {XId(1), 0.6f}, {YId(1), 0.7f}, {XId(2), 1.0f},
                     {YId(2), 0.8f}, {TensionId(0), 0.5f}, {TensionId(1), 0.5f}, {kEditedXId, 0.6f},
                     {kEditedYId, 0.7f}},
                    [](ShellViewBench& bench) {
                        EXPECT_EQ(Envelope(bench).GetPointCount(), 3);
                        EXPECT_EQ(CentreOf(bench, 1), juce::Point<int>(180, 62));
                    },
                    [](ShellViewBench& bench) {
                        // Index(1) names the second point as the last active one, which takes the
                        // editor from three points back to two.
                        bench.mParams.HostSets(kCountId, Index(1));
                        EXPECT_EQ(Envelope(bench).GetPointCount(), 2);
                    }});

    rows.push_back({"multisegment: dragging a point moves its X and Y",
                    [](RecordingParamManager& params) { return EnvelopeView(params, "multisegment", kThreePoints, {}); },
                    [](ShellViewBench& bench) {
                        // The point starts at (150, 82) and the last offset puts it at (180, 62),
                        // so X is 180/300 = 0.6 and Y is 1 - 30/100 = 0.7.
                        DragPiece(*Envelope(bench).GetPointWidget(1), {{10, -10}, {30, -20}});
                    },
                    {{XId(1), 0.6f}, {YId(1), 0.7f}},
                    [](ShellViewBench& bench) { EXPECT_EQ(CentreOf(bench, 1), juce::Point<int>(180, 62)); },
                    [](ShellViewBench& bench) {
                        // The new position follows from the same scale: 0.25 x 300 = 75 across and
                        // 32 + 100 x 0.5 = 82 down.
                        bench.mParams.HostSets(XId(1), 0.25f);
                        bench.mParams.HostSets(YId(1), 0.5f);
                        EXPECT_EQ(CentreOf(bench, 1), juce::Point<int>(75, 82));
                    }});

    rows.push_back({"multisegment with set-value-on-mouse-up: a dragged point reaches the host at the release",
                    [](RecordingParamManager& params) {
                        return EnvelopeView(params, "multisegment", kThreePoints, {}, R"(set-value-on-mouse-up="1")");
                    },
                    [](ShellViewBench& bench) {
                        DragPiece(*Envelope(bench).GetPointWidget(1), {{10, -10}, {30, -20}});
                    },
                    {{XId(1), 0.6f}, {YId(1), 0.7f}},
                    [](ShellViewBench& bench) { EXPECT_EQ(CentreOf(bench, 1), juce::Point<int>(180, 62)); },
                    [](ShellViewBench& bench) {
                        // Only Y is changed by the host, so the centre must keep x = 180 from the
                        // drag while y moves to 82.
                        bench.mParams.HostSets(YId(1), 0.5f);
                        EXPECT_EQ(CentreOf(bench, 1), juce::Point<int>(180, 82));
                    }});

    // Two steps of 10 px up bend the rising segment down, on the handle's log scale.
    const float bentOnce = std::expm1(-0.2f);
    // Ten pixels count as 0.2 on the log scale. The first step leaves 0 and gives e^-0.2 - 1 =
    // -0.181; the second starts below zero, where the log of 1 + |t| grows by 0.2, and gives about
    // -0.443. The host value is then (10 - 0.443) / 20 = 0.478. The formula changes at zero, so
    // the split into two steps affects the result.
    const float bentTwice = -std::expm1(std::log1p(-bentOnce) + 0.2f);
    rows.push_back({"multisegment: dragging a tension handle bends its segment",
                    [](RecordingParamManager& params) { return EnvelopeView(params, "multisegment", kTwoPoints, {}); },
                    [](ShellViewBench& bench) {
                        DragPiece(*Envelope(bench).GetSegmentHandle(0), {{0, -10}, {0, -20}});
                    },
                    {{TensionId(0), (10.0f + bentTwice) / 20.0f}},
                    [bentTwice](ShellViewBench& bench) {
                        EXPECT_NEAR(Envelope(bench).GetSegmentHandle(0)->GetTension(), bentTwice, 1e-4f);
                    },
                    [](ShellViewBench& bench) {
                        // Tension runs from -10 to 10 over the normalised range: 0.9 x 20 - 10 =
                        // 8.
                        bench.mParams.HostSets(TensionId(0), 0.9f);
                        EXPECT_NEAR(Envelope(bench).GetSegmentHandle(0)->GetTension(), 8.0f, 1e-4f);
                    }});

    rows.push_back({"loopablemultisegment: dragging the start pin moves the loop start",
                    [](RecordingParamManager& params) {
                        // The start pin begins at point 1, pixel 75, so the offsets -75 and +75
                        // take it to pixels 0 and 150, the places of points 0 and 2. The end at
                        // point 3 lies beyond both.
                        return EnvelopeView(params, "loopablemultisegment", kFivePoints, LoopRoles(1, 3));
                    },
                    [](ShellViewBench& bench) {
                        // Onto point 0, then over to point 2.
                        DragPiece(bench.Find<LoopableMultipointEnvelopEditor>(kTitle).GetPin(0), {{-75, 0}, {75, 0}});
                    },
                    {{kLoopStartId, Index(2)}},
                    [](ShellViewBench& bench) {
                        auto& editor = bench.Find<LoopableMultipointEnvelopEditor>(kTitle);
                        EXPECT_EQ(editor.GetLoopStart(), 2);
                        // The pin's left edge, not its centre, stands on its point: 0.5 x 300 =
                        // 150.
                        EXPECT_EQ(editor.GetPin(0).getX(), 150);
                    },
                    [](ShellViewBench& bench) {
                        bench.mParams.HostSets(kLoopStartId, Index(1));
                        auto& editor = bench.Find<LoopableMultipointEnvelopEditor>(kTitle);
                        EXPECT_EQ(editor.GetLoopStart(), 1);
                        EXPECT_EQ(editor.GetPin(0).getX(), 75);
                    }});

    // The flat pen over cell 1 of 4 (pixels 75 to 150) at y 50: the press adds a point at 110,
    // as a press on the background does, and the cell gets the two more it needs; the outer
    // points continue the curve.
    for (const std::string tag : {"regen-drawing_multisegment", "regen-drawing_loopablemultisegment"})
        rows.push_back({tag + ": a drawn stroke writes the cell's points",
                        [tag](RecordingParamManager& params) {
                            // The lambda captures its own copy of the tag because it runs in
                            // RunRows, after the loop that made it has ended.
                            std::vector<Role> roles = kDrawingRoles;
                            if (tag.find("loopable") != std::string::npos)
                                for (const Role& role : LoopRoles(0, 1))
                                    roles.push_back(role);
                            return EnvelopeView(params, tag, kThreePoints, roles);
                        },
                        [](ShellViewBench& bench) {
                            // The tool is switched by the host after the build, which also shows
                            // that the editor takes it up from there. Clearing the recording
                            // afterwards leaves the stroke's edits alone for the gesture check.
                            bench.mParams.HostSets(kDrawingToolId, kFlatPen);
                            bench.mParams.mEdits.clear();
                            // The press puts a point at (110, 50), and the curve from (0, 112) up
                            // to it passes x = 75 at 112 - 62 x 75/110 = 69.7, rounded to pixel
                            // 70. That is the level of 0.62 expected of point 1 at the cell's left
                            // edge. Point 4 is the old middle point at (0.5, 0.5), which holds the
                            // curve at the right edge.
                            Stroke(Envelope(bench), {110, 50}, {{120, 50}});
                        },
                        {{kCountId, Index(5)}, {XId(1), 0.25f}, {YId(1), Level(70)}, {XId(2), 0.25f}, {YId(2), 0.82f},
                         {XId(3), 0.5f}, {YId(3), 0.82f}, {XId(4), 0.5f}, {YId(4), 0.5f}, {XId(5), 1.0f},
                         {YId(5), 0.8f}},
                        [](ShellViewBench& bench) {
                            EXPECT_EQ(Envelope(bench).GetPointCount(), 6);
                            // Points 2 and 3 are the flat stretch: both edges of the cell at the
                            // pen's height. Points 1 and 4 share their x, so the curve steps
                            // vertically at each edge.
                            EXPECT_EQ(CentreOf(bench, 2), juce::Point<int>(75, 50));
                            EXPECT_EQ(CentreOf(bench, 3), juce::Point<int>(150, 50));
                        },
                        [](ShellViewBench& bench) {
                            // The tool was on the pen until now, so reading 0 proves that the
                            // host's change arrived.
                            bench.mParams.HostSets(kDrawingToolId, 0.0f);
                            EXPECT_EQ(DrawingTool(bench), 0);
                            bench.mParams.HostSets(kCountId, Index(2));
                            EXPECT_EQ(Envelope(bench).GetPointCount(), 3);
                        }});
    rows.push_back({"regen-drawing_multisegment: a right drag erases the points it sweeps",
                    [](RecordingParamManager& params) {
                        std::vector<Role> roles = kDrawingRoles;
                        roles.push_back({kRemovedId, "Removed Point", 0.0f});
                        return EnvelopeView(params, "regen-drawing_multisegment", kFivePoints, roles);
                    },
                    [](ShellViewBench& bench) {
                        // The drag runs at y 150, below all the points, which lie between 52 and
                        // 112, so erasing goes by x alone. No event lands on pixels 75 or 225, yet
                        // the points there go too: the stretch between two events counts as swept.
                        Stroke(Envelope(bench), {0, 150}, {{150, 150}, {300, 150}}, M::rightButtonModifier);
                    },
                    // Points 3, 2 and 1 go, in that order; the constrained last point stays.
                    {{kCountId, Index(1)}, {kRemovedId, Index(2)}, {XId(1), 1.0f}, {YId(1), 0.8f}},
                    [](ShellViewBench& bench) {
                        EXPECT_EQ(Envelope(bench).GetPointCount(), 2);
                        // The old last point has moved down to index 1 with its values unchanged,
                        // (1.0, 0.8), which is pixel (300, 52).
                        EXPECT_EQ(CentreOf(bench, 1), juce::Point<int>(300, 52));
                    },
                    [](ShellViewBench& bench) {
                        // Here the host raises the count, from two points to four, where the rows
                        // above lower it.
                        bench.mParams.HostSets(kCountId, Index(3));
                        EXPECT_EQ(Envelope(bench).GetPointCount(), 4);
                    }});
    return rows;
}

/** Host parameters named `prefix` and their position, with ids from `firstId`, listed without
    titles; `items` gives the item counts of discrete ones. */
std::string NamedParams(RecordingParamManager& params, const std::string& prefix, uint32_t firstId,
                        const std::vector<float>& values, const std::vector<int>& items = {})
{
    std::string list;
    for (std::size_t k = 0; k < values.size(); ++k)
    {
        // Names count from 0 while the ids start at `firstId`, so with a first id of 1 the entry
        // at position k has the id k + 1. Without titles, the place in the list is what tells the
        // entries apart, so the order of the values matters.
        const std::string name = prefix + std::to_string(k);
        // `items` may be shorter than the values; positions past its end become continuous.
        params.AddParam(firstId + static_cast<uint32_t>(k), name, values[k], k < items.size() ? items[k] : 0);
        list += R"(<multiple_params param=")" + name + R"("/>)";
    }
    return list;
}

// The envelope editor, 286 x 106: its view spans 4.29 units across from -0.05 and 1.06 down
// from 1.03. Its list: L0, D1, L1, D2, L2, D3, L3, D4, L4, D4' and the switch between the
// last two (ids 1 to 11).
juce::Point<float> EnvelopeEditorMouse(float x, float y)
{
    // This makes 66.67 pixels per unit across and 100 down, with y turned over: the point (0.5,
    // 1.0) is at about (36.7, 3) and (0.6, 0.9) at about (43.3, 13).
    return {(x + 0.05f) / 4.29f * 286.0f, 100.0f * (1.03f - y)};
}

// The mixer's field of 117 x 117: the diamond turns the square by 45 degrees around its
// centre and shrinks it by sqrt(2), in a view of -0.08 .. 1.08.
juce::Point<float> MixerMouse(float x, float y)
{
    // This factor is applied twice, once as the sine and cosine of 45 degrees and once as the
    // shrinking, so the offsets are effectively halved. For (0.2, 0.6) they are -0.3 and 0.1, the
    // shown place is (0.4, 0.7) and the mouse goes to about (48.4, 78.7).
    const float c = std::sqrt(0.5f);
    const float dx = x - 0.5f;
    const float dy = y - 0.5f;
    const float shownX = 0.5f + c * (c * dx + c * dy);
    const float shownY = 0.5f + c * (-c * dx + c * dy);
    return {(shownX + 0.08f) / 1.16f * 117.0f, (shownY + 0.08f) / 1.16f * 117.0f};
}

std::vector<Row> ScreenRows()
{
    std::vector<Row> rows;

    rows.push_back({"histogram: the pen sets each bar it crosses",
                    [](RecordingParamManager& params) {
                        // Eight bars on 80 pixels are 10 wide each, and 100 pixels of height make
                        // a pixel 0.01. A press at (15, 30) thus hits bar 1 at 0.7. Bar k has the
                        // id k + 1, so bars 1 and 3 are checked as ids 2 and 4.
                        return R"(<histogram title="Editor" x="0" y="0" w="80" h="100" bars-count="8">)"
                               + NamedParams(params, "Harmonic", 1, std::vector<float>(8, 0.0f)) + "</histogram>";
                    },
                    [](ShellViewBench& bench) {
                        // Bar 1 at 0.7, then 0.8, then bar 3 at 0.4; the pen skips bar 2.
                        Stroke(bench.Find<Histogram>(kTitle), {15, 30}, {{16, 20}, {35, 60}});
                    },
                    {{2, 0.8f}, {4, 0.4f}},
                    [](ShellViewBench& bench) {
                        auto& histogram = bench.Find<Histogram>(kTitle);
                        EXPECT_NEAR(histogram.GetDisplayedValue(1), 0.8f, 1e-6f);
                        EXPECT_NEAR(histogram.GetDisplayedValue(3), 0.4f, 1e-6f);
                        // The events jump from x 16 to x 35 and none falls on 20 to 30; the bars
                        // in between are not filled in.
                        EXPECT_EQ(histogram.GetDisplayedValue(2), 0.0f);
                    },
                    [](ShellViewBench& bench) {
                        bench.mParams.HostSets(1, 0.5f);
                        EXPECT_NEAR(bench.Find<Histogram>(kTitle).GetDisplayedValue(0), 0.5f, 1e-6f);
                    }});

    rows.push_back({"envelopeeditor: dragging a point moves its duration and level",
                    [](RecordingParamManager& params) {
                        // In list order: point 2 takes its x from D1 (0.5, id 2) and its y from L1
                        // (1.0, id 3), the two parameters the drag must change.
                        const std::vector<float> values {0.2f, 0.5f, 1.0f, 0.3f, 0.6f, 0.4f,
                                                         0.5f, 0.6f, 0.1f, 0.9f, 0.0f};
                        // Ten continuous entries precede the switch, the one discrete parameter
                        // with two items, so the item list needs its leading zeros.
                        return R"(<envelopeeditor title="Editor" x="0" y="0" w="286" h="106">)"
                               + NamedParams(params, "Env", 1, values, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2})
                               + "</envelopeeditor>";
                    },
                    [](ShellViewBench& bench) {
                        // Point 2, at (0.5, 1.0), dragged by 0.1 to the right and down.
                        Stroke(bench.Find<EnvelopeEditor>(kTitle), EnvelopeEditorMouse(0.5f, 1.0f),
                               {EnvelopeEditorMouse(0.55f, 0.95f), EnvelopeEditorMouse(0.6f, 0.9f)});
                    },
                    {{2, 0.6f}, {3, 0.9f}},
                    [](ShellViewBench& bench) {
                        const juce::Point<float> point = bench.Find<EnvelopeEditor>(kTitle).GetPoint(2);
                        EXPECT_NEAR(point.x, 0.6f, 1e-4f);
                        EXPECT_NEAR(point.y, 0.9f, 1e-4f);
                    },
                    [](ShellViewBench& bench) {
                        bench.mParams.HostSets(3, 0.25f);
                        EXPECT_NEAR(bench.Find<EnvelopeEditor>(kTitle).GetPoint(2).y, 0.25f, 1e-6f);
                    }});

    rows.push_back({"envelopemixer: dragging a point moves it and its corner weights",
                    [](RecordingParamManager& params) {
                        // Five points along the diagonal, then the four weights.
                        std::vector<float> values;
                        // Each pass adds the same value twice, as x and y. The third pair, ids 5
                        // and 6, is at (0.5, 0.5); the editor counts its points from 1, so this is
                        // GetPoint(3).
                        for (int point = 0; point < 5; ++point)
                            values.insert(values.end(), 2, 0.25f * static_cast<float>(point));
                        // The weights start at 0, unlike any of the four expected results, so a
                        // weight the editor failed to write would show.
                        values.insert(values.end(), 4, 0.0f);
                        return R"(<envelopemixer title="Editor" x="0" y="0" w="117" h="117" compute-coeff="1">)"
                               + NamedParams(params, "Mix", 1, values) + "</envelopemixer>";
                    },
                    [](ShellViewBench& bench) {
                        // The weights are the bilinear ones of the final place (0.2, 0.6): 0.8 x
                        // 0.4 = 0.32, 0.2 x 0.4 = 0.08, 0.2 x 0.6 = 0.12 and 0.8 x 0.6 = 0.48.
                        // They add up to 1 and follow the points as ids 11 to 14.
                        Stroke(bench.Find<EnvelopeMixer>(kTitle), MixerMouse(0.5f, 0.5f),
                               {MixerMouse(0.35f, 0.55f), MixerMouse(0.2f, 0.6f)});
                    },
                    {{5, 0.2f}, {6, 0.6f}, {11, 0.32f}, {12, 0.08f}, {13, 0.12f}, {14, 0.48f}},
                    [](ShellViewBench& bench) {
                        const juce::Point<float> point = bench.Find<EnvelopeMixer>(kTitle).GetPoint(3);
                        EXPECT_NEAR(point.x, 0.2f, 1e-3f);
                        EXPECT_NEAR(point.y, 0.6f, 1e-3f);
                    },
                    [](ShellViewBench& bench) {
                        bench.mParams.HostSets(5, 0.9f);
                        // A value from the host does not pass through the mouse's pixels, so it is
                        // compared much more closely than the dragged one.
                        EXPECT_NEAR(bench.Find<EnvelopeMixer>(kTitle).GetPoint(3).x, 0.9f, 1e-6f);
                    },
                    1e-3f});

    rows.push_back({"reverb-screen: shows the room, takes no input",
                    [](RecordingParamManager& params) {
                        return R"(<reverb-screen title="Editor" x="0" y="0" w="100" h="100">)"
                               + NamedParams(params, "Room", 1, {0.0f, 0.0f}) + "</reverb-screen>";
                    },
                    [](ShellViewBench& bench) {
                        Stroke(bench.Find<ReverbScreen>(kTitle), {50, 50}, {{80, 20}});
                    },
                    {},
                    [](ShellViewBench& bench) {
                        // There is no edit to show, so this checks that the stroke left the face
                        // as it is with both parameters at 0.
                        EXPECT_EQ(bench.Find<ReverbScreen>(kTitle).GetFrontFace(), juce::Rectangle<int>(25, 30, 45, 45));
                    },
                    [](ShellViewBench& bench) {
                        bench.mParams.HostSets(1, 1.0f);
                        // Moving the first parameter from 0 to 1 doubles the face's side from 45
                        // to 90.
                        EXPECT_EQ(bench.Find<ReverbScreen>(kTitle).GetFrontFace(), juce::Rectangle<int>(0, 10, 90, 90));
                    }});
    return rows;
}

void RunRows(const std::vector<Row>& rows)
{
    // Handle drags hide the pointer and put it back; nothing of the desktop's moves here.
    OlderSliderPointer pointer;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.mName);
        // A new bench for each row is needed because the rows reuse the same parameter ids and the
        // same title.
        ShellViewBench bench;
        const std::string view = row.mView(bench.mParams);
        if (!bench.Build(view))
        {
            // A view that fails to build is reported with the builder's reason, and the remaining
            // rows still run.
            ADD_FAILURE() << bench.mBuilder->GetLastErrorMessage();
            continue;
        }
        // Drops whatever was recorded while the view was built, so that what follows comes from
        // the mouse input.
        bench.mParams.mEdits.clear();

        row.mDrive(bench);
        ExpectOneGesturePerEditedParameter(bench);
        if (row.mSent.empty())
        {
            // Looks at the raw recording, so even a selection or a gesture without a write would
            // fail here.
            EXPECT_TRUE(bench.mParams.mEdits.empty());
        }
        for (const auto& [id, value] : row.mSent)
        {
            // The value alone would not prove a write: in the first envelope row both tensions
            // already hold the expected 0.5 before the press.
            EXPECT_FALSE(bench.VerbsOn(id).empty()) << "parameter " << id << " was not edited";
            EXPECT_NEAR(bench.mParams.Value(id), value, row.mTolerance) << "parameter " << id;
        }
        // Must come before the host's change, which would overwrite the state left by the edit.
        row.mShowsEdit(bench);

        bench.mParams.mEdits.clear();
        row.mFollowsHost(bench);
        // Following the host writes nothing back.
        EXPECT_TRUE(EditsOf(bench.mParams).empty());
    }
}

TEST(JucedEnvelopeEditorsTest, EnvelopesSendOneGesturePerParameterShowTheirEditAndFollowTheHost)
{
    RunRows(EnvelopeRows());
}

TEST(JucedEnvelopeEditorsTest, APressThatEndsOnADisabledEnvelopeStillClosesItsGestures)
{
    ShellViewBench bench;
    ASSERT_TRUE(bench.Build(EnvelopeView(bench.mParams, "multisegment", kTwoPoints, {})))
        << bench.mBuilder->GetLastErrorMessage();
    BasicMultiPointEnvelopEditor& editor = Envelope(bench);
    bench.mParams.mEdits.clear();
    // The steps are spelled out instead of using Stroke because the editor has to be disabled
    // between the drag and the release.
    editor.mouseDown(Mouse(editor, 150, 82));
    editor.mouseDrag(Mouse(editor, 180, 62, M::leftButtonModifier, {150, 82}));
    editor.setEnabled(false);
    editor.mouseUp(Mouse(editor, 180, 62, M(), {150, 82}));
    ExpectOneGesturePerEditedParameter(bench);
    // Point 1 is created by the press, which writes its X once as 0.5; the drag writes it again as
    // 0.6. The end can come from the release alone, so it is missing if a disabled editor ignores
    // that call.
    EXPECT_EQ(bench.VerbsOn(XId(1)), (std::vector<std::string> {"begin", "set", "set", "end"}));
}

TEST(JucedEnvelopeEditorsTest, HistogramAndScreensSendOneGesturePerParameterShowTheirEditAndFollowTheHost)
{
    RunRows(ScreenRows());
}

} // namespace
