/*
 * Runs a slider made of one view and three spy mix-ins and compares, for each composed operation,
 * the calls that reached the parts and the answer that came back. In the table test a row scripts
 * the spies through its setup, the shared gLog is emptied, one operation is asked, and then answer
 * and log are compared. The second test asks one slider repeatedly for its parameter info and
 * checks which record carries the active flag. A JUCE initialiser has to be alive before the
 * sliders are built.
 */
#include "tests/jucecorvelllib/widgets/sliders/ComposerSpies.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using namespace KeystrandTest::ComposerSpies;

std::string Text(const DragStepResult& result)
{
    std::ostringstream out;
    out << result.value << (result.reanchor ? " reanchor" : "");
    return out.str();
}

TEST(SliderComposerTest, CombinesViewAndMixinsInTagOrder)
{
    juce::ScopedJuceInitialiser_GUI juce;
    TestParameterModel model;
    model.mParameters[3] = {"Main", 0.5f};
    model.mParameters[7] = {"Other", 0.1f};

    struct Row
    {
        const char* name;
        std::function<void(Spied&)> setup;
        std::function<std::string(Spied&)> ask;
        std::vector<std::string> log;
        std::string answer;
    };
    const auto none = [](Spied&) {};
    // The id goes in by reference as 3 and is printed afterwards, so an answer such as "0 ref 7"
    // shows both that nobody consumed the event and that a part rewrote the id.
    const auto mouse = [](Spied& s) {
        int ref = 3;
        const bool consumed = s.OnMouseEvent(ISlider::kMousePress, MouseAt(s), ref);
        return std::to_string(consumed) + " ref " + std::to_string(ref);
    };
    const auto wheel = [](Spied& s) {
        int ref = 3;
        return std::to_string(s.OnMouseWheel(MouseAt(s), juce::MouseWheelDetails {}, ref));
    };
    // A stream prints 0.5 as "0.5" and -1000 as "-1000"; std::to_string would pad both with six
    // decimals.
    const auto sensitivity = [](Spied& s) {
        std::ostringstream out;
        out << s.GetDragSensitivity(MouseAt(s), 3);
        return out.str();
    };
    const auto step = [](Spied& s) { return Text(s.ValueAfterDragStep(0.9f, 0.3f, 3)); };
    const auto paint = [](Spied& s) {
        juce::Image image(juce::Image::ARGB, 4, 4, true);
        juce::Graphics g(image);
        s.PaintComponent(g);
        return std::string();
    };
    const auto hit = [](Spied& s) { return std::to_string(s.hitTest(1, 1)); };
    const auto anchor = [](Spied& s) {
        const auto point = s.GetPopupPosition();
        return std::to_string(point.first) + "," + std::to_string(point.second);
    };
    const std::string noAnchor = std::to_string(SliderFeature::kNoAnchor);

    const Row rows[] = {
        {"mouse: every part in order, the view last", none, mouse,
         {"1:mouse(3)", "2:mouse(3)", "3:mouse(3)", "view:mouse(3)"}, "0 ref 3"},
        {"mouse: the first consuming part ends it", [](Spied& s) { s.Spy<2>::mScript.consume = true; }, mouse,
         {"1:mouse(3)", "2:mouse(3)"}, "1 ref 3"},
        {"mouse: a written id reaches every later part", [](Spied& s) { s.Spy<1>::mScript.writeRef = 7; }, mouse,
         {"1:mouse(3)", "2:mouse(7)", "3:mouse(7)", "view:mouse(7)"}, "0 ref 7"},
        {"mouse: a closed gate asks the view alone", [](Spied& s) { s.mGate = false; }, mouse, {"view:mouse(3)"},
         "0 ref 3"},
        {"wheel: every mix-in, false", none, wheel, {"1:wheel", "2:wheel", "3:wheel"}, "0"},
        {"wheel: the gate plays no part",
         [](Spied& s) {
             // With the gate closed a mouse event reaches the view alone, yet the wheel still gets
             // to the mix-ins; spy 2 consumes it, so spy 3 is not asked.
             s.mGate = false;
             s.Spy<2>::mScript.wheel = true;
         },
         wheel, {"1:wheel", "2:wheel"}, "1"},
        {"sensitivity: all silent gives 1000", none, sensitivity, {"1:sensitivity", "2:sensitivity", "3:sensitivity"},
         "1000"},
        {"sensitivity: the first answer other than 1000", [](Spied& s) { s.Spy<2>::mScript.sensitivity = 0.5f; },
         sensitivity, {"1:sensitivity", "2:sensitivity"}, "0.5"},
        {"sensitivity: -1000 is an answer", [](Spied& s) { s.Spy<1>::mScript.sensitivity = -1000.0f; },
         sensitivity, {"1:sensitivity"}, "-1000"},
        {"sensitivity: NaN is no answer",
         [](Spied& s) {
             // NaN compares unequal to 1000, so a bare inequality test would stop at spy 1. The
             // log has to run on to spy 3, whose 0.25 is the answer.
             s.Spy<1>::mScript.sensitivity = std::numeric_limits<float>::quiet_NaN();
             s.Spy<3>::mScript.sensitivity = 0.25f;
         },
         sensitivity, {"1:sensitivity", "2:sensitivity", "3:sensitivity"}, "0.25"},
        {"step: all silent gives the unclamped sum", none, step, {"1:step", "2:step", "3:step"}, "1.2"},
        {"step: NaN is no answer",
         [](Spied& s) {
             // Reanchor is set next to the NaN to show that the flag is dropped with the value:
             // the answer is "0.4", without " reanchor".
             s.Spy<2>::mScript.step = {std::numeric_limits<float>::quiet_NaN(), true};
             s.Spy<3>::mScript.step = {0.4f, false};
         },
         step, {"1:step", "2:step", "3:step"}, "0.4"},
        {"step: the first value other than -1 with its reanchor",
         [](Spied& s) { s.Spy<2>::mScript.step = {0.25f, true}; }, step, {"1:step", "2:step"}, "0.25 reanchor"},
        {"step: -1 with reanchor is no opinion, its flag lost",
         [](Spied& s) {
             s.Spy<1>::mScript.step = {-1.0f, true};
             s.Spy<3>::mScript.step = {0.4f, false};
         },
         step, {"1:step", "2:step", "3:step"}, "0.4"},
        {"paint: the view, then every mix-in", none, paint, {"view:paint", "1:paint", "2:paint", "3:paint"}, ""},
        {"paint: mode 1 leaves the view out", [](Spied& s) { s.mPaintMode = 1; }, paint,
         {"1:paint", "2:paint", "3:paint"}, ""},
        {"paint: mode 2 keeps the view", [](Spied& s) { s.mPaintMode = 2; }, paint,
         {"view:paint", "1:paint", "2:paint", "3:paint"}, ""},
        {"hit: every part asked, ANDed", [](Spied& s) { s.mHit = false; }, hit,
         {"view:hit", "1:hit", "2:hit", "3:hit"}, "0"},
        {"hit: a false mix-in does not stop the others", [](Spied& s) { s.Spy<1>::mScript.hit = false; }, hit,
         {"view:hit", "1:hit", "2:hit", "3:hit"}, "0"},
        {"hit: without alpha hit testing nobody is asked",
         [](Spied& s) {
             // mHit is false as well, so an answer of 1 together with an empty log proves that the
             // view's own verdict was not consulted.
             s.mSkipAlphaHitTest = true;
             s.mHit = false;
         },
         hit, {}, "1"},
        {"anchor: none gives the popup position", [](Spied& s) { s.mPopupPosition = {10, 20}; }, anchor, {}, "10,20"},
        {"anchor: none and no popup position", none, anchor, {}, noAnchor + "," + noAnchor},
        {"anchor: the last answer wins over the popup position",
         [](Spied& s) {
             // Spy 1 and spy 3 both answer while spy 2 stays silent. Unlike sensitivity and step,
             // where the first answer ends the search, a later anchor replaces an earlier one,
             // giving "7,8".
             s.mPopupPosition = {10, 20};
             s.Spy<1>::mScript.anchor = {5, 5};
             s.Spy<3>::mScript.anchor = {7, 8};
         },
         anchor, {}, "7,8"},
        {"anchor: one coordinate is enough",
         [](Spied& s) { s.Spy<2>::mScript.anchor = {SliderFeature::kNoAnchor, 5}; }, anchor, {}, noAnchor + ",5"},
        {"update: the view, then every mix-in, no early exit", none,
         [](Spied& s) {
             s.UpdateViewFromModel(7);
             return std::string();
         },
         {"view:update(7)", "1:changed(7)", "2:changed(7)", "3:changed(7)"}, ""},
    };
    for (const Row& row : rows)
    {
        // A new slider for each row keeps one row's script, gate or paint mode from leaking into
        // the next.
        Spied slider("s", ISliderAttribute {}, &model, {3, 7});
        slider.setBounds(0, 0, 40, 40);
        row.setup(slider);
        // Has to come after construction and setup, because building the parts writes log entries
        // too.
        gLog.clear();
        EXPECT_EQ(row.ask(slider), row.answer) << row.name;
        EXPECT_EQ(gLog, row.log) << row.name;
    }
}

TEST(SliderComposerTest, ParamInfoMarksTheFirstActiveEntryAfterTheMixins)
{
    juce::ScopedJuceInitialiser_GUI juce;
    TestParameterModel model;
    model.mParameters[3] = {"Main", 0.5f};
    model.mParameters[7] = {"Other", 0.1f};
    Spied slider("s", ISliderAttribute {}, &model, {3, 7});

    struct Row
    {
        // -1 matches no record, so that row expects zeros throughout.
        std::int32_t active;
        // False leaves out the slider's own entry for parameter 3; the list then holds just the
        // three 7s from the spies, and the first of them gets the flag.
        bool sliderTooltip;
        std::vector<std::int32_t> ids;
        std::vector<std::int32_t> flags;
    };
    // Each spy with a list hook appends an entry for parameter 7.
    const Row rows[] = {
        {-1, true, {3, 7, 7, 7}, {0, 0, 0, 0}},
        {7, true, {3, 7, 7, 7}, {0, 1, 0, 0}},
        {3, true, {3, 7, 7, 7}, {1, 0, 0, 0}},
        {7, false, {7, 7, 7}, {1, 0, 0}},
    };
    for (const Row& row : rows)
    {
        slider.mActiveParamId = row.active;
        slider.mSliderTooltip = row.sliderTooltip;
        // The spies append to the list they are given, so each row starts from an empty one.
        std::vector<ParamInfoRecord> list;
        slider.GetParamInfo(list);
        std::vector<std::int32_t> ids;
        std::vector<std::int32_t> flags;
        for (const ParamInfoRecord& record : list)
        {
            ids.push_back(record.mParamId);
            flags.push_back(record.mFlag);
        }
        EXPECT_EQ(ids, row.ids) << row.active;
        EXPECT_EQ(flags, row.flags) << row.active;
    }
}

} // namespace
