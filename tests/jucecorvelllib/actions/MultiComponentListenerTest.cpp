/*
 * Checks that a listener watching a list of components sends out the index of the first visible
 * one whenever visibility changes. The tests build the panels and the listener from XML, connect a
 * recorder to its signal, and then show, hide or delete panels. The index is the place in the
 * listener's own list, counted from 0. Nothing is sent when all are hidden or after a watched
 * component is deleted.
 */
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"

#include "jucecorvelllib/src/actions/MultiComponentListener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::MultiComponentListener;

const std::string kPanels = R"(
    <smartcomponent title="p0" x="0" y="0" w="10" h="10"/>
    <smartcomponent title="p1" x="0" y="0" w="10" h="10"/>
    <smartcomponent title="p2" x="0" y="0" w="10" h="10"/>)";

class FirstVisibleRecorder
{
public:
    explicit FirstVisibleRecorder(MultiComponentListener& listener)
    {
        RegistryEntry entry;
        // The type tag is checked before the cast because any_cast throws on a type that does not
        // match. If the signal is not found or has another type, the connection stays empty and
        // Connected() tells the test.
        if (listener.GetSignal("sendfirstvisible", entry) && entry.type == e_void_int)
            mConnection = boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value)->connect(
                [this](int index) { mIndices.push_back(index); });
    }
    // The slot captures `this`, so it must be cut before the recorder goes, or the signal would
    // call into a destroyed object. Disconnecting an empty connection does nothing.
    ~FirstVisibleRecorder() { mConnection.disconnect(); }

    // Hands over the indices and leaves the list empty, so each check sees only what came since
    // the last one.
    std::vector<int> Take() { return std::exchange(mIndices, {}); }
    bool Connected() const { return mConnection.connected(); }

private:
    std::vector<int> mIndices;
    boost::signals2::connection mConnection;
};

// p1 stands in the list at 1 and again at 3, so the list is p0, p1, p2, p1. Its first place
// counts, and a change sends the index even when it equals the last one sent.
TEST(MultiComponentListenerTest, AnnouncesTheFirstVisibleComponent)
{
    ActionsView view;
    const ViewBuildResult built = view.Build(kPanels, R"(<multicomponentlistener title="m">
        <smartcomponent title="p0"/><smartcomponent title="p1"/><smartcomponent title="p2"/><smartcomponent title="p1"/>
        </multicomponentlistener>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& listener = view.Find<MultiComponentListener>("m");
    FirstVisibleRecorder recorder(listener);
    ASSERT_TRUE(recorder.Connected());
    EXPECT_TRUE(recorder.Take().empty()) << "nothing is announced at load";

    auto& p0 = view.Find<SmartComponent>("p0");
    auto& p1 = view.Find<SmartComponent>("p1");
    auto& p2 = view.Find<SmartComponent>("p2");
    p0.setVisible(false);
    EXPECT_EQ(recorder.Take(), std::vector<int> { 1 }) << "the second and third are visible";
    p2.setVisible(false);
    EXPECT_EQ(recorder.Take(), std::vector<int> { 1 }) << "a listed-twice component counts at its first place";
    p1.setVisible(false);
    EXPECT_TRUE(recorder.Take().empty()) << "all hidden: receivers keep their last value";
    p2.setVisible(true);
    EXPECT_EQ(recorder.Take(), std::vector<int> { 2 });
}

// Deleting one watched component ends the watching as a whole: the list is emptied, and p1, still
// alive, no longer triggers a signal when it is hidden and shown.
TEST(MultiComponentListenerTest, AfterADeletionNothingIsAnnounced)
{
    ActionsView view;
    const ViewBuildResult built = view.Build(kPanels, R"(<multicomponentlistener title="m">
        <smartcomponent title="p0"/><smartcomponent title="p1"/></multicomponentlistener>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& listener = view.Find<MultiComponentListener>("m");
    FirstVisibleRecorder recorder(listener);
    auto& p1 = view.Find<SmartComponent>("p1");
    view.mRoot.DeleteChild(&view.Find<SmartComponent>("p0"));
    p1.setVisible(false);
    p1.setVisible(true);
    EXPECT_TRUE(recorder.Take().empty());
    EXPECT_TRUE(listener.GetWatchedComponents().empty());
}

TEST(MultiComponentListenerTest, ReadingErrors)
{
    struct Case
    {
        std::string mChildren;
        std::string mError;
    };
    const std::vector<Case> cases {
        { R"(<component title="p0"/>)", "[MultiComponentListener] Unknown node component" },
        { R"(<smartcomponent/>)", "Attribute (title) required not defined" },
        { R"(<smartcomponent title="nowhere"/>)", "The component nowhere has not been found." },
    };
    for (const Case& test : cases)
    {
        ActionsView view;
        const ViewBuildResult built =
            view.Build(kPanels, R"(<multicomponentlistener title="m">)" + test.mChildren + "</multicomponentlistener>");
        ASSERT_TRUE(built.Failed()) << test.mChildren;
        // Matched as a substring, so text the builder puts around the message does not matter.
        EXPECT_THAT(built.mError, ::testing::HasSubstr(test.mError)) << test.mChildren;
    }
}

} // namespace
