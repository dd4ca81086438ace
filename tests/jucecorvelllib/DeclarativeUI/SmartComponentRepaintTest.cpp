// The area repaints a component asks of itself or of its nearest SmartComponent ancestor after
// a child moved: which area arrives where, and when the OpenGL pass is asked for a frame.

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KeystrandTest
{
namespace
{

/** Stands in for a buffered image: records what the toolkit invalidates in its owner. */
class InvalidationRecorder : public juce::CachedComponentImage
{
public:
    // Keeps only a reference, so the vector has to outlive the component that owns this recorder.
    explicit InvalidationRecorder(std::vector<std::string>& lines) : mLines(lines) {}

    void paint(juce::Graphics&) override {}
    // Returning true lets the toolkit carry the repaint on to the parent or window; false would
    // end it here.
    bool invalidateAll() override
    {
        mLines.push_back("all");
        return true;
    }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        mLines.push_back(area.toString().toStdString());
        return true;
    }
    void releaseResources() override {}

private:
    std::vector<std::string>& mLines;
};

// Member order matters: members are destroyed in reverse, so the render state and the list of
// lines outlive mParent, which points to the one and owns the recorder writing to the other.
class SmartComponentRepaintTest : public ::testing::Test
{
protected:
    SmartComponentRepaintTest()
    {
        mParent.setBounds(0, 0, 200, 100);
        // The toolkit drops repaints of an invisible component before they get to its cached
        // image, so without this the recorder would stay empty.
        mParent.setVisible(true);
        // The toolkit owns the recorder.
        mParent.setCachedComponentImage(new InvalidationRecorder(mInvalidated));
        mParent.SetRenderState(&mRenderState);
        mChild.setBounds(30, 20, 40, 10);
        mChild.setVisible(true);
        mParent.addAndMakeVisible(mChild);
        // Adding and showing the child has itself caused repaints; clearing both records lets each
        // test start from nothing.
        mInvalidated.clear();
        mRenderState.mRepaints = 0;
    }

    ~SmartComponentRepaintTest() override { mParent.removeAllChildren(); }

    juce::ScopedJuceInitialiser_GUI mJuce;
    std::vector<std::string> mInvalidated;
    FakeRenderState mRenderState;
    SmartComponent mParent {"parent"};
    SmartComponent mChild {"child"};
};

TEST_F(SmartComponentRepaintTest, RepaintAreaInvalidatesThatAreaOnly)
{
    mParent.RepaintArea(&mChild, 5, 6, 10, 12);
    EXPECT_EQ(mInvalidated, std::vector<std::string>({"5 6 10 12"}));
    EXPECT_EQ(mRenderState.mRepaints, 0) << "nothing here draws with OpenGL";

    mInvalidated.clear();
    // Width 0 and height -1 both count as empty, so neither call may leave a line.
    mParent.RepaintArea(nullptr, 5, 6, 0, 12);
    mParent.RepaintArea(nullptr, 5, 6, 10, -1);
    EXPECT_TRUE(mInvalidated.empty()) << "an empty area repaints nothing";
}

TEST_F(SmartComponentRepaintTest, RepaintAreaAsksForAFrameWhenTheComponentOrTheChildDrawsWithOpenGL)
{
    struct Case
    {
        bool parentGl;
        bool childGl;
        bool passChild;
        int frames;
    };
    // The parent's own OpenGL use is enough without a child. A child's use counts only when the
    // child is passed in, which is why the third row expects no frame.
    for (const Case& c : {Case {false, true, true, 1}, Case {true, false, false, 1}, Case {false, true, false, 0},
                          Case {false, false, true, 0}})
    {
        FakeRenderState state; // outlives the parent, which leaves it when it goes
        SmartComponent parent("gl parent");
        parent.setBounds(0, 0, 50, 50);
        parent.setVisible(true);
        parent.SetRenderState(&state);
        SmartComponent child("gl child");
        if (c.parentGl)
            parent.RegisterOpenGLUse();
        if (c.childGl)
            child.RegisterOpenGLUse();
        // Counting starts here, so a frame asked for during the setup above does not distort the
        // result.
        const int before = state.mRepaints;
        parent.RepaintArea(c.passChild ? &child : nullptr, 0, 0, 10, 10);
        EXPECT_EQ(state.mRepaints - before, c.frames) << c.parentGl << c.childGl << c.passChild;
    }
}

TEST_F(SmartComponentRepaintTest, RepaintInParentReachesTheNearestSmartAncestorThroughPlainComponents)
{
    juce::Component plain;
    plain.setBounds(50, 40, 100, 50);
    mParent.addAndMakeVisible(plain);
    SmartComponent inner("inner");
    inner.setBounds(7, 3, 20, 10);
    plain.addAndMakeVisible(inner);
    inner.setVisible(true);

    mInvalidated.clear();
    inner.RepaintInParent();
    // The offsets of both levels add up: 50 + 7 = 57 and 40 + 3 = 43, with inner's own size of 20
    // x 10.
    EXPECT_EQ(mInvalidated, std::vector<std::string>({"57 43 20 10"})) << "in the ancestor's coordinates";

    mInvalidated.clear();
    mChild.RepaintInParent();
    EXPECT_EQ(mInvalidated, std::vector<std::string>({"30 20 40 10"}));
    plain.removeAllChildren();
    mParent.removeChildComponent(&plain);
}

TEST_F(SmartComponentRepaintTest, RepaintInParentWithoutSmartAncestorRepaintsItself)
{
    std::vector<std::string> own;
    SmartComponent alone("alone");
    alone.setBounds(10, 10, 20, 20);
    alone.setVisible(true);
    // The component takes ownership of the recorder, and own is declared before it because the
    // recorder writes there until the component goes.
    alone.setCachedComponentImage(new InvalidationRecorder(own));
    juce::Component plainParent;
    plainParent.addAndMakeVisible(alone);
    own.clear();
    alone.RepaintInParent();
    // A plain parent does not count as an ancestor to ask, so the component invalidates itself as
    // a whole instead of an area.
    EXPECT_EQ(own, std::vector<std::string>({"all"}));
    plainParent.removeAllChildren();

    own.clear();
    alone.RepaintInParent();
    EXPECT_EQ(own, std::vector<std::string>({"all"})) << "no parent at all";
}

} // namespace
} // namespace KeystrandTest
