/*
 * Checks how a ViewComp, the root view, works with the BaseView set as its content, the render
 * state it owns and the product's resources page. The tests build real components on the stack,
 * drive them through public calls and read back bounds, flags, counters or painted pixels. The
 * outside world is replaced: StubBuilder supplies the build result, ScopedWebPage catches page
 * openings, and a function member stands in for the display height. SetContent is the central
 * step, since it sizes the content and turns the builder's error text into either an error screen
 * or a popup. The OpenGL tests run with no rendering context, so they cover what is stored or
 * refused in that state.
 */
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/DeclarativeUI/ProductResourcesPage.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "tests/support/TestMessagePopup.h"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <array>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib::DeclarativeUI;

class StubBuilder : public IViewBuilder
{
public:
    // Empty means the build succeeded; other text makes SetContent report a failure.
    std::string error;
    int imageSizeChoices = 0;
    std::string GetLastErrorMessage() const override { return error; }
    void SelectImageSize() override { ++imageSizeChoices; }
};

// Renders into an ARGB image that starts cleared, so the alpha read back comes from the
// component's own drawing. The component needs a size beforehand, because the image takes its
// width and height from it.
juce::Image Paint(juce::Component& component)
{
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, true);
    return image;
}

TEST(ViewCompTest, OpenGLRenderingSlotStopsAndResumesFrames)
{
    ViewComp view("root");
    RegistryEntry entry;
    ASSERT_TRUE(view.GetSlot("SetOpenGLRendering", entry));
    // The cast needs the exact stored type; a slot registered with another signature would throw
    // bad_any_cast here.
    const auto slot = boost::any_cast<std::function<void(int)>>(entry.value);
    // The argument works inverted: zero lets frames run and non-zero stops them. The neighbouring
    // -3 and 7 show that a second non-zero value keeps rendering off instead of toggling it.
    const std::pair<int, bool> cases[] = {{1, false}, {0, true}, {-3, false}, {7, false}, {0, true}};
    for (const auto& [value, enabled] : cases)
    {
        slot(value);
        EXPECT_EQ(view.IsRenderingEnabled(), enabled) << value;
    }
    // The same entry is reused, so the type checked next must have been overwritten by this
    // lookup.
    EXPECT_TRUE(view.GetSignal("GuiWillRebuild", entry));
    EXPECT_EQ(entry.type, e_void_void);
}

TEST(ViewCompTest, ViewOwnsTheRenderStateItsTreeUses)
{
    ViewComp view("root");
    EXPECT_EQ(view.GetRenderState(), &view.GetViewRenderState());
    EXPECT_EQ(view.GetViewRenderState().GetRootView(), &view);
    EXPECT_TRUE(view.isOpaque());
    view.setSize(300, 120);
    // The render state's root bounds follow setSize even though no content has been set.
    EXPECT_EQ(view.GetViewRenderState().GetRootBounds(), juce::Rectangle<int>(0, 0, 300, 120));
}

TEST(ViewCompTest, ContentFollowsTheViewAndBuildErrorsShowTheErrorScreen)
{
    ViewComp view("root");
    view.setSize(400, 200);
    StubBuilder builder;
    // The last argument is the initial GUI-ok flag. It starts as false here and as true for the
    // failing view below, the opposite of each expected result, so the flag must have been set by
    // SetContent.
    BaseView content(&builder, &view, false);
    view.SetContent(&content);
    EXPECT_TRUE(content.IsGuiOk());
    EXPECT_EQ(content.getBounds(), juce::Rectangle<int>(0, 0, 400, 200));
    view.setSize(500, 250);
    EXPECT_EQ(content.getBounds(), juce::Rectangle<int>(0, 0, 500, 250));

    ViewComp other("other");
    other.setSize(100, 100);
    builder.error = "Unknown tag <knobz>";
    BaseView failed(&builder, &other, true);
    other.SetContent(&failed);
    EXPECT_FALSE(failed.IsGuiOk());
}

using StubPopup = KeystrandTest::TestMessagePopup;

/** Restores the product's web page and the browser launcher after a test. */
struct ScopedWebPage
{
    // The old launcher is saved in the initialiser list, before the body replaces it. The new one
    // captures this, so it must not stay installed after the guard is gone. Returning true reports
    // the page as opened without starting a browser.
    ScopedWebPage(const std::string& base, const std::string& name)
        : mLauncher(ProductPageLauncher())
    {
        SetProductWebPage(base, name);
        ProductPageLauncher() = [this](const std::string& address) {
            mOpened.push_back(address);
            return true;
        };
    }
    // Clears the page address instead of putting an earlier one back; only the launcher gets its
    // saved value again.
    ~ScopedWebPage()
    {
        SetProductWebPage({}, {});
        ProductPageLauncher() = mLauncher;
    }
    std::function<bool(const std::string&)> mLauncher;
    std::vector<std::string> mOpened;
};

TEST(ViewCompTest, ABuildErrorOpensTheGuisMessagePopup)
{
    ViewComp view("root");
    view.setSize(400, 200);
    StubBuilder builder;
    builder.error = "Unknown tag <knobz>";
    BaseView content(&builder, &view, false);
    StubPopup popup;
    // The popup must be in the content before SetContent, which looks for somewhere to show the
    // error. It is added hidden, so being visible afterwards proves that it was opened.
    content.addChildComponent(popup);
    view.SetContent(&content);

    EXPECT_TRUE(content.IsGuiOk()) << "the popup tells the error: no error screen";
    EXPECT_EQ(popup.mOpenCalls, 1);
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.TitleText(), "Error on GUI loading");
    EXPECT_EQ(popup.MessageText(), "Unknown tag <knobz>");
    EXPECT_EQ(popup.ButtonText(1), "Ok");
    EXPECT_TRUE(popup.ButtonShown(1));
    EXPECT_TRUE(popup.RunCallback(1)) << "Ok only closes";
    EXPECT_EQ(popup.ButtonText(2), "Reinstall");
    EXPECT_TRUE(popup.ButtonShown(2));
    EXPECT_FALSE(popup.ButtonShown(3));

    {
        // The page exists only inside this block, so the later click on the same button meets an
        // empty address.
        ScopedWebPage page("https://example.org/", "keystrand");
        EXPECT_TRUE(popup.RunCallback(2)) << "the page opened: the popup closes";
        EXPECT_EQ(page.mOpened, std::vector<std::string> { "https://example.org/keystrand/resources" });
    }
    // No page configured: the popup stays open and says where the resources are expected instead.
    popup.Click(2);
    EXPECT_TRUE(popup.isVisible());
    // No request is pending, so the new text replaced the message on show instead of queueing
    // behind it.
    EXPECT_EQ(popup.GetNbPendingRequests(), 0u);
    EXPECT_EQ(popup.TitleText(), "Reinstall");
    EXPECT_EQ(popup.MessageText(), "The product's resources are expected in "
                                       + Corvell::Resources::GetInstance()->GetResourcesFolder());
    EXPECT_FALSE(popup.ButtonShown(2));
}

TEST(ViewCompTest, TheLoadingAlertsReinstallAnswerOpensTheResourcesPageOnce)
{
    struct Case
    {
        int mAnswer;
        std::size_t mOpened;
    };
    // "Reinstall" answers 1, "Cancel" 0.
    const Case cases[] { { 1, 1u }, { 0, 0u } };
    for (const Case& c : cases)
    {
        // A fresh guard for each case starts with an empty list, so the counts don't add up across
        // answers.
        ScopedWebPage page("https://example.org/", "keystrand");
        ViewComp::AnswerLoadingErrorAlert(c.mAnswer);
        EXPECT_EQ(page.mOpened.size(), c.mOpened) << c.mAnswer;
        if (c.mOpened == 1u)
        {
            EXPECT_EQ(page.mOpened.front(), "https://example.org/keystrand/resources");
        }
    }
}

TEST(ViewCompTest, TheLoadingAlertsAnswerWithoutAPageOpensNothing)
{
    ScopedWebPage page({}, {});
    // Answer 1 is the one that would open the page, so only the empty address can stop it.
    EXPECT_NO_THROW(ViewComp::AnswerLoadingErrorAlert(1));
    EXPECT_TRUE(page.mOpened.empty());
}

TEST(ViewCompTest, TheResourcesPageNeedsBothPartsOfTheProductsAddress)
{
    struct Case
    {
        const char* mBase;
        const char* mName;
        const char* mAddress;
    };
    for (const Case& c : { Case { "", "", "" }, Case { "https://example.org/", "", "" },
                           Case { "", "keystrand", "" },
                           Case { "https://example.org/", "keystrand", "https://example.org/keystrand/resources" } })
    {
        ScopedWebPage page(c.mBase, c.mName);
        EXPECT_EQ(ProductResourcesPageAddress(), c.mAddress);
        // A non-empty expected address, tested by its first character, also means that opening
        // succeeds. With a base but no name the address is "", so the call returns false and the
        // launcher is not reached.
        EXPECT_EQ(OpenProductResourcesPage(), *c.mAddress != 0) << c.mBase << c.mName;
        EXPECT_EQ(page.mOpened.size(), *c.mAddress != 0 ? 1u : 0u);
    }
}

TEST(ViewCompTest, OwnedChildrenGoWhileTheRenderStateTheyUseStillExists)
{
    // An OpenGL widget leaves the render state as it goes.
    struct OpenGLPart : SmartComponent
    {
        OpenGLPart(ViewComp& root, bool& stateSeen) : SmartComponent("gl"), mRoot(root), mStateSeen(stateSeen) {}
        ~OpenGLPart() override
        {
            // Runs while the view is being destroyed and reads its context and render state, so
            // the view must drop its owned children before those members.
            mStateSeen = mRoot.GetOpenGLContext() == nullptr && mRoot.GetViewRenderState().GetRootView() == &mRoot;
        }
        ViewComp& mRoot;
        bool& mStateSeen;
    };
    // Starts as false and outlives the view, so a destructor that never ran would fail the test
    // too.
    bool stateSeen = false;
    {
        auto view = std::make_unique<ViewComp>("root");
        view->setSize(100, 100);
        auto part = std::make_unique<OpenGLPart>(*view, stateSeen);
        part->setBounds(0, 0, 10, 10);
        part->RegisterOpenGLUse();
        // Taken before the move below, which leaves part null.
        SmartComponent* added = part.get();
        // Handing over ownership is separate from joining the component tree, which the next call
        // does.
        view->AddOwnedChild(std::move(part));
        view->addAndMakeVisible(added);
        added->AttachRenderState();
        ASSERT_EQ(added->GetRenderState(), &view->GetViewRenderState());
        view.reset();
    }
    EXPECT_TRUE(stateSeen);
}

TEST(ViewCompTest, ADisplayScaleChangeLetsTheBuilderChooseItsImagesAgain)
{
    ViewComp view("root");
    view.setSize(200, 100);
    StubBuilder builder;
    BaseView content(&builder, &view, true);
    view.SetContent(&content);
    view.DisplayScaleChanged(2.0f);
    // The count is exactly 1, so SetContent made no choice itself and the view passed the scale
    // change on to its content once.
    EXPECT_EQ(builder.imageSizeChoices, 1);
    view.DisplayScaleChanged(1.0f);
    EXPECT_EQ(builder.imageSizeChoices, 2);

    BaseView unbuilt(nullptr, &view, true);
    unbuilt.DisplayScaleChanged(2.0f); // no builder: nothing to choose
}

TEST(ViewCompTest, ErrorScreenDarkensTheViewAndBlackensItsCentre)
{
    StubBuilder builder;
    builder.error = "broken";
    BaseView view(&builder, nullptr, false);
    view.setSize(400, 200);
    const juce::Image failed = Paint(view);
    EXPECT_NEAR(failed.getPixelAt(10, 10).getAlpha(), 128, 1);
    // At 400 by 200 the black box is (100, 50, 200, 100), covering x 100 to 299 and y 50 to 149.
    // The point (110, 140) lies inside, while (310, 100) is just right of it and has only the
    // half-transparent darkening, alpha 128 of 255.
    EXPECT_EQ(failed.getPixelAt(110, 190 - 50), juce::Colours::black) << "inside (w/4, h/4, w/2, h/2)";
    EXPECT_EQ(failed.getPixelAt(310, 100).getAlpha(), failed.getPixelAt(10, 10).getAlpha()) << "outside it";

    view.SetGuiOk(true);
    EXPECT_EQ(Paint(view).getPixelAt(10, 10).getAlpha(), 0);
}

TEST(ViewCompTest, HeightIsLimitedToTheRoomOnTheDisplay)
{
    ViewComp view("root");
    StubBuilder builder;
    BaseView content(&builder, &view, true);
    view.SetContent(&content);
    view.setTopLeftPosition(0, 100);
    // With the top at 100 on a display 500 high, 400 remain: a height of 900 is cut to 400, while
    // 300 fits and is kept. The width is not limited.
    view.mDisplayHeight = [](const juce::Component&) { return std::optional<int>(500); };
    view.SetSizeKeepPosition(800, 900);
    EXPECT_EQ(view.getBounds(), juce::Rectangle<int>(0, 100, 800, 400));
    EXPECT_EQ(content.getBounds(), juce::Rectangle<int>(0, 0, 800, 400));
    view.SetSizeKeepPosition(600, 300);
    EXPECT_EQ(view.getBounds(), juce::Rectangle<int>(0, 100, 600, 300));

    view.mDisplayHeight = [](const juce::Component&) { return std::optional<int>(); };
    view.SetSizeKeepPosition(600, 5000);
    EXPECT_EQ(view.getHeight(), 5000) << "unlimited without a display";
}

TEST(ViewCompTest, OpenGLIsOffUntilInitialised)
{
    ViewComp view("root");
    view.InitOpenGL();
    EXPECT_EQ(view.GetOpenGLContext(), nullptr) << "no content: nothing";
    EXPECT_FALSE(view.IsOpenGLActive());
    // With no context created, this call has nothing to destroy and must still be harmless.
    view.DestroyOpenGLContext();
}

TEST(ViewCompTest, AFrameLimitIsKeptUntilAContextCanTakeIt)
{
    struct Case
    {
        int mAsked;
        int mKept;
        std::int64_t mPeriodNanos;
    };
    // The period is a thousand million nanoseconds divided by the rate, with the fraction dropped:
    // 30 gives 33333333. A negative rate is kept as 0, and 0 gives a period of 0 instead of a
    // division.
    const Case cases[] = { { 50, 50, 20000000 }, { 0, 0, 0 }, { 30, 30, 33333333 }, { -5, 0, 0 }, { 120, 120, 8333333 } };
    ViewComp view("root");
    BaseView content(nullptr, &view, true);
    view.SetContent(&content);
    // Not started: a display would give the view a context at once.
    ASSERT_EQ(view.GetOpenGLContext(), nullptr);
    EXPECT_EQ(view.GetFrameRate(), 50) << "the default";
    for (const Case& test : cases)
    {
        view.SetFrameRate(test.mAsked);
        EXPECT_EQ(view.GetFrameRate(), test.mKept) << test.mAsked;
        EXPECT_EQ(ViewComp::FramePeriodFor(view.GetFrameRate()), test.mPeriodNanos) << test.mAsked;
        // The limit stays pending even when it is 0, because no context has taken it yet.
        EXPECT_TRUE(view.IsFrameRatePending()) << test.mAsked;
        EXPECT_EQ(view.GetAppliedSwapInterval(), -1) << "no context, nothing applied: " << test.mAsked;
    }
    view.SetMultisampling(true);
    view.ApplyPixelFormat(); // no context: nothing to re-attach
    EXPECT_EQ(view.GetAppliedSwapInterval(), -1);
}

TEST(ViewCompTest, ASubtreeReleasesOpenGLResourcesOnlyWhereAContextRenders)
{
    // Told on the render thread only; without a rendering context nothing may wait for one.
    struct Closing : SmartComponent
    {
        Closing() : SmartComponent("part") {}
        // Counts the calls, so the test can tell a refused release from one that reached the part.
        void OnOpenGLContextClosing() override { ++mCalls; }
        int mCalls = 0;
    };
    ViewComp view("root");
    BaseView content(nullptr, &view, true);
    view.SetContent(&content);
    view.InitOpenGL();
    Closing part;
    content.addAndMakeVisible(part);
    // False means that nothing was released; the part's callback must not have run either.
    EXPECT_FALSE(view.ReleaseOpenGLResourcesOf(part));
    EXPECT_EQ(part.mCalls, 0);
}

TEST(ViewCompTest, TheRenderStateLetsItsResourcesGoOnlyWhereAContextRenders)
{
    // Its programs belong to the render thread; with none rendering, nothing waits for one.
    struct Case
    {
        const char* mName;
        bool mContent;
    };
    // Both cases expect the same refusal, so having a content is not enough without a rendering
    // context.
    for (const Case c : { Case { "no content", false }, Case { "a content", true } })
    {
        SCOPED_TRACE(c.mName);
        ViewComp view("root");
        BaseView content(nullptr, &view, true);
        if (c.mContent)
            view.SetContent(&content);
        view.InitOpenGL();
        EXPECT_FALSE(view.ReleaseRenderStateResources());
        EXPECT_EQ(view.GetViewRenderState().GetCurrentShaderProgramName(), "");
        // Called while the content still exists; as the later local, it is destroyed before the
        // view.
        view.DestroyOpenGLContext();
    }
}

} // namespace
