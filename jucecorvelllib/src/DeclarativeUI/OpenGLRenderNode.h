#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The OpenGL and snapshot side of an editor component: whether it draws with OpenGL, its
    own OpenGL drawing, its frozen state with the snapshot it shows meanwhile, and the overlay
    colour drawn over its OpenGL output.

    Components take part by deriving from it; the tree functions below find them among the
    toolkit children. The render thread reads the flags, the overlay colour and the render
    state while the GUI thread sets them, so those are atomics.
    @code
    class Scope : public SmartComponent, public OpenGLRenderNode
    {
        Scope() { SetUsesOpenGL(true); }
        void RenderOpenGL() override { OpenGLHelpers::DrawFilledCircle({10, 10}, 5, 5, colour); }
    };
    @endcode
*/
class OpenGLRenderNode
{
public:
    static constexpr std::uint32_t kNoOverlay = 0x00FFFFFF;

    virtual ~OpenGLRenderNode() = default;

    bool UsesOpenGL() const noexcept { return mUsesOpenGL.load(std::memory_order_relaxed); }
    void SetUsesOpenGL(bool uses) noexcept { mUsesOpenGL.store(uses, std::memory_order_relaxed); }

    /** The component's own drawing into the viewport prepared for it (render thread). */
    virtual void RenderOpenGL() {}
    /** Widgets create and free their textures and programs here (render thread, context current). */
    virtual void OnOpenGLContextCreated() {}
    virtual void OnOpenGLContextClosing() {}

    /** Frozen, or below a frozen ancestor at the last tree walk. */
    bool IsFrozen() const noexcept { return mFrozen.load() || mAncestorFrozen.load(); }
    /** Freezes at the next UpdateSnapshot, which captures the live picture first. */
    void Freeze() noexcept
    {
        mSnapshotPending = true;
        mFrozen.store(true);
    }
    /** The snapshot is dropped the next time the component paints. */
    void Unfreeze() noexcept
    {
        mSnapshotPending = false;
        mFrozen.store(false);
    }
    bool IsSnapshotPending() const noexcept { return mSnapshotPending; }
    const juce::Image& GetSnapshot() const noexcept { return mSnapshot; }
    /** Paint calls it: an unfrozen component needs no snapshot any more. */
    void DropSnapshotIfUnfrozen()
    {
        if (!mFrozen.load())
            mSnapshot = {};
    }

    std::uint32_t GetOpenGLOverlayColour() const noexcept { return mOverlayColour.load(std::memory_order_relaxed); }
    void SetOpenGLOverlayColour(std::uint32_t argb) noexcept { mOverlayColour.store(argb, std::memory_order_relaxed); }

    SmartComponentRenderState* GetRenderState() const noexcept { return mRenderState.load(); }
    void SetRenderState(SmartComponentRenderState* state) noexcept { mRenderState.store(state); }

private:
    friend void UpdateSnapshot(juce::Component& component);
    friend void RenderOpenGLTree(juce::Component& component, juce::Point<int> offset);

    std::atomic<bool> mUsesOpenGL {false};
    std::atomic<bool> mFrozen {false};
    std::atomic<bool> mAncestorFrozen {false};
    bool mSnapshotPending = false;
    juce::Image mSnapshot;
    std::atomic<std::uint32_t> mOverlayColour {kNoOverlay};
    std::atomic<SmartComponentRenderState*> mRenderState {nullptr};
};

/** The render state of the component's node, else of its nearest ancestor node; null when none. */
SmartComponentRenderState* FindRenderState(const juce::Component& component);

/** Takes the nearest ancestor's render state and marks it as needing read-back when the
    component uses OpenGL. Nothing without such an ancestor. GUI thread. */
void AttachRenderState(juce::Component& component);

/** The component uses OpenGL, or a visible descendant does. */
bool NeedsOpenGL(const juce::Component& component);

/** Renders the OpenGL parts of the tree below `component`: each visible child node gets a
    viewport (y counted upwards) and a scissor; frozen subtrees and children whose scissor is
    empty are skipped; a node with an overlay colour is covered by it. Render thread, with
    the tree locked against changes. */
void RenderOpenGLTree(juce::Component& component, juce::Point<int> offset);

/** Captures pending snapshots down the tree (before painting). GUI thread. */
void UpdateSnapshot(juce::Component& component);

/** The component's picture: the software paint of its area at its display's scale, its
    OpenGL parts read back over it; empty when no display holds it. GUI thread. */
juce::Image CreateSnapshotImage(juce::Component& component);

/** Draws the component's OpenGL output, rendered now and read back, into `g` (flipped to
    the toolkit's y axis). Nothing without a context, read-back need or OpenGL below. */
void ReadBackOpenGLInto(juce::Component& component, juce::Graphics& g, juce::Rectangle<int> area);

/** Asks the view's OpenGL context for a new frame; renders nothing itself. */
void TriggerOpenGLRepaint(const juce::Component& component);

/** Calls OnOpenGLContextCreated / OnOpenGLContextClosing on every node of the tree. */
void NotifyOpenGLContextCreated(juce::Component& component);
void NotifyOpenGLContextClosing(juce::Component& component);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
