/*
 * Connects signals to slots by name through SignalConnector and checks what then arrives. Most
 * tests use two boards: the connector joins a named signal of one to a slot text of the other, the
 * source emits fixed values, and the target hands back the calls it recorded as text. Refusals are
 * checked through the captured log. Further tests cover the connection table kept on the signal's
 * side, what happens when either object is destroyed, and the splitting of argument lists, which
 * needs no board at all.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SignalTestBoard.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Calls = std::vector<std::string>;

struct ConnectCase
{
    SignalType signal;
    // A bare name asks for a direct connection; a name with parentheses asks for an adapted one,
    // whose arguments come from the text.
    std::string slotText;
    /** The calls one emission makes; empty: the connection is refused. */
    Calls calls;
};

class SignalConnectorTest : public testing::TestWithParam<ConnectCase>
{
protected:
    SignalTestBoard mSource;
    SignalTestBoard mTarget;
};

TEST_P(SignalConnectorTest, ConnectsAndPassesArguments)
{
    const ConnectCase& c = GetParam();
    LogCapture log({ "description error" });
    SignalConnector connector(&mSource, &mTarget);
    const bool connected = connector.Connect(std::string(GetSignalTypeName(c.signal)), c.slotText);
    EXPECT_EQ(connected, !c.calls.empty()) << log.AllLines();
    // Emitted after a refusal too, so that a connection made in spite of the false result would
    // show up as an unexpected call.
    mSource.Emit(c.signal);
    EXPECT_EQ(mTarget.Take(), c.calls);
    if (!connected)
    {
        // One bad description gives one error line, not a chain of follow-up errors.
        EXPECT_EQ(log.Count("| description | error   | "), 1u) << log.AllLines();
    }
}

// The source emits 7 for e_void_int and s1, 8, 9 for e_void_string_int_int, so void_int_int($3,
// $2) receives 9 and 8 from the latter. A reference must have the slot's own type, while a literal
// is converted: 2.9 becomes 2 for an int, and 0x1F becomes 0 because reading stops at the x. Range
// depends on the slot's type as well: 2147483648 is one above the largest 32-bit int, and 1e39 is
// too big for a float but fits a double.
INSTANTIATE_TEST_SUITE_P(DirectAndAdapted, SignalConnectorTest, testing::Values(
    // Direct: the signatures must be equal.
    ConnectCase { e_void_int, "void_int", { "void_int(7)" } },
    ConnectCase { e_void_string_int_int, "void_string_int_int", { "void_string_int_int(s1,8,9)" } },
    ConnectCase { e_void_int, "void_double", {} },
    ConnectCase { e_void_int, "missing", {} },
    ConnectCase { e_void_int, "void_int)", {} },
    ConnectCase { e_void_int, "void_int(", {} },
    ConnectCase { e_void_int, "void_int ($1)", {} },
    // References pass the signal's own arguments, in any order and more than once.
    ConnectCase { e_void_int, "void_int($1)", { "void_int(7)" } },
    ConnectCase { e_void_void, "void_int(1)", { "void_int(1)" } },
    ConnectCase { e_void_void, "void_int($1)", {} },
    ConnectCase { e_void_int, "void_double($1)", {} },
    ConnectCase { e_void_int, "void_double(0.5)", { "void_double(0.5)" } },
    ConnectCase { e_void_string_int_int, "void_int_int($3, $2)", { "void_int_int(9,8)" } },
    ConnectCase { e_void_int, "void_int_int($1, $1)", { "void_int_int(7,7)" } },
    ConnectCase { e_void_int_float, "void_int_float($1, $2)", { "void_int_float(7,0.25)" } },
    ConnectCase { e_void_int_float, "void_int_float($2, $1)", {} },
    ConnectCase { e_void_string_int_int, "void_int($3)", { "void_int(9)" } },
    ConnectCase { e_void_string_double, "void_double($2)", { "void_double(2.5)" } },
    ConnectCase { e_void_double_int, "void_string_int('x', $2)", { "void_string_int(x,8)" } },
    ConnectCase { e_void_string_string, "void_string_string($2, $1)", { "void_string_string(s2,s1)" } },
    ConnectCase { e_void_int, "void_int($2)", {} },
    // Counts.
    ConnectCase { e_void_string_int_int, "void_void()", { "void_void()" } },
    ConnectCase { e_void_int, "void_void(  )", { "void_void()" } },
    ConnectCase { e_void_int, "void_void(1)", {} },
    ConnectCase { e_void_int, "void_int_int(1)", {} },
    ConnectCase { e_void_int, "void_int()", {} },
    // Strings.
    ConnectCase { e_void_string, "void_string('lit')", { "void_string(lit)" } },
    ConnectCase { e_void_string, "void_string($1)", { "void_string(s1)" } },
    ConnectCase { e_void_string, "void_string('$1')", { "void_string($1)" } },
    ConnectCase { e_void_void, "void_string('a, b')", { "void_string(a, b)" } },
    ConnectCase { e_void_void, "void_string(`it's`)", { "void_string(it's)" } },
    ConnectCase { e_void_void, "void_string('')", { "void_string()" } },
    ConnectCase { e_void_void, "void_string(word)", {} },
    ConnectCase { e_void_void, "void_string($4)", {} },
    ConnectCase { e_void_void, "void_string_int(x, $9)", {} },
    // Numeric literals read as the C library reads a prefix.
    ConnectCase { e_void_void, "void_int(12abc)", { "void_int(12)" } },
    ConnectCase { e_void_void, "void_int(2.9)", { "void_int(2)" } },
    ConnectCase { e_void_void, "void_int(+7)", { "void_int(7)" } },
    ConnectCase { e_void_void, "void_int(-7)", { "void_int(-7)" } },
    ConnectCase { e_void_void, "void_int(0x1F)", { "void_int(0)" } },
    ConnectCase { e_void_void, "void_int(-2147483648)", { "void_int(-2147483648)" } },
    ConnectCase { e_void_void, "void_int(2147483648)", {} },
    ConnectCase { e_void_void, "void_int('5')", {} },
    ConnectCase { e_void_void, "void_int($4)", {} },
    ConnectCase { e_void_void, "void_int($01)", {} },
    ConnectCase { e_void_void, "void_double(1.5e3)", { "void_double(1500)" } },
    ConnectCase { e_void_void, "void_double(.5)", { "void_double(0.5)" } },
    ConnectCase { e_void_void, "void_int_float(1, 0.25f)", { "void_int_float(1,0.25)" } },
    ConnectCase { e_void_void, "void_int_float(1, 1e39)", {} },
    ConnectCase { e_void_void, "void_double(1e39)", { "void_double(1e+39)" } }));

struct MessageCase
{
    SignalType signal;
    std::string slotText;
    std::string message;
};

class SignalConnectorMessageTest : public testing::TestWithParam<MessageCase>
{
};

TEST_P(SignalConnectorMessageTest, RefusalLogsItsReason)
{
    const MessageCase& c = GetParam();
    SignalTestBoard source;
    SignalTestBoard target;
    LogCapture log({ "description error", "internal warning" });
    EXPECT_FALSE(SignalConnector(&source, &target).Connect(std::string(GetSignalTypeName(c.signal)), c.slotText));
    // The expected texts are fragments, some of which start in the middle of a log line, and each
    // has to occur exactly once.
    EXPECT_EQ(log.Count(c.message), 1u) << log.AllLines();
}

// The bracketed tag tells the path taken: a bare slot name is looked up in CheckConnection, one
// with arguments in ConnectWithAdapter. $1 and $2 beyond the signal's arguments are reported as
// bad references, but $4 is read as a literal and fails as a number. Checking stops at the first
// bad argument, so void_string_int(x, $9) complains of x alone.
INSTANTIATE_TEST_SUITE_P(Texts, SignalConnectorMessageTest, testing::Values(
    MessageCase { e_void_int, "void_double", "The signal type e_void_int is not compatible with the slot type e_void_double" },
    MessageCase { e_void_int, "nothing", "[CheckConnection] The slot nothing does not exist in this component" },
    MessageCase { e_void_int, "nothing(1)", "[ConnectWithAdapter] The slot nothing does not exist in this component" },
    MessageCase { e_void_int, "x)", " Bad slot name 'x)' : Missing parenthesis." },
    MessageCase { e_void_int, "void_int_int(1)", "] Bad number of arguments for slot void_int_int. Expected 2, got 1." },
    MessageCase { e_void_int, "void_int($2)",
                  "Can't connect argument $2 of signal e_void_int to argument 1 of slot void_int: signal has 1 arguments." },
    MessageCase { e_void_void, "void_int($1)",
                  "Can't connect argument $1 of signal e_void_void to argument 1 of slot void_int: signal has 0 arguments." },
    MessageCase { e_void_int, "void_double($1)",
                  "Can't connect argument $1 of signal e_void_int to argument 1 of slot void_double: not the same type" },
    MessageCase { e_void_void, "void_int($4)",
                  "Bad value '$4' for argument 1 of slot void_int. Expected a int.\n(exception: invalid stoi argument)" },
    MessageCase { e_void_void, "void_int(2147483648)", "(exception: stoi argument out of range)" },
    MessageCase { e_void_void, "void_int_float(1, 1e39)", "(exception: stof argument out of range)" },
    MessageCase { e_void_void, "void_string_int(x, $9)",
                  "Bad value x for argument 1 of slot void_string_int: Strings need to be between single quotes ' or back quotes `." },
    MessageCase { e_void_void, "void_int(1 2)", "Bad argument list: void_int(1 2): missing comma after 1" }));

// A disconnect reports a missing slot in the same words as a connect, but with operator () in the
// brackets, whether or not the text has arguments. GoogleTest registers the parameterized suite
// above under the prefix Texts, so sharing its name doesn't mix the two fixtures.
TEST(SignalConnectorMessageTest, DisconnectNamesItsLookupInTheLocation)
{
    SignalTestBoard source;
    SignalTestBoard target;
    const MessageCase cases[] = {
        { e_void_int, "nothing", "[operator ()] The slot nothing does not exist in this component" },
        { e_void_int, "nothing($1)", "[operator ()] The slot nothing does not exist in this component" },
        { e_void_bytes, "void_int", "[operator ()] The signal e_void_bytes does not exist in this component" },
    };
    for (const MessageCase& c : cases)
    {
        SCOPED_TRACE(c.slotText);
        // A new capture for each round keeps the counts apart, since the first two cases expect
        // the same text.
        LogCapture log({ "description error", "internal warning" });
        EXPECT_FALSE(SignalConnector(&source, &target).Disconnect(std::string(GetSignalTypeName(c.signal)), c.slotText));
        EXPECT_EQ(log.Count(c.message), 1u) << log.AllLines();
    }
}

TEST(SignalConnectorTableTest, EveryPairConnectsThroughLiterals)
{
    LogCapture log({ "description error" });
    static constexpr const char* kLiteral[] = { "1", "'x'", "2.5" };
    // Both loops rely on the enumerators between these two having no gaps and on the board
    // offering a signal and a slot for each; a signature added inside the range without board
    // support fails the assertion below.
    for (int signal = e_void_void; signal <= e_void_string_double; ++signal)
        for (int slot = e_void_void; slot <= e_void_string_double; ++slot)
        {
            SignalTestBoard source;
            SignalTestBoard target;
            // One literal per slot parameter, of the kind its name gives ("void_string_int").
            const std::string name = SignalTestBoard::SlotName(static_cast<SignalType>(slot));
            std::string arguments;
            // Cutting the five characters of "void_" leaves the parameter kinds: void_string_int
            // gives string and int, hence the arguments 'x', 1. void_void needs its own branch,
            // because the cut would leave "void" and produce one argument for a slot that takes
            // none.
            std::istringstream kinds(name == "void_void" ? std::string() : name.substr(5));
            for (std::string kind; std::getline(kinds, kind, '_');)
            {
                arguments += (arguments.empty() ? "" : ", ");
                // The kinds int and float share the literal 1, which reads as either.
                arguments += kind == "string" ? kLiteral[1] : kind == "double" ? kLiteral[2] : kLiteral[0];
            }
            ASSERT_TRUE(SignalConnector(&source, &target)
                            .Connect(std::string(GetSignalTypeName(signal)), name + "(" + arguments + ")"))
                << name << "(" << arguments << ") from " << GetSignalTypeName(signal) << log.AllLines();
            source.Emit(static_cast<SignalType>(signal));
            EXPECT_EQ(target.Take().size(), 1u) << name;
        }
}

TEST(SignalConnectionTableTest, SecondConnectionOfAPairIsRefusedUntilDisconnected)
{
    SignalTestBoard source;
    SignalTestBoard target;
    LogCapture log({ "internal error" });
    SignalConnector connector(&source, &target);
    ASSERT_TRUE(connector.Connect("e_void_int", "void_int($1)"));
    // A connection is identified by its signal and slot names, not by its arguments, so
    // void_int(5) collides with void_int($1). The refusal leaves the first one working: the
    // emission below still delivers 7, not 5.
    EXPECT_FALSE(connector.Connect("e_void_int", "void_int(5)"));
    EXPECT_EQ(log.Count("[SignalConnector::Connect] connection already exists e_void_int"), 1u);
    source.Emit(e_void_int);
    EXPECT_EQ(target.Take(), (Calls { "void_int(7)" }));

    // For the same reason other arguments, or none, name the same connection when disconnecting.
    // This call ends the $1 connection, and the later one with the bare name finds nothing left.
    EXPECT_TRUE(connector.Disconnect("e_void_int", "void_int(5)"));
    source.Emit(e_void_int);
    EXPECT_TRUE(target.Take().empty());
    EXPECT_FALSE(connector.Disconnect("e_void_int", "void_int"));
    EXPECT_EQ(log.Count("[SignalConnector::Disconnect] connection does not exist e_void_int"), 1u);

    ASSERT_TRUE(connector.Connect("e_void_int", "void_int"));
    source.Emit(e_void_int);
    EXPECT_EQ(target.Take(), (Calls { "void_int(7)" }));
    // Connecting again after a disconnect must not leave the ended connection behind as a second
    // entry.
    EXPECT_EQ(source.GetConnectionTable().size(), 1u);
}

TEST(SignalConnectionTableTest, EitherSideMayBeDestroyedFirst)
{
    auto source = std::make_unique<SignalTestBoard>();
    auto target = std::make_unique<SignalTestBoard>();
    ASSERT_TRUE(SignalConnector(source.get(), target.get()).Connect("e_void_string", "void_string($1)"));
    ASSERT_TRUE(SignalConnector(source.get(), target.get()).Connect("e_void_int", "void_int"));
    target.reset();
    // The slots' owner is gone: emitting reaches nothing and touches nothing freed.
    source->Emit(e_void_string);
    source->Emit(e_void_int);
    // Entries may remain in the source's table after the target is gone, but none may still be
    // live.
    for (const auto& [key, connection] : source->GetConnectionTable())
        EXPECT_FALSE(connection.connected());

    // Now the board called source is on the receiving side, and the emitting side is destroyed
    // first.
    auto target2 = std::make_unique<SignalTestBoard>();
    ASSERT_TRUE(SignalConnector(target2.get(), source.get()).Connect("e_void_int", "void_int($1)"));
    // Copied, since the table goes away with its board. A Boost connection refers to its signal
    // weakly, so it can still be asked after the signal's end and then answers false.
    const auto table = target2->GetConnectionTable();
    target2.reset();
    for (const auto& [key, connection] : table)
        EXPECT_FALSE(connection.connected());
}

// Two connections lead from source to leaving, one from source to staying and one back from
// leaving to source. Ending the first pair must touch neither of the others.
TEST(SignalConnectionTableTest, DisconnectAllEndsOnlyThePairsConnections)
{
    SignalTestBoard source;
    SignalTestBoard leaving;
    SignalTestBoard staying;
    ASSERT_TRUE(SignalConnector(&source, &leaving).Connect("e_void_int", "void_int"));
    ASSERT_TRUE(SignalConnector(&source, &leaving).Connect("e_void_string", "void_string($1)"));
    ASSERT_TRUE(SignalConnector(&source, &staying).Connect("e_void_int", "void_int"));
    // The other way round belongs to the other object's table.
    ASSERT_TRUE(SignalConnector(&leaving, &source).Connect("e_void_int", "void_int"));

    struct Case
    {
        const char* mName;
        std::size_t mEnded;
        Calls mLeaving;
        Calls mStaying;
    };
    // The cases run in order on the same boards: the first call ends two connections, and the
    // second shows that a repeat ends none and does no harm.
    const Case cases[] = {
        { "first call", 2, {}, { "void_int(7)" } },
        { "nothing left of the pair", 0, {}, { "void_int(7)" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(SignalConnector::DisconnectAll(source, leaving), c.mEnded);
        source.Emit(e_void_int);
        source.Emit(e_void_string);
        EXPECT_EQ(leaving.Take(), c.mLeaving);
        EXPECT_EQ(staying.Take(), c.mStaying);
        EXPECT_EQ(source.GetConnectionTable().size(), 1u);
    }
    // The direction matters to DisconnectAll: the connection from leaving back to source still
    // delivers.
    leaving.Emit(e_void_int);
    EXPECT_EQ(source.Take(), (Calls { "void_int(7)" }));
    // The pair may connect again.
    EXPECT_TRUE(SignalConnector(&source, &leaving).Connect("e_void_int", "void_int"));
}

TEST(SignalConnectionTableTest, ObjectConnectedToItself)
{
    SignalTestBoard board;
    // Source and target are one object here, which takes part in both roles: $1 carries the
    // emitted 1.5 and the 0 is a literal.
    ASSERT_TRUE(SignalConnector(&board, &board).Connect("e_void_double", "void_double_double($1, 0)"));
    board.Emit(e_void_double);
    EXPECT_EQ(board.Take(), (Calls { "void_double_double(1.5,0)" }));
}

// Registers a null signal and an empty slot: both are refused when connecting, not before.
class HollowBoard : public Signals, public Slots
{
public:
    HollowBoard()
    {
        RegisterSignal<void(int)>("Null", nullptr);
        // Calling an empty std::function throws std::bad_function_call, so this slot has to be
        // turned away at connection time rather than at the first emission.
        RegisterSlot<void(int)>("Empty", std::function<void(int)>());
        // A usable slot, so that a refusal of Null can only come from the signal.
        RegisterSlot<void(int)>("Fine", std::function<void(int)>([](int) {}));
    }
};

TEST(SignalConnectorHollowTest, NullSignalsAndEmptySlotsAreRefused)
{
    HollowBoard board;
    LogCapture log({ "internal error" });
    SignalConnector connector(&board, &board);
    EXPECT_FALSE(connector.Connect("Null", "Fine"));
    EXPECT_FALSE(connector.Connect("Null", "Fine($1)"));
    // Two lines, one from the direct attempt and one from the adapted attempt; the slot checks
    // below count in the same way.
    EXPECT_EQ(log.Count("[SignalConnector::Connect] any_cast<boost::signals2::signal<??? *> failed"), 2u);
    // An ordinary board supplies the signal here, which leaves the empty slot as the cause of the
    // refusal.
    SignalTestBoard source;
    SignalConnector toHollow(&source, &board);
    EXPECT_FALSE(toHollow.Connect("e_void_int", "Empty"));
    EXPECT_FALSE(toHollow.Connect("e_void_int", "Empty($1)"));
    EXPECT_EQ(log.Count("[SignalConnector::Connect] any_cast<boost::signals2::slot<??? *> failed"), 2u);
}

// The tokens are compared when ok is true, and the suffix, the end of the error message, when it
// is false.
struct TokenCase
{
    std::string text;
    bool ok;
    std::vector<std::string> tokens;
    std::string suffix;
};

class TokenizeAdapterArgsTest : public testing::TestWithParam<TokenCase>
{
};

TEST_P(TokenizeAdapterArgsTest, SplitsOrRefuses)
{
    const TokenCase& c = GetParam();
    LogCapture log({ "description error" });
    // The tokenizer takes this view by reference and may shorten it, while c.text stays as it was.
    std::string_view text = c.text;
    AdapterTokens tokens;
    EXPECT_EQ(SignalConnector::TokenizeAdapterArgs(text, tokens, "Slot"), c.ok) << log.AllLines();
    if (c.ok)
    {
        EXPECT_EQ(std::vector<std::string>(tokens.begin(), tokens.end()), c.tokens);
    }
    else
    {
        // Uses the view as the call left it, so the message is expected to quote the argument text
        // after trimming, not as first written.
        EXPECT_EQ(log.Count("Bad argument list: Slot(" + std::string(text) + ")" + c.suffix), 1u) << log.AllLines();
    }
}

// Spaces around an argument are dropped but a tab is kept, so "1,\t2" yields a token that starts
// with the tab. Quotes stay in the token, which lets later steps tell a string from a bare word. A
// quote matters only at the start of an argument: x'y is one plain token, while 'abc is an
// unclosed string. Parentheses have no meaning at this level, as a)(b shows.
INSTANTIATE_TEST_SUITE_P(Grammar, TokenizeAdapterArgsTest, testing::Values(
    TokenCase { "", true, {}, "" },
    TokenCase { "   ", true, {}, "" },
    TokenCase { " $1 ,  'a b' ", true, { "$1", "'a b'" }, "" },
    TokenCase { "`it's`", true, { "`it's`" }, "" },
    TokenCase { "x'y", true, { "x'y" }, "" },
    TokenCase { "a)(b", true, { "a)(b" }, "" },
    TokenCase { "1,\t2", true, { "1", "\t2" }, "" },
    TokenCase { "1,,2", false, {}, ": missing argument before comma." },
    TokenCase { ",1", false, {}, ": missing argument before comma." },
    TokenCase { "1, ", false, {}, ": missing argument after last comma" },
    TokenCase { "1 2", false, {}, ": missing comma after 1" },
    TokenCase { "'abc", false, {}, ": mismatched ' quote." }));

// The cut is visible to the caller: the view shrinks from seven characters to four, while the
// blank inside the list stays.
TEST(TokenizeAdapterArgsTrimTest, TrailingBlanksAreCutFromTheCallersText)
{
    std::string_view text = "1, 2   ";
    AdapterTokens tokens;
    ASSERT_TRUE(SignalConnector::TokenizeAdapterArgs(text, tokens, "Slot"));
    EXPECT_EQ(text, "1, 2");
}

} // namespace
