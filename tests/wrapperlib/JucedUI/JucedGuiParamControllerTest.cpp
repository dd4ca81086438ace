// Views bound through the shell's builder to the controller's parameters: what they hear of
// other roads' changes, what their own edits send, and how unknown and rebound parameters
// behave.

#include "jucecorvelllib/src/DeclarativeUI/DiscreteParamConverter.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/MidiAssignable.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/Midi/MidiAssignmentChangedData.h"
#include "jucecorvelllib/src/widgets/sliders/ISlider.h"
#include "jucecorvelllib/src/widgets/sliders/Sliders.h"
#include "basictools/stlutils/CException.h"
#include "tests/wrapperlib/JucedUI/RecordingParamManager.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SignalTestBoard.h"
#include "tests/support/LogCapture.h"
#include "wrapperlib/src/JucedUI/JucedGuiParamController.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/Params/BaseParameter.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InternalParam.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/Params/ParameterNotifier.h"
#include "wrapperlib/src/Params/VstParam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::WrapperLib;
using Corvell::JuceCorvellLib::DeclarativeUI::IViewControlled;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;

using FakeParamManager = KeystrandTest::RecordingParamManager;

/** The MIDI learn side: learn mode, the selected parameter and the parameter that tells of both. */
class FakeMidiManager : public Corvell::JuceCorvellLib::IMidiAssignmentManager
{
public:
    // This fake gives fixed answers to questions about controllers, so a result in these tests
    // never depends on the layout of a MIDI device.
    bool IsAftertouchController(int32_t) const noexcept override { return false; }
    bool IsPitchBendController(int32_t) const noexcept override { return false; }
    bool CheckControllerLayout(int32_t, int32_t) const noexcept override { return true; }
    // Learn mode and the selection are plain stored values that the tests write directly. Changing
    // them tells nobody: a controller hears of a change only when a test also sets one of the
    // parameters whose ids are given below.
    bool IsMidiLearnActive() const noexcept override { return mLearn; }
    void SetMidiLearnMode(bool on) override { mLearn = on; }
    int32_t GetSelectedParamForMidiLearn() override { return mSelected; }
    // The flag is dropped here. The tests read what a press selects, with its on, off and learn
    // parts, from the parameter manager's recorded edits and not from this object.
    void SelectParamForMidiLearn(int32_t id, bool) override { mSelected = id; }
    // The five ids that follow tell a controller which parameters to watch beside its own. The
    // fixture adds a parameter under each of them, so a change of the switch, target or assignment
    // can be played through the same road as a value change.
    int32_t GetMidiAssignParamId() const override { return kLearnParam; }
    int32_t GetMidiAssignmentChangedParamId() const override { return kAssignmentParam; }
    int32_t GetMidiLearnTargetParamId() const override { return kLearnTargetParam; }
    int32_t GetMapAssignModeParamId() const override { return kMapModeParam; }
    int32_t GetMapAssignTargetParamId() const override { return kMapTargetParam; }
    std::string GetParamName(uint32_t) const override { return {}; }

    // As the controller declares them: internal ids, which read negative as int32.
    static constexpr int32_t kLearnParam = static_cast<int32_t>(MakeInternalParamId(0, 50));
    static constexpr int32_t kAssignmentParam = static_cast<int32_t>(MakeInternalParamId(0, 51));
    static constexpr int32_t kLearnTargetParam = static_cast<int32_t>(MakeInternalParamId(0, 52));
    // This one is a plain id, not an internal one, and the fixture adds it with AddParam like
    // Volume or Attack. The mapping switch is thus an ordinary parameter, while the target that
    // goes with it is internal.
    static constexpr int32_t kMapModeParam = 53;
    static constexpr int32_t kMapTargetParam = static_cast<int32_t>(MakeInternalParamId(0, 54));
    bool mLearn = false;
    // Parameter ids travel as int32 here and -1 stands for no parameter, so a fresh fixture starts
    // with nothing selected.
    int32_t mSelected = -1;
};

/** A bound view that records what reaches it. */
class RecordingView : public SmartComponent, public IViewControlled
{
public:
    // The bases are constructed in the order of the class head, so the SmartComponent part already
    // exists when IViewControlled receives this. The view's own vectors do not exist yet at that
    // point; they begin empty after both bases are done.
    RecordingView(Corvell::JuceCorvellLib::DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t id)
        : SmartComponent("view"), IViewControlled(generator, id, this)
    {
    }
    // The call sits in the most derived destructor, whose body runs while mRefreshed and mNotified
    // are still alive. Left to a base destructor, it would come after they are gone.
    ~RecordingView() override { EndSlotLifetime(); }

    // Records the id and then reads the value back through the controller instead of receiving it,
    // so mShown proves that the new value was already readable when the view was told.
    void UpdateViewFromModel(std::int32_t paramId) override
    {
        mRefreshed.push_back(paramId);
        mShown = GetParameterController(paramId).GetValue();
    }
    // The value comes with the call and is kept as text with the six decimals of std::to_string:
    // parameter 1 at 0.75 gives "1=0.750000". Expected strings must be built the same way.
    void OnValueNotification(std::int32_t paramId, float value) override
    {
        mNotified.push_back(std::to_string(paramId) + "=" + std::to_string(value));
    }

    // Asks with -1 in place of an id, so a test reaches the view's single binding without
    // repeating the number it was bound to, also after the binding has moved to another parameter.
    Corvell::JuceCorvellLib::DeclarativeUI::IParameterController& Controller() { return GetParameterController(-1); }

    // Ids in order of arrival. Tests clear this after binding a view or preparing the parameters,
    // so that refreshes from the setup do not count in the expectation.
    std::vector<std::int32_t> mRefreshed;
    std::vector<std::string> mNotified;
    // Starts outside the range 0 to 1 of the host parameters, so a view that was never refreshed
    // cannot pass for one that shows a real value.
    float mShown = -1.0f;
};

class JucedBindingTest : public testing::Test
{
protected:
    JucedBindingTest()
    {
        // The three parameters differ on purpose: Volume has a default away from zero, Attack
        // often loses its MIDI flag to serve as the one that cannot be learnt, and Waveform has
        // three discrete values, which the index tests count on.
        mParams.AddParam(1, "Volume", 0.7f);
        mParams.AddParam(2, "Attack", 0.0f);
        mParams.AddParam(3, "Waveform", 0.0f, 3);
        JucedUIBuilderContext context;
        // The context takes the address of the manager, so parameters that a test adds after the
        // builder was made, such as 40, are still found.
        context.mParamManager = &mParams;
        // The lambda captures the fixture, so the builder that receives it must not outlive the
        // fixture. The test of parameter references goes through this lookup for its names.
        context.mFindParamByName = [this](const std::string& name) { return mParams.FindIdByName(name); };
        context.mMidiManager = &mMidi;
        mParams.AddInternalParam(FakeMidiManager::kLearnParam, "MidiLearn", 0.0f);
        // Carries a block of bytes and not a float: an assignment record names a parameter, a
        // controller number and a channel together, which a single value could not hold.
        mParams.AddDataParam(FakeMidiManager::kAssignmentParam, "ParamIdMidiAssignmentChanged");
        // The value is itself a parameter id stored as a float, so 3.0 means Waveform and -1.0
        // means no parameter. The map-assign target below works the same way.
        mParams.AddInternalParam(FakeMidiManager::kLearnTargetParam, "CurrentParamIdSelectedForMidiCCAssignment", -1.0f);
        mParams.AddParam(FakeMidiManager::kMapModeParam, "MapAssignModeOn", 0.0f);
        mParams.AddInternalParam(FakeMidiManager::kMapTargetParam, "CurrentMapAssignTargetParamId", -1.0f);
        mBuilder = std::make_unique<JucedUIBuilder>(std::move(context), &mRoot, 0);
    }

    // The order of these members matters at the end of a test. Members are destroyed in reverse,
    // so the builder goes first, while the root component and the two managers it was given
    // pointers to still exist. Views are locals of the test bodies and go before any of them.
    FakeMidiManager mMidi;
    FakeParamManager mParams;
    SmartComponent mRoot;
    std::unique_ptr<JucedUIBuilder> mBuilder;
};

// A view that heard back its own edit would fight the user's hand during a drag, so the test sends
// one change from the host and one from the view and expects a refresh from the first alone.
TEST_F(JucedBindingTest, BoundViewFollowsHostChangesButNotItsOwnEdits)
{
    RecordingView view(mBuilder.get(), 1);
    // Establishes that the builder hands out the shell's own controller class. Later tests cast to
    // it by reference, where a different class would throw std::bad_cast instead of giving a
    // readable failure.
    ASSERT_NE(dynamic_cast<JucedGuiParamController*>(&view.Controller()), nullptr);
    EXPECT_FLOAT_EQ(view.Controller().GetValue(), 0.7f);
    view.mRefreshed.clear();

    mParams.HostSets(1, 0.25f);
    EXPECT_EQ(view.mRefreshed, std::vector<std::int32_t>({ 1 }));
    EXPECT_FLOAT_EQ(view.mShown, 0.25f);

    view.mRefreshed.clear();
    // With false as the second argument the edit is stored but the view is not refreshed. The
    // value check that follows is needed because an edit that went nowhere would leave the view
    // silent too.
    view.Controller().SetValue(0.6f, false);
    EXPECT_FLOAT_EQ(mParams.Value(1), 0.6f);
    EXPECT_TRUE(view.mRefreshed.empty()) << "the view heard back its own edit";

    // Changes of other parameters do not reach it.
    mParams.HostSets(2, 0.5f);
    EXPECT_TRUE(view.mRefreshed.empty());
}

// Each recorded edit reads as action, change source, parameter id, for example "set <source> 1".
// Comparing the whole list checks the order and the source of the four calls in one step.
TEST_F(JucedBindingTest, ADragIsOneGestureWithTheControllersOwnSource)
{
    RecordingView view(mBuilder.get(), 1);
    auto& controller = dynamic_cast<JucedGuiParamController&>(view.Controller());
    const std::string own = std::to_string(controller.GetOwnChangeSource());
    // Sources a controller registers for itself start at kFirstRegistered. Staying in that range
    // keeps a controller's edits apart from fixed sources such as kShell or kInfoChange, and that
    // difference is what lets it recognise its own change when it comes back.
    EXPECT_GE(controller.GetOwnChangeSource(), ChangeSource::kFirstRegistered);

    controller.BeginGesture();
    // The first edit does not ask for a notification and the second does. Both must reach the
    // manager in the same way, since the flag concerns the view and not what is sent.
    controller.SetValue(0.4f, false);
    controller.SetValue(0.5f, true);
    controller.EndGesture();
    EXPECT_EQ(mParams.mEdits, std::vector<std::string>({ "begin " + own + " 1", "set " + own + " 1", "set " + own + " 1",
                                                          "end " + own + " 1" }));
    // Asked to notify, the view is refreshed once, by the controller itself.
    EXPECT_EQ(view.mRefreshed.back(), 1);
}

// The change source decides which of the view's two callbacks is used. A change marked kInfoChange
// goes to OnValueNotification with its float and leaves UpdateViewFromModel alone, so the view
// does not take the information for a new value to show.
TEST_F(JucedBindingTest, InformationChangesCarryTheirFloatToTheValueNotification)
{
    RecordingView view(mBuilder.get(), 1);
    view.mRefreshed.clear();
    mParams.HostSets(1, 0.75f, ChangeSource::kInfoChange);
    EXPECT_EQ(view.mNotified, std::vector<std::string>({ "1=" + std::to_string(0.75f) }));
    EXPECT_TRUE(view.mRefreshed.empty());
}

// No parameter 99 was added, yet binding to it still yields a usable controller, so a layout that
// names an absent parameter can be built. Its reads come from a fallback and its edits end in the
// controller, even with a full gesture around them.
TEST_F(JucedBindingTest, AnUnknownParameterReadsItsDefaultAndSendsNothing)
{
    RecordingView view(mBuilder.get(), 99);
    auto& controller = view.Controller();
    EXPECT_FLOAT_EQ(controller.GetValue(), 0.5f); // the fallback descriptor's default
    controller.BeginGesture();
    controller.SetValue(0.2f, true);
    controller.EndGesture();
    EXPECT_TRUE(mParams.mEdits.empty());
}

TEST_F(JucedBindingTest, RebindingMovesTheListenerToTheNewParameter)
{
    RecordingView view(mBuilder.get(), 1);
    // The pointer is taken before the move and used after it: rebinding changes the parameter
    // inside the same controller object, so those who hold the controller need not fetch it again.
    auto* controller = dynamic_cast<JucedGuiParamController*>(&view.Controller());
    ASSERT_NE(controller, nullptr);
    // Index 0 is the view's first binding, and 2 is the id of Attack, which the name check below
    // confirms.
    view.SetParamIdForIndex(0, 2);
    EXPECT_EQ(controller->GetParamId(), 2);
    EXPECT_EQ(controller->GetName(), "Attack");
    view.mRefreshed.clear();
    // The old parameter is changed first. If its listener had stayed behind, the refresh would
    // show up here, before the change of the new parameter could hide it.
    mParams.HostSets(1, 0.1f);
    EXPECT_TRUE(view.mRefreshed.empty());
    mParams.HostSets(2, 0.3f);
    EXPECT_EQ(view.mRefreshed, std::vector<std::int32_t>({ 2 }));

    // -1 detaches it.
    mBuilder->RebindParameterController(*controller, -1, &view);
    EXPECT_FALSE(controller->IsRegisteredFor(2));
    view.mRefreshed.clear();
    mParams.HostSets(2, 0.9f);
    EXPECT_TRUE(view.mRefreshed.empty());
}

// Whether a view shows learn state depends on its parameter's flag as well as on the switch.
// Attack loses the flag and must stay unmarked through the same change that marks Volume.
TEST_F(JucedBindingTest, LearnStateFollowsTheLearnParameterForAssignableParametersOnly)
{
    mParams.mDescriptors[2].mFlags &= ~ParamFlags::kMidiAssignable;
    RecordingView volume(mBuilder.get(), 1);
    RecordingView attack(mBuilder.get(), 2);
    // GetMidiLearnState gives a reference to the controller's own record, so one fetch is enough:
    // each later expectation sees the record as the latest change left it.
    const auto& volumeState = dynamic_cast<JucedGuiParamController&>(volume.Controller()).GetMidiLearnState();
    const auto& attackState = dynamic_cast<JucedGuiParamController&>(attack.Controller()).GetMidiLearnState();
    EXPECT_FALSE(volumeState.mLearnActive);

    // The manager's state is set before the parameter is changed, because the parameter change is
    // the moment at which the controllers look. In the other order they would still find no
    // parameter selected.
    mMidi.mLearn = true;
    mMidi.mSelected = 1;
    mParams.HostSets(FakeMidiManager::kLearnParam, 1.0f);
    EXPECT_TRUE(volumeState.mLearnActive);
    EXPECT_TRUE(volumeState.mLearnTarget);
    EXPECT_FALSE(attackState.mLearnActive);
    // The learn parameter is not the view's own: its changes do not refresh the view.
    EXPECT_EQ(std::count(volume.mRefreshed.begin(), volume.mRefreshed.end(), FakeMidiManager::kLearnParam), 0);

    mMidi.mSelected = 2;
    mParams.HostSets(FakeMidiManager::kLearnParam, 0.0f);
    EXPECT_FALSE(volumeState.mLearnTarget);

    mParams.mEdits.clear();
    // The first argument chooses between picking and unpicking, and the second adds the learn mark
    // to the edit: false and true give "select 1 on learn".
    EXPECT_TRUE(volume.Controller().SelectForMidiAssignment(false, true));
    EXPECT_EQ(mParams.mEdits, std::vector<std::string>({ "select 1 on learn" }));
}

// The manager may hear of the learn switch after the views do (listeners are called in no set
// order): the switch's own value decides, and a press right after it picks the parameter.
TEST_F(JucedBindingTest, LearnStateTakesTheSwitchsValueBeforeTheManagerHasSeenIt)
{
    RecordingView volume(mBuilder.get(), 1);
    // Init ties the view's own MIDI record, read through GetMidiAssignable, to the controller. The
    // test can then compare the controller's state with the copy that the view keeps for itself.
    Corvell::JuceCorvellLib::DeclarativeUI::MidiAssignable::Init(volume, &mMidi, &volume);
    auto& controller = dynamic_cast<JucedGuiParamController&>(volume.Controller());
    // In every row the manager says the opposite of the switch. If a controller asked the manager,
    // each row would come out reversed.
    struct Case
    {
        float mSwitch;
        bool mManagerSays;
        bool mLearnActive;
    };
    // The values 0.4 and 0.6 lie on both sides of the middle: 0.6 reads as on and 0.4 as off, so
    // the switch is judged by a threshold and not by being exactly 1.
    for (const Case& c : { Case { 1.0f, false, true }, Case { 0.0f, true, false }, Case { 0.6f, false, true },
                           Case { 0.4f, true, false } })
    {
        mMidi.mLearn = c.mManagerSays;
        mParams.HostSets(FakeMidiManager::kLearnParam, c.mSwitch);
        EXPECT_EQ(controller.GetMidiLearnState().mLearnActive, c.mLearnActive) << c.mSwitch;
        EXPECT_EQ(volume.GetMidiAssignable(1).mLearnActive, c.mLearnActive) << c.mSwitch;
    }

    // The same disagreement is set up once more for a press: the manager still says off while the
    // switch is on. The press must be taken as a learn press and not be dropped.
    mMidi.mLearn = false;
    mParams.HostSets(FakeMidiManager::kLearnParam, 1.0f);
    mParams.mEdits.clear();
    controller.NotifyMouseDown(false, true);
    EXPECT_EQ(mParams.mEdits, std::vector<std::string>({ "select 1 on learn" }));
}

// Four separate abilities come from two words of the descriptor. The MIDI and third abilities are
// read from the flags, the secondary and mappable ones from the mapping roles. The last row sets
// the four bits together to show that none shuts out another.
TEST_F(JucedBindingTest, CapabilitiesComeFromTheDescriptorsFlagsAndRoles)
{
    struct Case
    {
        const char* name;
        uint32_t flags;
        uint32_t roles;
        bool midi, secondary, mappable, third;
    };
    const std::vector<Case> cases {
        { "plain", 0, 0, false, false, false, false },
        { "midi", ParamFlags::kMidiAssignable, 0, true, false, false, false },
        { "map assignable", 0, ParamFlags::kMappingRoleMapAssignable, false, true, false, false },
        { "mappable", 0, ParamFlags::kMappingRoleMappable, false, false, true, false },
        { "transfer target", ParamFlags::kParamTransferTarget, 0, false, false, false, true },
        // Other roles and flags grant nothing.
        { "mapping param", ParamFlags::kRealtimeMidi, ParamFlags::kMappingRoleMappingParam, false, false, false, false },
        { "all", ParamFlags::kMidiAssignable | ParamFlags::kParamTransferTarget,
          ParamFlags::kMappingRoleMappable | ParamFlags::kMappingRoleMapAssignable, true, true, true, true },
    };
    for (const Case& c : cases)
    {
        // The descriptor is changed before the view of this row is built, and that view is gone at
        // the end of the row, so no binding carries the flags of an earlier row.
        mParams.mDescriptors[1].mFlags = c.flags;
        mParams.mDescriptors[1].mMappingRoles = c.roles;
        RecordingView view(mBuilder.get(), 1);
        Corvell::JuceCorvellLib::DeclarativeUI::MidiAssignable::Init(view, &mMidi, &view);
        // The view's record is compared beside the controller's answers, since it holds the same
        // four abilities a second time and could drift from them.
        const auto& record = view.GetMidiAssignable(1);
        EXPECT_EQ(view.Controller().IsMidiAssignable(), c.midi) << c.name;
        EXPECT_EQ(view.Controller().IsSecondaryAssignable(), c.secondary) << c.name;
        EXPECT_EQ(view.Controller().IsMappable(), c.mappable) << c.name;
        EXPECT_EQ(view.Controller().IsThirdAssignable(), c.third) << c.name;
        EXPECT_EQ(record.mAssignable, c.midi) << c.name;
        EXPECT_EQ(record.mSecondaryAssignable, c.secondary) << c.name;
        EXPECT_EQ(record.mMappable, c.mappable) << c.name;
        EXPECT_EQ(record.mThirdAssignable, c.third) << c.name;
    }
}

// Attack can be map assigned but not learnt, and Waveform can be neither. The target outline needs
// one of the two abilities, whereas the learn mode mark needs the MIDI one, so Attack gets the
// first without the second and Waveform gets nothing.
TEST_F(JucedBindingTest, ASecondaryAssignableParameterShowsTheTargetOutlineButNotLearnMode)
{
    mParams.mDescriptors[2].mFlags &= ~ParamFlags::kMidiAssignable;
    mParams.mDescriptors[2].mMappingRoles = ParamFlags::kMappingRoleMapAssignable;
    mParams.mDescriptors[3].mFlags &= ~ParamFlags::kMidiAssignable;
    RecordingView attack(mBuilder.get(), 2);
    RecordingView waveform(mBuilder.get(), 3);
    for (RecordingView* view : { &attack, &waveform })
        Corvell::JuceCorvellLib::DeclarativeUI::MidiAssignable::Init(*view, &mMidi, view);
    mMidi.mLearn = true;
    mParams.HostSets(FakeMidiManager::kLearnParam, 1.0f);
    // Target 2 must outline Attack and target 3 must take the outline away again. Waveform is
    // checked at 3 as well, where the target names it exactly and its missing abilities still keep
    // it plain.
    for (const float target : { 2.0f, 3.0f })
    {
        // The parameter is set directly with the shell as the source, which is how a selection
        // made elsewhere arrives. It does not pass through a view's controller, so it counts as
        // nobody's own edit.
        mParams.mParams.at(FakeMidiManager::kLearnTargetParam)
            ->SetValueAndNotify(ParamValue(target), ChangeSource::kShell, true);
        EXPECT_EQ(attack.GetMidiAssignable(2).mLearnTarget, target == 2.0f) << target;
        EXPECT_FALSE(waveform.GetMidiAssignable(3).mLearnTarget) << target;
        EXPECT_FALSE(attack.GetMidiAssignable(2).mLearnActive) << target;
    }
    // A view made while the parameter is selected starts outlined.
    mMidi.mSelected = 2;
    // The learn target parameter still holds 3 from the loop, so the outline on this new view can
    // come only from the manager's selection, which was set to 2. A controller must therefore ask
    // for the current selection when it is made and not wait for the next change.
    RecordingView late(mBuilder.get(), 2);
    EXPECT_TRUE(dynamic_cast<JucedGuiParamController&>(late.Controller()).GetMidiLearnState().mLearnTarget);
}

TEST_F(JucedBindingTest, ADataParameterGivesItsBytesUpToTheFirstZero)
{
    using Corvell::JuceCorvellLib::DeclarativeUI::IDataParameterController;
    struct Case
    {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    // Strings with zeros inside are built with an explicit length, because the constructor from a
    // literal alone stops at the first zero. The rows run on one parameter in sequence, so the
    // empty row after "abcd" also shows that nothing of the former, longer block remains.
    const std::vector<Case> cases {
        { "zero filled", std::string("abc\0\0\0\0\0", 8), "abc" },
        { "no zero", "abcd", "abcd" },
        { "empty", "", "" },
        { "leading zero", std::string("\0xyz", 4), "" },
        { "bytes after the zero", std::string("ab\0cd", 5), "ab" },
        { "long path", std::string(300, 'p') + std::string(20, '\0'), std::string(300, 'p') },
    };
    mParams.AddDataParam(40, "SamplePath");
    RecordingView path(mBuilder.get(), 40);
    // The data interface is reached by a cast from the general controller. A parameter that holds
    // a plain float passes the same cast further down, so a successful cast says nothing about the
    // kind of parameter; IsDataParameter has to be asked.
    auto* data = dynamic_cast<IDataParameterController*>(&path.Controller());
    ASSERT_NE(data, nullptr);
    for (const Case& c : cases)
    {
        mParams.HostSetsData(40, c.bytes.data(), c.bytes.size());
        EXPECT_TRUE(data->IsDataParameter()) << c.name;
        EXPECT_EQ(data->GetValueData(), c.expected) << c.name;
    }

    // A value-only parameter has no block.
    RecordingView volume(mBuilder.get(), 1);
    auto* plain = dynamic_cast<IDataParameterController*>(&volume.Controller());
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->IsDataParameter());
    EXPECT_EQ(plain->GetValueData(), "");

    // An id the manager does not know answers from the descriptor's default.
    mParams.mDescriptors[41].mDefaultValue = ParamValue("def\0", 4);
    // Id 41 has a descriptor but no parameter in the manager. Both the answer that it is a data
    // parameter and the text come from the default value, and the text is cut at its zero as for a
    // live block: four bytes give "def".
    RecordingView unknown(mBuilder.get(), 41);
    auto* fallback = dynamic_cast<IDataParameterController*>(&unknown.Controller());
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(fallback->IsDataParameter());
    EXPECT_EQ(fallback->GetValueData(), "def");
}

// The same block can be read as text or as bytes. Text ends at the first zero, which would lose a
// binary block that starts with one, so GetValueBytes must return the full length whatever the
// bytes are.
TEST_F(JucedBindingTest, ABinaryBlockGivesEveryByteZerosIncluded)
{
    using Corvell::JuceCorvellLib::DeclarativeUI::IDataParameterController;
    mParams.AddDataParam(40, "Region");
    RecordingView region(mBuilder.get(), 40);
    auto* data = dynamic_cast<IDataParameterController*>(&region.Controller());
    ASSERT_NE(data, nullptr);
    // Two floats, -1 and 0: the first byte already is a zero.
    const std::string bytes("\0\0\x80\xbf\0\0\0\0", 8);
    mParams.HostSetsData(40, bytes.data(), bytes.size());
    EXPECT_EQ(data->GetValueBytes(), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    // Kept next to the byte check to show why binary data must not be read through GetValueData:
    // for this block it answers with an empty string although eight bytes are stored.
    EXPECT_EQ(data->GetValueData(), "");

    RecordingView volume(mBuilder.get(), 1);
    // A float parameter answers with no bytes at all, not with the bytes of its float, so an empty
    // result is what a caller gets for a parameter without a block.
    EXPECT_TRUE(dynamic_cast<IDataParameterController&>(volume.Controller()).GetValueBytes().empty());
}

// A record names a parameter, or -1 for every parameter, and gives the controller and channel now
// assigned, with -1 for none. A controller takes the record if it is meant for its parameter or
// for every one, and if that parameter can be learnt.
TEST_F(JucedBindingTest, AssignmentRecordsSetTheShownControllerOfTheirParameter)
{
    mParams.mDescriptors[2].mFlags &= ~ParamFlags::kMidiAssignable;
    RecordingView volume(mBuilder.get(), 1);
    RecordingView attack(mBuilder.get(), 2);
    RecordingView waveform(mBuilder.get(), 3);
    // As the widget creators do: the binding's learn record follows the controller.
    Corvell::JuceCorvellLib::DeclarativeUI::MidiAssignable::Init(volume, &mMidi, &volume);
    const auto& volumeState = dynamic_cast<JucedGuiParamController&>(volume.Controller()).GetMidiLearnState();
    const auto& attackState = dynamic_cast<JucedGuiParamController&>(attack.Controller()).GetMidiLearnState();
    const auto& waveformState = dynamic_cast<JucedGuiParamController&>(waveform.Controller()).GetMidiLearnState();
    // The rows build on each other, and the last two columns give the state after each. The second
    // record is for Waveform, so Volume keeps 7 on channel 0 from the first; the third reaches
    // both; the fourth clears Volume while Waveform stays at 74 on channel 15.
    struct Case
    {
        const char* mName;
        int32_t mParamId;
        int32_t mCc;
        int32_t mChannel;
        std::pair<int32_t, int32_t> mVolume;
        std::pair<int32_t, int32_t> mWaveform;
    };
    const std::vector<Case> cases {
        { "for volume", 1, 7, 0, { 7, 0 }, { -1, -1 } },
        { "for another parameter", 3, 11, 2, { 7, 0 }, { 11, 2 } },
        { "for every parameter", -1, 74, 15, { 74, 15 }, { 74, 15 } },
        { "cleared for volume", 1, -1, -1, { -1, -1 }, { 74, 15 } },
    };
    for (const Case& c : cases)
    {
        Corvell::JuceCorvellLib::MidiAssignmentChangedData record;
        record.mParamId = c.mParamId;
        record.mCc = c.mCc;
        record.mChannel = c.mChannel;
        // The record travels as the bytes of a data parameter, so the test packs it with ToBytes
        // and sends it by the road a real change would take, which includes the controller's
        // unpacking.
        const auto bytes = record.ToBytes();
        mParams.HostSetsData(FakeMidiManager::kAssignmentParam, bytes.data(), bytes.size());
        EXPECT_EQ(std::make_pair(volumeState.mCc, volumeState.mChannel), c.mVolume) << c.mName;
        EXPECT_EQ(std::make_pair(waveformState.mCc, waveformState.mChannel), c.mWaveform) << c.mName;
        // The view's record is compared after each row as well, because it has to follow the
        // controller on every change and not just take its state when Init ran.
        EXPECT_EQ(volume.GetMidiAssignable(1).mCc, c.mVolume.first) << c.mName;
        EXPECT_EQ(volume.GetMidiAssignable(1).mChannel, c.mVolume.second) << c.mName;
        // A parameter that cannot be learnt shows no controller.
        EXPECT_EQ(attackState.mCc, -1) << c.mName;
    }
    // The record is not the views' own parameter: it refreshes none of them.
    EXPECT_EQ(std::count(volume.mRefreshed.begin(), volume.mRefreshed.end(), FakeMidiManager::kAssignmentParam), 0);
}

// One parameter change must take the mark from one view and give it to another, since several
// controllers watch the same target. Neither step may wait for a repeat of the learn switch or a
// refresh of the views.
TEST_F(JucedBindingTest, TheLearnTargetMovesBetweenBoundViewsAsSoonAsItChanges)
{
    mParams.mDescriptors[2].mFlags &= ~ParamFlags::kMidiAssignable;
    RecordingView volume(mBuilder.get(), 1);
    RecordingView attack(mBuilder.get(), 2);
    RecordingView waveform(mBuilder.get(), 3);
    for (RecordingView* view : { &volume, &attack, &waveform })
        Corvell::JuceCorvellLib::DeclarativeUI::MidiAssignable::Init(*view, &mMidi, view);
    mMidi.mLearn = true;
    mParams.HostSets(FakeMidiManager::kLearnParam, 1.0f);
    // The return type is written out because a lambda without it would return a copy of the
    // record. With the reference, each call shows what the controller holds at that moment.
    const auto state = [](RecordingView& view) -> const MidiLearnState& {
        return dynamic_cast<JucedGuiParamController&>(view.Controller()).GetMidiLearnState();
    };
    for (RecordingView* view : { &volume, &attack, &waveform })
        view->mRefreshed.clear();
    mParams.mEdits.clear();

    // The sequence matters, as each row starts from the mark the row before left. The 3.0 rows
    // ahead of 1e12 and of the NaN put the mark on Waveform first, so false afterwards means that
    // it was taken away. Neither value fits an int32 id, and converting such a float is undefined
    // in C++, so they must be sorted out beforehand and read as no parameter.
    struct Case
    {
        float mTarget;
        bool mVolume;
        bool mWaveform;
    };
    // Attack cannot be learnt: selecting it marks no view.
    const std::vector<Case> cases {
        { 1.0f, true, false }, { 3.0f, false, true }, { 2.0f, false, false }, { 1.0f, true, false },
        { -1.0f, false, false }, { 3.0f, false, true }, { 1e12f, false, false }, { 3.0f, false, true },
        { std::numeric_limits<float>::quiet_NaN(), false, false },
    };
    for (const Case& c : cases)
    {
        mParams.mParams.at(FakeMidiManager::kLearnTargetParam)
            ->SetValueAndNotify(ParamValue(c.mTarget), ChangeSource::kShell, true);
        EXPECT_EQ(state(volume).mLearnTarget, c.mVolume) << c.mTarget;
        EXPECT_EQ(state(waveform).mLearnTarget, c.mWaveform) << c.mTarget;
        EXPECT_FALSE(state(attack).mLearnTarget) << c.mTarget;
        // What the widgets paint from.
        EXPECT_EQ(volume.GetMidiAssignable(1).mLearnTarget, c.mVolume) << c.mTarget;
        EXPECT_EQ(waveform.GetMidiAssignable(3).mLearnTarget, c.mWaveform) << c.mTarget;
        // Moving the target, or naming none, leaves learn mode on; the two marks are held
        // separately.
        EXPECT_TRUE(volume.GetMidiAssignable(1).mLearnActive) << c.mTarget;
    }
    // The target parameter is none of the views' own: it refreshes no view and sends nothing.
    for (RecordingView* view : { &volume, &attack, &waveform })
        EXPECT_TRUE(view->mRefreshed.empty());
    // The controllers only listen to the target. If one answered a change with an edit of its own,
    // the views would keep passing the selection back and forth.
    EXPECT_TRUE(mParams.mEdits.empty());
}

// The selector's own parameter is also the one that every controller watches for the learn target,
// so one change has two meanings for it. The edit must be withheld from the selector as its own,
// yet still reach the learn state of Volume.
TEST_F(JucedBindingTest, AViewBoundToTheLearnTargetDoesNotHearItsOwnSelection)
{
    RecordingView volume(mBuilder.get(), 1);
    RecordingView selector(mBuilder.get(), FakeMidiManager::kLearnTargetParam);
    mMidi.mLearn = true;
    mParams.HostSets(FakeMidiManager::kLearnParam, 1.0f);
    selector.mRefreshed.clear();

    selector.Controller().SetValue(1.0f, false);
    EXPECT_TRUE(dynamic_cast<JucedGuiParamController&>(volume.Controller()).GetMidiLearnState().mLearnTarget);
    EXPECT_TRUE(selector.mRefreshed.empty()) << "the selector heard back its own edit";
    // The same parameter now changes with the shell as the source. This is no longer the
    // selector's own edit, so it is refreshed, and Volume loses its mark through the same change.
    mParams.mParams.at(FakeMidiManager::kLearnTargetParam)->SetValueAndNotify(ParamValue(-1.0f), ChangeSource::kShell, true);
    EXPECT_EQ(selector.mRefreshed, std::vector<std::int32_t>({ FakeMidiManager::kLearnTargetParam }));
    EXPECT_FALSE(dynamic_cast<JucedGuiParamController&>(volume.Controller()).GetMidiLearnState().mLearnTarget);
}

// Host parameters live in the range 0 to 1 and edits outside it are limited: 1.5 is stored as 1
// and -0.5 as 0. An internal parameter keeps the plain number. With the same limit a selected id
// of 3 would be stored as 1 and pick Volume in place of Waveform, and -1 for no parameter would
// become 0.
TEST_F(JucedBindingTest, EditsAreNormalisedForHostParametersAndPlainForInternalOnes)
{
    RecordingView volume(mBuilder.get(), 1);
    RecordingView waveform(mBuilder.get(), 3);
    RecordingView selector(mBuilder.get(), FakeMidiManager::kLearnTargetParam);
    struct Case
    {
        RecordingView* mView;
        uint32_t mParam;
        float mValue;
        float mStored;
    };
    const std::vector<Case> cases {
        { &volume, 1, 1.5f, 1.0f },
        { &volume, 1, -0.5f, 0.0f },
        { &selector, static_cast<uint32_t>(FakeMidiManager::kLearnTargetParam), 3.0f, 3.0f },
        { &selector, static_cast<uint32_t>(FakeMidiManager::kLearnTargetParam), -1.0f, -1.0f },
    };
    for (const Case& c : cases)
    {
        c.mView->Controller().SetValue(c.mValue, false);
        EXPECT_FLOAT_EQ(mParams.Value(c.mParam), c.mStored) << c.mParam << " " << c.mValue;
    }
    // A selection made from the GUI reaches the learn target at once.
    selector.Controller().SetValue(3.0f, false);
    // Waveform has id 3, so this holds only if the value arrived unlimited and was read as an id.
    // The table left the selector at -1, which means the mark comes from this last edit.
    EXPECT_TRUE(dynamic_cast<JucedGuiParamController&>(waveform.Controller()).GetMidiLearnState().mLearnTarget);
    // Only the host parameters are the host's to record.
    EXPECT_TRUE(volume.Controller().IsHostVisible());
    EXPECT_TRUE(waveform.Controller().IsHostVisible());
    // The selector drives an internal parameter, for which the host has no place, while the two
    // ordinary parameters above must say that they are visible.
    EXPECT_FALSE(selector.Controller().IsHostVisible());
}

TEST_F(JucedBindingTest, MappingModeAndTargetReachEveryBoundViewAtOnce)
{
    // The mapping modes are not a matter of MIDI learn: attack follows them too.
    mParams.mDescriptors[2].mFlags &= ~ParamFlags::kMidiAssignable;
    RecordingView volume(mBuilder.get(), 1);
    RecordingView attack(mBuilder.get(), 2);
    Corvell::JuceCorvellLib::DeclarativeUI::MidiAssignable::Init(volume, &mMidi, &volume);
    Corvell::JuceCorvellLib::DeclarativeUI::MidiAssignable::Init(attack, &mMidi, &attack);
    const auto state = [](RecordingView& view) -> const MidiLearnState& {
        return dynamic_cast<JucedGuiParamController&>(view.Controller()).GetMidiLearnState();
    };
    // Mode and target are independent, and the three last columns give the full state after each
    // row. Switching the mode off leaves Attack as the target, clearing the target leaves the mode
    // as it was, and 0.5 already counts as on.
    struct Case
    {
        const char* mName;
        int32_t mParam;
        float mValue;
        bool mMode;
        bool mVolumeTarget;
        bool mAttackTarget;
    };
    const std::vector<Case> cases {
        { "mode on", FakeMidiManager::kMapModeParam, 1.0f, true, false, false },
        { "volume targeted", FakeMidiManager::kMapTargetParam, 1.0f, true, true, false },
        { "attack targeted", FakeMidiManager::kMapTargetParam, 2.0f, true, false, true },
        { "mode off keeps the target", FakeMidiManager::kMapModeParam, 0.0f, false, false, true },
        { "no target", FakeMidiManager::kMapTargetParam, -1.0f, false, false, false },
        { "mode on again", FakeMidiManager::kMapModeParam, 0.5f, true, false, false },
    };
    for (const Case& c : cases)
    {
        // Ids in the table are int32, so the internal one is negative there. The cast turns it
        // back into the unsigned id under which the parameter was added.
        mParams.mParams.at(static_cast<uint32_t>(c.mParam))->SetValueAndNotify(ParamValue(c.mValue), ChangeSource::kShell, true);
        for (RecordingView* view : { &volume, &attack })
        {
            const auto id = view == &volume ? 1 : 2;
            const bool target = view == &volume ? c.mVolumeTarget : c.mAttackTarget;
            EXPECT_EQ(state(*view).mMappingModeA, c.mMode) << c.mName << " " << id;
            EXPECT_EQ(state(*view).mMappingTarget, target) << c.mName << " " << id;
            // Both the controller's state and the view's record are compared for both views in
            // each row, since a change must reach views that are not the target just as surely as
            // the one that is.
            EXPECT_EQ(view->GetMidiAssignable(id).mMappingModeA, c.mMode) << c.mName << " " << id;
            EXPECT_EQ(view->GetMidiAssignable(id).mMappingTarget, target) << c.mName << " " << id;
        }
    }
    EXPECT_EQ(std::count(volume.mRefreshed.begin(), volume.mRefreshed.end(), FakeMidiManager::kMapModeParam), 0);

    // A view built while the mode is on and it is the target shows both from the start.
    mParams.HostSets(FakeMidiManager::kMapModeParam, 1.0f);
    mParams.mParams.at(FakeMidiManager::kMapTargetParam)->SetValueAndNotify(ParamValue(3.0f), ChangeSource::kShell, true);
    // This view is made after both changes and none follows, so it can know of them only by
    // reading the current values of the two parameters when its controller is made.
    RecordingView waveform(mBuilder.get(), 3);
    EXPECT_TRUE(state(waveform).mMappingModeA);
    EXPECT_TRUE(state(waveform).mMappingTarget);
}

// The record arrives as raw bytes, so its size is the first thing that can be checked. A block of
// another size must change nothing, since reading part of it could show a controller that was
// never assigned.
TEST_F(JucedBindingTest, AnAssignmentRecordOfTheWrongSizeIsLoggedAndIgnored)
{
    RecordingView volume(mBuilder.get(), 1);
    const auto& state = dynamic_cast<JucedGuiParamController&>(volume.Controller()).GetMidiLearnState();
    Corvell::JuceCorvellLib::MidiAssignmentChangedData record;
    // The content is a good record for Volume, with controller 7 on channel 3. The size is
    // therefore the one reason to refuse it, and any of these numbers in the state would betray a
    // partial read.
    record.mParamId = 1;
    record.mCc = 7;
    record.mChannel = 3;
    const auto bytes = record.ToBytes();
    for (const size_t size : { size_t { 0 }, size_t { 23 }, size_t { 25 } })
    {
        std::vector<uint8_t> data(bytes.begin(), bytes.end());
        // Cuts the record or fills it up with zeros to the size under test. The sizes 23 and 25
        // differ by a byte or two, so a check that merely asked for enough bytes would let the
        // longer one through.
        data.resize(size, 0);
        // A new capture for each size, so the warning must be logged for every bad block and a
        // line from an earlier round cannot satisfy the check.
        KeystrandTest::LogCapture log({ "gui warning" });
        mParams.HostSetsData(FakeMidiManager::kAssignmentParam, data.data(), data.size());
        EXPECT_TRUE(log.HasLine("gui", "warning", "ParamIdMidiAssignmentChanged data value size is wrong for param :1"))
            << size;
        EXPECT_EQ(state.mCc, -1) << size;
        EXPECT_EQ(state.mChannel, -1) << size;
    }
}

TEST_F(JucedBindingTest, AParamConverterEmitsOnceForItsOwnEditAndForEachHostChange)
{
    using Corvell::JuceCorvellLib::DiscreteParamConverter;
    using Corvell::JuceCorvellLib::DeclarativeUI::Slots;
    // Bound to Waveform, whose three values give the converter the indices 0, 1 and 2.
    DiscreteParamConverter converter("c", mBuilder.get(), 3, DiscreteParamConverter::kInt, {});
    struct Recorder : Slots
    {
        Recorder()
        {
            // The slot captures the recorder by address and appends each value it is sent, so the
            // length of mValues is the number of emissions and a doubled one would show as a
            // second entry.
            RegisterSlot<void(int)>("Int", std::function<void(int)>([this](int v) { mValues.push_back(v); }));
        }
        // As in RecordingView, slots are ended here while mValues still exists. The recorder is
        // declared after the converter and so is destroyed before it, which means the converter
        // outlives its receiver for a moment.
        ~Recorder() override { EndSlotLifetime(); }
        std::vector<int> mValues;
    } recorder;
    ASSERT_TRUE(converter.ConnectOutput(recorder, "Int"));
    // This controller hands a notified edit back to its view: still one emission.
    converter.SetParamValue(2);
    // Index 2 of three items is sent as 2 / (3 - 1) = 1.0, the top of the range.
    EXPECT_FLOAT_EQ(mParams.Value(3), 1.0f);
    EXPECT_EQ(recorder.mValues, std::vector<int> { 2 });
    // A host change has no edit of the converter behind it and must be emitted as well: 0.5 * 3 =
    // 1.5, cut to index 1.
    mParams.HostSets(3, 0.5f);
    EXPECT_EQ(recorder.mValues, (std::vector<int> { 2, 1 }));
}

// The index is the value times the number of items, cut to a whole number and held at the last
// item. With three items 0.33 gives 0.99 and index 0, 0.34 gives 1.02 and index 1, and 1.0 gives
// 3, which is past the end and becomes 2.
TEST_F(JucedBindingTest, DiscreteIndexIsTheTruncatedScaledValueWithinTheItems)
{
    RecordingView view(mBuilder.get(), 3);
    auto& controller = view.Controller();
    EXPECT_EQ(controller.GetNbDiscreteValues(), 3);
    struct Case
    {
        float mValue;
        std::int32_t mIndex;
    };
    // A value far past the top is the last item, one that is not a number the first.
    for (const Case c : { Case { 0.0f, 0 }, Case { 0.33f, 0 }, Case { 0.34f, 1 }, Case { 0.99f, 2 }, Case { 1.0f, 2 },
                          Case { 8e30f, 2 }, Case { std::numeric_limits<float>::quiet_NaN(), 0 } })
    {
        mParams.HostSets(3, c.mValue);
        EXPECT_EQ(controller.GetDiscreteIndex(), c.mIndex) << c.mValue;
    }
}

// A reference is looked up as a name, and a decimal number is taken as the id itself. The row "42"
// is found although no such parameter was added, so found means that the reference could be read
// and not that the parameter exists.
TEST_F(JucedBindingTest, ParameterReferencesAreNamesOfTheSlotsInstrumentOrDecimalIds)
{
    struct Case
    {
        const char* mReference;
        bool mFound;
        std::int32_t mId;
    };
    for (const Case c : { Case { "Volume", true, 1 }, Case { "Waveform", true, 3 }, Case { "42", true, 42 },
                          Case { "Missing", false, -1 }, Case { "", false, -1 } })
    {
        // Set to false before each call so that a row cannot inherit the answer of the row before.
        // Callers need this flag or the id -1 to tell a failed lookup from a real id.
        bool found = false;
        EXPECT_EQ(mBuilder->ResolveParameter("view", c.mReference, found), c.mId) << c.mReference;
        EXPECT_EQ(found, c.mFound) << c.mReference;
    }
}

// A view with a macro controller shows the macro's parameter, so picking it for learning must pick
// that one. The view is bound to 1 and its macro to 2, and the edits must name 2.
TEST_F(JucedBindingTest, OnAMacroViewLearnSelectsTheMacrosParameter)
{
    struct Case
    {
        const char* mSlot;
        std::vector<std::string> mEdits;
    };
    for (const Case& c : { Case { "SelectControllerForAssignment", { "select 2 on learn" } },
                           Case { "UnselectControllerForAssignment", { "select 2 off learn" } } })
    {
        RecordingView view(mBuilder.get(), 1);
        view.SetMacroController(mBuilder->CreateParameterController(2, &view, &view));
        KeystrandTest::SignalTestBoard source;
        // The slot is reached by name through a signal, as a layout would connect it. The
        // connection is asserted because an unconnected signal would leave the list of edits empty
        // and hide the cause.
        ASSERT_TRUE(Corvell::JuceCorvellLib::DeclarativeUI::SignalConnector(&source, &view).Connect("e_void_void", c.mSlot));
        mParams.mEdits.clear();
        source.Emit(Corvell::JuceCorvellLib::DeclarativeUI::e_void_void);
        EXPECT_EQ(mParams.mEdits, c.mEdits) << c.mSlot;
    }
    // The macro's own controller, and a view without macro, learn their own parameter.
    RecordingView plain(mBuilder.get(), 1);
    RecordingView macroView(mBuilder.get(), 3);
    macroView.SetMacroController(mBuilder->CreateParameterController(2, &macroView, &macroView));
    mParams.mEdits.clear();
    plain.Controller().SelectForMidiAssignment(false, false);
    // Called on a controller directly, the selection is for that controller's own parameter: 2 for
    // the macro's, and not the 3 its view is bound to. The last argument is false, so the edits
    // lack the learn mark.
    macroView.GetMacroController()->SelectForMidiAssignment(false, false);
    EXPECT_EQ(mParams.mEdits, (std::vector<std::string> { "select 1 on", "select 2 on" }));
}

// Gestures can nest, and the manager must see just the outermost pair. The depth goes 1 at the
// drag's begin, 2 for the reset, back to 1 when the reset ends and 0 at the drag's end. Without
// this the inner end would close the host's recording while the mouse is still down.
TEST_F(JucedBindingTest, AGestureInsideADragReachesTheManagerOnlyAsTheDrags)
{
    RecordingView view(mBuilder.get(), 1);
    auto& controller = dynamic_cast<JucedGuiParamController&>(view.Controller());
    const std::string own = std::to_string(controller.GetOwnChangeSource()) + " 1";
    mParams.mEdits.clear();
    // A double-click to the default arrives between the drag's mouse down and up.
    controller.BeginGesture();
    controller.SetValue(0.4f, false);
    {
        // The gesture lasts as long as this object, so the braces around it place its end before
        // the next edit of the drag.
        Corvell::JuceCorvellLib::DeclarativeUI::ParamGesture reset(controller);
        controller.SetValue(controller.GetDefaultValue(), true);
    }
    controller.SetValue(0.6f, false);
    controller.EndGesture();
    // An end without a begin sends nothing.
    controller.EndGesture();
    EXPECT_EQ(mParams.mEdits,
              (std::vector<std::string> { "begin " + own, "set " + own, "set " + own, "set " + own, "end " + own }));
}

// A host that is told of a begin must be told of an end, even if the mouse up never reaches the
// controller. The end must also name the parameter the begin was for, so it has to be sent before
// the controller takes up its new id.
TEST_F(JucedBindingTest, AGestureLeftOpenIsClosedOnItsParameterWhenTheControllerMovesOrGoes)
{
    auto view = std::make_unique<RecordingView>(mBuilder.get(), 1);
    auto& controller = dynamic_cast<JucedGuiParamController&>(view->Controller());
    const std::string own = std::to_string(controller.GetOwnChangeSource());
    mParams.mEdits.clear();
    controller.BeginGesture();
    // A second begin raises the depth to 2. The move must still close the gesture with one end and
    // start again from zero, or the begin on parameter 2 below would be taken as nested and not be
    // sent.
    controller.BeginGesture();
    view->SetParamIdForIndex(0, 2);
    controller.BeginGesture();
    // The controller goes with its view, so the reference taken above must not be used after this
    // line. The source was copied into a string earlier, and the expectation reads only what the
    // manager recorded.
    view.reset();
    EXPECT_EQ(mParams.mEdits, (std::vector<std::string> { "begin " + own + " 1", "end " + own + " 1",
                                                          "begin " + own + " 2", "end " + own + " 2" }));
}

TEST_F(JucedBindingTest, AParamConverterPressIsOneGesture)
{
    using Corvell::JuceCorvellLib::DiscreteParamConverter;
    DiscreteParamConverter converter("c", mBuilder.get(), 3, DiscreteParamConverter::kInt, {});
    KeystrandTest::SignalTestBoard source;
    // The signal carries no argument, so the value is part of the slot's name: the ending _1 asks
    // for index 1.
    ASSERT_TRUE(Corvell::JuceCorvellLib::DeclarativeUI::SignalConnector(&source, &converter)
                    .Connect("e_void_void", "SetParamValue_1"));
    const std::string own =
        std::to_string(dynamic_cast<JucedGuiParamController&>(converter.GetParameterController(3)).GetOwnChangeSource())
        + " 3";
    mParams.mEdits.clear();
    source.Emit(Corvell::JuceCorvellLib::DeclarativeUI::e_void_void);
    // Index 1 of three items is 1 / (3 - 1) = 0.5. The edit list then shows that the press opened
    // and closed its own gesture around this one change, as no drag does it for a button.
    EXPECT_FLOAT_EQ(mParams.Value(3), 0.5f);
    EXPECT_EQ(mParams.mEdits, (std::vector<std::string> { "begin " + own, "set " + own, "end " + own }));
}

// What the sliders ask of a parameter beside its value: whether a double click may reset it,
// its unit, whether parameters are being loaded in bulk, and the press that picks it for
// MIDI learn or map assignment.
TEST_F(JucedBindingTest, ResetUnitLoadingAndPressComeFromTheDescriptorAndTheManager)
{
    mParams.mDescriptors[1].mResetable = true;
    mParams.mDescriptors[1].mUnit = "dB";
    RecordingView volume(mBuilder.get(), 1);
    RecordingView attack(mBuilder.get(), 2);
    EXPECT_TRUE(volume.Controller().CanReset());
    EXPECT_FALSE(attack.Controller().CanReset()) << "not resetable unless the descriptor says so";
    EXPECT_EQ(volume.Controller().GetUnit(), "dB");
    EXPECT_EQ(attack.Controller().GetUnit(), "");
    // Attack is already bound when its descriptor changes, and the new prefix must still be
    // returned. The controller therefore looks it up when asked and does not keep a copy from the
    // time of binding.
    mParams.mDescriptors[2].mMidiPrefixName = "Env ";
    EXPECT_EQ(attack.Controller().GetMidiPrefixName(), "Env ") << "shown before the title in the MIDI chooser";
    EXPECT_EQ(volume.Controller().GetMidiPrefixName(), "");

    EXPECT_FALSE(volume.Controller().IsLoadingPreset());
    // Belongs to the manager and not to one parameter. It is set back at once, so the presses
    // further down are tested outside a bulk load.
    mParams.mLoadingInBulk = true;
    EXPECT_TRUE(volume.Controller().IsLoadingPreset());
    mParams.mLoadingInBulk = false;

    // A press outside the learn and map-assign modes picks nothing.
    mParams.mEdits.clear();
    volume.Controller().NotifyMouseDown(false, false);
    volume.Controller().NotifyMouseDown(true, false);
    EXPECT_TRUE(mParams.mEdits.empty());

    // The mode parameter that is on, the two arguments of the press and the edit expected from
    // them. A right press unpicks, and the learn switch argument adds the learn mark.
    struct Case
    {
        uint32_t mModeParam;
        bool mRight;
        bool mLearnSwitch;
        const char* mEdit;
    };
    mMidi.mLearn = true;
    // The last row turns on map assignment while the learn switch is off, which shows that either
    // mode alone is enough for a press to pick the parameter.
    for (const Case& c : { Case { static_cast<uint32_t>(FakeMidiManager::kLearnParam), false, false, "select 1 on" },
                           Case { static_cast<uint32_t>(FakeMidiManager::kLearnParam), true, false, "select 1 off" },
                           Case { static_cast<uint32_t>(FakeMidiManager::kLearnParam), false, true, "select 1 on learn" },
                           Case { static_cast<uint32_t>(FakeMidiManager::kMapModeParam), false, false, "select 1 on" } })
    {
        mParams.HostSets(c.mModeParam, 1.0f);
        mParams.mEdits.clear();
        volume.Controller().NotifyMouseDown(c.mRight, c.mLearnSwitch);
        EXPECT_EQ(mParams.mEdits, std::vector<std::string> { c.mEdit }) << c.mEdit;
        // Switches the row's mode off again, so the next row runs with its own mode alone. Without
        // it the learn switch would still be on in the map-assign row and could be what picks the
        // parameter.
        mParams.HostSets(c.mModeParam, 0.0f);
    }
    mParams.HostSets(FakeMidiManager::kLearnParam, 1.0f);
    // A macro view's press picks the macro's parameter.
    volume.SetMacroController(mBuilder->CreateParameterController(2, &volume, &volume));
    mParams.mEdits.clear();
    // The press goes to Volume's own controller, and still parameter 2 is picked: the macro is
    // looked up through the view at the time of the press, as it was added after the controller
    // was made.
    volume.Controller().NotifyMouseDown(false, false);
    EXPECT_EQ(mParams.mEdits, std::vector<std::string> { "select 2 on" });
}

// A slider tells its parameter of every press, so a click on it during MIDI learn picks it.
TEST_F(JucedBindingTest, APressOnASliderPicksItsParameter)
{
    mMidi.mLearn = true;
    mParams.HostSets(FakeMidiManager::kLearnParam, 1.0f);
    Corvell::JuceCorvellLib::ISlider slider("k", Corvell::JuceCorvellLib::ISliderAttribute {}, mBuilder.get(), { 1 });
    // The slider needs a size before it is pressed; the point 20, 50 is the middle of these 40 by
    // 100 pixels.
    slider.setBounds(0, 0, 40, 100);
    const std::string own =
        std::to_string(dynamic_cast<JucedGuiParamController&>(slider.GetParameterController(1)).GetOwnChangeSource())
        + " 1";
    mParams.mEdits.clear();
    slider.mouseDown(KeystrandTest::MouseAt(slider, 20.0f, 50.0f));
    // The gesture is opened first and the selection follows. There is no "set" in the list, so the
    // press alone has not moved the value.
    EXPECT_EQ(mParams.mEdits, (std::vector<std::string> { "begin " + own, "select 1 on" }));
    // Ends the press, so the slider is not destroyed in the middle of a drag.
    slider.mouseUp(KeystrandTest::MouseAt(slider, 20.0f, 50.0f));
}

// A slider whose feature reader refuses its node is dropped with every listener its
// controllers had put on its parameter and on the MIDI learn and mapping parameters.
TEST_F(JucedBindingTest, ASliderThatFailsToBuildLeavesNoListenerBehind)
{
    // Covers the parameter the slider is bound to and the five that a controller watches for
    // learning and mapping. A listener left on any of them would later be called for a slider that
    // no longer exists.
    const std::vector<uint32_t> watched { 1, static_cast<uint32_t>(FakeMidiManager::kLearnParam),
                                          static_cast<uint32_t>(FakeMidiManager::kAssignmentParam),
                                          static_cast<uint32_t>(FakeMidiManager::kLearnTargetParam),
                                          static_cast<uint32_t>(FakeMidiManager::kMapModeParam),
                                          static_cast<uint32_t>(FakeMidiManager::kMapTargetParam) };
    const auto counts = [&] {
        std::vector<size_t> listeners;
        for (uint32_t id : watched)
            listeners.push_back(mParams.mNotifier.GetListenerCount(id));
        return listeners;
    };
    // Builds a slider from a piece of layout through the same factory the layouts use. The parsed
    // document lives only for the length of the call, while the slider that is returned lives on.
    const auto create = [&](const std::string& xml) {
        const auto document = KeystrandTest::ParseXml(xml);
        return Corvell::JuceCorvellLib::Sliders::CreateSlider(*document->mRoot, "s", nullptr, mBuilder->GetShared());
    };
    // The counts are compared with this starting point and not with zero, so listeners that were
    // there before a slider was made do not disturb the test.
    const auto before = counts();
    {
        // Proves that the comparison can fail at all: if a finished slider added no listeners,
        // equal counts after a refused one would mean nothing. The braces destroy the slider
        // before the counts are taken again.
        const auto slider = create(R"(<softknob type="fader" fader-size="10" param="1"/>)");
        EXPECT_NE(counts(), before) << "a slider that is built listens";
    }
    EXPECT_EQ(counts(), before);
    for (const char* xml : { R"(<softknob type="modulation" param="1"/>)",
                             R"(<softknob type="switch" param="1" switch-on-min="1" switch-on-max="1">
                                  <multiple_params param="2" title="Switch"/></softknob>)" })
    {
        // When the build throws, no slider is returned that could be destroyed later, so
        // everything the half-built one registered has to be undone while the exception passes
        // through.
        EXPECT_THROW(create(xml), Corvell::CException) << xml;
        EXPECT_EQ(counts(), before) << xml;
    }
}

// A parameter marked as not setting the modified state can still belong to a preset. Together with
// kSavedInPreset or kSavedInState it counts as stored, while with kSavedInPrefFile in their place
// it does not. The sample path answer follows its own flag and leaves storage as it was.
TEST_F(JucedBindingTest, PresetStorageAndSamplePathsComeFromTheDescriptorsFlags)
{
    struct Case
    {
        const char* name;
        uint32_t flags;
        bool stored, path;
    };
    const std::vector<Case> cases {
        { "default", ParamFlags::kDefaultFlags, true, false },
        { "sample path", ParamFlags::kDefaultFlags | ParamFlags::kIsAudioSamplePath, true, true },
        { "preferences only", ParamFlags::kSavedInPrefFile | ParamFlags::kNotSetModified, false, false },
        { "not set modified, saved in presets", ParamFlags::kNotSetModified | ParamFlags::kSavedInPreset, true, false },
        { "not set modified, saved in state", ParamFlags::kNotSetModified | ParamFlags::kSavedInState, true, false },
    };
    for (const Case& c : cases)
    {
        mParams.mDescriptors[1].mFlags = c.flags;
        RecordingView view(mBuilder.get(), 1);
        // The cast is to a const controller, so both questions must be answerable without changing
        // it.
        const auto* data = dynamic_cast<const JucedGuiParamController*>(&view.Controller());
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->IsStoredInPresets(), c.stored) << c.name;
        EXPECT_EQ(data->IsAudioSamplePath(), c.path) << c.name;
    }
}

} // namespace
