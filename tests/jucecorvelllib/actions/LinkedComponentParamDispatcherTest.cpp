/*
 * Checks how follower parameters move with a master parameter, which parameters the action binds
 * and which configurations it refuses. A row builds a view holding one dispatcher, gives roles to
 * row indices through the status slot, then moves the master and compares the parameter values and
 * the recorded writes. The roles come first because a move is ignored until a master exists.
 * RunLinkCases gives each row of the first test a fresh view, so no role carries over; the other
 * tests look at the signal output, the bound ids or the build errors.
 */
#include "tests/jucecorvelllib/actions/LinkedActionsTestSupport.h"

#include "jucecorvelllib/src/actions/LinkedComponentParamDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::LinkedComponentParamDispatcher;

// Parameters "11", "12" and "13": prefix "1", numbers 1 to 3.
std::string Dispatcher(const std::string& attributes)
{
    // The title "l" is the one LinkFixture::Action looks up by default, which is how Status and
    // MasterMoves find the dispatcher.
    return "<linkedcompparamdispatcher title=\"l\" param_prefix=\"1\" params_count=\"3\" " + attributes + "/>";
}

// The values land on ids 11, 12 and 13, so index 0 in a Status call is parameter 11 and index 2 is
// parameter 13.
std::map<std::int32_t, TestParameter> Row(float a, float b, float c)
{
    return { { 11, LinkParameter(a) }, { 12, LinkParameter(b) }, { 13, LinkParameter(c) } };
}

// Gives a row entry its role: 3 makes it the master, 1 links it as a follower, 0 unlinks it, and 2
// has no effect in the rows below. The index counts from 0 along the row, whereas MasterMoves
// takes a parameter id.
void Status(LinkFixture& f, int index, int action)
{
    GetSlotOf<void(int, int)>(f.Action<LinkedComponentParamDispatcher>(), "LinkedComponentParamDispatcherStatus")(index,
                                                                                                              action);
}

/** The master widget moves: its parameter changes, and its signal reaches the dispatcher. */
void MasterMoves(LinkFixture& f, std::int32_t id, float value)
{
    // The model changes first, so when the slot runs the parameter already holds the new value and
    // the model can no longer supply the old one.
    f.Move(id, value);
    GetSlotOf<void(int, float)>(f.Action<LinkedComponentParamDispatcher>(), "lcpdParamChanged")(id, value);
}

TEST(LinkedComponentParamDispatcherTest, FollowersFollowTheMasterByRule)
{
    // The expected writes name followers only, because the master's own move enters through
    // HostChange and is not a write of the action. An extra entry would show a feedback loop.
    const std::vector<LinkCase> cases {
        { "relative moves by the master's change", Dispatcher(""), Row(0.5f, 0.2f, 0.9f),
          [](LinkFixture& f) {
              Status(f, 0, 3);
              Status(f, 1, 1);
              // The master rises by 0.1, so parameter 12 goes from 0.2 to 0.3. Parameter 13 has no
              // link and stays.
              MasterMoves(f, 11, 0.6f);
          },
          "0.60 0.30 0.90", { "quiet 12" } },
        { "relative clamps at 1", Dispatcher(""), Row(0.5f, 0.2f, 0.9f),
          [](LinkFixture& f) {
              Status(f, 0, 3);
              Status(f, 1, 1);
              Status(f, 2, 1);
              MasterMoves(f, 11, 0.6f);
              // The step is +0.4. Parameter 12 goes from 0.3 to 0.7; 13 already stands at 1.0, so
              // its clamped result is no change and no second write to it is expected.
              MasterMoves(f, 11, 1.0f);
          },
          "1.00 0.70 1.00", { "quiet 12", "quiet 13", "quiet 12" } },
        { "keep difference keeps the distance", Dispatcher(R"(keep_diff="1")"), Row(0.5f, 0.2f, 0.0f),
          [](LinkFixture& f) {
              Status(f, 0, 3);
              Status(f, 1, 1);
              // The distance is 0.2 - 0.5 = -0.3, so a master at 0.9 puts the follower at 0.6.
              MasterMoves(f, 11, 0.9f);
          },
          "0.90 0.60 0.00", { "quiet 12" } },
        { "keep difference clamps at 0", Dispatcher(R"(keep_diff="1")"), Row(0.5f, 0.2f, 0.0f),
          [](LinkFixture& f) {
              Status(f, 0, 3);
              Status(f, 1, 1);
              MasterMoves(f, 11, 0.9f);
              // 0.1 - 0.3 would be -0.2, which is held at 0.
              MasterMoves(f, 11, 0.1f);
          },
          "0.10 0.00 0.00", { "quiet 12", "quiet 12" } },
        { "absolute takes the master's value", Dispatcher(R"(absolute_link="1")"), Row(0.5f, 0.2f, 0.9f),
          [](LinkFixture& f) {
              Status(f, 0, 3);
              Status(f, 1, 1);
              Status(f, 2, 1);
              MasterMoves(f, 11, 0.4f);
          },
          "0.40 0.40 0.40", { "quiet 12", "quiet 13" } },
        { "a follower moved by the user keeps its new distance", Dispatcher(R"(keep_diff="1")"), Row(0.5f, 0.2f, 0.0f),
          [](LinkFixture& f) {
              Status(f, 0, 3);
              Status(f, 1, 1);
              // The distance is now 0.4 - 0.5 = -0.1, so the master at 0.9 gives 0.8; the old
              // distance of -0.3 would have given 0.6.
              f.Move(12, 0.4f);
              MasterMoves(f, 11, 0.9f);
          },
          "0.90 0.80 0.00", { "quiet 12" } },
        { "a follower made master follows no more", Dispatcher(""), Row(0.5f, 0.2f, 0.9f),
          [](LinkFixture& f) {
              Status(f, 0, 3);
              Status(f, 1, 1);
              Status(f, 1, 3);
              MasterMoves(f, 12, 0.6f);
              // Parameter 11 lost the master role to 12, so its move reaches nobody.
              MasterMoves(f, 11, 0.1f);
          },
          "0.10 0.60 0.90", {} },
        { "the master linked to itself moves once", Dispatcher(""), Row(0.5f, 0.2f, 0.9f),
          [](LinkFixture& f) {
              Status(f, 0, 3);
              Status(f, 0, 1);
              Status(f, 1, 1);
              MasterMoves(f, 11, 0.6f);
          },
          "0.60 0.30 0.90", { "quiet 12" } },
        { "an unlinked parameter stays", Dispatcher(""), Row(0.5f, 0.2f, 0.9f),
          [](LinkFixture& f) {
              Status(f, 0, 3);
              Status(f, 1, 1);
              Status(f, 1, 0);
              MasterMoves(f, 11, 0.6f);
          },
          "0.60 0.20 0.90", {} },
        { "moves before a master is chosen are ignored", Dispatcher(""), Row(0.5f, 0.2f, 0.9f),
          [](LinkFixture& f) {
              Status(f, 1, 1);
              MasterMoves(f, 11, 0.6f);
              // -1 is also what GetMasterId returns while there is no master, so comparing ids
              // alone would take this for a master move.
              MasterMoves(f, -1, 0.6f);
          },
          "0.60 0.20 0.90", {} },
        { "a master value that is no number is ignored", Dispatcher(""), Row(0.5f, 0.2f, 0.9f),
          [](LinkFixture& f) {
              Status(f, 0, 3);
              Status(f, 1, 1);
              GetSlotOf<void(int, float)>(f.Action<LinkedComponentParamDispatcher>(), "lcpdParamChanged")(
                  11, std::numeric_limits<float>::quiet_NaN());
              // The result is 0.3 only if the remembered master value is still 0.5. Had NaN been
              // stored, the next difference would be NaN too.
              MasterMoves(f, 11, 0.6f);
          },
          "0.60 0.30 0.90", { "quiet 12" } },
        { "indices outside the row and other actions do nothing", Dispatcher(""), Row(0.5f, 0.2f, 0.9f),
          [](LinkFixture& f) {
              Status(f, 0, 3);
              Status(f, 3, 1);
              Status(f, -1, 1);
              Status(f, 2, 2);
              MasterMoves(f, 11, 0.6f);
          },
          "0.60 0.20 0.90", {} },
        // Linked before the master was chosen: the distance is measured once there is one.
        { "a link made before the master counts from the master", Dispatcher(R"(keep_diff="1")"), Row(0.5f, 0.2f, 0.0f),
          [](LinkFixture& f) {
              Status(f, 1, 1);
              Status(f, 0, 3);
              MasterMoves(f, 11, 0.9f);
          },
          "0.90 0.60 0.00", { "quiet 12" } },
        { "a new master measures the distances again", Dispatcher(R"(keep_diff="1")"), Row(0.5f, 0.2f, 0.8f),
          [](LinkFixture& f) {
              Status(f, 0, 3);
              Status(f, 1, 1);
              Status(f, 2, 3);
              // The distance to the new master is 0.2 - 0.8 = -0.6, so 0.9 gives 0.3. The former
              // master, 11, does not become a follower and stays at 0.5.
              MasterMoves(f, 13, 0.9f);
          },
          "0.50 0.30 0.90", { "quiet 12" } },
    };
    // The followers are a hash map: their order is not the behaviour.
    RunLinkCases(cases, true);
}

// In signal mode the dispatcher reports the id and value a follower should take and leaves the
// writing to the listener, so parameter 12 still reads 0.20 at the end.
TEST(LinkedComponentParamDispatcherTest, UpdateBySignalWritesNothing)
{
    LinkFixture f(Row(0.5f, 0.2f, 0.6f), Dispatcher(R"(update-mode="signal" absolute_link="1")"));
    auto& dispatcher = f.Action<LinkedComponentParamDispatcher>();
    std::vector<std::string> emitted;
    RegistryEntry entry;
    ASSERT_TRUE(dispatcher.GetSignal("lcpd_updateparam", entry));
    // The any_cast needs the exact stored type, a pointer to a signal of (int, float); another
    // signature throws bad_any_cast.
    const auto connection = boost::any_cast<boost::signals2::signal<void(int, float)>*>(entry.value)->connect(
        [&](int id, float value) { emitted.push_back(std::to_string(id) + " " + std::to_string(value)); });
    Status(f, 0, 3);
    Status(f, 1, 1);
    Status(f, 2, 1);
    MasterMoves(f, 11, 0.6f);
    // Parameter 13 is already there.
    EXPECT_EQ(emitted, std::vector<std::string> { "12 0.600000" });
    EXPECT_TRUE(f.TakeWrites().empty());
    EXPECT_EQ(f.Values({ 11, 12, 13 }), "0.60 0.20 0.60");
}

// Names are built as prefix, number from 1, suffix: an empty prefix with suffix "52" gives "152",
// "252" and "352". An empty prefix is accepted, while a missing one is a build error.
TEST(LinkedComponentParamDispatcherTest, BindsTheNumberedNames)
{
    std::map<std::int32_t, TestParameter> parameters { { 152, LinkParameter(0.0f) }, { 252, LinkParameter(0.0f) } };
    LinkFixture f(parameters,
                  R"(<linkedcompparamdispatcher title="l" param_prefix="" param_suffix="52" params_count="3"/>)");
    std::vector<std::int32_t> ids;
    for (const auto& parameter : f.Action<LinkedComponentParamDispatcher>().GetBoundParameters())
        ids.push_back(parameter.mController ? parameter.mParamId : -1);
    // "352" names no parameter of the model: unbound.
    EXPECT_EQ(ids, (std::vector<std::int32_t> { 152, 252, -1 }));
    // Index 2 is the unbound entry, so it cannot become master and the id stays at -1.
    Status(f, 2, 3);
    EXPECT_EQ(f.Action<LinkedComponentParamDispatcher>().GetMasterId(), -1);
}

TEST(LinkedComponentParamDispatcherTest, RefusesBadConfigurations)
{
    const std::vector<BuildErrorCase> cases {
        { R"(<linkedcompparamdispatcher title="l" params_count="2"/>)",
          "[LINKED COMPONENT PARAM DISPATCHER] Missing attribute param_prefix" },
        { R"(<linkedcompparamdispatcher title="l" param_prefix="p"/>)",
          "[LINKED COMPONENT PARAM DISPATCHER] Missing attribute params_count" },
        // The count sizes the binding.
        { R"(<linkedcompparamdispatcher title="l" param_prefix="p" params_count="2000000000"/>)",
          "[LINKED COMPONENT PARAM DISPATCHER] params_count must be a number from 0 to 4096" },
        { R"(<linkedcompparamdispatcher title="l" param_prefix="p" params_count="-2"/>)",
          "[LINKED COMPONENT PARAM DISPATCHER] params_count must be a number from 0 to 4096" },
        { R"(<linkedcompparamdispatcher title="l" param_prefix="p" params_count="many"/>)",
          "[LINKED COMPONENT PARAM DISPATCHER] params_count must be a number from 0 to 4096" },
    };
    ExpectBuildErrors<LinkView>("", cases, "l");
}

} // namespace
