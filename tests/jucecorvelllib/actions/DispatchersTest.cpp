/*
 * Builds small views from XML text and checks what two kinds of dispatcher pass on. For the signal
 * dispatcher, recorder actions write down the slot calls they receive, and a case compares that
 * list with the expected one. For the data dispatcher, a test model logs parameter writes as
 * events while the host side changes bytes or values, which are then cut into blocks or forwarded
 * to other parameters. Both halves also compare the error text of refused nodes. Data parameters
 * must be entered in the model before the view is built.
 */
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/actions/DataDispatcher.h"
#include "jucecorvelllib/src/actions/SignalDispatcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::DataDispatcher;
using Corvell::JuceCorvellLib::SignalDispatcher;
using Corvell::JuceCorvellLib::DeclarativeUI::IDataParameterController;

// juce::String writes 0.5 where std::to_string would write 0.500000, which keeps the expected
// records short.
std::string Number(double value)
{
    return juce::String(value).toStdString();
}

/** An action that writes every call of its slots as "title.Slot(args)" and emits "Emit"(int). */
class Recorder : public ISmartComponentListener, public Signals, public Slots
{
public:
    Recorder(const std::string& title, std::vector<std::string>* calls) : mTitle(title), mCalls(calls)
    {
        RegisterSignal<void(int)>("Emit", &mEmit);
        Add<void()>("V", [this] { Record("V", ""); });
        Add<void(int)>("I", [this](int v) { Record("I", std::to_string(v)); });
        Add<void(const std::string&)>("S", [this](const std::string& s) { Record("S", s); });
        Add<void(const std::string&, int)>("SI", [this](const std::string& s, int v) { Record("SI", s + "," + std::to_string(v)); });
        Add<void(double, int)>("DI", [this](double d, int v) { Record("DI", Number(d) + "," + std::to_string(v)); });
        Add<void(double, double)>("DD", [this](double a, double b) { Record("DD", Number(a) + "," + Number(b)); });
        Add<void(double)>("D", [this](double d) { Record("D", Number(d)); });
        Add<void(int, int)>("II", [this](int a, int b) { Record("II", std::to_string(a) + "," + std::to_string(b)); });
    }
    // Called in this body, while the title and the list pointer that the slot lambdas use still
    // exist.
    ~Recorder() override { EndSlotLifetime(); }

    // Public so that a test can fire it and act as the source of a dispatcher.
    boost::signals2::signal<void(int)> mEmit;

private:
    template <typename Sig, typename F>
    void Add(const char* name, F f)
    {
        // Wrapped as std::function<Sig> because a caller such as On takes the slot out of the
        // registry by exactly that type.
        RegisterSlot<Sig>(name, std::function<Sig>(f));
    }
    void Record(const char* slot, const std::string& args) { mCalls->push_back(mTitle + "." + slot + "(" + args + ")"); }

    std::string mTitle;
    // Borrowed, so the list has to outlive the recorder.
    std::vector<std::string>* mCalls;
};

/** A parameter whose value is a block of bytes, kept in the model's `mData`. */
class DataController : public TestParameterController, public IDataParameterController
{
public:
    // data is the model's own map and is held by reference, so the model has to outlive its
    // controllers.
    DataController(TestParameterModel& model, std::map<std::int32_t, std::vector<std::uint8_t>>& data, std::int32_t id,
                   IViewControlled* view)
        : TestParameterController(model, id, view), mData(data)
    {
    }
    bool IsDataParameter() const override { return true; }
    std::string GetValueData() const override
    {
        // operator[] adds an empty block for an unknown id. That is possible in this const method
        // because mData is a reference, whose target is not const.
        const auto& bytes = mData[GetParamId()];
        return { bytes.begin(), bytes.end() };
    }
    std::vector<std::uint8_t> GetValueBytes() const override { return mData[GetParamId()]; }
    void SetValueData(const std::uint8_t* bytes, std::size_t size, bool notify) override
    {
        // The bytes are stored after the base call, so code that runs during that call still reads
        // the old ones.
        TestParameterController::SetValueData(bytes, size, notify);
        mData[GetParamId()].assign(bytes, bytes + size);
    }

private:
    std::map<std::int32_t, std::vector<std::uint8_t>>& mData;
};

/** The test model where the ids of `mData` are data parameters. */
class DataModel : public TestParameterModel
{
public:
    // The choice is made once, when the controller is created. An id that enters mData later keeps
    // the plain controller it already has, without bytes.
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent* component,
                                                                     IViewControlled* view) override
    {
        if (mData.count(paramId) != 0)
            return std::make_unique<DataController>(*this, mData, paramId, view);
        return TestParameterModel::CreateParameterController(paramId, component, view);
    }
    /** The host replaces the bytes of a data parameter. */
    void HostData(std::int32_t paramId, std::vector<std::uint8_t> bytes)
    {
        // Stored before the change is announced, because the dispatcher reads the bytes in
        // response to it. The parameter's value is passed on as it was; only the bytes differ.
        mData[paramId] = std::move(bytes);
        HostChange(paramId, mParameters[paramId].mValue);
    }
    std::map<std::int32_t, std::vector<std::uint8_t>> mData;
};

// Lets the views contain recorder nodes; other names go on to the test builder.
class DispatcherBuilder : public ModelBuilder<TestBuilder>
{
public:
    using ModelBuilder::ModelBuilder;
    std::unique_ptr<ISmartComponentListener> CreateProductAction(const XmlNode& element, const std::string& title) override
    {
        // The name is compared over its stated size, so it need not be null-terminated. Recorders
        // write into the builder's mCalls, the list that also receives the knob's calls, so the
        // order between actions and components can be checked.
        if (std::string_view(element.name(), element.name_size()) == "recorder")
            return std::make_unique<Recorder>(title, &mCalls);
        return TestBuilder::CreateProductAction(element, title);
    }
};

/** A view with the test widget "knob" and the recorders r0 ... r3 before `actions`. */
class DispatcherView
{
public:
    DispatcherView() { mRoot.setSize(400, 300); }

    // A refused node comes back as a failed result with its error text, so the tests have to look
    // at the result before they use an action.
    ViewBuildResult Build(const std::string& actions)
    {
        const auto path = mFolder / "view.xml";
        WriteFile(path, R"(<rootnode><components><test-widget title="knob" x="0" y="0" w="10" h="10"/></components><actions>)"
                            R"(<recorder title="r0"/><recorder title="r1"/><recorder title="r2"/><recorder title="r3"/>)"
                            + actions + "</actions></rootnode>");
        return TryBuildUI(mBuilder, path.string());
    }

    template <typename T>
    T& Action(const std::string& title)
    {
        // The cast gives null both for an unknown title and for an action of another type, so both
        // end in the exception below.
        auto* found = dynamic_cast<T*>(mBuilder.FindAction(title));
        if (found == nullptr)
            throw std::runtime_error("no action " + title);
        return *found;
    }

    std::filesystem::path mFolder = MakeTempFolder("dispatchers");
    // The model and the root stand before the builder, which is given both, so they are created
    // earlier and destroyed later than it.
    DataModel mModel;
    SmartComponent mRoot { "root" };
    DispatcherBuilder mBuilder { &mRoot, mModel };
};

using Step = std::function<void(Slots&)>;

/** A call of the dispatcher's slot `name` with `args`. */
template <typename Sig, typename... Args>
Step On(const std::string& name, Args... args)
{
    // The arguments are captured by value, since the step runs long after the expression that
    // created it.
    return [=](Slots& slots) {
        RegistryEntry entry;
        if (!slots.HasSlot(name) || !slots.GetSlot(name, entry))
        {
            // A missing slot is recorded as a failure, and the remaining steps of the case still
            // run.
            ADD_FAILURE() << "no slot " << name;
            return;
        }
        // The cast throws unless Sig is the slot's exact signature, so a case also checks the type
        // under which a slot is registered.
        boost::any_cast<std::function<Sig>>(entry.value)(args...);
    };
}

//==============================================================================
// Signal dispatcher

struct ModeCase
{
    const char* mName;
    /** The dispatcher node, titled "d". */
    std::string mNode;
    // Run in order on one dispatcher, so a later call sees the inputs, values and enabled state
    // that earlier ones left behind.
    std::vector<Step> mCalls;
    // The complete list in order of arrival: a call that is missing, extra or out of place fails
    // the case.
    std::vector<std::string> mReceived;
    /** The error lines the calls log, one text each. */
    std::vector<std::string> mErrors;
};

// targets is XML too. A target element without a title is a placeholder: it takes up an index but
// receives nothing.
std::string Dispatcher(const std::string& attributes, const std::string& targets)
{
    return "<signal_dispatcher title=\"d\" " + attributes + ">" + targets + "</signal_dispatcher>";
}

// The Transfert slots take a child index as their last argument and call that child alone. In the
// void case index 1 is a placeholder and stays silent, while 3 matches no child and logs an error,
// as -1 does in the int case. The AddIdx modes work the other way round: a count of 1 + 2 gives
// the slots Void_AddIdx_0 to Void_AddIdx_2, and the number in the slot's name is handed to the
// child as an int.
TEST(SignalDispatcherTest, EveryModeSendsWhatItsCallsCarry)
{
    using S = const std::string&;
    // In the logic cases each generated slot sets one input; 1, 2 and 3 count as true, 0 and -5 as
    // false. With two inputs, And_0 = 1 gives a first result of 0, which is sent. AndNot_1 = 0
    // makes input 1 true and sends 1, And_0 = 1 again changes nothing, and And_0 = -5 sends 0. The
    // void forms signal a true result only. A disabled dispatcher still takes inputs in: Or_0 = 1
    // is kept then, so the same call after enabling is no change.
    const std::vector<ModeCase> cases {
        { "transfert void by index, placeholder silent",
          Dispatcher(R"(slot_transfered="TransfertVoidToChildren")",
                     R"(<target title="r1" slot="V"/><target/><target title="knob" slot="Ping"/>)"),
          { On<void(int)>("TransfertVoidToChildren", 0), On<void(int)>("TransfertVoidToChildren", 1),
            On<void(int)>("TransfertVoidToChildren", 2), On<void(int)>("TransfertVoidToChildren", 3) },
          { "r1.V()", "knob.Ping" },
          { "The SignalDispatcher d doesnt have children index 3" } },
        { "transfert int",
          Dispatcher(R"(slot_transfered="TransfertIntToChildren")", R"(<target title="r1" slot="I"/><target title="r2" slot="I"/>)"),
          { On<void(int, int)>("TransfertIntToChildren", 7, 1), On<void(int, int)>("TransfertIntToChildren", 8, -1) },
          { "r2.I(7)" },
          { "The SignalDispatcher d doesnt have children index -1" } },
        { "transfert string",
          Dispatcher(R"(slot_transfered="TransfertStringToChildren")", R"(<target title="r1" slot="S"/>)"),
          { On<void(S, int)>("TransfertStringToChildren", std::string("a"), 0) },
          { "r1.S(a)" },
          {} },
        { "void add index",
          Dispatcher(R"(slot_transfered="Void_AddIdx" nb-generated-slots="1 + 2")", R"(<target title="r1" slot="I"/>)"),
          { On<void()>("Void_AddIdx_2"), On<void()>("Void_AddIdx_0") },
          { "r1.I(2)", "r1.I(0)" },
          {} },
        { "string add index",
          Dispatcher(R"(slot_transfered="String_AddIdx" nb-generated-slots="2")", R"(<target title="r1" slot="SI"/>)"),
          { On<void(S)>("String_AddIdx_1", std::string("x")) },
          { "r1.SI(x,1)" },
          {} },
        { "double add index",
          Dispatcher(R"(slot_transfered="Double_AddIdx" nb-generated-slots="2")", R"(<target title="r1" slot="DI"/>)"),
          { On<void(double)>("Double_AddIdx_0", 0.5) },
          { "r1.DI(0.5,0)" },
          {} },
        { "add index without a child sends nowhere",
          Dispatcher(R"(slot_transfered="Void_AddIdx" nb-generated-slots="2")", ""),
          { On<void()>("Void_AddIdx_1") },
          {},
          {} },
        { "all void to an action and a component",
          Dispatcher(R"(slot_transfered="SignalAllVoid")", R"(<target title="r1" slot="V"/><target title="knob" slot="Ping"/>)"),
          { On<void()>("SignalAllVoid") },
          { "r1.V()", "knob.Ping" },
          {} },
        { "all int kept while disabled, reemitted once enabled",
          Dispatcher(R"(slot_transfered="SignalAllInt")", R"(<target title="r1" slot="I"/><target title="r2" slot="I"/>)"),
          { On<void(int)>("Enable", 0), On<void(int)>("SignalAllInt", 4), On<void()>("Reemit"), On<void(int)>("Enable", 1),
            On<void()>("Reemit") },
          { "r1.I(4)", "r2.I(4)" },
          {} },
        { "all string and its reemit",
          Dispatcher(R"(slot_transfered="SignalAllString")", R"(<target title="r1" slot="S"/>)"),
          { On<void(S)>("SignalAllString", std::string("s")), On<void()>("Reemit") },
          { "r1.S(s)", "r1.S(s)" },
          {} },
        { "all double pair",
          Dispatcher(R"(slot_transfered="SignalAllDoubleDouble")", R"(<target title="r1" slot="DD"/>)"),
          { On<void(double, double)>("SignalAllDoubleDouble", 1.5, 2.5), On<void()>("Reemit") },
          { "r1.DD(1.5,2.5)", "r1.DD(1.5,2.5)" },
          {} },
        { "all double: no reemit before a value",
          Dispatcher(R"(slot_transfered="SignalAllDouble")", R"(<target title="r1" slot="D"/><target title="knob" slot="SetValue"/>)"),
          { On<void()>("Reemit"), On<void(double)>("SignalAllDouble", 0.25) },
          { "r1.D(0.25)", "knob.SetValue(0.25)" },
          {} },
        { "and: first evaluation sends, then changes only",
          Dispatcher(R"(slot_transfered="And" nb-generated-slots="2")", R"(<target title="r1" slot="I"/>)"),
          { On<void(int)>("And_0", 1), On<void(int)>("AndNot_1", 0), On<void(int)>("And_0", 1), On<void(int)>("And_0", -5) },
          { "r1.I(0)", "r1.I(1)", "r1.I(0)" },
          {} },
        { "and void signals when true only",
          Dispatcher(R"(slot_transfered="AndVoid" nb-generated-slots="2")", R"(<target title="r1" slot="V"/>)"),
          { On<void(int)>("And_0", 1), On<void(int)>("And_1", 1), On<void(int)>("And_1", 2), On<void(int)>("AndNot_0", 1) },
          { "r1.V()" },
          {} },
        { "or sends its first result even when false",
          Dispatcher(R"(slot_transfered="Or" nb-generated-slots="2")", R"(<target title="r1" slot="I"/><target title="r2" slot="I"/>)"),
          { On<void(int)>("Or_0", 0), On<void(int)>("Or_1", 3), On<void(int)>("OrNot_1", 1) },
          { "r1.I(0)", "r2.I(0)", "r1.I(1)", "r2.I(1)", "r1.I(0)", "r2.I(0)" },
          {} },
        { "or void",
          Dispatcher(R"(slot_transfered="OrVoid" nb-generated-slots="2")", R"(<target title="r1" slot="V"/>)"),
          { On<void(int)>("Or_0", 1), On<void(int)>("Or_1", 1) },
          { "r1.V()" },
          {} },
        { "or void always evaluated",
          Dispatcher(R"(slot_transfered="OrVoid" nb-generated-slots="2" always-evaluate-and-signal="true")",
                     R"(<target title="r1" slot="V"/>)"),
          { On<void(int)>("Or_0", 1), On<void(int)>("Or_1", 1) },
          { "r1.V()", "r1.V()" },
          {} },
        { "disabled logic keeps its inputs and result",
          Dispatcher(R"(slot_transfered="Or" nb-generated-slots="1")", R"(<target title="r1" slot="I"/>)"),
          { On<void(int)>("Enable", 0), On<void(int)>("Or_0", 1), On<void(int)>("Enable", 1), On<void(int)>("Or_0", 1),
            On<void(int)>("Or_0", 0) },
          { "r1.I(0)" },
          {} },
        { "reindex void",
          Dispatcher(R"(slot_transfered="ReindexVoid" arguments="4,_")", R"(<target title="r1" slot="I"/>)"),
          { On<void(int)>("ReindexVoid", 0), On<void(int)>("ReindexVoid", 1), On<void(int)>("ReindexVoid", 2) },
          { "r1.I(4)" },
          { "Index 2 out of range for SignalDispatcher d in Reindex mode." } },
        { "reindex int, index first",
          Dispatcher(R"(slot_transfered="ReindexInt1" arguments="3,9")", R"(<target title="r1" slot="II"/>)"),
          { On<void(int, int)>("ReindexInt1", 1, 5), On<void(int, int)>("ReindexInt1", -1, 5) },
          { "r1.II(9,5)" },
          { "Index -1 out of range for SignalDispatcher d in Reindex_IdxFirst mode." } },
        { "reindex int, index second",
          Dispatcher(R"(slot_transfered="ReindexInt2" arguments="10,_,7")", R"(<target title="r1" slot="II"/>)"),
          { On<void(int, int)>("ReindexInt2", 3, 0), On<void(int, int)>("ReindexInt2", 3, 1),
            On<void(int, int)>("ReindexInt2", 3, 2), On<void(int, int)>("ReindexInt2", 3, 5) },
          { "r1.II(3,10)", "r1.II(3,7)" },
          { "Index 5 out of range for SignalDispatcher d in Reindex mode." } },
        { "reindex string",
          Dispatcher(R"(slot_transfered="ReindexString" arguments="2")", R"(<target title="r1" slot="SI"/>)"),
          { On<void(S, int)>("ReindexString", std::string("t"), 0) },
          { "r1.SI(t,2)" },
          {} },
        { "reindex without a child logs the range error",
          Dispatcher(R"(slot_transfered="ReindexVoid" arguments="1")", ""),
          { On<void(int)>("ReindexVoid", 0) },
          {},
          { "Index 0 out of range for SignalDispatcher d in Reindex mode." } },
        { "drop int", Dispatcher(R"(slot_transfered="DropInt")", R"(<target title="r1" slot="V"/>)"),
          { On<void(int)>("DropInt", 5) }, { "r1.V()" }, {} },
        { "drop int pair", Dispatcher(R"(slot_transfered="DropIntInt")", R"(<target title="r1" slot="V"/>)"),
          { On<void(int, int)>("DropIntInt", 1, 2) }, { "r1.V()" }, {} },
        { "drop string", Dispatcher(R"(slot_transfered="DropString")", R"(<target title="r1" slot="V"/>)"),
          { On<void(S)>("DropString", std::string("x")) }, { "r1.V()" }, {} },
        { "drop string and int", Dispatcher(R"(slot_transfered="DropStringInt")", R"(<target title="r1" slot="V"/>)"),
          { On<void(S, int)>("DropStringInt", std::string("x"), 1) }, { "r1.V()" }, {} },
        { "a slot call text with arguments on the child",
          Dispatcher(R"(slot_transfered="SignalAllVoid")", R"X(<target title="r1" slot="I(12)"/>)X"),
          { On<void()>("SignalAllVoid") },
          { "r1.I(12)" },
          {} },
    };
    // The Reindex cases replace an index by the entry at that place in arguments. With 10,_,7
    // index 0 becomes 10, index 1 is dropped without a word, index 2 becomes 7 and index 5 logs an
    // error. The Reemit calls repeat the last value received, even one that came in while
    // disabled, and send nothing before there is one.
    for (const ModeCase& c : cases)
    {
        // Each case gets its own view, so the call list and the dispatcher's state start afresh.
        DispatcherView view;
        LogCapture log({ "gui error" });
        const auto built = view.Build(c.mNode);
        ASSERT_FALSE(built.Failed()) << c.mName << ": " << built.mError;
        auto& dispatcher = view.Action<SignalDispatcher>("d");
        for (const Step& step : c.mCalls)
            step(dispatcher);
        EXPECT_EQ(view.mBuilder.mCalls, c.mReceived) << c.mName;
        for (const std::string& error : c.mErrors)
            EXPECT_TRUE(log.HasLine("gui", "error", error)) << c.mName << ": " << error << "\n" << log.AllLines();
        // The loop above finds the expected errors; the equal count rules out further ones.
        EXPECT_EQ(log.Count("| error"), c.mErrors.size()) << c.mName << "\n" << log.AllLines();
    }
}

TEST(SignalDispatcherTest, ForwardSignalsAreNumberedPastPlaceholders)
{
    DispatcherView view;
    ASSERT_FALSE(view.Build(Dispatcher(R"(slot_transfered="TransfertVoidToChildren")",
                                       R"(<target title="r1" slot="V"/><target/><target title="r3" slot="V"/>)"))
                     .Failed());
    auto& dispatcher = view.Action<SignalDispatcher>("d");
    RegistryEntry entry;
    // Numbers start at 1 and go to real targets only, so r1 has __1 and r3 has __2.
    ASSERT_TRUE(dispatcher.GetSignal("__2", entry));
    EXPECT_EQ(entry.type, e_void_void);
    // "__2" is the third child's: the placeholder took no number.
    (*boost::any_cast<boost::signals2::signal<void()>*>(entry.value))();
    EXPECT_EQ(view.mBuilder.mCalls, std::vector<std::string> { "r3.V()" });
    // Three target elements, but only two signals.
    EXPECT_FALSE(dispatcher.GetSignal("__3", entry));
}

TEST(SignalDispatcherTest, ASourceSignalReachesItsChildThroughTheWholeCallText)
{
    DispatcherView view;
    // The attribute holds a whole call: $1 is replaced by the signal's int, and 2 is the child
    // index, counted from 0, so each emission ends at r3. The raw string needs the delimiter X
    // because its text contains a closing bracket followed by a quote, which would end a plain
    // one.
    const auto built = view.Build(Dispatcher(R"X(slot_transfered="TransfertIntToChildren($1, 2)" signal="Emit" src="r0")X",
                                             R"(<target title="r1" slot="I"/><target title="r2" slot="I"/><target title="r3" slot="I"/>)"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    // The mode is the slot name alone, without the arguments in brackets.
    EXPECT_EQ(view.Action<SignalDispatcher>("d").GetMode(), "TransfertIntToChildren");
    view.Action<Recorder>("r0").mEmit(5);
    view.Action<Recorder>("r0").mEmit(6);
    EXPECT_EQ(view.mBuilder.mCalls, (std::vector<std::string> { "r3.I(5)", "r3.I(6)" }));
}

TEST(SignalDispatcherTest, CodeAddsTargetsBeforeInitialising)
{
    std::vector<std::string> calls;
    // Declared before the dispatchers that call it, so it is destroyed after them.
    Recorder target("t", &calls);
    SignalDispatcher dispatcher("m_internal_dispatcher", "And", 2, {});
    dispatcher.AddTarget(&target, "t", "I");
    // Targets have to be added before this call, which checks their number and connects them; the
    // dispatcher without a target at the end of this test is refused here.
    dispatcher.InitFromXML();
    On<void(int)>("And_0", 1)(dispatcher);
    On<void(int)>("And_1", 1)(dispatcher);
    // After the first call input 1 is still false, so the first result is 0. The second call makes
    // both inputs true and sends 1.
    EXPECT_EQ(calls, (std::vector<std::string> { "t.I(0)", "t.I(1)" }));

    SignalDispatcher forwarder("f_internal_dispatcher", "SignalAllString", 0, {});
    forwarder.AddTarget(&target, "t", "S");
    forwarder.InitFromXML();
    forwarder.DispatchString("x");
    // An operation of another signature finds no child of its kind.
    forwarder.DispatchInt(3);
    forwarder.DispatchVoid();
    // x is sent again: the int and void operations in between neither reached the child nor
    // replaced the remembered string.
    On<void()>("Reemit")(forwarder);
    EXPECT_EQ(calls, (std::vector<std::string> { "t.I(0)", "t.I(1)", "t.S(x)", "t.S(x)" }));

    // An Or dispatcher needs at least one child, and none has been added to this one.
    SignalDispatcher empty("e", "Or", 1, {});
    EXPECT_THROW(empty.InitFromXML(), Corvell::CException);
}

TEST(SignalDispatcherTest, ASecondInitialisationStillReachesEachChildOnce)
{
    std::vector<std::string> calls;
    Recorder target("t", &calls);
    SignalDispatcher forwarder("f", "SignalAllInt", 0, {});
    forwarder.AddTarget(&target, "t", "I");
    forwarder.InitFromXML();
    // A repeated call must not connect the target a second time, or each value would arrive twice.
    forwarder.InitFromXML();
    forwarder.DispatchInt(7);
    RegistryEntry entry;
    ASSERT_TRUE(forwarder.GetSignal("__1", entry));
    (*boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value))(8);
    // One record comes from the dispatch and one from firing the child's signal directly, so
    // neither way has a doubled connection.
    EXPECT_EQ(calls, (std::vector<std::string> { "t.I(7)", "t.I(8)" }));
}

// A node that has to be refused and its whole error text; used for both kinds of dispatcher.
struct RefusalCase
{
    std::string mNode;
    const char* mError;
};

TEST(SignalDispatcherTest, EveryRefusalEndsTheBuildWithItsText)
{
    // Some limits are easy to miss in the table. A placeholder counts as a child, so ReindexVoid
    // refuses one beside a real target. Spaces in arguments are not trimmed, which makes the entry
    // after the comma in "1, 2" a bad one, and 99999999999 is refused because it does not fit in
    // an int. At most 4096 slots can be generated, so 4097 is already too many.
    const std::vector<RefusalCase> cases {
        { Dispatcher(R"(slot_transfered="SignalAllVoid")", "<foo/>"), "[SIGNAL DISPATCHER] Unknown node foo" },
        { Dispatcher(R"(slot_transfered="SignalAllVoid")", R"(<target slot="V"/>)"),
          "SignalDispatcher : a child with no title can't have any attributes" },
        { Dispatcher(R"(slot_transfered="SignalAllVoid")", R"(<target title="nobody" slot="V"/>)"),
          "The SignalDispatcher target component \"nobody\" has not been found." },
        { R"(<data_dispatcher title="dd" param="1" forward_to="2"/>)"
              + Dispatcher(R"(slot_transfered="SignalAllVoid")", R"(<target title="dd" slot="V"/>)"),
          "The SignalDispatcher target component \"dd\" has no slots." },
        { Dispatcher(R"(slot_transfered="SignalAllVoid")", R"(<target title="r1"/>)"), "Attribute (slot) required not defined" },
        { Dispatcher("", ""), "Attribute (slot_transfered) required not defined" },
        { Dispatcher(R"(slot_transfered="SignalAllVoid" signal="Emit")", ""),
          "signal_dispatcher: can't have attribute signal without attribute src." },
        { Dispatcher(R"(slot_transfered="SignalAllInt" arguments="1")", ""),
          "SignalDispatcher d: \"arguments\" are useless for slot SignalAllInt" },
        { Dispatcher(R"(slot_transfered="Void_AddIdx" nb-generated-slots="2")",
                     R"(<target title="r1" slot="I"/><target title="r2" slot="I"/>)"),
          "The SignalDispatcher d cannot have more than one child for slot Void_AddIdx" },
        { Dispatcher(R"(slot_transfered="ReindexVoid" arguments="1")", R"(<target/><target title="r2" slot="I"/>)"),
          "The SignalDispatcher d cannot have more than one child for slot ReindexVoid" },
        { Dispatcher(R"(slot_transfered="DropStringInt")", R"(<target title="r1" slot="V"/><target title="r2" slot="V"/>)"),
          "The SignalDispatcher d must have exactly one child for slot DropStringInt" },
        { Dispatcher(R"(slot_transfered="DropInt")", ""), "The SignalDispatcher d must have exactly one child for slot DropInt" },
        { Dispatcher(R"(slot_transfered="And" nb-generated-slots="2")", ""),
          "The SignalDispatcher d must have at least one child for slot And" },
        { Dispatcher(R"(slot_transfered="Or")", R"(<target title="r1" slot="I"/>)"),
          "SignalDispatcher d: slot Or requires a 'nb-generated-slots' attribute" },
        { Dispatcher(R"(slot_transfered="DropInt" nb-generated-slots="1")", R"(<target title="r1" slot="V"/>)"),
          "SignalDispatcher d: slot DropInt doesn't use 'nb-generated-slots' attribute." },
        { Dispatcher(R"(slot_transfered="ReindexVoid")", R"(<target title="r1" slot="I"/>)"),
          "SignalDispatcher d: must have an \"arguments\" attribute for slot ReindexVoid" },
        { Dispatcher(R"(slot_transfered="ReindexVoid" arguments="1, 2")", R"(<target title="r1" slot="I"/>)"),
          "SignalDispatcher d: bad argument \" 2\"  for ReindexVoid. Expected integer or \"_\"." },
        { Dispatcher(R"(slot_transfered="ReindexVoid" arguments="1,,2")", R"(<target title="r1" slot="I"/>)"),
          "SignalDispatcher d: bad argument \"\"  for ReindexVoid. Expected integer or \"_\"." },
        { Dispatcher(R"(slot_transfered="ReindexVoid" arguments="99999999999")", R"(<target title="r1" slot="I"/>)"),
          "SignalDispatcher d: bad argument \"99999999999\"  for ReindexVoid. Expected integer or \"_\"." },
        { Dispatcher(R"(slot_transfered="Nope")", ""), "The SignalDispatcher d cannot handle slot Nope" },
        { Dispatcher(R"(slot_transfered="SignalAllInt")", R"(<target title="r1" slot="Missing"/><target title="r2" slot="I"/>)"),
          "SignalDispatcher d: failed to connect to children slots." },
        { Dispatcher(R"(slot_transfered="Void_AddIdx" nb-generated-slots="-1")", ""),
          "SignalDispatcher d: slot Void_AddIdx can't have a negative 'nb-generated-slots' (-1)." },
        { Dispatcher(R"(slot_transfered="OrVoid" nb-generated-slots="-2")", R"(<target title="r1" slot="V"/>)"),
          "SignalDispatcher d: slot OrVoid can't have a negative 'nb-generated-slots' (-2)." },
        { Dispatcher(R"(slot_transfered="And" nb-generated-slots="4097")", R"(<target title="r1" slot="I"/>)"),
          "SignalDispatcher d: slot And can't have more than 4096 'nb-generated-slots' (4097)." },
        { Dispatcher(R"(slot_transfered="String_AddIdx" nb-generated-slots="2000000000")", ""),
          "SignalDispatcher d: slot String_AddIdx can't have more than 4096 'nb-generated-slots' (2000000000)." },
    };
    for (const RefusalCase& c : cases)
    {
        DispatcherView view;
        // One case uses a data dispatcher on parameters 1 and 2 as the target. Both have to exist,
        // so that the build gets as far as the complaint about missing slots.
        view.mModel.mParameters[1].mName = "One";
        view.mModel.mParameters[2].mName = "Two";
        LogCapture log({ "gui error" });
        const auto built = view.Build(c.mNode);
        EXPECT_EQ(WithoutLocation(built.mError), c.mError) << c.mNode;
        // A refused dispatcher must not remain reachable under its title either.
        EXPECT_EQ(view.mBuilder.FindAction("d"), nullptr) << c.mNode;
    }
}

TEST(SignalDispatcherTest, AFailedChildConnectionIsLoggedAndTheOthersStillConnect)
{
    std::vector<std::string> calls;
    Recorder first("a", &calls);
    Recorder second("b", &calls);
    LogCapture log({ "gui error" });
    SignalDispatcher dispatcher("d", "SignalAllInt", 0, {});
    dispatcher.AddTarget(&first, "a", "Missing");
    dispatcher.AddTarget(&second, "b", "I");
    // The exception comes only after the children have been gone through: b is connected although
    // a, before it, failed.
    EXPECT_THROW(dispatcher.InitFromXML(), Corvell::CException);
    EXPECT_TRUE(log.HasLine("gui", "error", "SignalDispatcher d: Can't connect SignalAllInt to slot Missing of component a"))
        << log.AllLines();
    RegistryEntry entry;
    // a keeps number 1 although its connection failed, so b is __2. A placeholder, by contrast,
    // takes no number.
    ASSERT_TRUE(dispatcher.GetSignal("__2", entry));
    (*boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value))(3);
    EXPECT_EQ(calls, std::vector<std::string> { "b.I(3)" });
}

//==============================================================================
// Data dispatcher

std::vector<std::uint8_t> Bytes(std::initializer_list<std::uint8_t> bytes)
{
    return bytes;
}

// Copies the value's bytes as they lie in memory, in the machine's own byte order. bytes is taken
// by value, so the caller's vector stays as it was. The range from at to at + sizeof(float) has to
// lie inside it.
std::vector<std::uint8_t> WithFloat(std::vector<std::uint8_t> bytes, std::size_t at, float value)
{
    std::memcpy(bytes.data() + at, &value, sizeof(value));
    return bytes;
}

/** Parameters 1 (data, the source), 2 and 4 (values), 3 (a value of 5 items), 5 (data). */
void AddDataParameters(DataModel& model)
{
    for (std::int32_t id = 1; id <= 5; ++id)
        model.mParameters[id].mName = "P" + std::to_string(id);
    // Five items have the indexes 0 to 4, so neighbouring items are 0.25 apart: index 3 is the
    // value 0.75.
    model.mParameters[3].mItems = { "a", "b", "c", "d", "e" };
    // Even an empty entry is enough to mark the id as a data parameter.
    model.mData[1] = {};
    model.mData[5] = {};
}

struct BlockCase
{
    const char* mName;
    const char* mBlocks;
    // The bytes that the host puts into parameter 1.
    std::vector<std::uint8_t> mData;
    // The expected writes in order, each as the kind of write, the parameter's id and the value or
    // the bytes in hex.
    std::vector<std::string> mEvents;
    // True when the blocks reach past the end of the data; that is logged and the block is not
    // written.
    bool mError;
};

TEST(DataDispatcherTest, BlocksGoToTheirTargetsInOrder)
{
    // 0.25 in bytes 0 to 3, 255 in byte 4 and three bytes more. A third block of 4 bytes would
    // need bytes 5 to 8, one more than there are.
    const auto eight = WithFloat(Bytes({ 0, 0, 0, 0, 255, 1, 2, 3 }), 0, 0.25f);
    // A block is a 4 byte float unless block_size says otherwise. A single byte is divided by 255,
    // so 255 gives 1. Blocks are read one after another, and skip moves the position on: 1 + 1
    // passes over two bytes, and the next three go to parameter 5. By default an unchanged float
    // is not written. check_value is cut to its low byte, so 256, which is 0x100, becomes 0 and
    // the value is written anyway.
    const std::vector<BlockCase> cases {
        { "4/1/4 over 8 bytes: the third block is not written",
          R"(<data_block forward_to="2"/><data_block forward_to="3" block_size="1"/><data_block forward_to="4"/>)", eight,
          { "quiet 2 0.250000", "perform 3 1.000000" }, true },
        { "a zero byte is 0",
          R"(<data_block skip="4"/><data_block forward_to="3" block_size="1"/>)", Bytes({ 9, 9, 9, 9, 0 }),
          { "perform 3 0.000000" }, false },
        { "a data block copies its bytes",
          R"(<data_block skip="1 + 1"/><data_block forward_to="5" block_size="3"/>)", Bytes({ 1, 2, 0xaa, 0xbb, 0xcc }),
          { "data 5 aabbcc quiet" }, false },
        { "an unchanged float is not written again; check_value keeps only its low byte",
          R"(<data_block forward_to="2"/><data_block forward_to="4" check_value="256"/>)",
          WithFloat(WithFloat(std::vector<std::uint8_t>(8), 0, 0.0f), 4, 0.0f), { "quiet 4 0.000000" }, false },
        { "check_value 0 writes it anyway",
          R"(<data_block forward_to="2" check_value="0"/>)", WithFloat(std::vector<std::uint8_t>(4), 0, 0.0f),
          { "quiet 2 0.000000" }, false },
        { "no data at all", R"(<data_block forward_to="2"/>)", {}, {}, true },
    };
    for (const BlockCase& c : cases)
    {
        DispatcherView view;
        // Has to come before Build, because the model chooses the type of a controller by the ids
        // it finds in mData.
        AddDataParameters(view.mModel);
        LogCapture log({ "parameters error" });
        // With the rebuild option on, writing a target could in turn rewrite parameter 1. That
        // would show up as a data 1 event in the comparison below.
        const auto built = view.Build(std::string(R"(<data_dispatcher title="dd" param="1" build_data_when_children_changed="1">)")
                                      + c.mBlocks + "</data_dispatcher>");
        ASSERT_FALSE(built.Failed()) << c.mName << ": " << built.mError;
        // Drops whatever the build itself logged, so that only the dispatch is compared.
        view.mModel.mEvents.clear();
        view.mModel.HostData(1, c.mData);
        // The writes notify back while the dispatch runs: the source is never rebuilt meanwhile.
        EXPECT_EQ(view.mModel.mEvents, c.mEvents) << c.mName;
        EXPECT_EQ(log.HasLine("parameters", "error",
                              "DataDispatcher.cpp:"),
                  c.mError)
            << c.mName << "\n" << log.AllLines();
        EXPECT_EQ(log.Count("Data Dispatcher : there is more target blocks than available data !"), c.mError ? 1u : 0u)
            << c.mName;
    }
}

TEST(DataDispatcherTest, ATargetChangeRebuildsTheDataOnlyWhenAsked)
{
    for (const bool rebuild : { false, true })
    {
        DispatcherView view;
        AddDataParameters(view.mModel);
        // 0.6 * 255 = 153, the byte expected for parameter 3 further down.
        view.mModel.mParameters[3].mValue = 0.6f;
        // Three bytes for a block of two: only 0xaa and 0xbb are to be copied.
        view.mModel.mData[5] = { 0xaa, 0xbb, 0xcc };
        // Layout of the nine bytes: 0 to 3 hold the float of parameter 2, 4 the byte of parameter
        // 3, 5 is skipped, 6 and 7 come from parameter 5, and 8 belongs to no block.
        const auto built = view.Build(std::string(R"(<data_dispatcher title="dd" param="1" build_data_when_children_changed=")")
                                      + (rebuild ? "true" : "false") + R"(">)"
                                      R"(<data_block forward_to="2"/><data_block forward_to="3" block_size="1"/>)"
                                      R"(<data_block skip="1"/><data_block forward_to="5" block_size="2"/></data_dispatcher>)");
        ASSERT_FALSE(built.Failed()) << built.mError;
        // Put straight into the map without announcing a change, so this does not itself start a
        // dispatch to the targets.
        view.mModel.mData[1] = { 1, 2, 3, 4, 5, 0x77, 7, 8, 0x99 };
        view.mModel.mEvents.clear();
        // Only parameter 2 changes, yet a rebuild collects the current values of parameters 3 and
        // 5 as well.
        view.mModel.HostChange(2, 0.5f);
        if (!rebuild)
        {
            // With the option off, a change of a target causes no write at all, to the source or
            // to another target.
            EXPECT_TRUE(view.mModel.mEvents.empty());
            continue;
        }
        // The byte block moves the position: the skipped byte and the tail keep their values.
        const auto expected = WithFloat(Bytes({ 0, 0, 0, 0, 153, 0x77, 0xaa, 0xbb, 0x99 }), 0, 0.5f);
        EXPECT_EQ(view.mModel.mData[1], expected);
        // The source is written once as a whole, not once for each block.
        ASSERT_EQ(view.mModel.mEvents.size(), 1u);
        // The bytes have been compared above, so the start of the event is enough to show that it
        // went to parameter 1.
        EXPECT_EQ(view.mModel.mEvents[0].substr(0, 7), "data 1 ");
    }
}

struct ForwardCase
{
    const char* mName;
    const char* mAttributes;
    // The new value of parameter 2, whose change starts the forwarding.
    float mSource;
    // What the target holds beforehand. It decides whether a write is needed and whether
    // if_dest_equals is met.
    float mTarget;
    std::vector<std::string> mEvents;
};

// A source and target that both have items are matched by index, not by value. 0.5 is index 2 of
// the source's 4 items, and index 2 of the target's 5 items is 2 / 4 = 0.5. Parameter 4 has no
// items and gets the plain value. In both forms nothing is written when the target is already
// there.
TEST(DataDispatcherTest, ForwardModeCopiesTheSourceUnderItsCondition)
{
    // The offset is added to the index first and the sum is then cut to a whole number: 2 + 1.9 =
    // 3.9 gives index 3, which is 0.75, and 2 - 0.5 = 1.5 gives index 1, which is 0.25. The result
    // is held between 0 and the last index, so an offset of 7 gives 1 and -1e30 gives 0. The
    // condition is compared with the target's index: a target at 0.1 is index 0 and passes, one at
    // 0.2 does not.
    const std::vector<ForwardCase> cases {
        { "discrete with an offset of 1: index 2 gives index 3", R"(forward_to="3" dest_offset="1.9")", 0.5f, 0.0f,
          { "quiet 3 0.750000" } },
        { "the same index is not written", R"(forward_to="3")", 0.5f, 0.4f, {} },
        { "the offset is added before the cut", R"(forward_to="3" dest_offset="-0.5")", 0.5f, 0.0f, { "quiet 3 0.250000" } },
        { "an offset past the last item stays at 1", R"(forward_to="3" dest_offset="7")", 0.5f, 0.0f, { "quiet 3 1.000000" } },
        { "an offset past the int32 range stays at 0", R"(forward_to="3" dest_offset="-1e30")", 0.5f, 0.4f, { "quiet 3 0.000000" } },
        { "a NaN offset forwards nothing", R"(forward_to="3" dest_offset="nan")", 0.5f, 0.0f, {} },
        { "discrete target not at the condition", R"(forward_to="3" if_dest_equals="0")", 0.5f, 0.2f, {} },
        { "discrete target at the condition", R"(forward_to="3" if_dest_equals="0")", 0.5f, 0.1f, { "quiet 3 0.500000" } },
        { "continuous copy", R"(forward_to="4")", 0.3f, 0.0f, { "quiet 4 0.300000" } },
        { "continuous equal values", R"(forward_to="4")", 0.3f, 0.3f, {} },
        { "continuous condition unmet", R"(forward_to="4" if_dest_equals="0.5")", 0.3f, 0.0f, {} },
    };
    for (const ForwardCase& c : cases)
    {
        DispatcherView view;
        AddDataParameters(view.mModel);
        view.mModel.mParameters[2].mItems = { "a", "b", "c", "d" };
        // Both possible targets get the same starting value; forward_to decides which of them
        // matters.
        view.mModel.mParameters[3].mValue = c.mTarget;
        view.mModel.mParameters[4].mValue = c.mTarget;
        const auto built = view.Build(std::string(R"(<data_dispatcher title="dd" param="2" )") + c.mAttributes + "/>");
        ASSERT_FALSE(built.Failed()) << c.mName << ": " << built.mError;
        view.mModel.mEvents.clear();
        view.mModel.HostChange(2, c.mSource);
        EXPECT_EQ(view.mModel.mEvents, c.mEvents) << c.mName;
    }
}

TEST(DataDispatcherTest, EveryRefusalEndsTheBuildWithItsText)
{
    // abc is no number and 1e99 is too large for a float, so both are refused, and the text names
    // the attribute and its value. -1e30 does fit in a float, which is why the forward cases can
    // use it as an offset. A skip may be 0 but not negative, while a block has to take at least
    // one byte.
    const std::vector<RefusalCase> cases {
        { R"(<data_dispatcher title="dd" param="1"><foo/></data_dispatcher>)", "[DATA DISPATCHER] Unknown node foo" },
        { R"(<data_dispatcher title="dd" param="1"><data_block block_size="4"/></data_dispatcher>)",
          "No parameter attribute for node data_block" },
        { R"(<data_dispatcher title="dd" param="1"/>)", "No parameter attribute for node data_dispatcher" },
        { R"(<data_dispatcher title="dd" param="2" forward_to="3" if_dest_equals="abc"/>)",
          R"([DATA DISPATCHER] dd: if_dest_equals "abc": invalid stof argument)" },
        { R"(<data_dispatcher title="dd" param="2" forward_to="3" dest_offset="1e99"/>)",
          R"([DATA DISPATCHER] dd: dest_offset "1e99": stof argument out of range)" },
        { R"(<data_dispatcher title="dd" param="1"><data_block skip="-4"/></data_dispatcher>)",
          "[DATA DISPATCHER] dd: skip can't be negative (-4)." },
        { R"(<data_dispatcher title="dd" param="1"><data_block forward_to="2" block_size="0"/></data_dispatcher>)",
          "[DATA DISPATCHER] dd: block_size must be at least 1 (0)." },
        { R"(<data_dispatcher title="dd" param="1"><data_block forward_to="2" block_size="-3"/></data_dispatcher>)",
          "[DATA DISPATCHER] dd: block_size must be at least 1 (-3)." },
    };
    for (const RefusalCase& c : cases)
    {
        DispatcherView view;
        AddDataParameters(view.mModel);
        LogCapture log({ "gui error" });
        EXPECT_EQ(WithoutLocation(view.Build(c.mNode).mError), c.mError) << c.mNode;
        // Nothing may be left under the title after a refusal, just as with the signal dispatcher.
        EXPECT_EQ(view.mBuilder.FindAction("dd"), nullptr) << c.mNode;
    }
}

} // namespace
