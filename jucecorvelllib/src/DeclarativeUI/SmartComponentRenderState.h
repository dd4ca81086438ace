#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The drawing state that all components of one view share: GUI scale, OpenGL context,
    the transform, viewport and scissor stacks of an OpenGL frame, the compiled shader
    programs by name and the image OpenGL output is read back into.

    The root view owns it. The GUI thread sets the scales, the root bounds and the context;
    the OpenGL render thread reads them during a frame, so every value it reads is an atomic
    or a copy taken under the state's small lock. The stacks, the transform and the shader
    programs belong to the render thread alone.
    @code
    state.BeginFrame();                       // render thread, context current
    state.PushViewport({10, 10, 100, 50});    // scissor and viewport set, y counted upwards
    widget.RenderOpenGL();
    state.PopViewport();
    state.FinishFrame();
    @endcode
    Outside BeginFrame/FinishFrame the stacks are kept without touching OpenGL.
*/
class SmartComponentRenderState : public IViewRenderState
{
public:
    explicit SmartComponentRenderState(juce::Component* rootView = nullptr);
    ~SmartComponentRenderState() override;

    SmartComponentRenderState(const SmartComponentRenderState&) = delete;
    SmartComponentRenderState& operator=(const SmartComponentRenderState&) = delete;

    // GUI thread
    /** The root view; its bounds are copied now and by UpdateRootBounds. */
    void SetRootView(juce::Component* rootView);
    juce::Component* GetRootView() const noexcept { return mRootView; }
    /** Copies the root view's bounds for the render thread (after every size change). */
    void UpdateRootBounds();
    /** The copy of the root view's bounds; any thread. */
    juce::Rectangle<int> GetRootBounds() const;
    void SetOpenGLContext(juce::OpenGLContext* context) noexcept { mContext.store(context); }
    juce::OpenGLContext* GetOpenGLContext() const noexcept { return mContext.load(); }

    /** The scale of the current resolution; the render thread reads this atomic copy, the
        drawables the holder's field. */
    float GetScaleFactor() const noexcept { return mGuiScale.load(std::memory_order_relaxed); }
    void SetScaleFactor(float scale) noexcept
    {
        mScaleFactor = scale;
        mGuiScale.store(scale, std::memory_order_relaxed);
    }
    /** The largest scale among the displays; values of 0 or below are ignored. */
    float GetDisplayScale() const noexcept override { return mDisplayScale.load(std::memory_order_relaxed); }
    void SetDisplayScale(float scale) noexcept;
    /** OpenGL pixels per GUI unit. */
    float GetRenderScale() const noexcept { return mRenderScale.load(std::memory_order_relaxed); }
    void SetRenderScale(float scale) noexcept { mRenderScale.store(scale, std::memory_order_relaxed); }
    /** Seconds since the root view's renderer started, for shaders. */
    float GetElapsedTime() const noexcept { return mElapsedTime.load(std::memory_order_relaxed); }
    void SetElapsedTime(float seconds) noexcept { mElapsedTime.store(seconds, std::memory_order_relaxed); }
    /** Some component of the view draws with OpenGL; never cleared once set. */
    bool IsReadBackNeeded() const noexcept { return mReadBackNeeded.load(std::memory_order_relaxed); }
    void SetReadBackNeeded() noexcept { mReadBackNeeded.store(true, std::memory_order_relaxed); }

    /** A component that draws with OpenGL makes read-back needed. */
    void RegisterOpenGLComponent(SmartComponent& component) override;
    /** Nothing is kept per component. */
    void UnregisterOpenGLComponent(SmartComponent& component) override { (void) component; }
    /** Asks an attached context for a new frame: its repaint flag, under the context's lock. */
    void TriggerOpenGLRepaint() override;

    /** Releases the read-back image when no read-back is needed; otherwise makes sure it
        covers the root bounds times the render scale (kept while large enough). */
    void EnsureReadBackImage();
    const juce::Image& GetReadBackImage() const noexcept { return mReadBackImage; }

    // Render thread (or a thread with the view's context current)
    /** Starts a frame: identity transform, empty stacks, OpenGL calls on. */
    void BeginFrame();
    /** Ends the frame: the stacks must be empty again; OpenGL calls off. */
    void FinishFrame();
    bool IsInFrame() const noexcept { return mInFrame; }

    const juce::AffineTransform& GetTransform() const noexcept { return mTransform; }
    /** The transform becomes the current one followed by `transform`. */
    void ApplyTransform(const juce::AffineTransform& transform);

    /** Pushes `area` (GUI units, y counted upwards) scaled to pixels, and a scissor that is its
        intersection with the enclosing one (empty when they do not overlap). */
    void PushViewport(const juce::Rectangle<float>& area);
    /** Pops both stacks; the last pop restores the whole root view. */
    void PopViewport();
    /** The top of the scissor stack, or the whole root in pixels when the stack is empty. */
    juce::Rectangle<int> GetScissor() const;
    /** The top of the viewport stack, or the whole root in pixels when the stack is empty. */
    juce::Rectangle<int> GetViewport() const;
    std::size_t GetViewportDepth() const noexcept { return mViewports.size(); }

    /** Makes the named program current, compiling it from "vertex.glsl" and "fragment.glsl" on
        first use; "common/Default" is the fixed-function pipeline. True when the program
        exists (a failed link is printed and the program kept). */
    bool UseShaderProgram(const std::string& name);
    const std::string& GetCurrentShaderProgramName() const noexcept { return mCurrentProgramName; }
    /** The program of `name`, or null before its first use. */
    juce::OpenGLShaderProgram* GetShaderProgram(const std::string& name) const;
    /** How many shader files were read, for checks that a program is compiled once. */
    int GetShaderFileReads() const noexcept { return mShaderFileReads; }

    /** The full path of "shaders/<program>/<file>" in the resource folders, or empty. */
    static std::string ShaderFilePath(const std::string& programName, const std::string& fileName);

    /** Copies the current framebuffer into the read-back image (BGRA, 8 bits, alignment 1). */
    void ReadBackPixels();

    /** Deletes the shader programs; with the context still current, before it closes. */
    void ReleaseOpenGLResources();

    /** Free text that the owner may use; nothing here reads it. */
    std::string mText;

private:
    juce::Rectangle<int> ToPixels(const juce::Rectangle<float>& area) const;
    juce::Rectangle<int> RootPixels() const;
    void ApplyTop() const;

    juce::Component* mRootView = nullptr;
    std::atomic<juce::OpenGLContext*> mContext {nullptr};

    mutable std::mutex mRootBoundsLock;
    juce::Rectangle<int> mRootBounds;

    std::atomic<float> mGuiScale {1.0f};
    std::atomic<float> mDisplayScale {1.0f};
    std::atomic<float> mRenderScale {1.0f};
    std::atomic<float> mElapsedTime {0.0f};
    std::atomic<bool> mReadBackNeeded {false};

    juce::Image mReadBackImage;

    juce::AffineTransform mTransform;
    std::vector<juce::Rectangle<int>> mScissors;
    std::vector<juce::Rectangle<int>> mViewports;
    bool mInFrame = false;

    std::string mCurrentProgramName;
    std::map<std::string, std::unique_ptr<juce::OpenGLShaderProgram>> mPrograms;
    int mShaderFileReads = 0;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
