/*
 * Exercises the base component from outside, through its by-name signals and slots, its attribute
 * table, its listeners and directly called mouse and key handlers. Most tests follow one pattern:
 * build components on the stack, attach a RecordingListener or a SignalRecorder, trigger
 * something, then compare the recorded lines in order. Take is used between steps to look at what
 * has come in since the last look. Link opening goes through a static opener shared by all
 * components, so the tests that replace it put nullptr back before they end.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/NamedSignals.h"
#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "basictools/resources/Resources.h"

#include <cmath>

#include "jucecorvelllib/src/graphics/DrawableImage.h"
#include "jucecorvelllib/src/graphics/StrokeDrawable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace KeystrandTest
{
namespace
{

using Strings = std::vector<std::string>;

// Starts the toolkit's message handling for the length of each test; components that are shown,
// focused or repainted depend on it.
class SmartComponentTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI mJuce;
};

// The child belongs to no parent yet. Its bounds are set first so that they are already in place
// when an owner adopts it.
std::unique_ptr<SmartComponent> MakeChild(const std::string& name, juce::Rectangle<int> bounds)
{
    auto child = std::make_unique<SmartComponent>(name);
    child->setBounds(bounds);
    return child;
}

/** Adds `child` as a toolkit child and an owned child of `owner`; returns it. */
SmartComponent* Adopt(SmartComponent& owner, std::unique_ptr<SmartComponent> child)
{
    // The raw pointer has to be taken before the move below, which leaves child empty.
    SmartComponent* raw = child.get();
    owner.addAndMakeVisible(raw);
    // The owner sizes its children from the bounds they have when adopted, so tests that resize
    // later give owner and child their bounds before this call.
    owner.AddOwnedChild(std::move(child));
    return raw;
}

// --- names ------------------------------------------------------------------------------------

TEST(SmartComponentNames, AttributeNameFromSlotName)
{
    // A dash goes before a capital that starts a new word. A run of capitals stays together until
    // the last one before a small letter, so URLText splits as URL and Text, and a digit opens no
    // word of its own, as in bg2-image.
    const std::vector<std::pair<std::string, std::string>> cases {
        {"BgImageMarginX", "bg-image-margin-x"},
        {"TextColor", "text-color"},
        {"URLText", "url-text"},
        {"MyURL", "my-url"},
        {"Tooltip", "tooltip"},
        {"TooltipDelayMs", "tooltip-delay-ms"},
        {"x", "x"},
        {"", ""},
        {"A", "a"},
        {"Bg2Image", "bg2-image"},
    };
    for (const auto& [slot, attribute] : cases)
        EXPECT_EQ(SmartComponent::AttributeNameFromSlotName(slot), attribute) << slot;
}

TEST(SmartComponentNames, ANameThatIsNotUtf8KeepsItsTextWithQuestionMarks)
{
    // A title of a view file is outside text: a lead byte promising more bytes than follow
    // made the toolkit's decoder write past its buffer.
    const std::vector<std::pair<std::string, std::string>> cases {
        {"Volume", "Volume"},
        {"Gr\xc3\xb6\xc3\x9f" "e", "Gr\xc3\xb6\xc3\x9f" "e"},
        {"a\xe5\xe5\xffz", "a???z"},
        {std::string(40, '\xc7') + "\xe5", std::string(41, '?')},
    };
    for (const auto& [name, shown] : cases)
    {
        SmartComponent component(name);
        EXPECT_EQ(component.getName().toStdString(), shown) << name;
    }
}

// --- lazy signals and slots -------------------------------------------------------------------

TEST_F(SmartComponentTest, EverySignalOfTheBaseIsCreatedOnRequestWithItsSignature)
{
    const std::vector<std::pair<std::string, SignalType>> cases {
        {"ComponentChanged", e_void_string}, {"MouseDown", e_void_string},     {"MouseDownVoid", e_void_void},
        {"MouseUpVoid", e_void_void},        {"MouseClick", e_void_int},       {"MouseDoubleClickVoid", e_void_void},
        {"MouseHover", e_void_int},          {"IsVisible", e_void_void},       {"IsNotVisible", e_void_void},
        {"VisibilityChanged", e_void_int},   {"SwitchToVisible", e_void_void}, {"SwitchToNotVisible", e_void_void},
        {"IsShown", e_void_int},             {"EnablementChanged", e_void_int}, {"HeightChanged", e_void_int},
        {"WidthChanged", e_void_int},        {"ComponentDraggedY", e_void_int}, {"TextChanged", e_void_string},
        {"TextChangedVoid", e_void_void},    {"NewTooltipMessage", e_void_string},
    };
    // One component serves all rows, so the signals also have to get along with each other in a
    // single registry.
    SmartComponent component("panel");
    for (const auto& [name, type] : cases)
    {
        RegistryEntry entry;
        ASSERT_TRUE(component.GetSignal(name, entry)) << name;
        EXPECT_EQ(entry.type, type) << name;
    }
    RegistryEntry entry;
    EXPECT_FALSE(component.GetSignal("NoSuchSignal", entry));
}

TEST_F(SmartComponentTest, AskingTwiceForMouseHoverGivesOneSignalThatFollowsEnterAndExit)
{
    SmartComponent component("knob");
    RegistryEntry first, second;
    ASSERT_TRUE(component.GetSignal("MouseHover", first));
    ASSERT_TRUE(component.GetSignal("MouseHover", second));
    // Both entries must hold the same pointer. A second signal object would leave earlier
    // connections on one that is no longer emitted. The cast also checks the signature, as
    // any_cast throws on another type.
    EXPECT_EQ(boost::any_cast<boost::signals2::signal<void(int)>*>(first.value),
              boost::any_cast<boost::signals2::signal<void(int)>*>(second.value));

    SignalRecorder signals(component, {"MouseHover"});
    component.mouseEnter(MouseAt(component));
    component.mouseExit(MouseAt(component));
    EXPECT_EQ(signals.Take(), (Strings {"MouseHover(1)", "MouseHover(0)"}));
}

/** A widget with a signal of its own and one of a by-name table. */
class OwnSignalsComponent : public SmartComponent
{
public:
    // mNamed is given the component itself, which works because the base part is complete before
    // members are built. Its signal is registered right here, whereas OwnChanged waits until
    // somebody asks for it.
    OwnSignalsComponent() : SmartComponent("own"), mNamed(*this) { mNamed.AddInt("NamedChanged"); }

    bool CreateSignal(const std::string& name) override
    {
        // The own name is tried first and any other goes on to the base class; leaving out the
        // second half would lose signals such as MouseHover.
        return CreateOwnSignal<void(int)>(name, "OwnChanged", mOwn) || SmartComponent::CreateSignal(name);
    }

    NamedSignals mNamed;
    std::unique_ptr<boost::signals2::signal<void(int)>> mOwn;
};

TEST_F(SmartComponentTest, MakingARegisteredSignalAgainKeepsTheOneItsConnectionsHold)
{
    OwnSignalsComponent component;
    component.setBounds(0, 0, 20, 20);
    // The recorder connects before the signals are requested again. Had CreateSignal replaced one
    // of them, its later emission would miss these connections and the line would be absent below.
    SignalRecorder signals(component, {"MouseHover", "MouseDownVoid", "MouseDown", "OwnChanged", "NamedChanged"});
    for (const char* name : {"MouseHover", "MouseDownVoid", "MouseDown", "OwnChanged"})
        EXPECT_TRUE(component.CreateSignal(name)) << name;
    component.mNamed.AddInt("NamedChanged");

    component.mouseEnter(MouseAt(component));
    component.mouseDown(MouseAt(component));
    (*component.mOwn)(5);
    component.mNamed.Emit("NamedChanged", 6);
    EXPECT_EQ(signals.Take(), (Strings {"MouseHover(1)", "MouseDown(own)", "MouseDownVoid()", "OwnChanged(5)",
                                        "NamedChanged(6)"}));
}

TEST_F(SmartComponentTest, FixedSlotsExistAndUnknownNamesAreNotCreated)
{
    SmartComponent component("panel");
    // The first rows are slots with fixed names. The later ones, such as SetBgImageMarginX, take
    // their type from an attribute: without Set the name becomes bg-image-margin-x, a number with
    // fractions, so the slot takes a double.
    const std::vector<std::pair<std::string, SignalType>> cases {
        {"SetImage", e_void_string},      {"SetText", e_void_string},        {"DisplayBorder", e_void_int},
        {"OpenComponentVoid", e_void_void}, {"OpenOrClose", e_void_int},     {"SimulateMouseDown", e_void_void},
        {"SetAlpha", e_void_int},         {"SetUnderlined", e_void_int},     {"TooltipDisplayOnlyParamName", e_void_int},
        {"SetAttributeInt", e_void_string_int}, {"SetAttributeDouble", e_void_string_double},
        {"SetAttributeStr", e_void_string_string}, {"SetAttributeColor", e_void_string_string},
        {"SetBgImageMarginX", e_void_double}, {"SetTooltip", e_void_string}, {"SetTooltipDelayMs", e_void_int},
        {"SetHoverColor", e_void_string}, {"SetBgImageCorners", e_void_int},
    };
    for (const auto& [name, type] : cases)
    {
        RegistryEntry entry;
        ASSERT_TRUE(component.GetSlot(name, entry)) << name;
        EXPECT_EQ(entry.type, type) << name;
    }
    // An effect slot fails because this component has no effects, Set alone names no attribute,
    // and Whatever lacks the prefix altogether.
    for (const std::string name : {"ActivateComponentFX_1", "Set", "Whatever"})
    {
        RegistryEntry entry;
        EXPECT_FALSE(component.GetSlot(name, entry)) << name;
    }
}

TEST_F(SmartComponentTest, AttributeSlotOfAnUnknownAttributeLogsItsNameAndIsNotCreated)
{
    // The capture is set up before the lookup so that the warning it causes is counted. The
    // message shows the attribute name as derived from the slot name, SetNoSuchThing giving
    // no-such-thing.
    LogCapture log({"gui warning", "internal error"});
    SmartComponent component("panel");
    RegistryEntry entry;
    EXPECT_FALSE(component.GetSlot("SetNoSuchThing", entry));
    EXPECT_EQ(log.Count("Slot SetNoSuchThing: attribute 'no-such-thing' not found in component 'panel'"), 1u)
        << log.AllLines();
}

TEST_F(SmartComponentTest, EffectSlotsExistOnlyUpToTheNumberOfEffects)
{
    // The smallest effect that can be instantiated; only its enabled flag matters here.
    struct NoEffect : Corvell::JuceCorvellLib::IComponentFX
    {
        using IComponentFX::IComponentFX;
        juce::Rectangle<int> GetEffectBounds() const override { return mHost.GetFXComponent().getBounds(); }
        void PaintEffect(juce::Graphics&, const juce::Rectangle<int>&) override {}
    };
    SmartComponent component("panel");
    auto effects = std::make_unique<Corvell::JuceCorvellLib::ComponentFXList>();
    // Slot names count from 1 while the list counts from 0. With two effects, _1 and _2 exist, and
    // _0 and _3 lie just outside on either side.
    effects->push_back(std::make_unique<NoEffect>(component));
    effects->push_back(std::make_unique<NoEffect>(component));
    component.SetEffects(std::move(effects));

    RegistryEntry entry;
    EXPECT_TRUE(component.GetSlot("ActivateComponentFX_1", entry));
    EXPECT_TRUE(component.GetSlot("ActivateComponentFX_2", entry));
    EXPECT_FALSE(component.GetSlot("ActivateComponentFX_3", entry));
    EXPECT_FALSE(component.GetSlot("ActivateComponentFX_0", entry));

    auto activate = GetSlotOf<void(int)>(component, "ActivateComponentFX_2");
    activate(0);
    // Effects start out enabled, so the untouched first one shows that _2 switched entry 1 and
    // nothing else.
    EXPECT_TRUE((*component.GetEffects())[0]->IsEnabled());
    EXPECT_FALSE((*component.GetEffects())[1]->IsEnabled());
    activate(1);
    EXPECT_TRUE((*component.GetEffects())[1]->IsEnabled());
}

TEST_F(SmartComponentTest, ConnectedComponentsMayBeDestroyedInEitherOrder)
{
    for (const bool sourceFirst : {true, false})
    {
        auto source = std::make_unique<SmartComponent>("source");
        auto target = std::make_unique<SmartComponent>("target");
        ASSERT_TRUE(SignalConnector(source.get(), target.get()).Connect("MouseDown", "SetText"));
        // MouseDown carries the name of the pressed component, which is how the target's text
        // becomes source.
        source->mouseDown(MouseAt(*source));
        EXPECT_EQ(target->GetText(), "source");
        if (sourceFirst)
        {
            source.reset();
            // With the source gone the target must still work by itself, free of any leftover of
            // the connection.
            target->SetText("after");
            EXPECT_EQ(target->GetText(), "after");
        }
        else
        {
            target.reset();
            source->mouseDown(MouseAt(*source)); // must not reach the destroyed target
        }
    }
}

/** A binding hook that knows one signal and one slot and records what it was asked. */
class FakeHook : public IRegisterSignalSlotListener
{
public:
    bool CreateSignal(SmartComponent& component, const std::string& name) override
    {
        mAsked.push_back("signal " + name);
        // Returning false tells the component that the name is not the hook's, and the component
        // goes on with its other routes.
        if (name != "ParamChanged")
            return false;
        // Only the address is registered; the signal stays a member of the hook, so the hook has
        // to live as long as anything uses it.
        component.RegisterSignal<void(int)>(name, &mSignal);
        return true;
    }
    bool CreateSlot(SmartComponent& component, const std::string& name) override
    {
        mAsked.push_back("slot " + name);
        if (name != "SetParamValue")
            return false;
        component.RegisterSlot<void(double)>(name, [](double) {});
        return true;
    }

    boost::signals2::signal<void(int)> mSignal;
    Strings mAsked;
};

TEST_F(SmartComponentTest, UnknownNamesGoToTheBindingHookBeforeTheAttributeRoute)
{
    // Declared before the component, hence destroyed after it, because the component keeps a
    // pointer to the hook and to its signal.
    FakeHook hook;
    SmartComponent component("knob");
    component.SetBindingHook(&hook);
    RegistryEntry entry;
    EXPECT_TRUE(component.GetSignal("ParamChanged", entry));
    EXPECT_TRUE(component.GetSlot("SetParamValue", entry));
    EXPECT_EQ(entry.type, e_void_double);
    EXPECT_FALSE(component.GetSlot("ActivateComponentFX_1", entry));
    EXPECT_TRUE(component.GetSlot("SetTooltip", entry)); // the hook is asked first, then the attribute route
    EXPECT_TRUE(component.GetSignal("MouseHover", entry));
    // MouseHover is missing from the list since the base knows that signal and does not ask the
    // hook. SetTooltip is listed although the attribute route supplied it, because the hook came
    // first and declined.
    EXPECT_EQ(hook.mAsked, (Strings {"signal ParamChanged", "slot SetParamValue", "slot ActivateComponentFX_1",
                                     "slot SetTooltip"}));
}

TEST_F(SmartComponentTest, ShownStateReachesVisibleOwnedChildren)
{
    SmartComponent owner("owner");
    auto* shownChild = Adopt(owner, MakeChild("shown", {}));
    auto* hiddenChild = Adopt(owner, MakeChild("hidden", {}));
    // The qualified call runs the toolkit's own setVisible and bypasses the SmartComponent
    // version, so the flag changes without listeners or signals taking part.
    hiddenChild->juce::Component::setVisible(false);
    RecordingListener listener;
    owner.AddListener(&listener);
    shownChild->AddListener(&listener);
    hiddenChild->AddListener(&listener);
    SignalRecorder ownerSignals(owner, {"IsShown"});
    SignalRecorder childSignals(*shownChild, {"IsShown"});
    owner.PropagateShownState(true);
    // The owner reports before its child, and the hidden child, though it has the same listener,
    // adds no line.
    EXPECT_EQ(listener.Take(), (Strings {"shown 1 owner", "shown 1 shown"}));
    EXPECT_EQ(ownerSignals.Take(), (Strings {"IsShown(1)"}));
    EXPECT_EQ(childSignals.Take(), (Strings {"IsShown(1)"}));
}

TEST_F(SmartComponentTest, FitWidthToTextSizesTheComponentAndRecordsItInTheParent)
{
    SmartComponent owner("owner");
    owner.setBounds(0, 0, 200, 100);
    // A starting width of 5 is far too narrow for the text, so growth can only come from the
    // fitting.
    auto* label = Adopt(owner, MakeChild("label", {10, 10, 5, 20}));
    label->mFitWidthToText = true;
    label->SetText("A rather long label text");
    const int fitted = label->getWidth();
    EXPECT_GT(fitted, 5);
    label->SetText("A rather long label text, longer");
    EXPECT_GT(label->getWidth(), fitted);
    const int longer = label->getWidth();
    owner.setSize(200, 100); // same size: the recorded bounds keep the fitted width
    owner.setSize(400, 100);
    // The owner doubles from 200 to 400, so the fitted width doubles too, rounded to the nearest
    // pixel. Had the share from adoption been kept, the result would follow the old width of 5 and
    // come out near 10.
    EXPECT_EQ(label->getWidth(), static_cast<int>(std::trunc(longer * 2.0 + 0.5)));
}

// --- visibility -------------------------------------------------------------------------------

TEST_F(SmartComponentTest, SetVisibleEmitsItsSignalsWhetherOrNotListenersAllowTheChange)
{
    struct Case
    {
        bool startVisible;
        bool request;
        bool allow;
        bool endVisible;
        Strings signals;
    };
    // VisibilityChanged and IsVisible or IsNotVisible report the request even if nothing changes.
    // The SwitchTo signals come only when the request differs from the present state. In the last
    // row the listener refuses, so the component stays visible, yet the three signals are still
    // sent.
    const std::vector<Case> cases {
        {true, true, true, true, {"VisibilityChanged(1)", "IsVisible()"}},
        {false, true, true, true, {"VisibilityChanged(1)", "IsVisible()", "SwitchToVisible()"}},
        {true, false, true, false, {"VisibilityChanged(0)", "IsNotVisible()", "SwitchToNotVisible()"}},
        {false, false, true, false, {"VisibilityChanged(0)", "IsNotVisible()"}},
        {true, false, false, true, {"VisibilityChanged(0)", "IsNotVisible()", "SwitchToNotVisible()"}},
    };
    for (const auto& c : cases)
    {
        SmartComponent component("popup");
        // The start state is set through the toolkit version, so the signals under test come from
        // the one call below.
        component.juce::Component::setVisible(c.startVisible);
        RecordingListener listener;
        listener.mAllowVisibility = c.allow;
        component.AddListener(&listener);
        SignalRecorder signals(component, {"VisibilityChanged", "IsVisible", "IsNotVisible", "SwitchToVisible",
                                           "SwitchToNotVisible"});
        component.setVisible(c.request);
        EXPECT_EQ(component.isVisible(), c.endVisible) << c.startVisible << c.request << c.allow;
        EXPECT_EQ(signals.Take(), c.signals) << c.startVisible << c.request << c.allow;
    }
}

TEST_F(SmartComponentTest, OpenOrCloseSlotsFollowTheirValues)
{
    SmartComponent component("popup");
    // Components start invisible, so this gives the first toggle something to close.
    component.juce::Component::setVisible(true);
    auto toggle = GetSlotOf<void()>(component, "OpenOrCloseVoid");
    toggle();
    EXPECT_FALSE(component.isVisible());
    toggle();
    EXPECT_TRUE(component.isVisible());

    // Any value above zero counts as yes and the rest as no: 5 opens just like 1, and -3 closes
    // just like 0. CloseOrOpen reads the same value the other way round.
    const std::vector<std::tuple<std::string, int, bool>> cases {
        {"OpenOrClose", 0, false}, {"OpenOrClose", 1, true}, {"OpenOrClose", -3, false}, {"OpenOrClose", 5, true},
        {"CloseOrOpen", 0, true},  {"CloseOrOpen", 1, false}, {"CloseOrOpen", -1, true},
    };
    for (const auto& [slot, value, visible] : cases)
    {
        GetSlotOf<void(int)>(component, slot)(value);
        EXPECT_EQ(component.isVisible(), visible) << slot << " " << value;
    }
}

TEST_F(SmartComponentTest, EnablementSlotsAndTheirSignal)
{
    SmartComponent component("button");
    SignalRecorder signals(component, {"EnablementChanged"});
    // A component starts enabled and every row flips the state, which is why six rows yield
    // exactly six signals. As above, -1 counts as no, so SetDisabled with -1 enables.
    const std::vector<std::tuple<std::string, int, bool>> cases {
        {"SetDisabled", 1, false}, {"SetDisabled", 0, true}, {"SetDisabled", 1, false}, {"SetDisabled", -1, true},
        {"SetEnabled", 0, false},  {"SetEnabled", 2, true},
    };
    for (const auto& [slot, value, enabled] : cases)
    {
        GetSlotOf<void(int)>(component, slot)(value);
        EXPECT_EQ(component.isEnabled(), enabled) << slot << " " << value;
    }
    EXPECT_EQ(signals.Take(), (Strings {"EnablementChanged(0)", "EnablementChanged(1)", "EnablementChanged(0)",
                                        "EnablementChanged(1)", "EnablementChanged(0)", "EnablementChanged(1)"}));
}

TEST_F(SmartComponentTest, SetAlphaSlotMapsItsByteRange)
{
    SmartComponent component("panel");
    auto setAlpha = GetSlotOf<void(int)>(component, "SetAlpha");
    setAlpha(0);
    EXPECT_FLOAT_EQ(component.getAlpha(), 0.0f);
    setAlpha(255);
    EXPECT_FLOAT_EQ(component.getAlpha(), 1.0f);
    // Values above 255 are held at full opacity and do not wrap around.
    setAlpha(1000);
    EXPECT_FLOAT_EQ(component.getAlpha(), 1.0f);
}

// --- children ---------------------------------------------------------------------------------

TEST_F(SmartComponentTest, OwnedChildrenArePlacedByTheirResizeMode)
{
    struct Case
    {
        ChildResizeMode mode;
        juce::Rectangle<int> childBounds;
        float guiScale;
        float displayScale;
        juce::Rectangle<int> expected;
    };
    // The owner doubles in size, so Proportional doubles all four numbers and None leaves them.
    // ViewScale ignores the owner's size and multiplies by the GUI scale: 10 * 1.5 = 15 and 21 *
    // 1.5 = 31.5, rounded to 32. DesktopScale treats the given bounds as meant for display scale
    // 2, so scale 1 halves them.
    const std::vector<Case> cases {
        {ChildResizeMode::Proportional, {25, 10, 50, 20}, 1.0f, 1.0f, {50, 20, 100, 40}},
        {ChildResizeMode::None, {25, 10, 50, 20}, 1.0f, 1.0f, {25, 10, 50, 20}},
        {ChildResizeMode::ViewScale, {10, 10, 21, 21}, 1.5f, 1.0f, {15, 15, 32, 32}},
        {ChildResizeMode::DesktopScale, {10, 10, 20, 20}, 1.0f, 2.0f, {10, 10, 20, 20}},
        {ChildResizeMode::DesktopScale, {10, 10, 20, 20}, 1.0f, 1.0f, {5, 5, 10, 10}},
    };
    for (const auto& c : cases)
    {
        // Declared before the owner, which holds a pointer to it until it is destroyed.
        FakeRenderState state;
        state.mScaleFactor = c.guiScale;
        state.mDisplayScale = c.displayScale;
        SmartComponent owner("owner");
        owner.SetRenderState(&state);
        owner.setBounds(0, 0, 100, 40);
        auto* child = Adopt(owner, MakeChild("child", c.childBounds));
        // The mode is set after adoption and before the resize, and it is the resize that applies
        // it.
        child->SetChildResizeMode(c.mode);
        owner.setSize(200, 80);
        EXPECT_EQ(child->getBounds(), c.expected) << static_cast<int>(c.mode);
    }
}

TEST_F(SmartComponentTest, ResizeEmitsSizeSignalsAfterPlacingChildren)
{
    SmartComponent owner("owner");
    // This first sizing happens before listener and recorder are attached, so only the change to
    // 120 x 50 is recorded, height ahead of width.
    owner.setBounds(0, 0, 100, 40);
    RecordingListener listener;
    owner.AddListener(&listener);
    SignalRecorder signals(owner, {"HeightChanged", "WidthChanged"});
    owner.setSize(120, 50);
    EXPECT_EQ(signals.Take(), (Strings {"HeightChanged(50)", "WidthChanged(120)"}));
    EXPECT_EQ(listener.Take(), (Strings {"resized owner"}));
}

TEST_F(SmartComponentTest, ResizeHandsTheGuiScaleToTheOwnLookAndFeel)
{
    FakeRenderState state;
    state.mScaleFactor = 1.5f;
    SmartComponent owner("owner");
    owner.SetRenderState(&state);
    owner.SetOwnLookAndFeel(std::make_unique<Corvell::JuceCorvellLib::BaseLookAndFeel>("owner"));
    // Setting the look and feel does not pass the scale on by itself: the state already says 1.5,
    // yet the value is still 1 until the next resize. Code that changes the GUI scale therefore
    // needs a resize to follow.
    EXPECT_FLOAT_EQ(owner.GetOwnLookAndFeel()->GetScaleFactor(), 1.0f);
    owner.setSize(100, 40);
    EXPECT_FLOAT_EQ(owner.GetOwnLookAndFeel()->GetScaleFactor(), 1.5f);
    state.mScaleFactor = 2.0f;
    owner.setSize(200, 80);
    EXPECT_FLOAT_EQ(owner.GetOwnLookAndFeel()->GetScaleFactor(), 2.0f);
}

TEST_F(SmartComponentTest, ChildOfAZeroSizedOwnerGetsNoInfiniteBounds)
{
    SmartComponent owner("owner");
    // The owner is still 0 x 0 here, so the child's share of it would be a division by zero. Such
    // a child collapses to an empty rectangle when the owner gets a size.
    auto* child = Adopt(owner, MakeChild("child", {5, 5, 10, 10}));
    owner.setSize(100, 100);
    EXPECT_EQ(child->getBounds(), juce::Rectangle<int>(0, 0, 0, 0));
}

TEST_F(SmartComponentTest, ChildrenOfAnOwnerGrownFarBySizeSlotsStayInsideTheLayoutLimits)
{
    // A 1-pixel owner keeps its child's fractions in the thousands; size slots (driven by any
    // connected signal) may then make it millions of pixels wide.
    using Corvell::JuceCorvellLib::Utils::kMaxLayoutPixels;
    using Corvell::JuceCorvellLib::Utils::kMaxLayoutPosition;
    // Both modes reach the same excess by different ways. Proportional has a share of 1000 / 1 and
    // multiplies it by 3,000,000; ViewScale multiplies 1000 by the GUI scale of 3,000,000. Either
    // gives 3,000,000,000, beyond the 2,147,483,647 an int can hold, so the value has to be
    // limited before it is converted.
    for (const auto mode : {ChildResizeMode::Proportional, ChildResizeMode::ViewScale})
    {
        FakeRenderState state;
        state.mScaleFactor = 3.0e6f;
        SmartComponent owner("owner");
        owner.SetRenderState(&state);
        owner.setBounds(0, 0, 1, 1);
        auto* child = Adopt(owner, MakeChild("child", {1000, 1000, 1000, 1000}));
        child->SetChildResizeMode(mode);
        // Width and height arrive through separate slots, so the children are placed once with a
        // very wide owner that is still one pixel high.
        GetSlotOf<void(int)>(owner, "SetWidth")(3'000'000);
        GetSlotOf<void(int)>(owner, "SetHeight")(3'000'000);
        EXPECT_EQ(child->getBounds(), juce::Rectangle<int>(kMaxLayoutPosition, kMaxLayoutPosition, kMaxLayoutPixels,
                                                           kMaxLayoutPixels))
            << static_cast<int>(mode);
    }
}

TEST_F(SmartComponentTest, RecordedBoundsSurviveTheNextResize)
{
    SmartComponent owner("owner");
    owner.setBounds(0, 0, 100, 100);
    auto* child = Adopt(owner, MakeChild("child", {0, 0, 10, 10}));
    child->setBounds(50, 20, 30, 10);
    // Replaces the 0 0 10 10 noted at adoption with the present bounds, so doubling the owner
    // gives 100 40 60 20 and not 0 0 20 20.
    child->RecordBoundsInParent();
    owner.setSize(200, 200);
    EXPECT_EQ(child->getBounds(), juce::Rectangle<int>(100, 40, 60, 20));
}

TEST_F(SmartComponentTest, FindChildComponentSearchesOwnedChildrenAndLogsOnceWhenMissing)
{
    LogCapture log({"gui info"});
    SmartComponent owner("panel");
    auto* child = Adopt(owner, MakeChild("row", {}));
    auto* grandchild = Adopt(*child, MakeChild("knob", {}));

    EXPECT_EQ(owner.FindChildComponent("row", false), child);
    // The knob is a grandchild, so a search that stays on one level misses it and logs that.
    EXPECT_EQ(owner.FindChildComponent("knob", false), nullptr);
    EXPECT_EQ(log.Count("Child knob not found for component panel - recursive search : 0"), 1u) << log.AllLines();
    EXPECT_EQ(owner.FindChildComponent("knob", true), grandchild);
    EXPECT_EQ(owner.FindChildComponent("none", true), nullptr);
    // One line from the flat search for knob and one from this recursive search. The recursion
    // passes through row and knob too, but only the component that was asked reports the miss.
    EXPECT_EQ(log.Count("not found for component"), 2u) << log.AllLines();
}

TEST_F(SmartComponentTest, OwnedChildListOperations)
{
    SmartComponent owner("owner");
    auto* a = Adopt(owner, MakeChild("a", {}));
    auto* b = Adopt(owner, MakeChild("b", {}));
    Adopt(owner, MakeChild("c", {}));
    EXPECT_EQ(owner.GetLastAddedChildName(), "c");
    EXPECT_EQ(owner.GetOwnedChildCount(), 3u);
    EXPECT_EQ(owner.GetOwnedChild(0), a);
    // An index outside the list, negative or equal to the count, gives nullptr, so callers need no
    // range check of their own but must test the result.
    EXPECT_EQ(owner.GetOwnedChild(-1), nullptr);
    EXPECT_EQ(owner.GetOwnedChild(3), nullptr);

    // ReleaseChild hands the ownership over in its return value; a name that is no longer in the
    // list gives an empty pointer.
    std::unique_ptr<SmartComponent> released = owner.ReleaseChild("b");
    EXPECT_EQ(released.get(), b);
    EXPECT_EQ(owner.GetOwnedChildCount(), 2u);
    EXPECT_EQ(owner.ReleaseChild("b"), nullptr);

    owner.RemoveChild(a);
    // Without an owner here the component would leak, because RemoveChild only takes it off the
    // list.
    std::unique_ptr<SmartComponent> keep(a); // RemoveChild hands ownership back to whoever holds it
    EXPECT_EQ(owner.GetOwnedChildCount(), 1u);
    owner.DeleteAllChildren();
    EXPECT_EQ(owner.GetOwnedChildCount(), 0u);
    // Being owned and being in the toolkit tree are separate. The component c left the tree
    // because deleting a component detaches it, while the other two live on in released and keep.
    EXPECT_EQ(owner.getNumChildComponents(), 2); // a and b still children of the toolkit tree
}

// --- geometry and text ------------------------------------------------------------------------

TEST_F(SmartComponentTest, DescribeGeometryNamesTheParent)
{
    SmartComponent parent("panel");
    parent.setSize(200, 100);
    auto* knob = Adopt(parent, MakeChild("knob1", {0, 0, 50, 60}));
    // The position is the one passed in, not the component's own, whereas the sizes are read from
    // the component and its parent.
    EXPECT_EQ(knob->DescribeGeometry(3, 4), "Component knob1 (x:3,y:4)(w:50,h:60) Parent panel (w:200,h:100)");
    EXPECT_EQ(parent.DescribeGeometry(0, 0), "Component panel (x:0,y:0)(w:200,h:100)");
}

TEST_F(SmartComponentTest, RotationZeroLeavesNoTransform)
{
    SmartComponent component("dial");
    component.setSize(40, 20);
    component.SetRotation(0.0f);
    EXPECT_FALSE(component.isTransformed());
    component.SetRotation(90.0f);
    EXPECT_TRUE(component.isTransformed());
    // Going back to zero must drop the transform entirely, and isTransformed tells that apart from
    // keeping a rotation that has no effect.
    component.SetRotation(0.0f);
    EXPECT_FALSE(component.isTransformed());
}

TEST_F(SmartComponentTest, SetTextEmitsOnlyOnChange)
{
    SmartComponent component("label");
    SignalRecorder signals(component, {"TextChanged", "TextChangedVoid"});
    component.SetText("Hello");
    component.SetText("Hello");
    // The slot converts first and compares afterwards: HELLO differs from the stored Hello, so a
    // second pair of signals follows. The repeated Hello before it gave none.
    GetSlotOf<void(const std::string&)>(component, "SetTextUpperCase")("hello");
    EXPECT_EQ(component.GetText(), "HELLO");
    EXPECT_EQ(signals.Take(), (Strings {"TextChanged(Hello)", "TextChangedVoid()", "TextChanged(HELLO)",
                                        "TextChangedVoid()"}));
}

// --- listeners and mouse ----------------------------------------------------------------------

TEST_F(SmartComponentTest, ListenerAddedTwiceIsCalledOnceAndEitherSideMayGoFirst)
{
    // Held by pointer so that the component can be destroyed in the middle of the test, while a
    // listener is still attached.
    auto component = std::make_unique<SmartComponent>("pad");
    {
        // The inner scope ends the listener's life first; it has to take itself off the component,
        // which would otherwise keep a dangling pointer.
        RecordingListener listener;
        component->AddListener(&listener);
        component->AddListener(&listener);
        component->mouseEnter(MouseAt(*component));
        EXPECT_EQ(listener.Take(), (Strings {"enter pad"}));
    }
    EXPECT_TRUE(component->GetListeners().empty());

    RecordingListener listener;
    component->AddListener(&listener);
    component.reset();
    EXPECT_EQ(listener.Take(), (Strings {"deleted pad"}));
    // In the opposite order the component says goodbye with a deleted call, and the listener must
    // then have forgotten it.
    EXPECT_TRUE(listener.GetListenedComponents().empty());
}

TEST_F(SmartComponentTest, ClickComesOnPressOrReleaseAsConfigured)
{
    for (const bool onDown : {false, true})
    {
        SmartComponent component("btn");
        component.mClickOnMouseDown = onDown;
        RecordingListener listener;
        component.AddListener(&listener);
        component.mouseDown(MouseAt(component));
        component.mouseUp(MouseAt(component));
        // With the click on the press, listeners hear clicked even before down; otherwise it falls
        // between down and up. Code in a listener that relies on down coming first holds only for
        // the second setting.
        const Strings expected = onDown ? Strings {"clicked btn", "down btn", "up btn"}
                                        : Strings {"down btn", "clicked btn", "up btn"};
        EXPECT_EQ(listener.Take(), expected) << onDown;
    }
}

TEST_F(SmartComponentTest, DisabledComponentStillSignalsButListenersHearOnlyEnterExitAndDoubleClick)
{
    SmartComponent component("btn");
    component.setEnabled(false);
    RecordingListener listener;
    component.AddListener(&listener);
    SignalRecorder signals(component, {"MouseDown", "MouseDownVoid", "MouseClick", "MouseHover", "MouseUpVoid",
                                       "ComponentDraggedY", "MouseDoubleClickVoid"});
    component.mouseEnter(MouseAt(component));
    component.mouseDown(MouseAt(component, 1, 2));
    component.mouseDrag(MouseAt(component, 1, 7));
    component.mouseMove(MouseAt(component));
    component.mouseUp(MouseAt(component));
    component.mouseDoubleClick(MouseAt(component));
    component.mouseExit(MouseAt(component));
    // ComponentDraggedY carries the y of the drag event, 7, and not the distance of 5 from the
    // press. The move adds no line to either record.
    EXPECT_EQ(signals.Take(), (Strings {"MouseHover(1)", "MouseDown(btn)", "MouseDownVoid()", "MouseClick(1)",
                                        "ComponentDraggedY(7)", "MouseUpVoid()", "MouseClick(0)",
                                        "MouseDoubleClickVoid()", "MouseHover(0)"}));
    EXPECT_EQ(listener.Take(), (Strings {"enter btn", "double btn", "exit btn"}));
}

// Whether a press on a component linked to `address` hands it to the desktop.
bool OpensOnPress(const std::string& address)
{
    Strings opened;
    // The opener is static and serves every component, and this one refers to the local list. It
    // is therefore reset below before the list goes out of scope.
    SmartComponent::SetLinkOpener([&opened](const std::string& link) { opened.push_back(link); });
    SmartComponent component("link");
    component.SetUrl(address);
    component.mouseDown(MouseAt(component));
    SmartComponent::SetLinkOpener(nullptr);
    // Exactly one opening counts, so an address opened twice by a single press would show up as
    // false as well.
    return opened.size() == 1;
}

// Links come from GUI files and descriptions: only web and mail addresses are opened.
TEST_F(SmartComponentTest, OnlyWebAndMailAddressesAreOpened)
{
    struct Case
    {
        const char* address;
        bool opened;
    };
    // The scheme is compared without regard to case, and a scheme with nothing after it is
    // refused.
    const Case cases[] = {
        {"https://example.invalid/help", true},
        {"HTTP://example.invalid/faq", true},
        {"mailto:support@example.invalid", true},
        {"https://", false},
        {"/usr/bin/xterm", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"$(touch /tmp/x)", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpensOnPress(c.address), c.opened) << c.address;
}

TEST_F(SmartComponentTest, OfLocalFilesOnlyTheHtmlPagesOfTheBundlesHelpFolderAreOpened)
{
    namespace fs = std::filesystem;
    const fs::path root = MakeTempFolder("shipped-pages");
    Corvell::Resources& resources = *Corvell::Resources::GetInstance();
    // With an empty data root the pack path below would become relative and the file would land in
    // the working directory.
    ASSERT_FALSE(resources.GetDataRoot().empty());
    // A downloaded pack unpacks below the data root, which the resource search list holds too.
    const fs::path pack = fs::path(resources.GetDataRoot()) / "resources" / "help" / "pack.html";
    for (const fs::path& file : { root / "resources/help/manual.html", root / "resources/help/notes.txt",
                                  root / "resources/page.html", root / "elsewhere/page.html", pack })
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "<html></html>";
    }
    // The links check that the target decides and not the name: notes.html has the right ending
    // but leads to a text file, outside.html and pack.html lead out of the folder, and only
    // alias.html ends at a page inside it.
    fs::create_symlink(root / "resources/help/notes.txt", root / "resources/help/notes.html");
    fs::create_symlink(root / "elsewhere/page.html", root / "resources/help/outside.html");
    fs::create_symlink(pack, root / "resources/help/pack.html");
    fs::create_symlink(root / "resources/help/manual.html", root / "resources/help/alias.html");
    // The resource object is shared by the whole process, so its folder is remembered here and put
    // back at the end for the tests that follow.
    const std::string kept = resources.GetResourcesFolder();
    resources.SetResourcesFolder((root / "resources").string());
    const auto url = [](const fs::path& file) { return juce::URL(juce::File(file.string())).toString(false).toStdString(); };
    struct Case
    {
        std::string address;
        bool opened;
    };
    // The address with dots begins with the help folder as text, but resolves to
    // elsewhere/page.html, so it has to be refused like the direct address of that page.
    const Case cases[] = {
        { url(root / "resources/help/manual.html"), true },
        { url(root / "resources/help/alias.html"), true },
        { url(root / "resources/help/notes.txt"), false },
        { url(root / "resources/help/missing.html"), false },
        { url(root / "resources/page.html"), false },
        { url(root / "elsewhere/page.html"), false },
        { url(pack), false },
        { url(root / "resources/help/notes.html"), false },   // a link named .html to a text file
        { url(root / "resources/help/outside.html"), false }, // a link out of the help folder
        { url(root / "resources/help/pack.html"), false },    // a link into the data root
        { "file://" + (root / "resources/help/../../elsewhere/page.html").string(), false },
        { (root / "resources/help/manual.html").string(), false }, // a bare path is no address
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpensOnPress(c.address), c.opened) << c.address;
    resources.SetResourcesFolder(kept);
    // This file lies in the shared data root and not in the temporary folder, so it has to be
    // removed separately.
    KeystrandTest::RemoveTestPath(pack);
}

TEST_F(SmartComponentTest, LinkOpensOnEveryUserPressWhileEnabledOnly)
{
    Strings opened;
    SmartComponent::SetLinkOpener([&opened](const std::string& address) { opened.push_back(address); });
    SmartComponent component("link");
    component.SetUrl("https://example.invalid/help");
    component.mouseDown(MouseAt(component));
    component.mouseDown(MouseAt(component));
    component.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    GetSlotOf<void()>(component, "SimulateMouseDown")();
    component.setEnabled(false);
    component.mouseDown(MouseAt(component));
    SmartComponent::SetLinkOpener(nullptr);
    // Two mouse presses and the return key make three. The SimulateMouseDown slot, which a
    // connected signal could trigger without the user, and the press while disabled add nothing.
    EXPECT_EQ(opened, Strings(3, "https://example.invalid/help"));
}

TEST_F(SmartComponentTest, ReturnKeyPressesOrTellsListeners)
{
    SmartComponent component("btn");
    RecordingListener listener;
    component.AddListener(&listener);
    SignalRecorder signals(component, {"MouseClick"});
    EXPECT_TRUE(component.keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
    // The key runs through a complete press and release, so listeners hear the same order as for a
    // mouse click on release.
    EXPECT_EQ(listener.Take(), (Strings {"down btn", "clicked btn", "up btn"}));
    EXPECT_EQ(signals.Take(), (Strings {"MouseClick(1)", "MouseClick(0)"}));
    // The simulated press must not leave the component looking as if the mouse were over it.
    EXPECT_FALSE(component.IsHovered());

    component.SetReturnKeySimulatesClick(false);
    // With the simulation off, the listener is told about the key, but the key counts as unhandled
    // and may travel on to the parent.
    EXPECT_FALSE(component.keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
    EXPECT_EQ(listener.Take(), (Strings {"return btn"}));
}

/** A close button: its release deletes it, as closing the popup that owns it would. */
class ClosingComponent : public SmartComponent
{
public:
    // Holds a reference to the very pointer that owns this object, so that a release can delete it
    // from within.
    explicit ClosingComponent(std::unique_ptr<SmartComponent>& owner) : SmartComponent("close"), mOwner(owner) {}
    void mouseUp(const juce::MouseEvent& event) override
    {
        // The base handler has to run first: after the reset this object no longer exists, and
        // neither its members nor the base may be touched.
        SmartComponent::mouseUp(event);
        mOwner.reset();
    }

private:
    std::unique_ptr<SmartComponent>& mOwner;
};

TEST_F(SmartComponentTest, ReturnOnAComponentThatItsPressDeletesEndsThePressThere)
{
    std::unique_ptr<SmartComponent> owner;
    // The constructor only binds the reference, so passing the still empty pointer is fine; the
    // assignment fills it afterwards.
    owner = std::make_unique<ClosingComponent>(owner);
    // The component is deleted halfway through keyPressed, which must notice that, leave its
    // members alone and still report the key as handled.
    EXPECT_TRUE(owner->keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
    EXPECT_EQ(owner, nullptr);
}

TEST_F(SmartComponentTest, ArrowAndEscapeKeysAreHandledWhenAListenerSaysSo)
{
    SmartComponent component("list");
    RecordingListener listener;
    component.AddListener(&listener);
    // The listener is told about the key in both rounds; its answer alone decides what keyPressed
    // returns.
    for (const bool handles : {false, true})
    {
        listener.mHandleKeys = handles;
        EXPECT_EQ(component.keyPressed(juce::KeyPress(juce::KeyPress::upKey)), handles);
        EXPECT_EQ(component.keyPressed(juce::KeyPress(juce::KeyPress::downKey)), handles);
        EXPECT_EQ(component.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)), handles);
        EXPECT_EQ(listener.Take(), (Strings {"arrow up list", "arrow down list", "escape list"}));
    }
    // An ordinary letter is not handled, and Tab has nowhere to go because no accessibility layer
    // is set.
    EXPECT_FALSE(component.keyPressed(juce::KeyPress('a')));
    EXPECT_FALSE(component.keyPressed(juce::KeyPress(juce::KeyPress::tabKey)));
}

/** A layer over a fixed member list that steps from its current member. */
class ListLayer : public IAccessibilityLayer
{
public:
    SmartComponent* StepMember(bool forwards) override
    {
        if (mMembers.empty())
            return nullptr;
        const int n = static_cast<int>(mMembers.size());
        // Stepping back adds n - 1 instead of subtracting 1, which keeps the result from going
        // negative: from 0 among 5 members, (0 + 4) % 5 = 4.
        mCurrent = (mCurrent + (forwards ? 1 : n - 1)) % n;
        return mMembers[static_cast<std::size_t>(mCurrent)];
    }
    void SetCurrentMember(SmartComponent* member) override
    {
        // A component that is not in the list leaves the current member where it was.
        for (std::size_t i = 0; i < mMembers.size(); ++i)
            if (mMembers[i] == member)
                mCurrent = static_cast<int>(i);
    }
    SmartComponent* FindShortcut(const juce::KeyPress&) override { return nullptr; }
    SmartComponent* GetFirstFocusableOfCurrentLayer() override { return nullptr; }

    std::vector<SmartComponent*> mMembers;
    int mCurrent = 0;
};

TEST_F(SmartComponentTest, TabSkipsHiddenDisabledAndUnfocusableMembers)
{
    SmartComponent root("root");
    root.setSize(100, 100);
    // Visible members count as showing only inside a real window, so the root is put on the
    // desktop.
    root.addToDesktop(0);
    root.setVisible(true);
    ListLayer layer;
    std::vector<SmartComponent*> members;
    for (const std::string name : {"a", "hidden", "disabled", "nofocus", "e"})
    {
        auto* member = Adopt(root, MakeChild(name, {0, 0, 10, 10}));
        member->setWantsKeyboardFocus(name != "nofocus");
        member->SetAccessibilityLayer(&layer);
        members.push_back(member);
    }
    members[1]->juce::Component::setVisible(false);
    members[2]->setEnabled(false);
    layer.mMembers = members;

    // On a machine without a display the window does not show, and the steps below would fail for
    // a reason unrelated to tabbing.
    if (!root.isShowing())
        GTEST_SKIP() << "no display to show a window on";
    layer.mCurrent = 0;
    EXPECT_TRUE(members[0]->keyPressed(juce::KeyPress(juce::KeyPress::tabKey)));
    // The forward step passes 1 (hidden), 2 (disabled) and 3 (takes no focus) and stops at 4. With
    // shift it passes the same three in reverse and gets back to 0.
    EXPECT_EQ(layer.mCurrent, 4);
    layer.mCurrent = 4;
    EXPECT_TRUE(members[4]->keyPressed(juce::KeyPress(juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_EQ(layer.mCurrent, 0);
}

// --- attribute slots and table ----------------------------------------------------------------

TEST_F(SmartComponentTest, SetAttributeSlotsWriteByNameAndRefuseWhatTheTableRefuses)
{
    LogCapture log({"gui warning"});
    SmartComponent component("panel");
    auto setInt = GetSlotOf<void(const std::string&, int)>(component, "SetAttributeInt");
    auto setStr = GetSlotOf<void(const std::string&, const std::string&)>(component, "SetAttributeStr");
    auto setDouble = GetSlotOf<void(const std::string&, double)>(component, "SetAttributeDouble");
    auto setColour = GetSlotOf<void(const std::string&, const std::string&)>(component, "SetAttributeColor");

    setInt("tooltip-delay-ms", 500);
    EXPECT_EQ(component.mTooltipDelayMs, 500);
    setInt("tooltip", 5);
    EXPECT_EQ(component.mTooltip, "") << "a number for a text is refused";
    setInt("no-such", 1);
    // An unknown name is logged and otherwise ignored; the call itself returns normally.
    EXPECT_EQ(log.Count("Slot SetAttributeInt: attribute 'no-such' not found in component panel"), 1u)
        << log.AllLines();
    setStr("title", "renamed");
    // From here on the component's name is renamed, which is also the name the later colour
    // warning has to show.
    EXPECT_EQ(component.getName(), "renamed");
    setDouble("bg-image-margin-x", 2.5);
    EXPECT_FLOAT_EQ(component.mBgImageMarginX, 2.5f);
    setColour("disable-color", "ff112233");
    EXPECT_EQ(component.mDisabledColour, juce::Colour(0xff112233));
    setColour("disable-color", "not a colour");
    // A malformed colour leaves the previous one in place, and the same holds for the background
    // below.
    EXPECT_EQ(component.mDisabledColour, juce::Colour(0xff112233));
    GetSlotOf<void(const std::string&)>(component, "SetBackgroundColor")("ff00ff00");
    GetSlotOf<void(const std::string&)>(component, "SetBackgroundColor")("#zz");
    EXPECT_EQ(component.GetBackground().GetColour(), juce::Colour(0xff00ff00));
    EXPECT_EQ(log.Count("Slot SetBackgroundColor: colour '#zz' malformed in component renamed"), 1u) << log.AllLines();

    GetSlotOf<void(double)>(component, "SetBgImageMarginY")(1.25);
    EXPECT_FLOAT_EQ(component.mBgImageMarginY, 1.25f);
    GetSlotOf<void(int)>(component, "SetFitWidthToText")(1);
    EXPECT_TRUE(component.mFitWidthToText);
}

TEST_F(SmartComponentTest, AValueTheTableRefusesIsLoggedInsteadOfThrownIntoTheEventThatSentIt)
{
    // Connections of the GUI XML: a click writing a text into a number, a drag's y (negative
    // above the component) into a float attribute far too small for it.
    LogCapture log({"gui error"});
    SmartComponent source("source");
    SmartComponent target("target");
    target.setBounds(3, 4, 10, 10);
    struct Case
    {
        const char* signal;
        const char* slot;
        const char* logged;
    };
    // MouseDownVoid has no arguments, so the values come from the slot text. Each fails in its own
    // way: left is no number for x, 5 is no text for tooltip, and 1e300 is far above the largest
    // float, about 3.4e38.
    const Case cases[] = {
        {"MouseDownVoid", "SetAttributeStr('x', 'left')", "Slot SetAttributeStr of component target failed: "},
        {"MouseDownVoid", "SetAttributeInt('tooltip', 5)", "Slot SetAttributeInt of component target failed: "},
        {"MouseDownVoid", "SetBgImageMarginX(1e300)", "Slot SetBgImageMarginX of component target failed: "},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(SignalConnector(&source, &target).Connect(c.signal, c.slot)) << c.slot;
        EXPECT_NO_THROW(source.mouseDown(MouseAt(source))) << c.slot;
        EXPECT_EQ(log.Count(c.logged), 1u) << log.AllLines();
        // Without the disconnect, the next press would also run this slot again and log its
        // message a second time.
        ASSERT_TRUE(SignalConnector(&source, &target).Disconnect(c.signal, c.slot));
    }
    EXPECT_EQ(target.getBounds(), juce::Rectangle<int>(3, 4, 10, 10));
    EXPECT_EQ(target.mTooltip, "");
    EXPECT_FLOAT_EQ(target.mBgImageMarginX, 0.0f);
}

TEST_F(SmartComponentTest, GeometryAndModeRowsOfTheAttributeTable)
{
    SmartComponent component("panel");
    component.setBounds(10, 20, 30, 40);
    const auto& table = component.GetAttributesTable();
    // Each geometry setter changes its own number and keeps the other three, so x and w can be set
    // one after the other in either order.
    table.GetEntry("x").setter(component, AttributeValue(5));
    EXPECT_EQ(component.getBounds(), juce::Rectangle<int>(5, 20, 30, 40));
    table.GetEntry("w").setter(component, AttributeValue(70));
    EXPECT_EQ(component.getBounds(), juce::Rectangle<int>(5, 20, 70, 40));

    // Three attributes share one mode: each of these rows overwrites the result of the one before
    // it.
    table.GetEntry("using-scale").setter(component, AttributeValue(false));
    EXPECT_EQ(component.GetChildResizeMode(), ChildResizeMode::Proportional);
    table.GetEntry("using-desktop-scale").setter(component, AttributeValue(true));
    EXPECT_EQ(component.GetChildResizeMode(), ChildResizeMode::DesktopScale);
    table.GetEntry("is-resizing").setter(component, AttributeValue(false));
    EXPECT_EQ(component.GetChildResizeMode(), ChildResizeMode::None);

    table.GetEntry("hover-color").setter(component, AttributeValue(juce::Colour(0xff00ff00)));
    EXPECT_EQ(table.GetEntry("hover-color").getter(component).ToColour(), juce::Colour(0xff00ff00));
    EXPECT_TRUE(component.IsRepaintingOnMouseActivity());
    // Transparency is what counts, not the colour value: white with zero alpha means no hover
    // colour, and repainting on mouse activity goes off with it.
    table.GetEntry("hover-color").setter(component, AttributeValue(juce::Colour(0x00FFFFFF)));
    EXPECT_FALSE(component.IsRepaintingOnMouseActivity());
    EXPECT_TRUE(table.GetEntry("hover-color").getter(component).ToColour().isTransparent());

    // The two fit options exclude each other, and the one set last wins, so fitting the width
    // switches the height off again.
    table.GetEntry("fit-height-to-text").setter(component, AttributeValue(true));
    table.GetEntry("fit-width-to-text").setter(component, AttributeValue(true));
    EXPECT_FALSE(component.mFitHeightToText);
    EXPECT_TRUE(component.mFitWidthToText);

    EXPECT_NE(table.FindEntry("hover-bg-color"), nullptr);
    EXPECT_NE(table.FindEntry("disable-text-color"), nullptr);
    EXPECT_EQ(table.GetEntry("alpha-hit-test").getter(component).ToBool(), true);
}

TEST_F(SmartComponentTest, CopyAttributesFromCopiesAllButTheTitle)
{
    SmartComponent source("source");
    // All three differ from the defaults, so finding them in the target proves that they were
    // copied.
    source.mTooltip = "tip";
    source.mTooltipDelayMs = 900;
    source.mDisabledColour = juce::Colour(0xff010203);
    SmartComponent target("target");
    target.CopyAttributesFrom(source);
    EXPECT_EQ(target.getName(), "target");
    EXPECT_EQ(target.mTooltip, "tip");
    EXPECT_EQ(target.mTooltipDelayMs, 900);
    EXPECT_EQ(target.mDisabledColour, juce::Colour(0xff010203));
}

TEST_F(SmartComponentTest, CopyDrawableKeepsTheConcreteClass)
{
    using namespace Corvell::JuceCorvellLib;
    // No drawable is valid input and gives an empty result, not an exception.
    EXPECT_EQ(SmartComponent::CopyDrawable(nullptr), nullptr);
    DrawableImage image("img");
    auto imageCopy = SmartComponent::CopyDrawable(&image);
    EXPECT_NE(dynamic_cast<DrawableImage*>(imageCopy.get()), nullptr);
    ADrawable plain("plain");
    plain.SetText("abc");
    auto plainCopy = SmartComponent::CopyDrawable(&plain);
    ASSERT_NE(dynamic_cast<ADrawable*>(plainCopy.get()), nullptr);
    // The copy of a plain drawable must not turn into an image, so the type is checked in both
    // directions.
    EXPECT_EQ(dynamic_cast<DrawableImage*>(plainCopy.get()), nullptr);
    EXPECT_EQ(dynamic_cast<ADrawable*>(plainCopy.get())->GetText(), "abc");
    DrawableLine line("line");
    EXPECT_NE(dynamic_cast<DrawableLine*>(SmartComponent::CopyDrawable(&line).get()), nullptr);
    FilledDrawable filled("fill");
    try
    {
        // A class the copy function does not know raises an exception that names the drawable,
        // instead of silently yielding a copy of the wrong class.
        SmartComponent::CopyDrawable(&filled);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::exception& e)
    {
        EXPECT_NE(std::string(e.what()).find("Can't copy drawable fill: Unknown drawable type."), std::string::npos)
            << e.what();
    }
}

// --- named images -----------------------------------------------------------------------------

TEST_F(SmartComponentTest, NoImageIsStoredButGivesNoImage)
{
    SmartComponent component("panel");
    // An empty path stores nothing and reports false. NO_IMAGE is a stored value of its own: it is
    // accepted and kept as the path, but yields an invalid image.
    EXPECT_FALSE(component.SetNamedImageFromPath("bg-image", "", true));
    EXPECT_FALSE(component.HasNamedImage("bg-image"));
    EXPECT_TRUE(component.SetNamedImageFromPath("bg-image", "NO_IMAGE", true));
    EXPECT_EQ(component.GetBackgroundImagePath(), "NO_IMAGE");
    EXPECT_FALSE(component.GetNamedImage("bg-image").isValid());
    EXPECT_FALSE(component.SetNamedImageFromPath("bg-image", "images/missing-for-sure.png", false));
    // A path that cannot be loaded leaves the earlier entry untouched, so a failed change does not
    // lose the setting.
    EXPECT_EQ(component.GetBackgroundImagePath(), "NO_IMAGE");

    auto setBackground = GetSlotOf<void(const std::string&)>(component, "SetBackgroundImage");
    // Through the slot, an empty path removes the entry, and with it the stored NO_IMAGE.
    setBackground("");
    EXPECT_FALSE(component.HasNamedImage("bg-image"));
}

TEST_F(SmartComponentTest, CurrentBackgroundRoleFollowsState)
{
    SmartComponent component("panel");
    EXPECT_EQ(component.GetCurrentBackgroundImageName(), "bg-image");
    // NO_IMAGE is enough to make a role count as set, so the test needs no image file.
    component.SetNamedImage("bg-image-hover", "NO_IMAGE");
    GetSlotOf<void(int)>(component, "SimulateMouseHover")(1);
    EXPECT_TRUE(component.IsHovered());
    EXPECT_EQ(component.GetCurrentBackgroundImageName(), "bg-image-hover");
    EXPECT_EQ(&component.GetCurrentDrawable(), &component.GetHoverDrawable());
    component.setEnabled(false);
    // Disabled takes precedence over hovered, but only once it has an image of its own; until then
    // the name falls back to the hover image.
    EXPECT_EQ(component.GetCurrentBackgroundImageName(), "bg-image-hover");
    component.SetNamedImage("disable-bg-image", "NO_IMAGE");
    EXPECT_EQ(component.GetCurrentBackgroundImageName(), "disable-bg-image");
    // The addresses are compared because the getters return references, and the current one must
    // be the very object of that state.
    EXPECT_EQ(&component.GetCurrentDrawable(), &component.GetDisabledDrawable());
}

} // namespace
} // namespace KeystrandTest
