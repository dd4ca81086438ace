#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/DisplayOpenGL.h"
#include "jucecorvelllib/src/DeclarativeUI/ProductResourcesPage.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"
#include "jucecorvelllib/src/DeclarativeUI/XmlFileCopier.h"
#include "jucecorvelllib/src/Performance/IPerformanceManager.h"
#include "jucecorvelllib/src/dialogs/ShowMessagePopup.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using namespace juce::gl;

namespace
{
std::int64_t SteadyNanos()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool HasDisplay()
{
    return juce::MessageManager::getInstanceWithoutCreating() != nullptr
        && !juce::Desktop::getInstance().getDisplays().displays.isEmpty();
}

std::optional<int> DisplayHeightOf(const juce::Component& component)
{
    if (!HasDisplay())
        return std::nullopt;
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(component.getScreenBounds());
    if (display == nullptr)
        return std::nullopt;
    return display->userArea.getBottom();
}

juce::Component* FindNamedDescendant(juce::Component& parent, const juce::String& name)
{
    for (juce::Component* child : parent.getChildren())
    {
        if (child->getName() == name)
            return child;
        if (juce::Component* found = FindNamedDescendant(*child, name))
            return found;
    }
    return nullptr;
}

/** Releases the message manager lock of a frame. */
struct FrameLock
{
    explicit FrameLock(juce::MessageManager::Lock& lock) : mLock(lock), mLocked(lock.tryEnter()) {}
    ~FrameLock()
    {
        if (mLocked)
            mLock.exit();
    }
    juce::MessageManager::Lock& mLock;
    const bool mLocked;
};
} // namespace

//==============================================================================
ViewComp::ViewComp(const juce::String& name)
    : SmartComponent(name.toStdString()), mDisplayHeight(&DisplayHeightOf),
      mViewRenderState(std::make_unique<SmartComponentRenderState>(this))
{
    RegisterSignal<void()>("GuiWillRebuild", &mGuiWillRebuild);
    RegisterSlot<void(int)>("SetOpenGLRendering", [this](int value) { SetRenderingEnabled(value == 0); });
    SetRenderState(mViewRenderState.get());
    SetBackgroundColour(juce::Colour(0xEE2A2A2A));
    setOpaque(true);
}

ViewComp::~ViewComp()
{
    // The slot captures this view: no connection may reach it from here on.
    EndSlotLifetime();
    WatchPeerScale(nullptr);
    DestroyOpenGLContext();
    // Owned children leave the render state as they go: they go while it still exists.
    DeleteAllChildren();
}

void ViewComp::SetContent(BaseView* content)
{
    mContent = content;
    if (content == nullptr)
        return;
    addAndMakeVisible(content);
    setVisible(true);
    setBounds(0, 0, getWidth(), getHeight());
    ResizeContent();
    const std::string error = content->GetBuilder() != nullptr ? content->GetBuilder()->GetLastErrorMessage() : "";
    if (!error.empty() && !ShowLoadingError(error))
    {
        content->SetGuiOk(false);
        return;
    }
    content->SetGuiOk(true);
}

bool ViewComp::ShowLoadingError(const std::string& message)
{
    CLog::Log("gui", kLogError, "Error on GUI loading: ", message);
    mMessagePopup = FindNamedDescendant(*this, "MessagePopup");
    if (auto* popup = dynamic_cast<IMessagePopup*>(mMessagePopup))
    {
        SetUpMessagePopup(*popup, "Error on GUI loading", message);
        popup->SetButton(2, "Reinstall", [popup] {
            if (OpenProductResourcesPage())
                return true;
            // No page to open: the popup tells where the resources should be instead.
            ShowMessagePopup(*popup, "Reinstall", ProductResourcesLocationText());
            return false;
        }, true);
        popup->GetComponent()->OpenComponent();
        return true;
    }
    // Without a desktop (a scanner, a headless host) no box can be shown; the error screen stays.
    // The box is asynchronous: a modal one would run its own loop inside the host's editor call.
    if (HasDisplay())
        juce::AlertWindow::showAsync(
            juce::MessageBoxOptions()
                .withIconType(juce::MessageBoxIconType::InfoIcon)
                .withTitle("Error while loading the plugin interface")
                .withMessage("Something went wrong, we strongly recommend you to reinstall the product.")
                .withButton("Reinstall")
                .withButton("Cancel"),
            juce::ModalCallbackFunction::create(&ViewComp::AnswerLoadingErrorAlert));
    return false;
}

void ViewComp::AnswerLoadingErrorAlert(int answer)
{
    if (answer == 0 || OpenProductResourcesPage())
        return;
    // No page to open: the user is told where the resources should be instead.
    if (HasDisplay())
        juce::AlertWindow::showAsync(juce::MessageBoxOptions()
                                         .withIconType(juce::MessageBoxIconType::InfoIcon)
                                         .withTitle("Reinstall")
                                         .withMessage(ProductResourcesLocationText())
                                         .withButton("Ok"),
                                     nullptr);
}

void ViewComp::InitOpenGL()
{
    if (mContent == nullptr)
        return;
    DestroyOpenGLContext();
    // Without a display, or one without OpenGL, no context can ever be made current; the
    // toolkit would start rendering one at once on attaching it, and crash without GLX.
    if (!HasDisplay() || !DisplayOffersOpenGL())
    {
        if (HasDisplay())
            CLog::Log("gui", kLogNotice, "The display offers no OpenGL (GLX)");
        CLog::Log("gui", kLogWarning, "glGetString returned nullptr");
        mViewRenderState->SetRootView(this);
        return;
    }
    mContext = std::make_unique<juce::OpenGLContext>();
    // Checks still on their way describe an earlier context.
    mContextGeneration.fetch_add(1);
    mContext->setContinuousRepainting(false);
    mContext->setImageCacheSize(0x4000000);
    mContext->setRenderer(this);
    ApplyPixelFormat();
    mContext->attachTo(*mContent);
    mFrameRatePending.store(true);
    mViewRenderState->SetOpenGLContext(mContext.get());
    mViewRenderState->SetRootView(this);

    // The toolkit makes the native context on its render thread once the content shows: the
    // version is read there (newOpenGLContextCreated) and judged back on this thread.
}

void ViewComp::OnOpenGLVersionChecked(int generation, const std::optional<std::string>& version)
{
    // A context destroyed or made again since the check is not the one it describes.
    if (mContext == nullptr || generation != mContextGeneration.load() || generation == mCheckedGeneration)
        return;
    mCheckedGeneration = generation;
    if (!version)
    {
        CLog::Log("gui", kLogWarning, "glGetString returned nullptr");
        DestroyOpenGLContext();
        return;
    }
    mOpenGLVersion = *version;
    mContext->setContinuousRepainting(mOpenGLBackground.load() != nullptr);
    const char major = mOpenGLVersion.empty() ? '0' : mOpenGLVersion[0];
    CLog::Log("gui", kLogNotice, "Found OpenGl version : ", major);
    CLog::Log("timing", kLogNotice, "[Images] Total Loading time : ",
              CorvellImageManager::GetInstance()->GetLoadTimeMicros() / 1000, " ms.");
    if (major <= '1')
        DestroyOpenGLContext();
}

void ViewComp::ApplyPixelFormat()
{
    if (mContext == nullptr)
        return;
    const bool attached = mContext->isAttached();
    if (attached)
    {
        mDetaching.store(true);
        mRenderLock.abort();
        mContext->detach();
        mDetaching.store(false);
    }
    mContext->setMultisamplingEnabled(mMultisampling);
    juce::OpenGLPixelFormat format(8, 8, 16, 1);
    format.multisamplingLevel = mMultisampling ? 4 : 0;
    mContext->setPixelFormat(format);
    if (attached && mContent != nullptr)
    {
        mContext->attachTo(*mContent);
        // The new native context starts with the toolkit's own swap interval.
        mFrameRatePending.store(true);
    }
}

void ViewComp::SetFrameRate(int framesPerSecond)
{
    mFrameRate.store(std::max(framesPerSecond, 0));
    mFrameRatePending.store(true);
    // Without continuous repainting the next frame may be far off.
    if (mContext != nullptr && mContext->isAttached())
        mContext->triggerRepaint();
}

void ViewComp::ApplyPendingFrameRate(juce::OpenGLContext& context)
{
    if (!mFrameRatePending.exchange(false))
        return;
    // The toolkit makes frames wait for the display; the frame rate alone paces them here.
    context.setSwapInterval(0);
    mAppliedSwapInterval.store(context.getSwapInterval());
}

void ViewComp::WaitForFramePeriod()
{
    const std::int64_t period = FramePeriodFor(mFrameRate.load());
    std::int64_t now = SteadyNanos();
    if (period > 0 && mPreviousFrameStart != 0 && !mDetaching.load())
    {
        const std::int64_t remaining = mPreviousFrameStart + period - now;
        // Nothing is held while waiting: the message thread may detach the context meanwhile.
        if (remaining > 0)
        {
            std::this_thread::sleep_for(std::chrono::nanoseconds(std::min(remaining, period)));
            now = SteadyNanos();
        }
    }
    mPreviousFrameStart = now;
}

void ViewComp::DestroyOpenGLContext()
{
    if (mContext == nullptr)
        return;
    // A frame waiting for the message thread would block the detach below.
    mDetaching.store(true);
    mRenderLock.abort();
    mContext->detach();
    mDetaching.store(false);
    mContext.reset();
    mViewRenderState->SetOpenGLContext(nullptr);
    mContextGeneration.fetch_add(1);
}

bool ViewComp::RunOnRenderThread(const std::function<void()>& job)
{
    if (mContext == nullptr || !mOpenGLActive.load() || !isShowing())
        return false;
    // The frame that waits for the message thread would wait for this call in turn: frames
    // stand aside until the job has run on the render thread.
    mDetaching.store(true);
    mRenderLock.abort();
    mContext->executeOnGLThread([&job](juce::OpenGLContext&) { job(); }, true);
    mDetaching.store(false);
    return true;
}

bool ViewComp::ReleaseOpenGLResourcesOf(SmartComponent& subtree)
{
    return RunOnRenderThread([&subtree] { subtree.OnOpenGLContextClosing(); });
}

bool ViewComp::ReleaseRenderStateResources()
{
    // The render state has no lock: its programs go on the thread that uses them.
    return RunOnRenderThread([this] { mViewRenderState->ReleaseOpenGLResources(); });
}

void ViewComp::ResizeContent()
{
    if (mContent != nullptr)
        mContent->setBounds(0, 0, getWidth(), getHeight());
}

int ViewComp::GetAvailableHeight() const
{
    const std::optional<int> height = mDisplayHeight ? mDisplayHeight(*this) : std::nullopt;
    if (!height)
        return std::numeric_limits<int>::max();
    return *height - getY();
}

void ViewComp::SetSizeKeepPosition(int width, int height)
{
    mRequestedHeight = height;
    const int used = std::min(height, GetAvailableHeight());
    const bool nested = mResizing;
    mResizing = true;
    setBounds(getX(), getY(), width, used);
    mResizing = nested;
    if (!nested)
    {
        ResizeContent();
        mLastResizeTime.store(SteadyNanos());
        mRenderTime = 0.0f;
    }
}

void ViewComp::resized()
{
    SmartComponent::resized();
    if (mInitialWidth == 0.0f)
        mInitialWidth = static_cast<float>(getWidth());
    mViewRenderState->UpdateRootBounds();
    mViewRenderState->EnsureReadBackImage();
    // Buffers sized for the old bounds are made again at the new size on the next frame.
    ReleaseRenderStateResources();
    if (!mResizing)
    {
        // A size set from outside (host, resolution change) is the one asked for now.
        mRequestedHeight = getHeight();
        ResizeContent();
    }
}

void ViewComp::DisplayScaleChanged(float scale)
{
    // Textures and buffers sized for the old scale are made again on the next frame.
    if (!getLocalBounds().isEmpty())
        ReleaseRenderStateResources();
    if (mContent != nullptr)
        mContent->DisplayScaleChanged(scale);
}

void ViewComp::parentHierarchyChanged()
{
    SmartComponent::parentHierarchyChanged();
    WatchPeerScale(getPeer());
}

void ViewComp::WatchPeerScale(juce::ComponentPeer* peer)
{
    if (peer == mWatchedPeer)
        return;
    // A peer removed from the desktop is already gone when the hierarchy change arrives.
    if (mWatchedPeer != nullptr && juce::ComponentPeer::isValidPeer(mWatchedPeer))
        mWatchedPeer->removeScaleFactorListener(&mScaleWatcher);
    mWatchedPeer = peer;
    if (peer != nullptr)
        peer->addScaleFactorListener(&mScaleWatcher);
}

void ViewComp::PaintOverlay(juce::Graphics& g)
{
    SmartComponent::PaintOverlay(g);
    if (mRepaintFlash)
        g.fillAll(juce::Colour::fromHSV(mFlashRandom.nextFloat(), 0.7f, 0.7f, 64.0f / 255.0f));
}

void ViewComp::newOpenGLContextCreated()
{
    // The toolkit has just set its own swap interval on the new context.
    mFrameRatePending.store(true);
    if (juce::OpenGLContext* context = juce::OpenGLContext::getCurrentContext())
        ApplyPendingFrameRate(*context);

    const GLubyte* version = glGetString(GL_VERSION);
    std::optional<std::string> text;
    if (version != nullptr)
        text = reinterpret_cast<const char*>(version);
    // Frames wait for the verdict: a version 1 context cannot run the view's programs.
    mOpenGLUsable.store(text && !text->empty() && (*text)[0] > '1');
    mViewRenderState->ReleaseOpenGLResources();
    // The view may be gone by the time the message thread runs this.
    const int generation = mContextGeneration.load();
    juce::MessageManager::callAsync([alive = std::weak_ptr<ViewComp*>(mAlive), generation, text] {
        if (const std::shared_ptr<ViewComp*> view = alive.lock())
            (*view)->OnOpenGLVersionChecked(generation, text);
    });
    OnOpenGLContextCreated();
    // The toolkit leaves a new context current here, outside the scope that releases it after
    // each frame; a first frame that gives up waiting for the message thread keeps it current.
    // A context detached while still current on this thread is destroyed from the GUI thread
    // and the driver crashes on the next context made current here: every frame makes its
    // context current again anyway.
    juce::OpenGLContext::deactivateCurrentContext();
}

void ViewComp::renderOpenGL()
{
    const std::int64_t frameStart = SteadyNanos();
    if (juce::OpenGLContext* context = juce::OpenGLContext::getCurrentContext())
        ApplyPendingFrameRate(*context);
    if (!mRenderingEnabled.load() || mDetaching.load() || !mOpenGLUsable.load())
        return;
    WaitForFramePeriod();
    const FrameLock lock(mRenderLock);
    if (!lock.mLocked || !isVisible())
        return;
    const std::int64_t locked = SteadyNanos();
    if (mPreviousFrameTime != 0)
        mRenderTime += static_cast<float>(locked - mPreviousFrameTime) * 1.0e-9f;
    mPreviousFrameTime = locked;
    mViewRenderState->SetElapsedTime(mRenderTime);

    float displayScale = 1.0f;
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        displayScale = std::max(displayScale, static_cast<float>(display.scale));
    if (displayScale != mViewRenderState->GetDisplayScale())
        mViewRenderState->SetDisplayScale(displayScale);

    Performance::IPerformanceManager* statistics = mRenderStatistics.load();
    if (statistics != nullptr)
        BeginGpuTimer();
    if (juce::OpenGLRenderer* background = mOpenGLBackground.load())
        background->renderOpenGL();
    const std::int64_t backgroundDone = SteadyNanos();
    glClear(GL_DEPTH_BUFFER_BIT);
    mViewRenderState->BeginFrame();
    mViewRenderState->PushViewport(getLocalBounds().toFloat());
    RenderOpenGLViewTree(*this, {});
    mViewRenderState->PopViewport();
    mViewRenderState->FinishFrame();
    mOpenGLActive.store(true);
    if (statistics == nullptr)
        return;
    EndGpuTimer();
    const std::int64_t frameEnd = SteadyNanos();
    constexpr float kMs = 1.0e-6f;
    Performance::RenderStatisticsRecord record;
    record.values = { mRenderTime * 1000.0f,
                      static_cast<float>(frameEnd - frameStart) * kMs,
                      static_cast<float>(locked - frameStart) * kMs,
                      static_cast<float>(frameEnd - backgroundDone) * kMs,
                      static_cast<float>(backgroundDone - locked) * kMs,
                      0.0f,
                      mLastGpuMs };
    // A full ring drops the record: the frame never waits for the statistics.
    statistics->PushRenderStatistics(record);
}

void ViewComp::BeginGpuTimer()
{
    if (!mGpuTimerChecked)
    {
        mGpuTimerChecked = true;
        if (juce::OpenGLHelpers::isExtensionSupported("GL_ARB_timer_query") && glGenQueries != nullptr)
            glGenQueries(1, &mGpuQuery);
    }
    if (mGpuQuery == 0)
        return;
    if (mGpuQueryRunning)
    {
        GLint available = 0;
        glGetQueryObjectiv(mGpuQuery, GL_QUERY_RESULT_AVAILABLE, &available);
        if (available == 0)
            return; // still measuring an earlier frame
        GLuint64 nanoseconds = 0;
        glGetQueryObjectui64v(mGpuQuery, GL_QUERY_RESULT, &nanoseconds);
        mLastGpuMs = static_cast<float>(nanoseconds) * 1.0e-6f;
        mGpuQueryRunning = false;
    }
    glBeginQuery(GL_TIME_ELAPSED, mGpuQuery);
    mGpuQueryRunning = true;
    mGpuQueryOpen = true;
}

void ViewComp::EndGpuTimer()
{
    if (!mGpuQueryOpen)
        return;
    glEndQuery(GL_TIME_ELAPSED);
    mGpuQueryOpen = false;
}

void ViewComp::ReleaseGpuTimer()
{
    if (mGpuQuery != 0)
        glDeleteQueries(1, &mGpuQuery);
    mGpuQuery = 0;
    mGpuQueryRunning = false;
    mGpuQueryOpen = false;
    mGpuTimerChecked = false;
    mLastGpuMs = 0.0f;
}

void ViewComp::openGLContextClosing()
{
    ReleaseGpuTimer();
    OnOpenGLContextClosing();
    mViewRenderState->ReleaseOpenGLResources();
    mOpenGLActive.store(false);
    mOpenGLUsable.store(false);
}

//==============================================================================
BaseView::BaseView(IViewBuilder* builder, ViewComp* rootView, bool guiOk)
    : SmartComponent("JUCE_BASE_VIEW"), mBuilder(builder), mRootView(rootView), mGuiOk(guiOk)
{
    CLog::Log("gui", kLogNotice, "CTOR BaseView");
}

BaseView::~BaseView()
{
    // A slot's view shares the root of the main view, whose context must outlive it.
    if (mRootView != nullptr && mRootView->GetContent() == this)
        mRootView->DestroyOpenGLContext();
    mRebuildHelper.stopTimer();
    CLog::Log("gui", kLogNotice, "DTOR BaseView");
}

void BaseView::SetGuiOk(bool ok)
{
    if (ok != mGuiOk)
        repaint();
    mGuiOk = ok;
}

void BaseView::RequestRebuild(int delayMs)
{
    mRebuildHelper.mView = this;
    mRebuildHelper.startTimer(delayMs);
}

void BaseView::CopyXmlFiles()
{
    if (!XmlFileCopier::IsAvailable())
        return;
    try
    {
        Resources* resources = Resources::GetInstance();
        const std::string copies = XmlFileCopier::GetCopiesFolder();
        XmlFileCopier(resources->GetResourcesFolder(), copies).CopyXmlFiles();
        // The rebuild reads the copies before the bundle's own files.
        if (!copies.empty())
            resources->SetOverrideFolder(copies);
    }
    catch (const CException& error)
    {
        CLog::Log("gui", kLogError, "Error while copying xml file ", error.what());
    }
}

void BaseView::RebuildHelper::timerCallback()
{
    stopTimer();
    if (mView != nullptr)
        mView->RebuildGUI();
}

void BaseView::DisplayScaleChanged(float scale)
{
    (void) scale;
    if (mBuilder == nullptr)
        return;
    mBuilder->SelectImageSize();
    repaint();
}

void BaseView::PaintOverlay(juce::Graphics& g)
{
    SmartComponent::PaintOverlay(g);
    if (mGuiOk)
        return;
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    g.fillAll(juce::Colours::black.withAlpha(static_cast<juce::uint8>(128)));
    g.setColour(juce::Colours::black);
    g.fillRect(juce::Rectangle<float>(w / 4, h / 4, w / 2, h / 2));
    g.setColour(juce::Colours::white);
    g.drawText("Unexpected error on gui loading", juce::Rectangle<float>(w / 4, h / 4, w / 2, h / 8),
               juce::Justification::centred);
    const juce::Point<float> start(w / 4 + w / 16, h / 4 + h / 8);
    if (!g.getClipBounds().toFloat().contains(start))
        return;
    const std::string message = mBuilder != nullptr ? mBuilder->GetLastErrorMessage() : "Unkwown error";
    juce::AttributedString text(juce::String::fromUTF8(message.c_str()));
    text.setColour(juce::Colours::white);
    text.setJustification(juce::Justification::topLeft);
    text.setWordWrap(juce::AttributedString::byWord);
    text.draw(g, juce::Rectangle<float>(start.x, start.y, w / 2 - w / 8, h - start.y));
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
