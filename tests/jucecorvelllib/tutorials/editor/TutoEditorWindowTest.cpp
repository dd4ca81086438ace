/*
 * Checks the tutorial editor's window, content and step rows by calling them directly and reading
 * their members. The fixture parses a short XML text into a controller and puts a content window
 * on it. A click then goes from a button through the message loop to the controller, which changes
 * its step list and the document and notifies the observers. The tests compare these three views
 * of the steps: document nodes, controller list and rows. The content has to be destroyed before
 * the controller it is registered with.
 */
#include "jucecorvelllib/src/tutorials/editor/TutoEditorWindow.h"

#include "tests/support/RunMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::TutoEditor;

class CountingObserver : public TutoCompObserver
{
public:
    void Refresh() override { ++mRefreshes; }
    int mRefreshes = 0;
};

/** A controller holding a tutorial of steps "A", "B", "C" (numbers 1 to 3) built straight
    from a document, and a content window of 900 x 600 on it. */
class ContentWindowTest : public ::testing::Test
{
protected:
    // Sets the controller's members directly, so no file is needed. Steps are numbered from 1 in
    // document order. The XML needs at least one screen, or the current step would be the end of
    // the list.
    void Load(const std::string& xml)
    {
        // rapidxml parses in place: it writes into this buffer, and names and values point into
        // it. The text must therefore stay unchanged for as long as the document is used.
        mText = xml;
        mController->mDocument->parse<0>(mText.data());
        mController->mRootNode = mController->mDocument->first_node();
        std::int32_t number = 1;
        for (auto* child = mController->mRootNode->first_node("screen"); child != nullptr;
             child = child->next_sibling("screen"))
            mController->mSteps.emplace_back(number++, child, nullptr);
        mController->mCurrentStep = mController->mSteps.begin();
        mController->mIsLoaded = true;
    }

    void SetUp() override
    {
        // The content takes itself off the controller's list when destroyed, so it must go while
        // the old controller still exists. This matters when a test calls SetUp a second time.
        mContent.reset();
        mController = std::make_unique<TutoEditorController>(nullptr, nullptr, nullptr, nullptr, false);
        Load("<rootnode><screen title=\"A\"/><screen title=\"B\"/><screen title=\"C\"/></rootnode>");
        mContent = std::make_unique<ContentWindow>(mController.get());
        mContent->setSize(900, 600);
        mController->mObservers.push_back(&mObserver);
    }

    // Notifies nobody, so the rows keep their old marking until the next refresh. A number not in
    // the list leaves the current step as it was.
    void SelectByNumber(std::int32_t number)
    {
        for (auto it = mController->mSteps.begin(); it != mController->mSteps.end(); ++it)
            if (it->mStepNumber == number)
                mController->mCurrentStep = it;
    }

    // A child without a title adds its element name, so an unexpected node shows up in the
    // comparison.
    std::string DocumentTitles() const
    {
        std::string titles;
        for (auto* child = mController->mRootNode->first_node(); child != nullptr; child = child->next_sibling())
        {
            const auto* title = child->first_attribute("title");
            titles += title != nullptr ? std::string(title->value(), title->value_size()) : std::string(child->name());
        }
        return titles;
    }

    std::string ListTitles() const
    {
        std::string titles;
        for (const StepController& step : mController->mSteps)
            titles += step.mTitle;
        return titles;
    }

    std::string RowTitles() const
    {
        std::string titles;
        for (int i = 0; i < mContent->GetRowCount(); ++i)
            titles += mContent->GetRow(i)->mTitleLabel.getText().toStdString();
        return titles;
    }

    // Members are destroyed in reverse order: the content goes before the controller, the
    // controller before the text its document points into, and JUCE is shut down last.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::string mText;
    std::unique_ptr<TutoEditorController> mController;
    CountingObserver mObserver;
    std::unique_ptr<ContentWindow> mContent;
};

TEST_F(ContentWindowTest, RegistersAsObserverAndLeavesTheListWhenDestroyed)
{
    // The step editor, built as a member, registers first; the content last of its own.
    const std::vector<TutoCompObserver*> expected { &mContent->mStepEditor, mContent.get(), &mObserver };
    ASSERT_EQ(mController->mObservers, expected);
    mContent.reset();
    ASSERT_EQ(mController->mObservers, std::vector<TutoCompObserver*> { &mObserver });
    mController->NotifyObservers(); // would call the deleted content otherwise
    EXPECT_EQ(mObserver.mRefreshes, 1);
}

TEST_F(ContentWindowTest, RefreshBuildsOneRowPerStepAndMarksTheCurrentOne)
{
    SelectByNumber(2);
    mContent->Refresh();
    ASSERT_EQ(mContent->GetRowCount(), 3);
    EXPECT_EQ(RowTitles(), "ABC");
    for (int i = 0; i < 3; ++i)
    {
        const TutoStepItem& row = *mContent->GetRow(i);
        EXPECT_EQ(row.mNumberLabel.getText(), "Step " + juce::String(i + 1) + ": ");
        EXPECT_EQ(row.getName(), "Step " + juce::String(i + 1));
        EXPECT_EQ(row.mStepNumber, i + 1);
        EXPECT_EQ(row.mSelected, i == 1) << i;
    }
    mContent->Refresh();
    EXPECT_EQ(mContent->GetRowCount(), 3) << "old rows are deleted";
}

TEST_F(ContentWindowTest, ListButtonsAndStepEditorShowOnlyWithATutorialLoaded)
{
    const std::vector<juce::Component*> loadedOnly { &mContent->mStepEditor, &mContent->mNewStepButton,
                                                     &mContent->mMoveUpButton, &mContent->mMoveDownButton };
    for (juce::Component* child : loadedOnly)
        EXPECT_FALSE(child->isVisible()) << "hidden until the first refresh";
    mContent->Refresh();
    for (juce::Component* child : loadedOnly)
        EXPECT_TRUE(child->isVisible());
    // The steps are still in the list here, so visibility has to follow this flag and not the
    // number of steps.
    mController->mIsLoaded = false;
    mContent->Refresh();
    for (juce::Component* child : loadedOnly)
        EXPECT_FALSE(child->isVisible());
}

TEST_F(ContentWindowTest, LayoutOfAContent900Wide)
{
    mContent->Refresh();
    EXPECT_EQ(mContent->mToolbar.getBounds(), juce::Rectangle<int>(0, 0, 300, 30));
    EXPECT_EQ(mContent->mStepListViewport.getBounds(), juce::Rectangle<int>(0, 30, 280, 540));
    // The viewport keeps the list at its scroll position, whatever y the layout asks for.
    EXPECT_EQ(mContent->mStepList.getBounds(), juce::Rectangle<int>(0, 0, 260, 105));
    EXPECT_EQ(mContent->mStepCount, 3);
    // Rows start at y 0, 35 and 70 and end at 105, the height of the list; 20 + 240 gives its
    // width of 260.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mContent->GetRow(i)->getBounds(), juce::Rectangle<int>(20, 35 * i, 240, 35)) << i;
    EXPECT_EQ(mContent->mNewStepButton.getBounds(), juce::Rectangle<int>(20, 570, 80, 30));
    EXPECT_EQ(mContent->mMoveUpButton.getBounds(), juce::Rectangle<int>(100, 570, 80, 30));
    EXPECT_EQ(mContent->mMoveDownButton.getBounds(), juce::Rectangle<int>(180, 570, 80, 30));
    EXPECT_EQ(mContent->mStepEditor.getBounds(), juce::Rectangle<int>(300, 0, 600, 600));
}

TEST_F(ContentWindowTest, MovesExchangeStepsInTheListAndTheDocument)
{
    struct Case
    {
        const char* name;
        std::int32_t current;
        bool up;
        const char* order;
        bool refreshed;
    };
    const Case cases[] = {
        { "up from the middle", 2, true, "BAC", true },
        { "down from the middle", 2, false, "ACB", true },
        { "up from the first", 1, true, "ABC", false },
        { "down from the last", 3, false, "ABC", false },
        { "last-but-one down", 2, false, "ACB", true },
        { "last up", 3, true, "ACB", true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts each case from ABC again instead of the order the previous one left. The observer
        // is not rebuilt, so its counter is cleared separately.
        SetUp();
        SelectByNumber(c.current);
        mObserver.mRefreshes = 0;
        (c.up ? mContent->mMoveUpButton : mContent->mMoveDownButton).triggerClick();
        // triggerClick only posts a message; until the message loop has run, the checks would see
        // the old order.
        KeystrandTest::RunMessagesFor(20);
        EXPECT_EQ(ListTitles(), c.order);
        EXPECT_EQ(DocumentTitles(), c.order);
        EXPECT_EQ(mController->mCurrentStep->mStepNumber, c.current) << "the moved step stays current";
        EXPECT_EQ(mObserver.mRefreshes, c.refreshed ? 1 : 0);
        // Without a notification the new content has not been refreshed in this case, so it has no
        // rows to compare.
        if (c.refreshed)
        {
            EXPECT_EQ(RowTitles(), c.order);
        }
        // Sibling links and the root's last child stay consistent.
        auto* root = mController->mRootNode;
        // DocumentTitles follows forward links only. A swap could get those right and still leave
        // a wrong last child or backward link, which these checks look for.
        EXPECT_EQ(root->last_node(), &*root->last_node()->previous_sibling()->next_sibling());
        EXPECT_EQ(root->first_node()->previous_sibling(), nullptr);
        EXPECT_EQ(root->last_node()->next_sibling(), nullptr);
    }
}

TEST_F(ContentWindowTest, NewStepAddsARowAfterTheCurrentStep)
{
    mContent->Refresh();
    mContent->mNewStepButton.triggerClick();
    KeystrandTest::RunMessagesFor(20);
    ASSERT_EQ(mContent->GetRowCount(), 4);
    // SetUp makes step 1 current, so the new step lands at row index 1 and becomes the current
    // one.
    EXPECT_TRUE(mContent->GetRow(1)->mSelected);
}

TEST_F(ContentWindowTest, RowClicksSelectAndRemoveTheirStep)
{
    mContent->Refresh();
    mContent->GetRow(2)->triggerClick();
    KeystrandTest::RunMessagesFor(20);
    EXPECT_EQ(mController->mCurrentStep->mStepNumber, 3);
    ASSERT_EQ(mContent->GetRowCount(), 3);
    EXPECT_TRUE(mContent->GetRow(2)->mSelected);

    // The row is fetched again because a refresh deletes the old ones, and a pointer kept from
    // before the click could dangle. Step 3 is current here, so this removes a step other than the
    // current one.
    mContent->GetRow(0)->mRemoveButton.triggerClick();
    KeystrandTest::RunMessagesFor(20);
    EXPECT_EQ(RowTitles(), "BC");
    EXPECT_EQ(DocumentTitles(), "BC");
}

TEST(TutoStepItemTest, ShownTitles)
{
    const std::string sixty(60, 'x');
    // The cut to 50 characters comes before the line feeds are dropped: 10 + 1 + 10 + 1 + 28 makes
    // 50, and 48 remain without the two feeds. Dropping them first would leave 50.
    const std::string twoFeeds = std::string(10, 'a') + "\n" + std::string(10, 'b') + "\n" + std::string(40, 'c');
    struct Case
    {
        std::string title;
        juce::String shown;
    };
    // The limit counts characters, not bytes. In the last title the accented letter is character
    // 50 but takes bytes 50 and 51, so a cut by bytes would split it.
    const Case cases[] = {
        { sixty, juce::String(std::string(50, 'x')) },
        { "one\ntwo", "onetwo" },
        { twoFeeds, juce::String(std::string(10, 'a') + std::string(10, 'b') + std::string(28, 'c')) },
        { "keeps\r returns", "keeps\r returns" },
        { std::string(49, 'e') + "\xc3\xa9" "z", juce::String(std::string(49, 'e')) + juce::String::fromUTF8("\xc3\xa9") },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TutoStepItem::ShownTitle(c.title), c.shown) << c.title;
    }
    EXPECT_EQ(TutoStepItem::ShownTitle(twoFeeds).length(), 48);
}

TEST(TutoStepItemTest, LayoutPaintAndHover)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    TutoStepItem row(nullptr, 1, "T", 1, true);
    row.setSize(240, 35);
    EXPECT_EQ(row.mNumberLabel.getBounds(), juce::Rectangle<int>(20, 7, 50, 20));
    EXPECT_EQ(row.mTitleLabel.getBounds(), juce::Rectangle<int>(90, 7, 120, 20));
    EXPECT_EQ(row.mRemoveButton.getBounds(), juce::Rectangle<int>(170, 7, 50, 20));
    for (const juce::Label* label : { &row.mNumberLabel, &row.mTitleLabel })
    {
        bool self = true;
        bool children = true;
        label->getInterceptsMouseClicks(self, children);
        EXPECT_FALSE(self) << "clicks on a label select the row";
    }

    // Paints the row and its children into a new transparent image on each call, so nothing of an
    // earlier state shows through.
    const auto probe = [&row](int x, int y) {
        juce::Image image(juce::Image::ARGB, 240, 35, true, juce::SoftwareImageType());
        juce::Graphics g(image);
        row.paintEntireComponent(g, false);
        return image.getPixelAt(x, y).getARGB();
    };
    EXPECT_EQ(probe(0, 17), 0xFF007491u) << "selection frame";
    EXPECT_EQ(probe(5, 17), 0xFF27272du);
    row.mHovered = true;
    EXPECT_EQ(probe(5, 17), 0xFF47474du);
    row.mSelected = false;
    // The row is still hovered but no longer selected, so the edge pixel has the hover background
    // in place of the frame.
    EXPECT_EQ(probe(0, 17), 0xFF47474du);
    row.triggerClick(); // no controller: nothing to call
    KeystrandTest::RunMessagesFor(10);
}

TEST(TutoEditorWindowTest, BoundsOnTheDisplay)
{
    // The window takes 3/4 of the width and 4/5 of the height, 1/8 from the left and 1/16 from the
    // top. For 1600 x 1000 the top is 62.5, expected as 63; for 1366 x 768 the width is 1024.5,
    // expected as 1024.
    EXPECT_EQ(TutoEditorWindow::BoundsFor({ 0, 0, 1600, 1000 }), juce::Rectangle<int>(200, 63, 1200, 800));
    EXPECT_EQ(TutoEditorWindow::BoundsFor({ 0, 0, 1366, 768 }), juce::Rectangle<int>(171, 48, 1024, 614));
}

TEST(TutoEditorWindowTest, CloseCallsTheCallbackAndTheWindowOwnsItsModel)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    auto window = std::make_unique<TutoEditorWindow>(
        std::make_unique<TutoEditorController>(nullptr, nullptr, nullptr, nullptr, false));
    EXPECT_EQ(window->getName(), "Tutorial Editor");
    EXPECT_EQ(window->getContentComponent(), window->mContent.get());
    EXPECT_EQ(window->mController->mObservers,
              (std::vector<TutoCompObserver*> { &window->mContent->mStepEditor, window->mContent.get() }));
    window->closeButtonPressed(); // no callback: nothing
    int closes = 0;
    window->mOnClose = [&closes] { ++closes; };
    window->closeButtonPressed();
    EXPECT_EQ(closes, 1);
    window.reset();
}

} // namespace
