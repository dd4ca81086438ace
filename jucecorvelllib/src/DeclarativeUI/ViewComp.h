#pragma once

#include "jucecorvelllib/src/DeclarativeUI/GuiResolutions.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"
#include "jucecorvelllib/src/DeclarativeUI/WindowResizer.h"

#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <boost/signals2/signal.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvell::JuceCorvellLib::Performance
{
class IPerformanceManager;
}

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

class BaseView;

/** What the view base needs of the builder that filled it. */
class IViewBuilder
{
public:
    virtual ~IViewBuilder() = default;
    /** The message of the last failed build; empty after a good one. */
    virtual std::string GetLastErrorMessage() const = 0;
    /** Chooses the image size variant for the current display. */
    virtual void SelectImageSize() = 0;
};

/** The outermost component of the editor: it holds the built GUI (its content), sizes it to
    itself, owns the view's render state and the OpenGL context that renders it, and shows a
    GUI loading error.

    The OpenGL callbacks run on the toolkit's render thread. Flags the GUI thread sets for them
    are atomics; the component tree is walked with the message manager locked for the frame
    (the lock is aborted before the context is detached, so detaching never waits on a frame
    that waits on the message thread).
    @code
    ViewComp root("Root");
    root.SetContent(&view);     // the view built by the builder
    root.InitOpenGL();          // once attached to a window; software rendering when it fails
    @endcode
    Slot "SetOpenGLRendering" (int: 0 renders frames, any other value stops); signal
    "GuiWillRebuild" (void).
*/
class ViewComp : public SmartComponent,
                 public juce::DragAndDropContainer,
                 public juce::OpenGLRenderer,
                 public IResizeGuarded,
                 public IResizableRootView
{
public:
    explicit ViewComp(const juce::String& name);
    ~ViewComp() override;

    /** Shows the built GUI. A builder error opens the GUI's "MessagePopup" with it; a GUI
        without one gets a message box and the content paints its error screen. */
    void SetContent(BaseView* content);
    BaseView* GetContent() const noexcept { return mContent; }
    /** The answer of the loading-failure alert: "Reinstall" (any non-zero answer) opens the
        product's resources page, "Cancel" (0) nothing. */
    static void AnswerLoadingErrorAlert(int answer);

    /** Creates and attaches the context; OpenGL is kept from version 2 on, otherwise the
        editor renders in software. The version can only be read once the toolkit has made the
        native context on its render thread, so the verdict comes back to the GUI thread later
        (at once without a display). GUI thread. */
    void InitOpenGL();
    /** Multisampling and pixel format (8-bit RGBA, 16-bit depth, 1-bit stencil). */
    void ApplyPixelFormat();
    /** Detaches and deletes the context. */
    void DestroyOpenGLContext();
    /** Runs `subtree`'s OnOpenGLContextClosing on the render thread with the context current,
        before the subtree goes while the view stays; false (nothing run) when the view is not
        showing with an active context. GUI thread; waits for the render thread. */
    bool ReleaseOpenGLResourcesOf(SmartComponent& subtree);
    /** Lets the render state's OpenGL resources go on the render thread with the context
        current; they are made again when next used. False (nothing run) when the view is not
        showing with an active context: what the render state holds then goes when the context
        closes. GUI thread; waits for the render thread. */
    bool ReleaseRenderStateResources();
    juce::OpenGLContext* GetOpenGLContext() const noexcept { return mContext.get(); }

    SmartComponentRenderState& GetViewRenderState() noexcept { return *mViewRenderState; }
    bool IsRenderingEnabled() const noexcept { return mRenderingEnabled.load(); }
    void SetRenderingEnabled(bool enabled) noexcept { mRenderingEnabled.store(enabled); }
    bool IsOpenGLActive() const noexcept { return mOpenGLActive.load(); }
    void SetMultisampling(bool on) noexcept { mMultisampling = on; }
    bool GetMultisampling() const noexcept { return mMultisampling; }
    /** Frames per second at most; 0 (or less) means no limit. The render thread paces its
        frames to it; an attached context takes it on its next frame. */
    void SetFrameRate(int framesPerSecond);
    int GetFrameRate() const noexcept { return mFrameRate.load(); }
    /** The shortest time between two frame starts, in nanoseconds; 0 without a limit. */
    static constexpr std::int64_t FramePeriodFor(int framesPerSecond) noexcept
    {
        return framesPerSecond > 0 ? 1000000000 / framesPerSecond : 0;
    }
    /** The swap interval the context reported after the last change reached it (0: frames do
        not wait for the display, the frame rate paces them); -1 before. */
    int GetAppliedSwapInterval() const noexcept { return mAppliedSwapInterval.load(); }
    bool IsFrameRatePending() const noexcept { return mFrameRatePending.load(); }
    /** The component whose renderer draws the background each frame (continuous repainting). */
    void SetOpenGLBackground(juce::OpenGLRenderer* background) noexcept { mOpenGLBackground.store(background); }
    juce::OpenGLRenderer* GetOpenGLBackground() const noexcept { return mOpenGLBackground.load(); }
    /** Debug: tint every repainted area. */
    void SetRepaintFlash(bool on) noexcept { mRepaintFlash = on; }
    bool GetRepaintFlash() const noexcept { return mRepaintFlash; }
    const std::string& GetOpenGLVersion() const noexcept { return mOpenGLVersion; }
    /** Each rendered frame's timings go to `manager` from the render thread (render time,
        frame, message manager lock, repaint of the view tree, the OpenGL background, buffer
        swap (the toolkit swaps after the view's frame: 0) and the GPU time of the view's
        frame, which comes one or two frames late and is 0 where the driver cannot measure
        it); null stops them. The manager must outlive the context or be unset first. */
    void SetRenderStatistics(Performance::IPerformanceManager* manager) noexcept { mRenderStatistics.store(manager); }

    /** Sets the content's bounds to the whole view. */
    virtual void ResizeContent();
    /** The height asked for is limited to the available height. */
    void SetSizeKeepPosition(int width, int height) override;

    // IResizableRootView
    bool IsChangingResolution() const override { return mResolutionChange; }
    int GetRootWidth() const override { return getWidth(); }
    /** The height last asked for, before it was limited to the available height. */
    int GetRequestedHeight() const override { return mRequestedHeight; }
    /** The display's height below the view's top; unlimited without a display. */
    virtual int GetAvailableHeight() const;
    /** Replaceable for hosts and tests: the height of the display holding the view. */
    std::function<std::optional<int>(const juce::Component&)> mDisplayHeight;

    // IResizeGuarded
    void SetResolutionChange(bool changing) override { mResolutionChange = changing; }

    /** The display's scale changed (the window's peer tells it): the render state's OpenGL
        resources go when the view has a size, and the content chooses its images again. */
    virtual void DisplayScaleChanged(float scale);

    // juce::Component
    void resized() override;
    void PaintOverlay(juce::Graphics& g) override;
    /** Follows the scale of the window the view is shown in. */
    void parentHierarchyChanged() override;

    // juce::OpenGLRenderer (render thread)
    void newOpenGLContextCreated() override;
    void renderOpenGL() override;
    void openGLContextClosing() override;

    /** Emitted before the GUI is rebuilt. */
    boost::signals2::signal<void()> mGuiWillRebuild;

private:
    /** Tells the view when its window's peer changes its scale. */
    struct ScaleWatcher : juce::ComponentPeer::ScaleFactorListener
    {
        explicit ScaleWatcher(ViewComp& view) : mView(view) {}
        void nativeScaleFactorChanged(double scale) override { mView.DisplayScaleChanged(static_cast<float>(scale)); }
        ViewComp& mView;
    };
    void WatchPeerScale(juce::ComponentPeer* peer);

    /** The GUI's "MessagePopup" shows `message`; false when the GUI has none (a message box
        is shown where a display is). */
    bool ShowLoadingError(const std::string& message);
    /** Runs `job` on the render thread with the context current, waiting for it; false when
        the view is not showing with an active context. */
    bool RunOnRenderThread(const std::function<void()>& job);
    /** Render thread: starts timing the frame on the GPU where the driver can, after reading
        the last finished measure without waiting for it. */
    void BeginGpuTimer();
    void EndGpuTimer();
    void ReleaseGpuTimer();
    /** Render thread, with `context` current: hands a changed frame rate to the context. */
    void ApplyPendingFrameRate(juce::OpenGLContext& context);
    /** Render thread: waits until the frame period since the previous frame's start is over. */
    void WaitForFramePeriod();
    /** GUI thread: keeps or drops the context of `generation` by the version read for it
        (none when it could not be read). */
    void OnOpenGLVersionChecked(int generation, const std::optional<std::string>& version);

    std::unique_ptr<SmartComponentRenderState> mViewRenderState;
    std::unique_ptr<juce::OpenGLContext> mContext;
    juce::MessageManager::Lock mRenderLock;
    std::atomic<bool> mRenderingEnabled {true};
    /** Set while the context is detached: frames no longer wait for the message thread. */
    std::atomic<bool> mDetaching {false};
    std::atomic<bool> mOpenGLActive {false};
    /** Set on the render thread once the current context's version is known to be 2 or later. */
    std::atomic<bool> mOpenGLUsable {false};
    /** Counts contexts made and destroyed, so a late version check finds out it is stale. */
    std::atomic<int> mContextGeneration {0};
    int mCheckedGeneration = -1;
    std::atomic<Performance::IPerformanceManager*> mRenderStatistics {nullptr};
    /** Render thread: the GPU timer of the view's frames (0: none made, or none possible). */
    juce::uint32 mGpuQuery = 0;
    bool mGpuQueryRunning = false; // begun, its result not read yet
    bool mGpuQueryOpen = false;    // begun in this frame, not ended yet
    bool mGpuTimerChecked = false;
    float mLastGpuMs = 0.0f;
    /** Lets a check posted from the render thread find out whether the view still exists. */
    std::shared_ptr<ViewComp*> mAlive = std::make_shared<ViewComp*>(this);
    std::atomic<juce::OpenGLRenderer*> mOpenGLBackground {nullptr};
    std::atomic<std::int64_t> mLastResizeTime {0};
    std::int64_t mPreviousFrameTime = 0; // render thread
    std::int64_t mPreviousFrameStart = 0; // render thread
    float mRenderTime = 0.0f;            // render thread
    bool mMultisampling = false;
    std::atomic<int> mFrameRate {50};
    /** Set by the GUI thread whenever the context must take the frame rate again. */
    std::atomic<bool> mFrameRatePending {true};
    std::atomic<int> mAppliedSwapInterval {-1};
    BaseView* mContent = nullptr;
    bool mResizing = false;
    float mInitialWidth = 0.0f;
    int mRequestedHeight = 0;
    bool mResolutionChange = false;
    bool mRepaintFlash = false;
    juce::Component* mMessagePopup = nullptr;
    ScaleWatcher mScaleWatcher { *this };
    juce::ComponentPeer* mWatchedPeer = nullptr;
    std::string mOpenGLVersion;
    juce::Random mFlashRandom;
};

/** The view the builder fills: it links to its builder, paints the error screen while the
    GUI failed to build, and rebuilds on request through its timer.
    @code
    BaseView view(&builder, &root, true);
    view.RequestRebuild(200);   // RebuildGUI from a timer, 200 ms later
    @endcode
*/
class BaseView : public SmartComponent
{
public:
    BaseView(IViewBuilder* builder, ViewComp* rootView, bool guiOk);
    ~BaseView() override;

    bool IsGuiOk() const noexcept { return mGuiOk; }
    void SetGuiOk(bool ok);
    IViewBuilder* GetBuilder() const noexcept { return mBuilder; }
    /** A rebuild replaces the builder of a view that stays. */
    void SetBuilder(IViewBuilder* builder) noexcept { mBuilder = builder; }
    ViewComp* GetRootView() const noexcept { return mRootView; }

    /** Rebuilds the GUI; the base has nothing to rebuild and answers false. */
    virtual bool RebuildGUI() { return false; }
    /** Starts the rebuild timer. */
    void RequestRebuild(int delayMs);
    /** Before a rebuild: copies the GUI XML files listed for copying into the copies folder
        and makes the resources search read the copies first. Nothing in a release build; a
        failed copy is logged. */
    static void CopyXmlFiles();

    /** The error screen while the GUI is not ok. */
    void PaintOverlay(juce::Graphics& g) override;

    /** The root view's display changed its scale: the builder chooses the image size for it
        and the view repaints. */
    virtual void DisplayScaleChanged(float scale);

private:
    class RebuildHelper : public juce::Timer
    {
    public:
        BaseView* mView = nullptr;
        void timerCallback() override;
    };

    IViewBuilder* mBuilder;
    ViewComp* mRootView;
    bool mGuiOk;
    RebuildHelper mRebuildHelper;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
