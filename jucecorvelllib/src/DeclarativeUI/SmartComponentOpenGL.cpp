/*
 * Ties a component to the render state of its tree, passes OpenGL context events down to its
 * children and manages the snapshot shown while it is frozen. UpdateSnapshot() consumes a pending
 * request, captures the live view and freezes the component only if that gave a valid image.
 */
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

void SmartComponent::SetRenderState(IViewRenderState* state)
{
    mRenderState = state;
    ADrawable::SetScaleHolder(state);
    for (auto& drawable : mExtraDrawables)
        drawable->SetScaleHolder(state);
    // Widgets declare their OpenGL use when they are made, before the builder attaches them.
    if (mUsesOpenGL && state != nullptr)
        state->RegisterOpenGLComponent(*this);
}

void SmartComponent::AttachRenderState()
{
    // Without a smart parent the present state stays as it is.
    if (auto* parent = FindSmartParent())
        SetRenderState(parent->GetRenderState());
}

void SmartComponent::RegisterOpenGLUse()
{
    // Remembered even without a render state, so that SetRenderState() can register the component
    // later.
    mUsesOpenGL = true;
    if (mRenderState != nullptr)
        mRenderState->RegisterOpenGLComponent(*this);
}

void SmartComponent::TriggerOpenGLRepaint()
{
    if (mRenderState != nullptr)
        mRenderState->TriggerOpenGLRepaint();
}

void SmartComponent::RenderOpenGLTree(juce::Point<int> offset)
{
    RenderOpenGLViewTree(*this, offset);
}

void SmartComponent::OnOpenGLContextCreated()
{
    // Only direct smart children are told; a plain child ends the walk down its branch.
    for (int i = 0; i < getNumChildComponents(); ++i)
        if (auto* child = dynamic_cast<SmartComponent*>(getChildComponent(i)))
            child->OnOpenGLContextCreated();
}

void SmartComponent::OnOpenGLContextClosing()
{
    for (int i = 0; i < getNumChildComponents(); ++i)
        if (auto* child = dynamic_cast<SmartComponent*>(getChildComponent(i)))
            child->OnOpenGLContextClosing();
}

bool SmartComponent::IsFrozen() const
{
    if (mFrozen)
        return true;
    // Plain components in between are skipped; the nearest smart ancestor answers for those above
    // it.
    for (auto* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (auto* smart = dynamic_cast<SmartComponent*>(parent))
            return smart->IsFrozen();
    return false;
}

juce::Image SmartComponent::CreateSnapshotImage()
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return {};
    // Unfrozen for the capture, else it would paint the stale snapshot.
    const bool wasFrozen = mFrozen;
    mFrozen = false;
    juce::Image image = CreateViewSnapshotImage(*this);
    mFrozen = wasFrozen;
    return image;
}

void SmartComponent::UpdateSnapshot()
{
    if (mSnapshotPending)
    {
        // Cleared before the capture, because the capture runs paint(), which would otherwise come
        // back here without end.
        mSnapshotPending = false;
        mSnapshotImage = CreateSnapshotImage();
        // An empty component yields no image and so stays live.
        mFrozen = mSnapshotImage.isValid();
        return;
    }
    for (int i = 0; i < getNumChildComponents(); ++i)
    {
        auto* child = getChildComponent(i);
        // Hidden children keep their request until a later pass finds them visible.
        if (child == nullptr || !child->isVisible())
            continue;
        if (auto* smart = dynamic_cast<SmartComponent*>(child))
            smart->UpdateSnapshot();
    }
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
