#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/jucecorvelllib/widgets/modulation/ModulationTestSupport.h"
#include "tests/support/RunMessages.h"

#include "jucecorvelllib/src/widgets/modulation/IModulationEditor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::IModulationEditor;
using Corvell::JuceCorvellLib::ModulationEditorAttributes;
using Corvell::JuceCorvellLib::DeclarativeUI::SShared;

class TestEditor : public IModulationEditor
{
public:
    using IModulationEditor::IModulationEditor;
    void Refresh() override
    {
        ++mRefreshes;
        OpenComponent();
    }
    int mRefreshes = 0;
};

TEST(ModulationEditorAttributesTest, CountsFromTheElementOrItsStyle)
{
    SShared shared;
    const auto style = ParseXml(R"(<predefined-style title="mod" nb-dest="6"/>)");
    shared.mPredefinedStyles["mod"] = style->mRoot;
    shared.mNumericConstants["SOURCES"] = 5;
    struct Case
    {
        const char* mXml;
        std::uint32_t mNbSrc;
        std::uint32_t mSrcLimit;
        std::uint32_t mNbDest;
        const char* mError;
    };
    const Case cases[] {
        {R"(<e nb-src="4" nb-dest="3"/>)", 4, 4, 3, nullptr},
        {R"(<e nb-src="4" src-limit="2*3" nb-dest="3"/>)", 4, 6, 3, nullptr},
        {R"(<e nb-src="SOURCES" src-limit="0" predefined-style="mod"/>)", 5, 0, 6, nullptr},
        {R"(<e nb-dest="3"/>)", 0, 0, 0, "ed: Attribute (nb-src) required not defined"},
        {R"(<e nb-src="4"/>)", 0, 0, 0, "ed: Attribute (nb-dest) required not defined"},
        {R"(<e nb-src="4" src-limit="1-3" nb-dest="3"/>)", 0, 0, 0, "ed: attribute src-limit must not be negative: -2"},
        {R"(<e nb-src="4x" nb-dest="3"/>)", 0, 0, 0, "Unknown character or missing operator"},
        // Every slot below the limit is looked up and signalled: a huge one stalled the build.
        {R"(<e nb-src="4" src-limit="256" nb-dest="3"/>)", 4, 256, 3, nullptr},
        {R"(<e nb-src="4" src-limit="257" nb-dest="3"/>)", 0, 0, 0, "ed: attribute src-limit must be at most 256, not 257"},
        {R"(<e nb-src="4" src-limit="2147483647" nb-dest="3"/>)", 0, 0, 0, "at most 256, not 2147483647"},
        {R"(<e nb-src="300" nb-dest="3"/>)", 0, 0, 0, "at most 256, not 300"},
    };
    for (const Case& c : cases)
    {
        const auto document = ParseXml(c.mXml);
        if (c.mError != nullptr)
        {
            EXPECT_THAT(ThrownMessage([&] { ModulationEditorAttributes::Read(*document->mRoot, "ed", shared); }),
                        ::testing::HasSubstr(c.mError))
                << c.mXml;
            continue;
        }
        const ModulationEditorAttributes a = ModulationEditorAttributes::Read(*document->mRoot, "ed", shared);
        EXPECT_EQ(a.mNbSrc, c.mNbSrc) << c.mXml;
        EXPECT_EQ(a.mSrcLimit, c.mSrcLimit) << c.mXml;
        EXPECT_EQ(a.mNbDest, c.mNbDest) << c.mXml;
    }
}

/** An editor at (100, 50) in a parent, its owner to the left of it at (0, 50, 100, 20). */
class ModulationEditorHoverTest : public ::testing::Test
{
protected:
    ModulationEditorHoverTest()
    {
        mParent.setBounds(0, 0, 400, 300);
        mParent.addChildComponent(mEditor);
        mEditor.setBounds(100, 50, 120, 80);
    }

    static std::unique_ptr<TestEditor> MakeEditor()
    {
        SShared shared;
        const auto document = ParseXml(R"(<e nb-src="4" nb-dest="3"/>)");
        return std::make_unique<TestEditor>(*document->mRoot, "Editor", shared);
    }

    /** Longer than the 50 ms delays. */
    static void Wait() { RunMessagesFor(120); }

    juce::ScopedJuceInitialiser_GUI mJuce;
    juce::Component mParent;
    std::unique_ptr<TestEditor> mEditorHolder = MakeEditor();
    TestEditor& mEditor = *mEditorHolder;
    FakeModulationOwner mOwner;
};

TEST_F(ModulationEditorHoverTest, OpensFiftyMillisecondsAfterTheOwnerIsEntered)
{
    mEditor.ShowForOwner(mOwner);
    EXPECT_EQ(mEditor.GetOwner(), &mOwner);
    EXPECT_EQ(mEditor.GetOwnerIndex(), 2);
    EXPECT_EQ(mEditor.GetOwnerArea(), juce::Rectangle<int>(0, 50, 100, 20));
    EXPECT_TRUE(mEditor.isTimerRunning(IModulationEditor::kOpenTimer));
    EXPECT_EQ(mEditor.mRefreshes, 0);
    Wait();
    EXPECT_EQ(mEditor.mRefreshes, 1);
    EXPECT_TRUE(mEditor.isVisible());
    EXPECT_FALSE(mEditor.isTimerRunning(IModulationEditor::kOpenTimer));
}

TEST_F(ModulationEditorHoverTest, AnOwnerLeftBeforeTheDelayDoesNotOpen)
{
    mEditor.ShowForOwner(mOwner);
    mOwner.mHovered = false;
    mEditor.OwnerLeft();
    EXPECT_FALSE(mEditor.isTimerRunning(IModulationEditor::kOpenTimer));
    Wait();
    EXPECT_EQ(mEditor.mRefreshes, 0);
    EXPECT_FALSE(mEditor.isVisible());
}

TEST_F(ModulationEditorHoverTest, ClosesFiftyMillisecondsAfterOwnerAndEditorAreLeft)
{
    mEditor.ShowForOwner(mOwner);
    Wait();
    ASSERT_TRUE(mEditor.isVisible());
    mOwner.mHovered = false;
    mEditor.OwnerLeft();
    EXPECT_TRUE(mEditor.isVisible());
    Wait();
    EXPECT_FALSE(mEditor.isVisible());
}

TEST_F(ModulationEditorHoverTest, MovingFromTheOwnerOntoTheEditorKeepsItOpen)
{
    mEditor.ShowForOwner(mOwner);
    Wait();
    mOwner.mHovered = false;
    mEditor.OwnerLeft();
    mEditor.MouseEnteredGroup(MouseAt(mEditor, 5, 5));
    EXPECT_TRUE(mEditor.IsEditorHovered());
    EXPECT_TRUE(mEditor.IsHovered());
    Wait();
    EXPECT_TRUE(mEditor.isVisible());

    // Out of the editor and away from the owner: closes.
    mEditor.MouseExitedGroup(MouseAt(mEditor, 60, 90));
    EXPECT_FALSE(mEditor.IsEditorHovered());
    EXPECT_TRUE(mEditor.isTimerRunning(IModulationEditor::kCloseTimer));
    Wait();
    EXPECT_FALSE(mEditor.isVisible());
}

TEST_F(ModulationEditorHoverTest, LeavingTheEditorBackOntoTheOwnerStartsNoCloseTimer)
{
    mEditor.ShowForOwner(mOwner);
    Wait();
    mEditor.MouseEnteredGroup(MouseAt(mEditor, 5, 5));
    // Local (-1, 19) is (99, 69) in the parent: the owner's last pixel.
    mEditor.MouseExitedGroup(MouseAt(mEditor, -1, 19));
    EXPECT_FALSE(mEditor.isTimerRunning(IModulationEditor::kCloseTimer));
    // (100, 70) is just outside it.
    mEditor.MouseExitedGroup(MouseAt(mEditor, 0, 20));
    EXPECT_TRUE(mEditor.isTimerRunning(IModulationEditor::kCloseTimer));
}

TEST_F(ModulationEditorHoverTest, ReenteringAnOwnerCancelsTheCloseTimer)
{
    mEditor.ShowForOwner(mOwner);
    Wait();
    mOwner.mHovered = false;
    mEditor.OwnerLeft();
    mOwner.mHovered = true;
    mEditor.ShowForOwner(mOwner);
    EXPECT_FALSE(mEditor.isTimerRunning(IModulationEditor::kCloseTimer));
    Wait();
    EXPECT_TRUE(mEditor.isVisible());
    EXPECT_EQ(mEditor.mRefreshes, 2);
}

TEST_F(ModulationEditorHoverTest, WithoutOwnerTheOpenTimerDoesNothingAndTheCloseTimerClosesOnlyWhenVisible)
{
    mEditor.startTimer(IModulationEditor::kOpenTimer, IModulationEditor::kHoverDelayMs);
    Wait();
    EXPECT_EQ(mEditor.mRefreshes, 0);
    EXPECT_FALSE(mEditor.isTimerRunning(IModulationEditor::kOpenTimer));

    int hides = 0;
    struct Watch : juce::ComponentListener
    {
        int* mCount;
        void componentVisibilityChanged(juce::Component& c) override { *mCount += c.isVisible() ? 0 : 1; }
    } watch;
    watch.mCount = &hides;
    mEditor.addComponentListener(&watch);
    mEditor.OwnerLeft();
    Wait();
    EXPECT_EQ(hides, 0);

    mEditor.setVisible(true);
    mEditor.OwnerLeft();
    Wait();
    EXPECT_FALSE(mEditor.isVisible());
    EXPECT_EQ(hides, 1);
    mEditor.removeComponentListener(&watch);
}

TEST_F(ModulationEditorHoverTest, AForgottenOwnerIsNotAskedAnyMore)
{
    {
        FakeModulationOwner passing;
        mEditor.ShowForOwner(passing);
        mEditor.ForgetOwner(&passing);
    }
    EXPECT_EQ(mEditor.GetOwner(), nullptr);
    Wait();
    EXPECT_EQ(mEditor.mRefreshes, 0);
    FakeModulationOwner other;
    mEditor.SetOwner(&other, {1, 2, 3, 4}, 7);
    mEditor.ForgetOwner(&mOwner);
    EXPECT_EQ(mEditor.GetOwner(), &other);
    EXPECT_EQ(mEditor.GetOwnerIndex(), 7);
}

} // namespace
