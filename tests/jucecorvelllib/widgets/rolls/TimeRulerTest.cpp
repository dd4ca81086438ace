/*
 * Builds plain, synced and parameter-driven time rulers, mostly from small XML snippets, and
 * checks their zoom, position, tick labels and painted pixels. The usual path is Make, which
 * parses the XML and creates the ruler, then Place, which gives it a parent and fixes the base
 * width that the zoom multiplies. After that a test calls zoom, scroll or mouse methods and reads
 * back the geometry or a snapshot. Parameter-driven rulers get their values through the shared
 * state, which points at the test model, so a host change on the model reaches the ruler.
 */
#include "basictools/stlutils/CException.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvelllib/src/widgets/rolls/SyncableTimeRuler.h"
#include "jucecorvelllib/src/widgets/rolls/SyncedTimeRuler.h"
#include "jucecorvelllib/src/widgets/rolls/SyncedTimeRulerControlled.h"
#include "jucecorvelllib/src/widgets/rolls/TimeRuler.h"

#include <boost/signals2/signal.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::SyncableTimeRuler;
using Corvell::JuceCorvellLib::SyncedTimeRuler;
using Corvell::JuceCorvellLib::SyncedTimeRulerControlled;
using Corvell::JuceCorvellLib::TimeRuler;
using Corvell::JuceCorvellLib::DeclarativeUI::FindComponentTag;
using Corvell::JuceCorvellLib::DeclarativeUI::RegistryEntry;
using Corvell::JuceCorvellLib::DeclarativeUI::SignalConnector;

// Both colours are fully opaque, so one pixel can tell three states apart: background, foreground,
// or alpha 0 where the ruler painted nothing.
const juce::Colour kBackground(0xff102030);
const juce::Colour kForeground(0xfff0e0d0);

/** Counts the ruler's "AutoZoomReset" signals into `resets` while the connection lives. */
boost::signals2::scoped_connection CountAutoZoomResets(TimeRuler& ruler, int& resets)
{
    RegistryEntry entry;
    if (!ruler.GetSignal("AutoZoomReset", entry))
    {
        // ASSERT macros need a void function, so the missing signal is recorded as a failure and
        // an empty connection is returned, which lets the calling test run on.
        ADD_FAILURE() << "no AutoZoomReset signal";
        return {};
    }
    // The entry holds a pointer to the signal, and any_cast throws if its type differs from the
    // one named here. The lambda keeps a reference to the counter, so callers must declare the
    // counter before the connection; the connection is then destroyed first.
    return boost::any_cast<boost::signals2::signal<void()>*>(entry.value)->connect([&resets] { ++resets; });
}

/** Exposes the drag steps, which the toolkit handlers reach only with a display. */
class DragRuler : public TimeRuler
{
public:
    using TimeRuler::TimeRuler;
    using TimeRuler::BeginDrag;
    using TimeRuler::DragTo;
};

class TimeRulerTest : public testing::Test
{
protected:
    // The generator must be set before a ruler with a param attribute is created, because such a
    // ruler reads its parameter's value during creation.
    TimeRulerTest() { mShared.mParameterControllerGenerator = &mModel; }

    template <typename T>
    std::unique_ptr<T> Make(const std::string& xml)
    {
        // The fixture keeps the parsed document, so the XML nodes outlive the rulers, which are
        // locals of the test bodies.
        mDocuments.push_back(ParseXml(xml));
        auto made = T::Create(*mDocuments.back()->mRoot, "ruler", mShared);
        // Create may return a class derived from T: SyncedTimeRuler::Create yields a
        // SyncedTimeRulerControlled or a SyncableTimeRuler for some XML. The cast is unchecked, so
        // T has to be a base of whatever the XML asks for. Ownership passes from the released
        // pointer to the new one.
        return std::unique_ptr<T>(static_cast<T*>(made.release()));
    }

    /** Puts `ruler` in the clipping parent at width x height and fixes its unzoomed width. */
    void Place(TimeRuler& ruler, int width = 200, int height = 40)
    {
        mParent.setBounds(0, 0, width, height);
        mParent.addAndMakeVisible(ruler);
        ruler.setBounds(0, 0, width, height);
        // This comes after setBounds because the current width becomes the base width. A ruler
        // updated before it has bounds would have no width for the zoom to multiply.
        ruler.UpdateAfterChildrenLoading();
    }

    static void Colour(TimeRuler& ruler)
    {
        ruler.SetBackgroundColour(kBackground);
        ruler.GetForeground().SetColour(kForeground);
    }

    static juce::Image Snapshot(juce::Component& component)
    {
        // At scale 1 an image pixel is a component pixel, so the tests can index the picture with
        // component coordinates. The snapshot renders into an image and needs no window.
        return component.createComponentSnapshot(component.getLocalBounds(), false, 1.0f);
    }

    /** The "ZoomChanged" pairs `ruler` emits while the recorder lives. */
    static boost::signals2::connection Record(TimeRuler& ruler, std::vector<std::pair<double, double>>& pairs)
    {
        RegistryEntry entry;
        EXPECT_TRUE(ruler.GetSignal("ZoomChanged", entry));
        // A changed signal signature makes any_cast throw here. Each emission is stored as the
        // visible fraction of the scale followed by the fraction at which the view starts.
        return boost::any_cast<TimeRuler::ZoomSignal*>(entry.value)->connect(
            [&pairs](double visible, double start) { pairs.emplace_back(visible, start); });
    }

    // Member order matters. JUCE starts before the parent component is built and shuts down after
    // it is destroyed, and the model outlives the shared state that points at it. Rulers made in a
    // test body are gone before any of these.
    juce::ScopedJuceInitialiser_GUI mJuce;
    TestParameterModel mModel;
    Corvell::JuceCorvellLib::DeclarativeUI::SShared mShared;
    std::vector<std::unique_ptr<xml_tools::XmlDocument>> mDocuments;
    juce::Component mParent;
};

TEST_F(TimeRulerTest, BothTagsAreRegistered)
{
    for (const char* tag : {"timeruler", "syncedtimeruler"})
        EXPECT_NE(FindComponentTag(tag), nullptr) << tag;
}

TEST_F(TimeRulerTest, TheBuilderMakesRulersAtTheirDefaultZoom)
{
    ViewFixture view;
    const auto built = view.Build(R"(<rootnode><components>
        <timeruler title="T" x="0" y="0" w="200" h="40" max_time="10" ruler_height="20" default_zoom="2"/>
        <syncedtimeruler title="S" x="0" y="50" w="400" h="40" ruler_height="20" length="16" resolution="4"/>
        </components></rootnode>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& plain = FindBuilt<TimeRuler>(*view.mBuilder, "T");
    // The base width stays at the 200 from the XML while the bounds show base times zoom: 200 * 2
    // = 400. Later zooms start again from the base, so the two must not be confused.
    EXPECT_EQ(plain.GetBaseWidth(), 200);
    EXPECT_FLOAT_EQ(plain.GetZoom(), 2.0f);
    EXPECT_EQ(plain.getBounds(), juce::Rectangle<int>(0, 0, 400, 40));
    auto& synced = FindBuilt<SyncedTimeRuler>(*view.mBuilder, "S");
    EXPECT_EQ(synced.GetMaxZoom(), 16);
    EXPECT_TRUE(synced.GetTickVisible()[0]);
}

TEST_F(TimeRulerTest, CreationReadsTheAttributes)
{
    // Attributes may be expressions over named constants, which is why H has to exist before Make:
    // "H * 2" evaluates to 24.
    mShared.mNumericConstants["H"] = 12;
    const auto ruler = Make<TimeRuler>(R"(<timeruler max_time="60" ruler_height="H * 2" default_zoom="0.5"
        min-time-interval="5" display-mouse="false" specific-zoom-levels="1, 2,3.5"/>)");
    EXPECT_FLOAT_EQ(ruler->GetMaxValue(), 60.0f);
    EXPECT_FLOAT_EQ(ruler->GetDefaultZoom(), 1.0f); // never below 1
    // The interval sets the limit: a scale of 60 with at least 5 units in view can be magnified 60
    // / 5 = 12 times.
    EXPECT_EQ(ruler->GetMaxZoom(), 12);
    EXPECT_FALSE(ruler->GetDisplayMouse());
    EXPECT_EQ(ruler->GetZoomLevels(), (std::vector<float> {1.0f, 2.0f, 3.5f}));
    EXPECT_EQ(ruler->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::DraggingHandCursor));
}

TEST_F(TimeRulerTest, ZoomLevelListsThatAreNotPositiveDecimalsKeepTheDefault)
{
    struct Case
    {
        const char* text;
        std::vector<float> levels;
    };
    // One bad item rejects the whole list: "0, 1, 5" gives the defaults, not {1, 5}. Levels below
    // 1 are fine as long as they are positive, as "0.5, 2" shows. A wrong separator, a trailing
    // comma or a minus sign also falls back without an error.
    const std::vector<float> defaults = TimeRuler::kDefaultZoomLevels;
    const Case cases[] = {
        {"0.5, 2", {0.5f, 2.0f}}, {"4", {4.0f}}, {"1;2", defaults}, {"1,", defaults}, {"-1, 2", defaults},
        // A zero interval would become the major step: fmod by zero stalls the paint.
        {"0, 1, 5", defaults}, {"0.0", defaults},
    };
    for (const Case& c : cases)
    {
        const auto ruler = Make<TimeRuler>(std::string(R"(<timeruler max_time="10" ruler_height="20" specific-zoom-levels=")")
                                           + c.text + "\"/>");
        EXPECT_EQ(ruler->GetZoomLevels(), c.levels) << c.text;
    }
}

TEST_F(TimeRulerTest, CreationErrorsNameWhatIsWrong)
{
    struct Case
    {
        // Chooses which class's Create parses the XML, since the synced ruler demands a length and
        // a resolution where the plain one demands a maximum time.
        bool synced;
        const char* xml;
        const char* message;
    };
    const Case cases[] = {
        {false, R"(<timeruler ruler_height="20"/>)", "Time Ruler - undefined max time value"},
        {false, R"(<timeruler max_time="10"/>)", "Time Ruler - undefined ruler height"},
        {false, R"(<timeruler max_time="10" ruler_height="20" max-zoom-factor="4" min-time-interval="1"/>)",
         "TimeRuler 'ruler': max-zoom-factor and min-time-interval are mutually exclusive."},
        {true, R"(<syncedtimeruler length="8" resolution="4"/>)", "Time Ruler - undefined ruler height"},
        {true, R"(<syncedtimeruler ruler_height="20" resolution="4"/>)", "Synced Time Ruler - undefined length"},
        {true, R"(<syncedtimeruler ruler_height="20" length="8"/>)", "Synced Time Ruler - undefined resolution"},
        // Digits that match the list yet leave the float range.
        {false, R"(<timeruler max_time="10" ruler_height="20" specific-zoom-levels="2, 10000000000000000000000000000000000000000"/>)",
         "Attribute (specific-zoom-levels) must be a number: 10000000000000000000000000000000000000000"},
    };
    for (const Case& c : cases)
    {
        // The text is searched for inside the thrown message, so a prefix or suffix around it does
        // not matter. The last case differs from the malformed lists that fall back silently: 1
        // followed by 40 zeros is a well-formed decimal, but it exceeds the float maximum of about
        // 3.4e38 and throws.
        const std::string message = ThrownMessage([&] {
            if (c.synced)
                Make<SyncedTimeRuler>(c.xml);
            else
                Make<TimeRuler>(c.xml);
        });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.xml << ": " << message;
    }
    // Here the type of the exception is what counts, and its wording is left open. The value is
    // neither a number nor a constant known to the shared state.
    EXPECT_THROW(Make<TimeRuler>(R"(<timeruler max_time="ten" ruler_height="20"/>)"), Corvell::CException);
}

TEST_F(TimeRulerTest, ZoomAndScrollKeepTheRulerOverItsParent)
{
    struct Case
    {
        float anchorX; // press x in the unzoomed ruler, for the anchor
        float factor;
        int scroll;
        float zoom;
    };
    // With the parent 200 wide, x must stay between 200 - width and 0, or a gap would show beside
    // the ruler. Zooming by 4 around x = 199 gives width 800 and x = 199 - 796 = -597; scrolling
    // by -30 would reach -627 and stops at -600. A factor of 0.5 stays at zoom 1, and 1000 stops
    // at the default limit of 256.
    const Case cases[] = {
        {0, 0.5f, 0, 1.0f},    {100, 3.0f, 0, 3.0f},   {100, 1000.0f, 0, 256.0f}, {100, 2.0f, -100000, 2.0f},
        {100, 2.0f, 100000, 2.0f}, {199, 4.0f, -30, 4.0f}, {50, 1.5f, 25, 1.5f},
    };
    for (const Case& c : cases)
    {
        auto ruler = Make<TimeRuler>(R"(<timeruler max_time="10" ruler_height="40"/>)");
        Place(*ruler);
        ruler->NewZoom(1.0, 0.0);
        // The press stores the anchor that ApplyZoomFactor zooms around, so it has to come first.
        ruler->mouseDown(MouseAt(*ruler, c.anchorX, 5.0f));
        ruler->ApplyZoomFactor(c.factor);
        ruler->ScrollBy(c.scroll);
        EXPECT_FLOAT_EQ(ruler->GetZoom(), c.zoom) << c.factor;
        EXPECT_EQ(ruler->getWidth(), static_cast<int>(200 * c.zoom));
        EXPECT_LE(ruler->getX(), 0) << c.factor << " " << c.scroll;
        EXPECT_GE(ruler->getX(), 200 - ruler->getWidth()) << c.factor << " " << c.scroll;
        EXPECT_EQ(ruler->getHeight(), 40);
    }
}

TEST_F(TimeRulerTest, TheZoomKeepsThePressedPointInPlace)
{
    // This one is built through the constructor, with name, maximum, band height and default zoom,
    // instead of from XML.
    auto plain = std::make_unique<DragRuler>("ruler", 10.0f, 40, 1.0f);
    Place(*plain);
    plain->mouseDown(MouseAt(*plain, 50.0f, 5.0f));
    plain->ApplyZoomFactor(2.0f);
    // The unit under x = 50 stays under x = 50 of the parent.
    EXPECT_EQ(plain->getX(), -50);
    // The press at 50 is a quarter of the way along the 200 pixels. At width 400 that quarter lies
    // at 100, so the ruler moves to 50 - 100 = -50 to keep it under the pointer.
    EXPECT_EQ(plain->getWidth(), 400);
}

TEST_F(TimeRulerTest, SlotsSetTheZoom)
{
    struct Case
    {
        const char* xml;
        double autoFraction;
        float zoom;
    };
    // AutoZoom takes the fraction of the scale to show and leaves a 5 % margin: 0.5 gives 1 /
    // 0.525, about 1.905. A fraction of 0 cannot be inverted and gives the default zoom of 3. A
    // fraction of 2 would give about 0.476 and is raised to 1.
    const Case cases[] = {
        {R"(<timeruler max_time="10" ruler_height="40"/>)", 0.5, 1.0f / static_cast<float>(0.5 * 1.05)},
        {R"(<timeruler max_time="10" ruler_height="40" default_zoom="3"/>)", 0.0, 3.0f},
        {R"(<timeruler max_time="10" ruler_height="40"/>)", 2.0, 1.0f},
    };
    for (const Case& c : cases)
    {
        auto ruler = Make<TimeRuler>(c.xml);
        Place(*ruler);
        ruler->AutoZoom(c.autoFraction);
        EXPECT_NEAR(ruler->GetZoom(), c.zoom, 1e-4) << c.autoFraction;
        EXPECT_EQ(ruler->getX(), 0);
    }
    auto ruler = Make<TimeRuler>(R"(<timeruler max_time="10" ruler_height="40" default_zoom="2"/>)");
    Place(*ruler);
    // A visible fraction of 0.25 means zoom 4 and width 800; a start of 0.5 puts x at -400.
    ruler->NewZoom(0.25, 0.5);
    EXPECT_FLOAT_EQ(ruler->GetZoom(), 4.0f);
    EXPECT_EQ(ruler->getX(), -400);
    RegistryEntry reset;
    ASSERT_TRUE(ruler->GetSlot("ResetZoom", reset));
    // Slots are looked up by name and stored as std::function<void()>; any_cast throws if the
    // stored type is another. The reset returns to the default zoom of 2, not to 1.
    boost::any_cast<std::function<void()>>(reset.value)();
    EXPECT_FLOAT_EQ(ruler->GetZoom(), 2.0f);
}

TEST_F(TimeRulerTest, TheMaxValueLimitsTheZoomThroughTheInterval)
{
    auto ruler = Make<TimeRuler>(R"(<timeruler max_time="100" ruler_height="40" min-time-interval="10"/>)");
    Place(*ruler);
    ruler->ApplyZoomFactor(8.0f);
    EXPECT_FLOAT_EQ(ruler->GetZoom(), 8.0f);
    // Lowering the maximum recomputes the limit as 40 / 10 = 4 and pulls the current zoom of 8
    // down with it. With a maximum of 5 the quotient is 0.5, and the limit stops at 1.
    ruler->SetMaxValue(40.0f);
    EXPECT_EQ(ruler->GetMaxZoom(), 4);
    EXPECT_FLOAT_EQ(ruler->GetZoom(), 4.0f);
    ruler->SetMaxValue(5.0f);
    EXPECT_EQ(ruler->GetMaxZoom(), 1);
}

TEST_F(TimeRulerTest, TwoRulersFollowingEachOtherDoNotRecurse)
{
    auto first = Make<TimeRuler>(R"(<timeruler max_time="10" ruler_height="40"/>)");
    auto second = Make<TimeRuler>(R"(<timeruler max_time="10" ruler_height="40"/>)");
    // The second ruler needs its own parent, as both would otherwise share one visible area. The
    // next lines repeat what Place does, against that parent.
    juce::Component otherParent;
    Place(*first);
    otherParent.setBounds(0, 0, 200, 40);
    otherParent.addAndMakeVisible(*second);
    second->setBounds(0, 0, 200, 40);
    second->UpdateAfterChildrenLoading();
    // The two connectors form a loop: a zoom change of one ruler calls NewZoom on the other, whose
    // own change comes back. Without a guard in the rulers the emissions would recurse without
    // end.
    SignalConnector forward(first.get(), second.get());
    SignalConnector backward(second.get(), first.get());
    ASSERT_TRUE(forward.Connect("ZoomChanged", "NewZoom"));
    ASSERT_TRUE(backward.Connect("ZoomChanged", "NewZoom"));
    std::vector<std::pair<double, double>> fromFirst;
    std::vector<std::pair<double, double>> fromSecond;
    const auto a = Record(*first, fromFirst);
    const auto b = Record(*second, fromSecond);

    first->ApplyZoomFactor(4.0f);
    first->ScrollBy(-200);
    // Zooming and scrolling above emit nothing by themselves. The first recorded pair already
    // contains the scroll, 200 / 800 = 0.25, where an emission from the zoom step would have shown
    // a start of 0.
    first->NotifyZoomChanged();

    EXPECT_FLOAT_EQ(second->GetZoom(), 4.0f);
    EXPECT_EQ(second->getX(), -200);
    ASSERT_FALSE(fromFirst.empty());
    // Up to two emissions are accepted, which leaves room for a single echo from the other ruler
    // but not for a growing exchange.
    EXPECT_LE(fromFirst.size(), 2u);
    EXPECT_LE(fromSecond.size(), 2u);
    EXPECT_DOUBLE_EQ(fromFirst.front().first, 0.25);
    EXPECT_DOUBLE_EQ(fromFirst.front().second, 0.25);
}

TEST_F(TimeRulerTest, DraggingScrollsSidewaysAndZoomsVertically)
{
    struct Step
    {
        int x;
        int y;
        float zoom;
        int rulerX;
    };
    // The positions passed to DragTo are absolute, and each step is measured from the one before
    // it.
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    // Band 40 high: the first vertical step must leave a 20-pixel dead zone, and then zooms by 1.
    const Case cases[] = {
        {"dead zone", {{100, 10, 1.0f, 0}, {100, 19, 1.0f, 0}}},
        {"zoom in", {{100, 25, 1.0f, 0}, {100, 75, 1.5f, -50}}},
        {"zoom out", {{100, 25, 1.0f, 0}, {100, 75, 1.5f, -50}, {100, 55, 1.2f, -20}}},
        {"scroll", {{100, 25, 1.0f, 0}, {100, 125, 2.0f, -100}, {60, 125, 2.0f, -140}, {0, 125, 2.0f, -200}}},
    };
    // Past the dead zone a vertical move of d pixels multiplies the zoom by 1 + d / 100. From y =
    // 25 to 75 this is 1 * 1.5; back to 55 it is 1.5 * 0.8 = 1.2, not 1.3. The anchor at 100 then
    // gives x = 100 - 1.2 * 100 = -20. In the scroll case the last step goes from -140 by -60 to
    // -200, the furthest a 400 pixel ruler can go.
    for (const Case& c : cases)
    {
        auto ruler = std::make_unique<DragRuler>("ruler", 10.0f, 40, 1.0f);
        Place(*ruler);
        // The press puts the zoom anchor at x = 100. BeginDrag then starts the drag directly, so
        // the test does not depend on the mouse handlers finding a display.
        ruler->mouseDown(MouseAt(*ruler, 100.0f, 0.0f));
        ruler->BeginDrag(100, 0);
        for (const Step& s : c.steps)
        {
            ruler->DragTo(s.x, s.y);
            EXPECT_NEAR(ruler->GetZoom(), s.zoom, 1e-5) << c.name << " " << s.x << "," << s.y;
            EXPECT_EQ(ruler->getX(), s.rulerX) << c.name << " " << s.x << "," << s.y;
        }
    }
}

TEST_F(TimeRulerTest, APressBelowTheBandOrWithoutADisplayStartsNoDrag)
{
    // With a display the second press would start a real drag, so the expectations below hold
    // solely on a machine without one.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
        GTEST_SKIP() << "a display is present";
    auto ruler = Make<TimeRuler>(R"(<timeruler max_time="10" ruler_height="20" display-mouse="0"/>)");
    Place(*ruler);
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    auto event = [&](float x, float y) { return MouseAt(*ruler, x, y); };
    // The band is 20 high, so y = 30 misses it and leaves the flag unset, while y = 5 hits it.
    ruler->mouseDown(event(100, 30));
    EXPECT_FALSE(ruler->IsMouseDownInRuler());
    ruler->mouseDown(event(100, 5));
    EXPECT_TRUE(ruler->IsMouseDownInRuler());
    EXPECT_FALSE(source.isUnboundedMouseMovementEnabled());
    // The press was noted, yet no drag began, so a long vertical move must leave the zoom at 1.
    // The release still clears the flag.
    ruler->mouseDrag(event(100, 120));
    EXPECT_FLOAT_EQ(ruler->GetZoom(), 1.0f);
    ruler->mouseUp(event(100, 120));
    EXPECT_FALSE(ruler->IsMouseDownInRuler());
}

TEST_F(TimeRulerTest, ADoubleClickResetsOrAsksTheOwner)
{
    struct Case
    {
        const char* attributes;
        float zoom;
        int resets;
    };
    // The zoom is 3 before the double click and the default is 2, so 3 means untouched and 2 means
    // reset. auto_zoom_reset has no effect without zoom_reset; with both set, the ruler emits the
    // signal and leaves its own zoom alone. "1" and "true" read the same.
    const Case cases[] = {
        {"", 3.0f, 0}, {R"(zoom_reset="1")", 2.0f, 0}, {R"(zoom_reset="1" auto_zoom_reset="1")", 3.0f, 1},
        {R"(auto_zoom_reset="1")", 3.0f, 0}, {R"(zoom_reset="true")", 2.0f, 0},
        {R"(zoom_reset="true" auto_zoom_reset="true")", 3.0f, 1}, {R"(zoom_reset="true" auto_zoom_reset="false")", 2.0f, 0},
    };
    for (const Case& c : cases)
    {
        auto ruler = Make<TimeRuler>(std::string(R"(<timeruler max_time="10" ruler_height="40" default_zoom="2" )")
                                     + c.attributes + "/>");
        Place(*ruler);
        int resets = 0;
        const auto connection = CountAutoZoomResets(*ruler, resets);
        ruler->SetZoom(3.0f);
        ruler->mouseDoubleClick(MouseAt(*ruler, 5.0f, 5.0f));
        EXPECT_FLOAT_EQ(ruler->GetZoom(), c.zoom) << c.attributes;
        EXPECT_EQ(resets, c.resets) << c.attributes;
    }
    // The synced ruler reads the same two booleans.
    for (const char* value : {"1", "true"})
    {
        auto ruler = Make<SyncedTimeRuler>(std::string(R"(<syncedtimeruler ruler_height="40" length="8" resolution="4" )")
                                           + "zoom_reset=\"" + value + "\" auto_zoom_reset=\"" + value + "\"/>");
        Place(*ruler);
        int resets = 0;
        const auto connection = CountAutoZoomResets(*ruler, resets);
        ruler->mouseDoubleClick(MouseAt(*ruler, 5.0f, 5.0f));
        EXPECT_EQ(resets, 1) << value;
    }
}

TEST_F(TimeRulerTest, ThePlainScaleDrawsTicksAtItsIntervals)
{
    auto ruler = Make<TimeRuler>(R"(<timeruler max_time="10" ruler_height="40"/>)");
    // The component is 60 high and the band 40, which leaves rows below the band that must stay
    // transparent.
    Place(*ruler, 200, 60);
    Colour(*ruler);
    const juce::Image image = Snapshot(*ruler);
    // 20 pixels a unit: the label needs a 5-unit step, ticks at 0, 5 and 10 units.
    EXPECT_EQ(image.getPixelAt(100, 2), kForeground);
    EXPECT_EQ(image.getPixelAt(0, 2), kForeground);
    EXPECT_EQ(image.getPixelAt(50, 2), kBackground);
    // The neighbouring column is plain background, so a tick is one pixel wide.
    EXPECT_EQ(image.getPixelAt(101, 2), kBackground);
    // Glyph shapes depend on the installed font, so the test looks for some pixel other than the
    // background in the label area around x = 100 and compares no exact picture.
    bool label = false;
    for (int x = 80; x < 120; ++x)
        for (int y = 12; y < 38; ++y)
            label = label || image.getPixelAt(x, y) != kBackground;
    EXPECT_TRUE(label);
    // Below the band the ruler draws nothing.
    EXPECT_EQ(image.getPixelAt(100, 50).getAlpha(), 0);
}

TEST_F(TimeRulerTest, AZeroMaxValuePaintsOnlyTheBand)
{
    auto ruler = Make<TimeRuler>(R"(<timeruler max_time="0" ruler_height="40"/>)");
    Place(*ruler);
    Colour(*ruler);
    const juce::Image image = Snapshot(*ruler);
    // x = 0 is included because the ordinary scale has a tick there. A maximum of 0 gives no
    // usable pixels per unit, so even that tick must be missing.
    for (const int x : {0, 1, 100, 199})
        EXPECT_EQ(image.getPixelAt(x, 2), kBackground) << x;
}

TEST_F(TimeRulerTest, APaintFarAlongAHugeScaleEnds)
{
    // Past 2^26 a float step of 1 adds nothing: the graduation must still move on.
    auto ruler = Make<TimeRuler>(R"(<timeruler max_time="70000000" ruler_height="40"/>)");
    // A million pixels for 70 million units is 70 units a pixel, so the strip snapshot at x =
    // 999000 starts near unit 69,930,000. Floats there are 8 apart, and adding 1 gives the same
    // value back.
    Place(*ruler, 1000000, 40);
    Colour(*ruler);
    const juce::Image image = ruler->createComponentSnapshot({999000, 0, 100, 40}, false, 1.0f);
    // The width merely shows that the call returned; a regression here would appear as a test that
    // never finishes.
    EXPECT_EQ(image.getWidth(), 100);
}

// ---------------------------------------------------------------------------------------------
// Synced rulers

TEST_F(TimeRulerTest, TickLabelsCountBarsBeatsAndSubdivisions)
{
    struct Case
    {
        int resolution;
        int tick;
        const char* label;
    };
    // Numbers count from 1 and trailing ones are dropped. At 1/16 a bar has 16 ticks and a beat 4,
    // so tick 21 is bar 2, beat 2, second subdivision: "2.2.2", while tick 20 is just "2.2". At
    // 1/32 a beat has 8 ticks and every other tick is labelled: 6 / 2 = 3 gives "1.1.4" and tick 5
    // gives nothing. Resolutions 0 and 7 are no known grid and give no label.
    const Case cases[] = {
        {16, 21, "2.2.2"}, {16, 20, "2.2"},   {16, 16, "2"},     {16, 1, "1.1.2"}, {32, 5, ""},   {32, 6, "1.1.4"},
        {32, 8, "1.2"},    {32, 0, "1"},      {24, 6, "1.2"},    {24, 3, ""},      {24, 4, "1.1.3"}, {12, 4, "1.2.2"},
        {12, 12, "2"},     {8, 3, ""},        {8, 2, "1.2"},     {8, 8, "2"},      {6, 6, "2"},   {6, 1, ""},
        {4, 5, "2.2"},     {4, 8, "3"},       {1, 3, ""},        {0, 5, ""},       {7, 5, ""},
    };
    for (const Case& c : cases)
    {
        SyncedTimeRuler ruler("ruler", 0.0f, 20, 1.0f);
        ruler.SetGrid(c.resolution, 64);
        EXPECT_EQ(ruler.GetTickLabel(c.tick), c.label) << c.resolution << " " << c.tick;
    }
}

TEST_F(TimeRulerTest, TickLevelsFollowTheGrid)
{
    struct Case
    {
        int resolution;
        std::vector<int> levels; // ticks 0, 1, 2, ...
    };
    // Level 0 is a bar, 1 a beat, and higher levels are finer. The 1/16 grid gives its half beat,
    // tick 2, level 3 like its other subdivisions; level 2 appears here with the 1/8 grid. At 1/24
    // a beat has 6 ticks, so tick 6 returns to level 1.
    const Case cases[] = {
        {4, {0, 1, 1, 1, 0}},
        {8, {0, 2, 1, 2, 1, 2, 1, 2, 0}},
        {16, {0, 3, 3, 3, 1, 3}},
        {32, {0, 4, 3, 4, 3, 4, 3, 4, 1}},
        {24, {0, 4, 3, 4, 3, 4, 1}},
        {1, {0, 0, 0}},
        {0, {0, 0}},
    };
    for (const Case& c : cases)
        for (std::size_t i = 0; i < c.levels.size(); ++i)
            EXPECT_EQ(SyncedTimeRuler::TickLevel(static_cast<int>(i), c.resolution), c.levels[i])
                << c.resolution << " " << i;
}

TEST_F(TimeRulerTest, TheMaxSyncedZoomIsReadAsAtoiReadsItSaturatedAtTheIntRange)
{
    // Leading blanks are skipped, reading stops at the first character that is no digit, and text
    // without digits gives 0. Values outside the int range stop at its ends. The result is kept as
    // it is, even when zero or negative.
    const struct
    {
        const char* mText;
        int mZoom;
    } cases[] = {{"7", 7},
                 {" 12px", 12},
                 {"zoom", 0},
                 {"99999999999", std::numeric_limits<int>::max()},
                 {"-99999999999", std::numeric_limits<int>::min()}};
    for (const auto& c : cases)
    {
        auto ruler = Make<SyncedTimeRuler>(std::string(R"(<syncedtimeruler ruler_height="20" length="64" resolution="4" )")
                                           + "max-synced-zoom=\"" + c.mText + "\"/>");
        EXPECT_EQ(ruler->GetMaxZoom(), c.mZoom) << c.mText;
    }
}

TEST_F(TimeRulerTest, TheControlledRulerTakesItsResolutionFromTheParameter)
{
    mModel.mParameters[3].mName = "Resolution";
    mModel.mParameters[3].mItems = {"1/32", "1/24", "1/16", "1/12", "1/8", "1/6", "1/4", "1", "x", "y"};
    // The value must be in the model before Make, as the ruler takes its first resolution from it
    // during creation.
    mModel.mParameters[3].mValue = 0.45f; // index 4
    auto ruler = Make<SyncedTimeRuler>(R"(<syncedtimeruler ruler_height="20" length="64" param="3" max-synced-zoom="7"/>)");
    auto* controlled = dynamic_cast<SyncedTimeRulerControlled*>(ruler.get());
    ASSERT_NE(controlled, nullptr);
    EXPECT_EQ(ruler->GetResolution(), 8);
    // The length is counted in 1/32 notes whatever the resolution, so 64 of them are 64 * 8 / 32 =
    // 16 ticks at 1/8.
    EXPECT_FLOAT_EQ(ruler->GetMaxValue(), 16.0f);
    EXPECT_EQ(ruler->GetMaxZoom(), 7);
    const std::vector<std::string> labels {"1", "", "1.2", "", "1.3", "", "1.4", "", "2"};
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(ruler->GetTickLabel(static_cast<int>(i)), labels[i]) << i;

    struct Case
    {
        float value;
        int resolution;
        float maxValue;
    };
    // Indices 8 and 9 lie past the table: the nearest entry serves.
    const Case cases[] = {{0.0f, 32, 64.0f}, {0.25f, 16, 32.0f}, {0.75f, 1, 2.0f}, {0.85f, 1, 2.0f}, {0.95f, 1, 2.0f}};
    for (const Case& c : cases)
    {
        mModel.HostChange(3, c.value);
        EXPECT_EQ(ruler->GetResolution(), c.resolution) << c.value;
        EXPECT_FLOAT_EQ(ruler->GetMaxValue(), c.maxValue) << c.value;
        // The limit of 7 from the XML applies to the initial state. After a resolution change the
        // limit is 32, the same for all the resolutions tried here.
        EXPECT_EQ(ruler->GetMaxZoom(), 32);
    }
}

TEST_F(TimeRulerTest, LabelAndTickVisibilityThinsOutCrowdedLevels)
{
    struct Case
    {
        int resolution;
        int length;
        int width;
        std::array<bool, 5> ticks;
    };
    // Ticks: 30 pixels per item within 70 % of the width.
    const Case cases[] = {
        // A grid without level 3 ticks still switches level 3 on: nothing draws at that level.
        {4, 8, 400, {true, true, false, true, false}},
        {4, 64, 400, {true, false, false, false, false}},
        {8, 8, 400, {true, true, true, false, false}},
        {16, 16, 1000, {true, true, false, true, false}},
        {32, 32, 400, {true, true, false, false, false}},
        {32, 32, 2000, {true, true, false, true, true}},
        {0, 32, 2000, {false, false, false, false, false}},
    };
    for (const Case& c : cases)
    {
        SyncedTimeRuler ruler("ruler", 0.0f, 20, 1.0f);
        ruler.SetGrid(c.resolution, c.length);
        // Visibility depends on both the grid and the width, and is up to date after setBounds
        // without a paint.
        ruler.setBounds(0, 0, c.width, 40);
        EXPECT_EQ(ruler.GetTickVisible(), c.ticks) << c.resolution << " " << c.length << " " << c.width;
    }
    // Far too many bars for their labels: none is labelled (every fourth bar still is, by the paint).
    SyncedTimeRuler crowded("ruler", 0.0f, 20, 1.0f);
    // 4000 ticks of 1/4 are 1000 bars on 200 pixels, a fifth of a pixel each. The roomy ruler has
    // one bar with 500 pixels a beat.
    crowded.SetGrid(4, 4000);
    crowded.setBounds(0, 0, 200, 40);
    EXPECT_EQ(crowded.GetLabelVisible(), (std::array<bool, 5> {}));
    SyncedTimeRuler roomy("ruler", 0.0f, 20, 1.0f);
    roomy.SetGrid(4, 4);
    roomy.setBounds(0, 0, 2000, 40);
    EXPECT_TRUE(roomy.GetLabelVisible()[0]);
    EXPECT_TRUE(roomy.GetLabelVisible()[1]);
}

TEST_F(TimeRulerTest, TheGridPaintsTicksAndFadedLines)
{
    auto ruler = Make<SyncedTimeRuler>(R"(<syncedtimeruler ruler_height="20" length="8" resolution="4"/>)");
    Place(*ruler, 400, 40);
    Colour(*ruler);
    // Without this precondition a hidden beat level would make the pixel checks at x = 50 fail for
    // a confusing reason.
    ASSERT_TRUE(ruler->GetTickVisible()[1]);
    const juce::Image image = Snapshot(*ruler);
    // 50 pixels a tick, band 20 high: tick 5 pixels, then the line below the band.
    EXPECT_EQ(image.getPixelAt(50, 2), kForeground);
    EXPECT_EQ(image.getPixelAt(25, 2), kBackground);
    // Tick 4 at x = 200 starts a bar and tick 1 at x = 50 is a beat. Their lines have about 50 %
    // and 40 % opacity, 128 and 102 of 255. The area below the band is otherwise transparent, so
    // the alpha can be read directly.
    const juce::Colour barLine = image.getPixelAt(200, 30);
    const juce::Colour beatLine = image.getPixelAt(50, 30);
    EXPECT_NEAR(barLine.getAlpha(), 128, 2);
    EXPECT_NEAR(beatLine.getAlpha(), 102, 2);
    EXPECT_EQ(image.getPixelAt(25, 30).getAlpha(), 0);
}

TEST_F(TimeRulerTest, TheControlledRulerCountsTheTicksOfTheLongestLength)
{
    mModel.mParameters[3].mItems = {"1/32", "1/24", "1/16", "1/12", "1/8", "1/6", "1/4", "1", "x", "y"};
    struct Case
    {
        float value;
        float maxValue;
    };
    // Multiplying the longest length by the resolution before dividing by 32 would overflow an
    // int: 2147483647 * 16 does not fit. The expected counts are rounded down, as 2147483647 / 32
    // is 67108863.97, and the comparison is made in float precision.
    const Case cases[] = {{0.0f, 2147483647.0f}, {0.25f, 1073741823.0f}, {0.95f, 67108863.0f}};
    for (const Case& c : cases)
    {
        mModel.mParameters[3].mValue = c.value;
        auto ruler =
            Make<SyncedTimeRuler>(R"(<syncedtimeruler ruler_height="20" length="2147483647" param="3"/>)");
        EXPECT_FLOAT_EQ(ruler->GetMaxValue(), c.maxValue) << c.value;
    }
}

TEST_F(TimeRulerTest, APaintReachesOnlyTheVisibleTicks)
{
    struct Case
    {
        juce::Rectangle<int> clip;
        float labelWidth;
        float pixelsPerTick;
        float maxValue;
        int begin;
        int end;
    };
    // The range is half open. It starts a label width left of the clip, since a label can reach in
    // from a tick outside it: (1000 - 30) / 10 = 97. It ends one past the tick at the right edge,
    // 1200 / 10 + 1 = 121, and never beyond the length, so the first case stops at 8 instead of 9.
    const Case cases[] = {
        {{0, 0, 400, 40}, 30.0f, 50.0f, 8.0f, 0, 8},
        {{100, 0, 100, 40}, 30.0f, 50.0f, 8.0f, 1, 5},
        // A long grid zoomed in: only the ticks around the clip, not the whole length.
        {{1000, 0, 200, 40}, 30.0f, 10.0f, 1.0e8f, 97, 121},
        {{0, 0, 400, 40}, 30.0f, 50.0f, 0.0f, 0, 0},
        // The longest grid, whole: its float length rounds up to 2^31.
        {{0, 0, 400, 40}, 30.0f, 400.0f / 2147483647.0f, 2147483647.0f, 0, 2147483647},
    };
    for (const Case& c : cases)
    {
        const auto [begin, end] = SyncedTimeRuler::VisibleTicks(c.clip, c.labelWidth, c.pixelsPerTick, c.maxValue);
        EXPECT_EQ(begin, c.begin) << c.clip.toString();
        EXPECT_EQ(end, c.end) << c.clip.toString();
    }
}

TEST_F(TimeRulerTest, WithoutAGridResolutionThePlainScaleIsPainted)
{
    struct Case
    {
        const char* xml;
        bool synced;
    };
    mModel.mParameters[1].mItems = {"off", "on"};
    mModel.mParameters[1].mValue = 1.0f;
    mModel.mParameters[2].mItems = {"a", "b"};
    const Case cases[] = {
        {R"(<syncedtimeruler ruler_height="40" length="10" resolution="7"/>)", true},
        {R"(<syncedtimeruler ruler_height="40" length="10"><multiple_params param="1"/><multiple_params param="2"/></syncedtimeruler>)",
         true},
    };
    for (const Case& c : cases)
    {
        auto ruler = Make<SyncedTimeRuler>(c.xml);
        Place(*ruler, 200, 60);
        Colour(*ruler);
        // The XML with two multiple_params children creates a SyncableTimeRuler; the one with
        // resolution 7 does not and skips this block. Neither parameter offers a resolution here,
        // so the ruler is synced and its resolution is still 0.
        if (auto* syncable = dynamic_cast<SyncableTimeRuler*>(ruler.get()))
        {
            mModel.HostChange(1, 1.0f);
            EXPECT_TRUE(syncable->IsSynced());
            EXPECT_EQ(ruler->GetResolution(), 0);
        }
        EXPECT_EQ(ruler->GetTickLabel(3), "");
        EXPECT_EQ(ruler->GetLabelVisible(), (std::array<bool, 5> {}));
        const juce::Image image = Snapshot(*ruler);
        // The length of 10 on 200 pixels matches the plain ruler test, so the tick is again at 5
        // units, x = 100, with nothing at x = 50.
        EXPECT_EQ(image.getPixelAt(100, 2), kForeground) << c.xml;
        EXPECT_EQ(image.getPixelAt(50, 2), kBackground) << c.xml;
    }
}

TEST_F(TimeRulerTest, TheSyncableRulerSwitchesOnItsFirstParameterOnly)
{
    mModel.mParameters[1].mItems = {"off", "on"};
    mModel.mParameters[2].mItems = {"a", "b"};
    auto ruler = Make<SyncedTimeRuler>(
        R"(<syncedtimeruler ruler_height="20" length="8" resolution="4"><multiple_params param="1"/><multiple_params param="2"/></syncedtimeruler>)");
    auto* syncable = dynamic_cast<SyncableTimeRuler*>(ruler.get());
    ASSERT_NE(syncable, nullptr);
    EXPECT_FALSE(syncable->IsSynced());
    // The second parameter changes first, while sync is still off, so a ruler listening to the
    // wrong parameter would be caught here.
    mModel.HostChange(2, 1.0f);
    EXPECT_FALSE(syncable->IsSynced());
    mModel.HostChange(1, 1.0f);
    EXPECT_TRUE(syncable->IsSynced());
    mModel.HostChange(1, 0.0f);
    EXPECT_FALSE(syncable->IsSynced());
}

} // namespace
