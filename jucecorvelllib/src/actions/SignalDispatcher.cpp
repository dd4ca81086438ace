/*
 * Receives a signal on a named slot and passes it on to child targets, changed according to the
 * mode: routed by index, broadcast, combined logically, renumbered or stripped of its arguments.
 * Create reads the targets in XML order, then InitFromXML checks the settings, gives every target
 * with slots a signal of its own and registers the input slots, and last the dispatcher's own
 * source is connected. At run time a slot lambda picks the targets and Send delivers, unless the
 * dispatcher is disabled or the target is not connected. The target order matters, since indices
 * refer to it.
 */
#include "jucecorvelllib/src/actions/SignalDispatcher.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

using namespace DeclarativeUI;
using namespace XMLUtilsInternal;

namespace
{

// Marks the stored logic result as not yet computed, so that the first evaluation is sent even
// when it is false.
constexpr std::int32_t kNoResult = INT_MIN;

// Modes of one family share their checks in InitFromXML and the function that registers their
// slots.
enum class Family
{
    kTransfert,
    kAddIdx,
    kLogic,
    kSignalAll,
    kReindex,
    kDrop
};

// The forward signature of the children, as the alternative of the forward-signal variant.
enum class Forward
{
    kVoid = 1,
    kInt,
    kString,
    kStringInt,
    kDoubleInt,
    kDoubleDouble,
    kDouble,
    kIntInt
};

// The mode is also the name, or the start of the name, of the registered slots, except for the
// logic family, which uses a shorter prefix.
struct ModeRow
{
    std::string_view mMode;
    Family mFamily;
    Forward mForward;
};

// The forward column is what the children receive, not what the dispatcher's slot takes:
// "TransfertVoidToChildren" is called with an int and sends void. A new row also needs its own
// branch in the family's register function, because the final else there takes whatever mode is
// left.
constexpr std::array kModes {
    ModeRow { "TransfertVoidToChildren", Family::kTransfert, Forward::kVoid },
    ModeRow { "TransfertIntToChildren", Family::kTransfert, Forward::kInt },
    ModeRow { "TransfertStringToChildren", Family::kTransfert, Forward::kString },
    ModeRow { "Void_AddIdx", Family::kAddIdx, Forward::kInt },
    ModeRow { "String_AddIdx", Family::kAddIdx, Forward::kStringInt },
    ModeRow { "Double_AddIdx", Family::kAddIdx, Forward::kDoubleInt },
    ModeRow { "SignalAllVoid", Family::kSignalAll, Forward::kVoid },
    ModeRow { "SignalAllInt", Family::kSignalAll, Forward::kInt },
    ModeRow { "SignalAllString", Family::kSignalAll, Forward::kString },
    ModeRow { "SignalAllDoubleDouble", Family::kSignalAll, Forward::kDoubleDouble },
    ModeRow { "SignalAllDouble", Family::kSignalAll, Forward::kDouble },
    ModeRow { "And", Family::kLogic, Forward::kInt },
    ModeRow { "AndVoid", Family::kLogic, Forward::kVoid },
    ModeRow { "Or", Family::kLogic, Forward::kInt },
    ModeRow { "OrVoid", Family::kLogic, Forward::kVoid },
    ModeRow { "ReindexVoid", Family::kReindex, Forward::kInt },
    ModeRow { "ReindexInt1", Family::kReindex, Forward::kIntInt },
    ModeRow { "ReindexInt2", Family::kReindex, Forward::kIntInt },
    ModeRow { "ReindexString", Family::kReindex, Forward::kStringInt },
    ModeRow { "DropInt", Family::kDrop, Forward::kVoid },
    ModeRow { "DropIntInt", Family::kDrop, Forward::kVoid },
    ModeRow { "DropString", Family::kDrop, Forward::kVoid },
    ModeRow { "DropStringInt", Family::kDrop, Forward::kVoid },
};

// The match is exact and case-sensitive. Null means an unknown mode, which InitFromXML turns into
// an exception.
const ModeRow* FindMode(std::string_view mode)
{
    const auto found = std::find_if(kModes.begin(), kModes.end(), [mode](const ModeRow& row) { return row.mMode == mode; });
    return found != kModes.end() ? &*found : nullptr;
}

bool IsAndMode(std::string_view mode)
{
    return mode == "And" || mode == "AndVoid";
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Digits only or "_" (an entry that sends nothing); a number past the int32 range is refused
// here rather than at the call.
bool ParseIndexArgument(const std::string& argument, std::optional<std::int32_t>& entry)
{
    // An empty entry with a true result means "_"; a false result means a bad argument. The caller
    // has to look at both.
    entry.reset();
    if (argument == "_")
        return true;
    // from_chars alone would accept "-1". A blank is refused too, so "1, 2" fails on its second
    // part.
    if (argument.empty() || !std::all_of(argument.begin(), argument.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), value);
    // "2147483648" passes the digit test but overflows, and from_chars reports that as an error.
    if (error != std::errc() || end != argument.data() + argument.size())
        return false;
    entry = value;
    return true;
}

std::vector<std::string> SplitArguments(std::string_view text)
{
    // Empty parts are kept: "3,_,1" gives three parts, "1," gives "1" and an empty one, and an
    // empty text gives one empty part. An empty "arguments" attribute therefore still counts as an
    // argument.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t comma = text.find(',', start);
        parts.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            return parts;
        start = comma + 1;
    }
}

// Adds one entry to the dispatcher for a child node, or throws. Since entries are appended, the
// place of the node in the XML becomes its child index.
void ReadTarget(SignalDispatcher& dispatcher, const XmlNode& child, SShared& shared)
{
    const std::string_view tag = NameOf(&child);
    if (tag != "target")
        CORVELL_THROW("[SIGNAL DISPATCHER] Unknown node " + std::string(tag));
    const XmlAttribute* titleAttribute = OwnAttribute(&child, "title");
    if (titleAttribute == nullptr)
    {
        // Attributes without a title are refused, so that a target whose title was forgotten is
        // not taken for a placeholder.
        if (child.first_attribute() != nullptr)
            CORVELL_THROW("SignalDispatcher : a child with no title can't have any attributes");
        dispatcher.AddPlaceholder();
        return;
    }
    const std::string title = shared.ReplaceConstants(ValueOf(titleAttribute));
    Slots* slots = shared.FindComponent(title);
    if (slots == nullptr)
    {
        // Components are searched first, so an action with the same title as a component is not
        // reached.
        ISmartComponentListener* action = shared.FindAction(title);
        if (action == nullptr)
            CORVELL_THROW("The SignalDispatcher target component " + Quoted(title) + " has not been found.");
        // An action is known here only as a listener; the cast finds out whether it also has
        // slots.
        slots = dynamic_cast<Slots*>(action);
        if (slots == nullptr)
            CORVELL_THROW("The SignalDispatcher target component " + Quoted(title) + " has no slots.");
    }
    dispatcher.AddTarget(slots, title, shared.GetRequiredStringAttribute("slot", &child, nullptr, ""));
}

} // namespace

std::unique_ptr<SignalDispatcher> SignalDispatcher::Create(const XmlNode& node, const std::string& name, SShared& shared)
{
    const std::string slotText = shared.GetRequiredStringAttribute("slot_transfered", &node, nullptr, "");
    // The mode is the slot text without its signature: "DropInt(int)" gives "DropInt". The full
    // text is kept for the connection at the end.
    std::string mode = slotText;
    if (!slotText.empty() && slotText.back() == ')')
        mode = slotText.substr(0, slotText.find('('));
    const auto generated =
        GetAttribute<int>("nb-generated-slots", &node, nullptr, 0, shared.mNumericConstants, INT_MAX);
    std::vector<std::string> arguments;
    if (const XmlAttribute* attribute = OwnAttribute(&node, "arguments"))
        arguments = SplitArguments(ValueOf(attribute));
    auto dispatcher = std::make_unique<SignalDispatcher>(name, mode, generated, std::move(arguments));
    dispatcher->SetAlwaysEvaluate(
        GetBoolAttributeOrDefault("always-evaluate-and-signal", &node, nullptr, false, shared.mNumericConstants));
    // The targets must all be added before InitFromXML, which counts and connects them.
    ExpandNodeChildren(&node, shared, "", [&](XmlNode& child) { ReadTarget(*dispatcher, child, shared); },
                       kExpandNumericConstants);
    // Registers the slots of the mode, so it has to come before the connector below looks for
    // slotText.
    dispatcher->InitFromXML();

    std::string signal;
    std::string source;
    if (Signals* signals = shared.ReadSignalConnector(&node, signal, source))
        SignalConnector(signals, dispatcher.get()).Connect(signal, slotText);
    return dispatcher;
}

SignalDispatcher::SignalDispatcher(const std::string& name, const std::string& mode, std::int32_t generatedSlots,
                                   std::vector<std::string> arguments)
    : ISmartComponentListener(name), mMode(mode), mGeneratedSlots(generatedSlots), mArguments(std::move(arguments))
{
    // Only "Enable" exists from the start; the slots of the mode wait for InitFromXML. A value of
    // 0 or less disables.
    RegisterSlot<void(int)>("Enable", std::function<void(int)>([this](int value) { mEnabled = value > 0; }));
}

SignalDispatcher::~SignalDispatcher()
{
    // The slot lambdas hold this, so the call is made while the members they use still exist.
    EndSlotLifetime();
}

// Only records the target. Nothing is sent to it until ConnectChildren has connected it.
void SignalDispatcher::AddTarget(Slots* slots, const std::string& title, const std::string& slotText)
{
    Target target;
    target.mSlots = slots;
    target.mTitle = title;
    target.mSlotText = slotText;
    mTargets.push_back(std::move(target));
}

// Takes up an index without a receiver: with targets A, placeholder, B, index 2 reaches B and
// index 1 sends nothing.
void SignalDispatcher::AddPlaceholder()
{
    mTargets.emplace_back();
}

//==============================================================================
// Checks and connections

void SignalDispatcher::RefuseArguments() const
{
    if (!mArguments.empty())
        CORVELL_THROW("SignalDispatcher " + GetName() + ": " + Quoted("arguments") + " are useless for slot " + mMode);
}

void SignalDispatcher::RefuseMoreThanOneChild() const
{
    // Placeholders count as children here. Having none is accepted, and SendFirst then does
    // nothing.
    if (mTargets.size() > 1)
        CORVELL_THROW("The SignalDispatcher " + GetName() + " cannot have more than one child for slot " + mMode);
}

void SignalDispatcher::RefuseBadCount() const
{
    // Zero passes this check; the logic family refuses it separately, while the index-adding
    // family then simply registers no slots.
    if (mGeneratedSlots < 0)
        CORVELL_THROW("SignalDispatcher " + GetName() + ": slot " + mMode + " can't have a negative 'nb-generated-slots' ("
                      + std::to_string(mGeneratedSlots) + ").");
    // Each generated slot costs memory: a mistyped count must not exhaust it.
    if (mGeneratedSlots > kMaxGeneratedSlots)
        CORVELL_THROW("SignalDispatcher " + GetName() + ": slot " + mMode + " can't have more than "
                      + std::to_string(kMaxGeneratedSlots) + " 'nb-generated-slots' (" + std::to_string(mGeneratedSlots)
                      + ").");
}

// Looks up the mode, then checks, connects and registers according to its family. Each failure is
// thrown as an exception, so a dispatcher that gets through has its slots ready.
void SignalDispatcher::InitFromXML()
{
    const ModeRow* row = FindMode(mMode);
    if (row == nullptr)
        CORVELL_THROW("The SignalDispatcher " + GetName() + " cannot handle slot " + mMode);
    // Turns the signature known only at run time into the template argument that ConnectChildren
    // needs.
    const auto connect = [this, row] {
        switch (row->mForward)
        {
        case Forward::kVoid: ConnectChildren<void()>(); break;
        case Forward::kInt: ConnectChildren<void(int)>(); break;
        case Forward::kString: ConnectChildren<void(const std::string&)>(); break;
        case Forward::kStringInt: ConnectChildren<void(const std::string&, int)>(); break;
        case Forward::kDoubleInt: ConnectChildren<void(double, int)>(); break;
        case Forward::kDoubleDouble: ConnectChildren<void(double, double)>(); break;
        case Forward::kDouble: ConnectChildren<void(double)>(); break;
        case Forward::kIntInt: ConnectChildren<void(int, int)>(); break;
        }
    };
    switch (row->mFamily)
    {
    case Family::kTransfert:
        RefuseArguments();
        connect();
        RegisterTransfertSlots();
        break;
    case Family::kSignalAll:
        RefuseArguments();
        connect();
        RegisterSignalAllSlots();
        break;
    case Family::kAddIdx:
        RefuseArguments();
        RefuseMoreThanOneChild();
        RefuseBadCount();
        connect();
        RegisterAddIdxSlots();
        break;
    case Family::kLogic:
        RefuseArguments();
        connect();
        RefuseBadCount();
        if (mGeneratedSlots == 0)
            CORVELL_THROW("SignalDispatcher " + GetName() + ": slot " + mMode + " requires a 'nb-generated-slots' attribute");
        if (mTargets.empty())
            CORVELL_THROW("The SignalDispatcher " + GetName() + " must have at least one child for slot " + mMode);
        RegisterLogicSlots();
        // One element for each input and a last one for the previous result: two slots give 0, 0,
        // kNoResult. SetLogicInput relies on this layout.
        mLogicInputs.assign(static_cast<std::size_t>(mGeneratedSlots), 0);
        mLogicInputs.push_back(kNoResult);
        break;
    case Family::kReindex:
        RefuseMoreThanOneChild();
        if (mArguments.empty())
            CORVELL_THROW("SignalDispatcher " + GetName() + ": must have an " + Quoted("arguments") + " attribute for slot "
                          + mMode);
        // Starting from an empty table keeps a second initialisation from appending to the first.
        mIndexTable.clear();
        for (const std::string& argument : mArguments)
        {
            std::optional<std::int32_t> entry;
            if (!ParseIndexArgument(argument, entry))
                CORVELL_THROW("SignalDispatcher " + GetName() + ": bad argument " + Quoted(argument) + "  for " + mMode
                              + ". Expected integer or " + Quoted("_") + ".");
            // The position is the incoming index and the entry the outgoing one: "2,_,0" turns 0
            // into 2, drops 1 and turns 2 into 0.
            mIndexTable.push_back(entry);
        }
        connect();
        RegisterReindexSlots();
        break;
    case Family::kDrop:
        RefuseArguments();
        // Stricter than RefuseMoreThanOneChild: a missing child is an error for this family.
        if (mTargets.size() != 1)
            CORVELL_THROW("The SignalDispatcher " + GetName() + " must have exactly one child for slot " + mMode);
        connect();
        if (mGeneratedSlots != 0)
            CORVELL_THROW("SignalDispatcher " + GetName() + ": slot " + mMode + " doesn't use 'nb-generated-slots' attribute.");
        RegisterDropSlots();
        break;
    }
}

// Gives each target with slots a separate signal, so that a send can reach one child without the
// others. It may run again: a signal of the same signature is reused, and one of another signature
// is replaced.
template <typename Sig>
void SignalDispatcher::ConnectChildren()
{
    // A failure does not end the loop, so that every target that can't be connected is logged
    // before the exception.
    bool failed = false;
    // Placeholders are not counted: for A, placeholder, B the signals are "__1" and "__2", so the
    // number in the name is not the child index.
    int counter = 1;
    for (Target& target : mTargets)
    {
        if (target.mSlots == nullptr)
            continue;
        auto* held = std::get_if<SignalPtr<Sig>>(&target.mSignal);
        if (held == nullptr)
        {
            // The registry may still point at the signal of the earlier signature, so it is moved
            // aside and kept alive instead of being destroyed by the emplace below.
            if (!std::holds_alternative<std::monostate>(target.mSignal))
                mRetired.push_back(std::move(target.mSignal));
            held = &target.mSignal.template emplace<SignalPtr<Sig>>();
        }
        else if (*held != nullptr)
            (*held)->disconnect_all_slots(); // connected again below, once
        const std::string name = "__" + std::to_string(counter++);
        // The registry keeps the signal it has: sends must go through that same one.
        RegisterOwnedSignal<Sig>(name, *held);
        // The result is kept in the target, because Send uses it to skip targets that were never
        // connected.
        target.mConnected = SignalConnector(this, target.mSlots).Connect(name, target.mSlotText);
        if (!target.mConnected)
        {
            // The registry keeps pointing at the signal, so it stays owned; it is never sent on.
            CLog::Log("gui", kLogError, "SignalDispatcher " + GetName() + ": Can't connect " + mMode + " to slot "
                                            + target.mSlotText + " of component " + target.mTitle);
            failed = true;
        }
    }
    if (failed)
        CORVELL_THROW("SignalDispatcher " + GetName() + ": failed to connect to children slots.");
}

//==============================================================================
// Sending

template <typename Sig, typename... Args>
void SignalDispatcher::Send(Target& target, Args... args)
{
    // A send while disabled is dropped, not queued. All sending passes through here, so this one
    // test covers every mode.
    if (!mEnabled || !target.mConnected)
        return;
    if (auto* signal = std::get_if<SignalPtr<Sig>>(&target.mSignal); signal != nullptr && *signal != nullptr)
        (**signal)(args...);
}

// The arguments are taken by value. A child that calls back and changes mLastString during the
// loop therefore does not alter what the later children receive.
template <typename Sig, typename... Args>
void SignalDispatcher::SendAll(Args... args)
{
    for (Target& target : mTargets)
        Send<Sig>(target, args...);
}

template <typename Sig, typename... Args>
void SignalDispatcher::SendFirst(Args... args)
{
    // A dispatcher declared without a child has nowhere to send.
    if (!mTargets.empty())
        Send<Sig>(mTargets.front(), args...);
}

template <typename Sig, typename... Args>
void SignalDispatcher::SendAt(std::int32_t index, Args... args)
{
    // The negative test comes before the cast, which would turn -1 into a huge unsigned number. A
    // bad index is logged and dropped, not thrown, as it comes from a signal at run time.
    if (index < 0 || static_cast<std::size_t>(index) >= mTargets.size())
    {
        CLog::Log("gui", kLogError, "The SignalDispatcher " + GetName() + " doesnt have children index " + std::to_string(index));
        return;
    }
    Send<Sig>(mTargets[static_cast<std::size_t>(index)], args...);
}

void SignalDispatcher::DispatchVoid()
{
    SendAll<void()>();
}

void SignalDispatcher::DispatchInt(std::int32_t value)
{
    // Stored before the send, so that a child which triggers "Reemit" in response gets the new
    // value and not the one before.
    mLastInt = value;
    mHasLastValue = true;
    SendAll<void(int)>(value);
}

void SignalDispatcher::DispatchString(const std::string& value)
{
    mLastString = value;
    mHasLastValue = true;
    SendAll<void(const std::string&)>(mLastString);
}

//==============================================================================
// The slots of each family

void SignalDispatcher::RegisterTransfertSlots()
{
    // In the modes that carry a value the index is the last argument and is used up here:
    // TransfertIntToChildren(7, 2) sends 7 to child 2.
    if (mMode == "TransfertVoidToChildren")
        RegisterSlot<void(int)>(mMode, std::function<void(int)>([this](int index) { SendAt<void()>(index); }));
    else if (mMode == "TransfertIntToChildren")
        RegisterSlot<void(int, int)>(mMode, std::function<void(int, int)>([this](int value, int index) {
            SendAt<void(int)>(index, value);
        }));
    else
        RegisterSlot<void(const std::string&, int)>(
            mMode, std::function<void(const std::string&, int)>([this](const std::string& value, int index) {
                SendAt<void(const std::string&)>(index, value);
            }));
}

void SignalDispatcher::RegisterSignalAllSlots()
{
    // There is no "Reemit" for this mode, as it has no value to repeat.
    if (mMode == "SignalAllVoid")
    {
        RegisterSlot<void()>(mMode, std::function<void()>([this] { DispatchVoid(); }));
        return;
    }
    // The value is kept even while disabled, for "Reemit".
    if (mMode == "SignalAllInt")
    {
        RegisterSlot<void(int)>(mMode, std::function<void(int)>([this](int value) { DispatchInt(value); }));
        // Sends nothing before the first value. After Enable(0), SignalAllInt(5) and Enable(1), a
        // "Reemit" delivers the 5 that was held back.
        RegisterSlot<void()>("Reemit", std::function<void()>([this] {
            if (mHasLastValue)
                SendAll<void(int)>(mLastInt);
        }));
    }
    else if (mMode == "SignalAllString")
    {
        RegisterSlot<void(const std::string&)>(
            mMode, std::function<void(const std::string&)>([this](const std::string& value) { DispatchString(value); }));
        RegisterSlot<void()>("Reemit", std::function<void()>([this] {
            if (mHasLastValue)
                SendAll<void(const std::string&)>(mLastString);
        }));
    }
    else if (mMode == "SignalAllDoubleDouble")
    {
        RegisterSlot<void(double, double)>(mMode, std::function<void(double, double)>([this](double first, double second) {
            // Both values are stored before the flag and the send, so a "Reemit" always repeats a
            // matching pair.
            mLastDouble1 = first;
            mLastDouble2 = second;
            mHasLastValue = true;
            SendAll<void(double, double)>(first, second);
        }));
        RegisterSlot<void()>("Reemit", std::function<void()>([this] {
            if (mHasLastValue)
                SendAll<void(double, double)>(mLastDouble1, mLastDouble2);
        }));
    }
    else
    {
        RegisterSlot<void(double)>(mMode, std::function<void(double)>([this](double value) {
            mLastDouble = value;
            mHasLastValue = true;
            SendAll<void(double)>(value);
        }));
        RegisterSlot<void()>("Reemit", std::function<void()>([this] {
            if (mHasLastValue)
                SendAll<void(double)>(mLastDouble);
        }));
    }
}

void SignalDispatcher::RegisterAddIdxSlots()
{
    // With 3 generated slots "Void_AddIdx" registers "Void_AddIdx_0" to "Void_AddIdx_2", and a
    // call of the last sends 2 to the child. The lambdas copy i, so each slot keeps its own
    // number.
    for (std::int32_t i = 0; i < mGeneratedSlots; ++i)
    {
        const std::string name = mMode + "_" + std::to_string(i);
        if (mMode == "Void_AddIdx")
            RegisterSlot<void()>(name, std::function<void()>([this, i] { SendFirst<void(int)>(i); }));
        else if (mMode == "String_AddIdx")
            RegisterSlot<void(const std::string&)>(name, std::function<void(const std::string&)>(
                                                             [this, i](const std::string& value) {
                                                                 SendFirst<void(const std::string&, int)>(
                                                                     value, i);
                                                             }));
        else
            RegisterSlot<void(double)>(name, std::function<void(double)>([this, i](double value) {
                SendFirst<void(double, int)>(value, i);
            }));
    }
}

void SignalDispatcher::RegisterLogicSlots()
{
    // The void modes use the same slot names as the int modes: "AndVoid" also registers "And_0"
    // and "AndNot_0".
    const std::string prefix = IsAndMode(mMode) ? "And" : "Or";
    for (std::int32_t i = 0; i < mGeneratedSlots; ++i)
    {
        const auto input = static_cast<std::size_t>(i);
        RegisterSlot<void(int)>(prefix + "_" + std::to_string(i),
                                std::function<void(int)>([this, input](int value) { SetLogicInput(input, value); }));
        // Writes the same input as the plain slot of that number, so the latest call of either
        // counts. Only 0 is inverted to 1; a negative value is false through both slots.
        RegisterSlot<void(int)>(prefix + "Not_" + std::to_string(i), std::function<void(int)>([this, input](int value) {
            SetLogicInput(input, value == 0 ? 1 : 0);
        }));
    }
}

// Stores one input, evaluates them all and sends the result when it is new. The input must be
// below the generated count, since the element after the inputs holds the previous result.
void SignalDispatcher::SetLogicInput(std::size_t input, std::int32_t value)
{
    // Leaves out the last element, which would otherwise take part in the evaluation as an extra
    // input.
    const std::size_t count = mLogicInputs.size() - 1;
    mLogicInputs[input] = value;
    const auto begin = mLogicInputs.begin();
    const auto end = begin + static_cast<std::ptrdiff_t>(count);
    const auto positive = [](std::int32_t v) { return v > 0; };
    const bool result = IsAndMode(mMode) ? std::all_of(begin, end, positive) : std::any_of(begin, end, positive);
    std::int32_t& previous = mLogicInputs.back();
    // For "And" with two inputs, And_0(1) sends 0 as the first result, And_1(1) sends 1, and
    // And_0(5) sends nothing because the result is still true. With mAlwaysEvaluate set, the last
    // call sends 1 again.
    if (result == (previous > 0) && previous != kNoResult && !mAlwaysEvaluate)
        return;
    // The result is stored even while sends are disabled, so enabling the dispatcher does not by
    // itself deliver a change that was missed.
    previous = result ? 1 : 0;
    // The int modes send both 0 and 1; the void modes have no way to say false and signal only a
    // true result.
    if (mMode == "And" || mMode == "Or")
        SendAll<void(int)>(previous);
    else if (result)
        SendAll<void()>();
}

// Translates an incoming index through the table; an empty result tells the slot to send nothing.
// The indexFirst flag changes only the log text.
std::optional<std::int32_t> SignalDispatcher::Reindexed(std::int32_t index, bool indexFirst) const
{
    const auto logOutOfRange = [&] {
        CLog::Log("gui", kLogError, "Index " + std::to_string(index) + " out of range for SignalDispatcher " + GetName()
                                        + (indexFirst ? " in Reindex_IdxFirst mode." : " in Reindex mode."));
    };
    if (index < 0 || static_cast<std::size_t>(index) >= mIndexTable.size())
    {
        logOutOfRange();
        return std::nullopt;
    }
    const std::optional<std::int32_t>& entry = mIndexTable[static_cast<std::size_t>(index)];
    // An entry given as "_" is dropped on purpose, so unlike a bad index it is not logged.
    if (!entry)
        return std::nullopt;
    // A valid entry without a child to receive it is logged with the same message as a bad index.
    if (mTargets.empty())
    {
        logOutOfRange();
        return std::nullopt;
    }
    return entry;
}

// The new index goes out in the position where the old one came in, and the value is passed
// unchanged. With the table 2, none, 0, ReindexInt2(7, 0) sends (7, 2), while ReindexInt1(0, 7)
// sends (2, 7).
void SignalDispatcher::RegisterReindexSlots()
{
    if (mMode == "ReindexVoid")
        RegisterSlot<void(int)>(mMode, std::function<void(int)>([this](int index) {
            if (const auto m = Reindexed(index, false))
                SendFirst<void(int)>(*m);
        }));
    else if (mMode == "ReindexInt1")
        RegisterSlot<void(int, int)>(mMode, std::function<void(int, int)>([this](int index, int value) {
            if (const auto m = Reindexed(index, true))
                SendFirst<void(int, int)>(*m, value);
        }));
    else if (mMode == "ReindexInt2")
        RegisterSlot<void(int, int)>(mMode, std::function<void(int, int)>([this](int value, int index) {
            if (const auto m = Reindexed(index, false))
                SendFirst<void(int, int)>(value, *m);
        }));
    else
        RegisterSlot<void(const std::string&, int)>(
            mMode, std::function<void(const std::string&, int)>([this](const std::string& value, int index) {
                if (const auto m = Reindexed(index, false))
                    SendFirst<void(const std::string&, int)>(value, *m);
            }));
}

void SignalDispatcher::RegisterDropSlots()
{
    // Accepts arguments of any number and type and ignores them, so the same lambda fits all the
    // signatures below.
    const auto drop = [this](auto&&...) { SendFirst<void()>(); };
    if (mMode == "DropInt")
        RegisterSlot<void(int)>(mMode, std::function<void(int)>(drop));
    else if (mMode == "DropIntInt")
        RegisterSlot<void(int, int)>(mMode, std::function<void(int, int)>(drop));
    else if (mMode == "DropString")
        RegisterSlot<void(const std::string&)>(mMode, std::function<void(const std::string&)>(drop));
    else
        RegisterSlot<void(const std::string&, int)>(mMode, std::function<void(const std::string&, int)>(drop));
}

} // namespace Corvell::JuceCorvellLib
