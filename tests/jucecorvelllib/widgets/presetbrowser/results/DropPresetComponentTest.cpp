// The preset drop target: which drags it takes, what a drop sends, its enable switch, the
// drag-start fade and the drop groups above it.

#include "jucecorvelllib/src/widgets/presetbrowser/results/DropPresetComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetDragSource.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetResultNames.h"

#include "jucecorvelllib/src/DeclarativeUI/DropComponentMouseGroup.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using Strings = std::vector<std::string>;
using KeystrandTest::ParseXml;
using Details = juce::DragAndDropTarget::SourceDetails;

// The top byte c8 is 200, which the fade test relies on: steps of 20 bring it to exactly 0 after
// ten steps.
constexpr std::uint32_t kDrag = 0xc8ff8000; // alpha 200

/** A drag source of `count` presets; `path` is what the one dragged preset's file would be. */
class FakeSource : public juce::Component, public IPresetDragSource
{
public:
    FakeSource(int count, std::string path) : mCount(count), mPath(std::move(path)) {}
    // Mirrors the single-preset rule: with a count of 2 there is no one path, whatever was passed
    // to the constructor.
    std::string GetDraggedPresetPath() const override { return mCount == 1 ? mPath : std::string(); }
    // The list stays empty even when the count is not 0, so these tests rest on the count and the
    // path alone.
    std::vector<PresetData> GetDraggedPresets() const override { return {}; }
    int GetDraggedPresetCount() const override { return mCount; }

    int mCount;
    std::string mPath;
};

class DropPresetComponentTest : public testing::Test
{
protected:
    // The target is finished by hand in place of a full GUI build. The 40 by 40 bounds matter for
    // the painting test, which reads the pixel at (20, 20), and the colour is set before loading
    // ends.
    std::unique_ptr<DropPresetComponent> Make(std::int32_t slot = 2, bool dragOnly = false)
    {
        auto target = std::make_unique<DropPresetComponent>("Drop", slot, dragOnly);
        target->SetDragColour(juce::Colour(kDrag));
        target->setBounds(0, 0, 40, 40);
        target->UpdateAfterChildrenLoading();
        return target;
    }
    // The default point lies inside the 40 by 40 target. The component passed in is what the
    // target examines to decide whether presets are being dragged.
    static Details From(juce::Component& source, juce::Point<int> at = { 5, 5 })
    {
        return Details(juce::var("ROW_PRESET_DRAG"), &source, at);
    }
    /** "SlotToLoad(path,slot)" lines, the one signal the recorder cannot take. */
    void RecordSlots(DropPresetComponent& target)
    {
        DeclarativeUI::RegistryEntry entry;
        ASSERT_TRUE(target.GetSignal(DropPresetNames::kSlotToLoad, entry));
        // The registry holds a pointer to the signal in a boost::any, so the cast must name the
        // exact signature. A different one throws bad_any_cast. The connection is kept so that the
        // fixture can cut it later.
        mConnections.push_back(
            boost::any_cast<boost::signals2::signal<void(const std::string&, int)>*>(entry.value)
                ->connect([this](const std::string& path, int slot) {
                    mSlots.push_back("SlotToLoad(" + path + "," + std::to_string(slot) + ")");
                }));
    }
    // The connected lambdas write to mSlots through `this`. The destructor body runs before the
    // members are destroyed, so no slot can reach the list after it is gone.
    ~DropPresetComponentTest() override
    {
        for (auto& connection : mConnections)
            connection.disconnect();
    }

    // Declared first so that JUCE is started before the other members are built and shut down
    // after they are destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    Strings mSlots;
    std::vector<boost::signals2::connection> mConnections;
};

const Strings kDragSignals { DropPresetNames::kDragEnter, DropPresetNames::kDragExit, DropPresetNames::kDragIsOver,
                             DropPresetNames::kDragEnteredOnDragOnly };

TEST_F(DropPresetComponentTest, ANormalTargetTakesOnePresetADragOnlyTargetAnyNumber)
{
    struct Case
    {
        bool dragOnly;
        int count;
        bool interested;
        Strings signals;
        bool highlighted;
    };
    // Two presets separate the kinds of target: the normal one refuses them and sends nothing,
    // while the drag-only one takes them and sends one signal more. Only the normal target lights
    // up.
    const Case cases[] = {
        { false, 1, true, { "DragEnter()", "DragIsOver(1)" }, true },
        { false, 2, false, {}, false },
        { true, 2, true, { "DragEnter()", "DragIsOver(1)", "DragEnteredOnDragOnly(1)" }, false },
    };
    for (const Case& c : cases)
    {
        auto target = Make(2, c.dragOnly);
        KeystrandTest::SignalRecorder signals(*target, kDragSignals);
        FakeSource source(c.count, "/p/a");
        EXPECT_EQ(target->isInterestedInDragSource(From(source)), c.interested);
        target->itemDragEnter(From(source));
        EXPECT_EQ(signals.Take(), c.signals) << c.dragOnly << c.count;
        EXPECT_EQ(target->GetCurrentColour() == juce::Colour(kDrag), c.highlighted) << c.dragOnly << c.count;
    }
    // Another component is no preset source.
    auto target = Make();
    // A plain component does not implement the preset source interface, so there is no count or
    // path to ask for.
    juce::Component plain;
    EXPECT_FALSE(target->isInterestedInDragSource(From(plain)));
}

TEST_F(DropPresetComponentTest, ADropSendsThePathAndSlotOnlyFromANormalEnabledTarget)
{
    KeystrandTest::LogCapture log({ "gui notice" });
    FakeSource one(1, "/presets/Warm");
    auto target = Make(2);
    RecordSlots(*target);
    target->itemDragEnter(From(one));
    target->itemDropped(From(one));
    EXPECT_EQ(mSlots, (Strings { "SlotToLoad(/presets/Warm,2)" }));
    // The drop itself must restore the normal colour, because no drag exit follows it.
    EXPECT_EQ(target->GetCurrentColour(), target->GetNormalColour());
    EXPECT_EQ(log.Count("drop on slot 2 preset /presets/Warm"), 1u) << log.AllLines();

    // An empty path is logged and sends nothing.
    mSlots.clear();
    FakeSource nameless(1, "");
    target->itemDropped(From(nameless));
    EXPECT_TRUE(mSlots.empty());
    // The searched text is the common start of both log lines, so the earlier drop of
    // "/presets/Warm" counts as well, which makes 2.
    EXPECT_EQ(log.Count("drop on slot 2 preset "), 2u) << log.AllLines();

    // A drag-only target neither sends nor changes its colour.
    auto dragOnly = Make(1, true);
    RecordSlots(*dragOnly);
    const juce::Colour before = dragOnly->GetCurrentColour();
    dragOnly->itemDropped(From(one));
    EXPECT_TRUE(mSlots.empty());
    EXPECT_EQ(dragOnly->GetCurrentColour(), before);
}

TEST_F(DropPresetComponentTest, DisableDropPresetSwitchesDragsAndTheOverlayOff)
{
    auto target = Make();
    RecordSlots(*target);
    KeystrandTest::SignalRecorder signals(*target, kDragSignals);
    FakeSource one(1, "/p");
    const auto disable = KeystrandTest::GetSlotOf<void(int)>(*target, DropPresetNames::kDisableDropPreset);
    ASSERT_TRUE(disable);
    target->itemDragEnter(From(one));
    // Throws away the signals of the enter, so the later check sees only what arrives after the
    // switch.
    signals.Take();
    // Painted while the drag highlight is on. This picture is the reference for the switched-off
    // and the switched-on-again state.
    const juce::Image lit = KeystrandTest::PaintOverBlack(*target);

    disable(1);
    EXPECT_FALSE(target->IsDropEnabled());
    // Exit and drop arrive while the target is off. Both must be ignored, which is also why the
    // highlight colour is still there when it is switched on again.
    target->itemDragExit(From(one));
    target->itemDropped(From(one));
    EXPECT_TRUE(signals.Take().empty());
    EXPECT_TRUE(mSlots.empty());
    const juce::Image off = KeystrandTest::PaintOverBlack(*target);
    EXPECT_NE(lit.getPixelAt(20, 20), off.getPixelAt(20, 20));
    EXPECT_EQ(off.getPixelAt(20, 20), juce::Colours::black);

    disable(0);
    EXPECT_TRUE(target->IsDropEnabled());
    EXPECT_EQ(KeystrandTest::PaintOverBlack(*target).getPixelAt(20, 20), lit.getPixelAt(20, 20));
    // A negative value must not switch drops off: the target was enabled just before and has to
    // stay so.
    disable(-3);
    EXPECT_TRUE(target->IsDropEnabled());
}

TEST_F(DropPresetComponentTest, TheDragStartFadeStepsTheAlphaDownToTransparent)
{
    auto target = Make();
    const auto start = KeystrandTest::GetSlotOf<void()>(*target, DropPresetNames::kStartDraggingPreset);
    ASSERT_TRUE(start);
    start();
    ASSERT_TRUE(target->isTimerRunning());
    EXPECT_EQ(target->getTimerInterval(), DropPresetComponent::kFirstTickMs);
    std::vector<int> alphas;
    // The callback is called by hand, so no time has to pass. The first tick keeps 200 and each of
    // the next ten takes off 20, so eleven ticks end at 200 - 10 * 20 = 0.
    for (int tick = 0; tick < 11; ++tick)
    {
        target->timerCallback();
        alphas.push_back(target->GetCurrentColour().getAlpha());
        EXPECT_EQ(target->getTimerInterval(), DropPresetComponent::kFadeTickMs);
    }
    EXPECT_EQ(alphas, (std::vector<int> { 200, 180, 160, 140, 120, 100, 80, 60, 40, 20, 0 }));
    // The tick after the transparent one ends the fade.
    target->timerCallback();
    EXPECT_FALSE(target->isTimerRunning());
    EXPECT_EQ(target->GetCurrentColour().getAlpha(), 0);

    // Two targets that must not start a fade: a drag-only one, and a normal one that is switched
    // off first.
    for (bool dragOnly : { true, false })
    {
        auto other = Make(1, dragOnly);
        if (!dragOnly)
            KeystrandTest::GetSlotOf<void(int)>(*other, DropPresetNames::kDisableDropPreset)(1);
        KeystrandTest::GetSlotOf<void()>(*other, DropPresetNames::kStartDraggingPreset)();
        EXPECT_FALSE(other->isTimerRunning()) << dragOnly;
    }
}

TEST_F(DropPresetComponentTest, AnAcceptedDragStopsTheFadeARefusedOneLetsItRun)
{
    auto target = Make();
    KeystrandTest::GetSlotOf<void()>(*target, DropPresetNames::kStartDraggingPreset)();
    // Two ticks bring the alpha from 200 to 180, so the full colour expected at the end shows that
    // the accepted drag restored it and did not merely stop the timer.
    target->timerCallback();
    target->timerCallback();
    FakeSource two(2, "");
    target->itemDragEnter(From(two));
    EXPECT_TRUE(target->isTimerRunning());
    FakeSource one(1, "/p");
    target->itemDragEnter(From(one));
    EXPECT_FALSE(target->isTimerRunning());
    EXPECT_EQ(target->GetCurrentColour(), juce::Colour(kDrag));
}

TEST_F(DropPresetComponentTest, TheDropGroupsAboveFollowTheDrag)
{
    DeclarativeUI::DropComponentMouseGroup outer("Outer");
    DeclarativeUI::DropComponentMouseGroup inner("Inner");
    outer.addChildComponent(inner);
    auto target = Make();
    inner.addChildComponent(*target);
    FakeSource one(1, "/p");
    target->itemDragEnter(From(one));
    EXPECT_TRUE(outer.IsDragOver());
    EXPECT_TRUE(inner.IsDragOver());
    // The toolkit's exit carries the drag's start point: any exit makes the groups leave.
    target->itemDragExit(From(one, { 3, 3 }));
    // The exit point (3, 3) lies inside the target, so a group that judged by position would still
    // believe the drag was over it.
    EXPECT_FALSE(outer.IsDragOver());
    EXPECT_FALSE(inner.IsDragOver());
    // So does a drop, which sends no exit.
    target->itemDragEnter(From(one));
    // The groups must be entered again first, or the checks after the drop would pass on the state
    // left by the exit.
    ASSERT_TRUE(inner.IsDragOver());
    target->itemDropped(From(one, { 3, 3 }));
    EXPECT_FALSE(outer.IsDragOver());
    EXPECT_FALSE(inner.IsDragOver());
    // The group only links to the target, which the unique_ptr still owns, so the link is undone
    // before the target is destroyed.
    inner.removeChildComponent(target.get());
}

TEST_F(DropPresetComponentTest, CreationReadsSlotDragOnlyAndColourFromNodeAndStyle)
{
    DeclarativeUI::SShared shared;
    auto style = ParseXml(R"(<style drag_only="" fg_drag_color="ff102030"/>)");
    shared.mPredefinedStyles["dragger"] = style->mRoot;
    struct Case
    {
        std::string xml;
        std::int32_t slot;
        bool dragOnly;
        std::uint32_t colour;
    };
    // The slot is read as a leading number: " 2x" gives 2, with the blank skipped and the rest
    // ignored, and a missing slot gives 0. In the last case the drag-only flag and the colour come
    // from the style alone.
    const Case cases[] = {
        { R"(<droppresetcomponent/>)", 0, false, 0u },
        { R"(<droppresetcomponent slot=" 2x" fg_drag_color="ff00ff00"/>)", 2, false, 0xff00ff00u },
        { R"(<droppresetcomponent slot="1" predefined-style="dragger"/>)", 1, true, 0xff102030u },
    };
    for (const Case& c : cases)
    {
        auto doc = ParseXml(c.xml);
        auto built = DropPresetComponent::Create(*doc->mRoot, "Drop", shared);
        auto& target = dynamic_cast<DropPresetComponent&>(*built);
        EXPECT_EQ(target.GetSlot(), c.slot) << c.xml;
        EXPECT_EQ(target.IsDragOnly(), c.dragOnly) << c.xml;
        EXPECT_EQ(target.GetDragColour().getARGB(), c.colour) << c.xml;
    }
    // "two" has no leading digits and 99999999999 is beyond the 32-bit maximum of 2147483647. Both
    // must throw instead of falling back to slot 0.
    for (const std::string xml : { R"(<droppresetcomponent slot="two"/>)", R"(<droppresetcomponent slot="99999999999"/>)" })
    {
        auto doc = ParseXml(xml);
        EXPECT_ANY_THROW(DropPresetComponent::Create(*doc->mRoot, "Drop", shared)) << xml;
    }
}

} // namespace
