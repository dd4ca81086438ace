#include "jucecorvelllib/src/tutorials/editor/TutoEditorWindow.h"

#include <algorithm>
#include <iterator>

namespace Corvell::JuceCorvellLib::TutoEditor
{

namespace
{
constexpr int kToolbarHeight = 30;
constexpr int kRowHeight = 35;
constexpr int kButtonHeight = 30;
const juce::Colour kNewStepColour { 0xFF008000 };
const juce::Colour kMoveColour { 0xFF00008b };
const juce::Colour kRemoveColour { 0xFF8b0000 };

/** Puts `second` before `first`, its previous sibling; nothing when `first` is last. */
void SwapWithNext(xml_tools::Element* first)
{
    if (first == nullptr || first->parent() == nullptr)
        return;
    xml_tools::Element* second = first->next_sibling();
    if (second == nullptr)
        return;
    xml_tools::Element* parent = first->parent();
    parent->remove_node(second);
    parent->insert_node(first, second);
}
} // namespace

TutoStepItem::TutoStepItem(TutoEditorController* controller, std::int32_t position, const std::string& title,
                           std::int32_t stepNumber, bool selected)
    : juce::ToggleButton("Step " + juce::String(position)), mController(controller), mStepNumber(stepNumber),
      mSelected(selected)
{
    mNumberLabel.setText("Step " + juce::String(position) + ": ", juce::dontSendNotification);
    mTitleLabel.setText(ShownTitle(title), juce::dontSendNotification);
    mRemoveButton.setColour(juce::TextButton::buttonColourId, kRemoveColour);
    mRemoveButton.setColour(juce::TextButton::buttonOnColourId, kRemoveColour);
    mRemoveButton.setLookAndFeel(&mLookAndFeel);
    for (juce::Label* label : { &mNumberLabel, &mTitleLabel })
    {
        label->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*label);
    }
    addAndMakeVisible(mRemoveButton);
    mRemoveButton.addListener(this);
    addListener(this);
}

TutoStepItem::~TutoStepItem()
{
    mRemoveButton.setLookAndFeel(nullptr);
}

juce::String TutoStepItem::ShownTitle(const std::string& title)
{
    // Cut by characters, not bytes, so a multi-byte character is never split.
    return juce::String::fromUTF8(title.data(), static_cast<int>(title.size()))
        .substring(0, static_cast<int>(kMaxTitleLength))
        .removeCharacters("\n");
}

void TutoStepItem::mouseEnter(const juce::MouseEvent& event)
{
    juce::ToggleButton::mouseEnter(event);
    mHovered = true;
    repaint();
}

void TutoStepItem::mouseExit(const juce::MouseEvent& event)
{
    juce::ToggleButton::mouseExit(event);
    mHovered = false;
    repaint();
}

void TutoStepItem::paint(juce::Graphics& g)
{
    g.fillAll(mBackgroundColour);
    if (mHovered)
        g.fillAll(mHoverColour);
    if (mSelected)
    {
        g.setColour(mSelectionColour);
        g.drawRect(getLocalBounds(), 2);
    }
}

void TutoStepItem::resized()
{
    const int w = getWidth();
    const int y = (getHeight() - 20) / 2;
    mNumberLabel.setBounds(20, y, 50, 20);
    mTitleLabel.setBounds(90, y, std::min(w / 2, 400), 20);
    mRemoveButton.setBounds(w - 70, y, 50, 20);
}

void TutoStepItem::buttonClicked(juce::Button* button)
{
    if (mController == nullptr)
        return;
    // The controller refreshes its observers, which deletes this row: touch nothing after.
    if (button == this)
        mController->SelectStep(mStepNumber);
    else if (button == &mRemoveButton)
        mController->RemoveStep(mStepNumber);
}

ContentWindow::ContentWindow(TutoEditorController* controller) : mController(controller)
{
    addAndMakeVisible(mStepList);
    addAndMakeVisible(mToolbar);
    addChildComponent(mStepEditor);
    mStepListViewport.setScrollBarThickness(5);
    addAndMakeVisible(mStepListViewport);
    mStepListViewport.setViewedComponent(&mStepList, false);

    mNewStepButton.setColour(juce::TextButton::buttonColourId, kNewStepColour);
    mNewStepButton.setColour(juce::TextButton::buttonOnColourId, kNewStepColour);
    for (juce::TextButton* button : { &mMoveUpButton, &mMoveDownButton })
        button->setColour(juce::TextButton::buttonColourId, kMoveColour);
    for (juce::TextButton* button : { &mNewStepButton, &mMoveUpButton, &mMoveDownButton })
    {
        button->setLookAndFeel(&mLookAndFeel);
        button->addListener(this);
        addChildComponent(*button);
    }
    if (mController != nullptr)
        mController->mObservers.push_back(this);
}

ContentWindow::~ContentWindow()
{
    // The controller may outlive the content: it must not refresh a deleted observer.
    if (mController != nullptr)
    {
        auto& observers = mController->mObservers;
        observers.erase(std::remove(observers.begin(), observers.end(), this), observers.end());
    }
    mStepList.deleteAllChildren();
    for (juce::TextButton* button : { &mNewStepButton, &mMoveUpButton, &mMoveDownButton })
        button->setLookAndFeel(nullptr);
}

void ContentWindow::paint(juce::Graphics& g)
{
    g.fillAll(mBackgroundColour);
}

void ContentWindow::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int bw = w / 9 - 20;
    mStepCount = mController != nullptr ? static_cast<std::int32_t>(mController->mSteps.size()) : 0;
    mToolbar.setBounds(0, 0, w / 3, kToolbarHeight);
    mStepListViewport.setBounds(0, kToolbarHeight, w / 3 - 20, h - 60);
    mStepList.setBounds(0, kToolbarHeight, w / 3 - 40, mStepCount * kRowHeight);
    for (int i = 0; i < mStepCount && i < mStepList.getNumChildComponents(); ++i)
        mStepList.getChildComponent(i)->setBounds(20, kRowHeight * i, w / 3 - 60, kRowHeight);
    mNewStepButton.setBounds(20, h - kButtonHeight, bw, kButtonHeight);
    mMoveUpButton.setBounds(20 + bw, h - kButtonHeight, bw, kButtonHeight);
    mMoveDownButton.setBounds(20 + 2 * bw, h - kButtonHeight, bw, kButtonHeight);
    mStepEditor.setBounds(w / 3, 0, 2 * w / 3, h);
}

TutoStepItem* ContentWindow::GetRow(int index) const
{
    return dynamic_cast<TutoStepItem*>(mStepList.getChildComponent(index));
}

void ContentWindow::Refresh()
{
    for (int i = mStepList.getNumChildComponents() - 1; i >= 0; --i)
        delete mStepList.getChildComponent(i);
    if (mController == nullptr)
        return;
    std::int32_t position = 1;
    const bool hasCurrent = mController->HasCurrentStep();
    for (const StepController& step : mController->mSteps)
    {
        const bool selected = hasCurrent && step.mStepNumber == mController->mCurrentStep->mStepNumber;
        auto* row = new TutoStepItem(mController, position++, step.mTitle, step.mStepNumber, selected);
        mStepList.addAndMakeVisible(row);
    }
    const bool loaded = mController->mIsLoaded;
    for (juce::Component* child :
         std::initializer_list<juce::Component*> { &mStepEditor, &mNewStepButton, &mMoveUpButton, &mMoveDownButton })
        child->setVisible(loaded);
    resized();
}

void ContentWindow::buttonClicked(juce::Button* button)
{
    if (mController == nullptr)
        return;
    if (button == &mNewStepButton)
    {
        mController->AddStep();
        Refresh();
    }
    else if (button == &mMoveUpButton)
        MoveCurrentStep(true);
    else if (button == &mMoveDownButton)
        MoveCurrentStep(false);
}

void ContentWindow::MoveCurrentStep(bool up)
{
    auto& steps = mController->mSteps;
    if (!mController->HasCurrentStep())
        return;
    const auto current = mController->mCurrentStep;
    if (up ? current == steps.begin() : std::next(current) == steps.end())
        return;
    if (up)
    {
        const auto previous = std::prev(current);
        SwapWithNext(previous->mElement);
        // splice keeps the iterator valid: the current step stays current.
        steps.splice(previous, steps, current);
    }
    else
    {
        SwapWithNext(current->mElement);
        steps.splice(current, steps, std::next(current));
    }
    // Copy: an observer may change the list while it refreshes.
    const std::vector<TutoCompObserver*> observers = mController->mObservers;
    for (TutoCompObserver* observer : observers)
        if (observer != nullptr)
            observer->Refresh();
    mController->RefreshFromCurrentStep();
}

TutoEditorWindow::TutoEditorWindow(std::unique_ptr<TutoEditorController> controller)
    : juce::DocumentWindow("Tutorial Editor", juce::Colour(0xFFF0F0F0), juce::DocumentWindow::allButtons, false),
      mController(std::move(controller))
{
    mContent = std::make_unique<ContentWindow>(mController.get());
    setContentNonOwned(mContent.get(), false);
    setResizable(true, true);
}

TutoEditorWindow::~TutoEditorWindow()
{
    clearContentComponent();
    mContent.reset();
    mController.reset();
}

void TutoEditorWindow::closeButtonPressed()
{
    if (mOnClose)
        mOnClose();
}

juce::Rectangle<int> TutoEditorWindow::BoundsFor(juce::Rectangle<int> userArea)
{
    const int w = userArea.getWidth();
    const int h = userArea.getHeight();
    return { w / 2 - 6 * w / 16, h / 2 - 7 * h / 16, 6 * w / 8, 4 * h / 5 };
}

} // namespace Corvell::JuceCorvellLib::TutoEditor
