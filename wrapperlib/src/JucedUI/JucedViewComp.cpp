/*
 * Manages the life of the root view's content and keeps the root as large as that content.
 * CreateContent makes the view to build into, SetContent then shows it and starts a timer, and
 * each tick runs UpdateSizeFromContent. Replacing or destroying the content first stops the timer,
 * then drops the OpenGL context, then detaches the view from the base class, and only then frees
 * it.
 */
#include "wrapperlib/src/JucedUI/JucedViewComp.h"

#include "wrapperlib/src/JucedUI/JucedBaseView.h"
#include "wrapperlib/src/JucedUI/SizeUpdater.h"

namespace Corvell::WrapperLib
{

JucedViewComp::JucedViewComp(const juce::String& name) : ViewComp(name)
{
    RegisterSignal<void()>("GuiLoaded", &mGuiLoaded);
    RegisterSignal<void(int)>("CurrentSlotEdited", &mCurrentSlotEdited);
    RegisterSignal<void()>("SlotLoaded", &mSlotLoaded);
    RegisterSignal<void()>("CurrentGuiBuildInvalid", &mCurrentGuiBuildInvalid);
}

JucedViewComp::~JucedViewComp()
{
    mSizeUpdater.reset();
    SetRenderStatistics(nullptr);
    // The OpenGL context is attached to the content: it goes before the content does.
    DestroyOpenGLContext();
    ViewComp::SetContent(nullptr);
    mOwnedContent.reset();
}

JucedBaseView& JucedViewComp::CreateContent()
{
    mSizeUpdater.reset();
    DestroyOpenGLContext();
    // The base version is called directly, which detaches the old view while it is still alive;
    // the assignment below destroys it.
    ViewComp::SetContent(nullptr);
    mOwnedContent = std::make_unique<JucedBaseView>(this);
    // Under the root while it is built, so the build finds the view's render state.
    addChildComponent(mOwnedContent.get());
    mOwnedContent->AttachRenderState();
    mOwnedContent->setBounds(getLocalBounds());
    return *mOwnedContent;
}

void JucedViewComp::SetContent(JuceCorvellLib::DeclarativeUI::BaseView* content)
{
    ViewComp::SetContent(content);
    // Null content, or content that is not a JucedBaseView, leaves the root without an updater.
    BindSizeUpdater(dynamic_cast<JucedBaseView*>(content));
}

// The view only decides whether a timer runs; the component to follow is looked up at each tick.
void JucedViewComp::BindSizeUpdater(JucedBaseView* view)
{
    mSizeUpdater.reset();
    if (view == nullptr)
        return;
    mSizeUpdater = std::make_unique<SizeUpdater>(*this);
    mSizeUpdater->startTimer(SizeUpdater::kIntervalMs);
}

bool JucedViewComp::IsSizeUpdaterRunning() const noexcept
{
    return mSizeUpdater != nullptr && mSizeUpdater->isTimerRunning();
}

void JucedViewComp::UpdateSizeFromContent()
{
    // Before SetContent the view being built is the content to follow.
    juce::Component* content = GetContent() != nullptr ? static_cast<juce::Component*>(GetContent()) : mOwnedContent.get();
    if (content == nullptr || content->getWidth() <= 0 || content->getHeight() <= 0)
        return;
    // Equal sizes end the pass, so mSizeChanged is not called on every tick. With the root at
    // 800x600 and the content at 1000x750, one pass resizes and notifies, and the next stops here.
    if (content->getWidth() == getWidth() && content->getHeight() == getHeight())
        return;
    const int width = content->getWidth();
    const int height = content->getHeight();
    setSize(width, height);
    if (mSizeChanged)
        mSizeChanged(width, height);
}

void SetUpSizeUpdater(JucedViewComp& root, JucedBaseView* view)
{
    root.BindSizeUpdater(view);
}

} // namespace Corvell::WrapperLib
