/*
 * Renders, captures and reads back the OpenGL parts of a toolkit component tree. The functions
 * share one render state, which AttachRenderState hands down from the nearest ancestor that has
 * one; RenderOpenGLTree pushes a viewport and transform on it for a child and takes them off in
 * reverse order. CreateSnapshotImage joins software paint with pixels read back from the context,
 * and UpdateSnapshot keeps such pictures in frozen nodes. Reading back needs the context active
 * from the first clear until the pixels are fetched.
 */
#include "jucecorvelllib/src/DeclarativeUI/OpenGLRenderNode.h"

#include <cmath>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using namespace juce::gl;

namespace
{
// The cast goes sideways between two unrelated bases, so it finds a node only if the component's
// class derives from both; null gives null.
OpenGLRenderNode* NodeOf(juce::Component* component)
{
    return dynamic_cast<OpenGLRenderNode*>(component);
}

const OpenGLRenderNode* NearestAncestorNode(const juce::Component& component)
{
    for (const juce::Component* c = component.getParentComponent(); c != nullptr; c = c->getParentComponent())
        if (const auto* node = dynamic_cast<const OpenGLRenderNode*>(c))
            return node;
    return nullptr;
}

void FillOverlay(std::uint32_t argb, int width, int height)
{
    const juce::Colour colour(argb);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // The projection spans exactly width by height units, so the quad fills the current viewport
    // whatever its size in pixels, as long as the model-view matrix adds nothing.
    glOrtho(0, width, 0, height, -1, 1);
    glColor4f(colour.getFloatRed(), colour.getFloatGreen(), colour.getFloatBlue(), colour.getFloatAlpha());
    glBegin(GL_QUADS);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(static_cast<float>(width), 0.0f);
    glVertex2f(static_cast<float>(width), static_cast<float>(height));
    glVertex2f(0.0f, static_cast<float>(height));
    glEnd();
    glPopMatrix();
}

/** Draws the read-back image's part inside the clip, flipped to the toolkit's y axis. */
void DrawReadBack(const SmartComponentRenderState& state, juce::Graphics& g)
{
    const juce::Image& image = state.GetReadBackImage();
    // A negative top is cut to 0 with the bottom kept: a clip from -5 with height 105 becomes 0
    // with height 100.
    const juce::Rectangle<int> clip = g.getClipBounds().withTop(std::max(0, g.getClipBounds().getY()));
    const juce::Rectangle<int> part = clip.getIntersection(image.getBounds());
    if (part.isEmpty() || g.isClipEmpty())
        return;
    // Image row r lands at part.getY() + clip height - r. With a clip of height 100 at 0 and an
    // image 60 high, row 0 goes to y 100 and the upper edge to y 40, so the picture rests on the
    // clip's bottom.
    g.drawImageTransformed(image.getClippedImage(part), juce::AffineTransform::scale(1.0f, -1.0f)
                                                             .translated(static_cast<float>(part.getX()),
                                                                         static_cast<float>(part.getY() + clip.getHeight())));
}

void PrepareReadBack()
{
    glClear(GL_DEPTH_BUFFER_BIT);
    // Clearing to transparent keeps pixels that no node draws from covering the software paint
    // when the image is laid over it.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 * 0.5 + 0.5 =
    // 0.75, where the colour factors would give 0.5 and leave the image too transparent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_ONE);
}

void FinishReadBack()
{
    // Selected again because drawing in between may leave another matrix mode, as the rotation
    // code in RenderOpenGLTree does; the pop must hit the projection stack that PrepareReadBack
    // pushed.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
}
} // namespace

SmartComponentRenderState* FindRenderState(const juce::Component& component)
{
    // A node that has no state yet does not end the search; it goes on to the ancestors.
    if (const auto* own = dynamic_cast<const OpenGLRenderNode*>(&component); own != nullptr && own->GetRenderState())
        return own->GetRenderState();
    for (const juce::Component* c = component.getParentComponent(); c != nullptr; c = c->getParentComponent())
        if (const auto* node = dynamic_cast<const OpenGLRenderNode*>(c); node != nullptr && node->GetRenderState())
            return node->GetRenderState();
    return nullptr;
}

void AttachRenderState(juce::Component& component)
{
    OpenGLRenderNode* node = NodeOf(&component);
    if (node == nullptr || component.getParentComponent() == nullptr)
        return;
    // The search starts at the parent, so a state the node still holds from an earlier parent is
    // not found and kept.
    SmartComponentRenderState* state = FindRenderState(*component.getParentComponent());
    if (state == nullptr)
        return;
    node->SetRenderState(state);
    // Read-back is marked only if OpenGL is already on at this point, so SetUsesOpenGL has to come
    // before attaching.
    if (node->UsesOpenGL())
        state->SetReadBackNeeded();
}

bool NeedsOpenGL(const juce::Component& component)
{
    // The component's own visibility is not tested, only that of its descendants.
    if (const auto* node = dynamic_cast<const OpenGLRenderNode*>(&component); node != nullptr && node->UsesOpenGL())
        return true;
    for (const juce::Component* child : component.getChildren())
        if (child->isVisible() && NeedsOpenGL(*child))
            return true;
    return false;
}

void RenderOpenGLTree(juce::Component& component, juce::Point<int> offset)
{
    OpenGLRenderNode* node = NodeOf(&component);
    if (node != nullptr)
    {
        const OpenGLRenderNode* ancestor = NearestAncestorNode(component);
        // Stored before the IsFrozen test below, which reads it. It matters when a walk starts
        // below a frozen node, since a walk from above stops at that node.
        node->mAncestorFrozen.store(ancestor != nullptr && ancestor->IsFrozen());
    }
    SmartComponentRenderState* state = FindRenderState(component);
    if ((node != nullptr && node->IsFrozen()) || state == nullptr)
        return;
    if (node != nullptr && node->UsesOpenGL())
        node->RenderOpenGL();

    // Read once, so the matrix push and pop around a rotated child take the same branch.
    const bool gl = state->IsInFrame();
    if (state->GetRootView() == nullptr)
    {
        // Without a root view there is no root height to flip y with, so children are walked
        // without viewports. As in the main loop, a child that is no node ends the descent there.
        for (juce::Component* child : component.getChildren())
            if (child->isVisible() && NodeOf(child) != nullptr)
                RenderOpenGLTree(*child, offset + child->getPosition());
        return;
    }

    const int rootHeight = state->GetRootBounds().getHeight();
    for (juce::Component* child : component.getChildren())
    {
        OpenGLRenderNode* childNode = NodeOf(child);
        if (!child->isVisible() || childNode == nullptr)
            continue;
        const juce::AffineTransform own = child->getTransform();
        const juce::Rectangle<float> area = child->getBounds().toFloat().transformedBy(own).transformedBy(state->GetTransform());
        const int x = juce::roundToInt(area.getX());
        const int y = juce::roundToInt(area.getY());
        const int w = juce::roundToInt(area.getWidth());
        const int h = juce::roundToInt(area.getHeight());
        // OpenGL counts y from the bottom: with root height 400, offset.y 50, y 30 and h 20 the
        // viewport starts at 400 - 80 - 20 = 300.
        state->PushViewport(juce::Rectangle<int>(offset.x + x, rootHeight - (offset.y + y) - h, w, h).toFloat());

        const bool transformed = !own.isIdentity();
        const float angle = transformed ? std::atan2(own.mat10, own.mat00) : 0.0f;
        juce::AffineTransform applied = own;
        if (transformed)
        {
            // The translation is dropped because the viewport position already contains it;
            // keeping it would shift the contents twice.
            if (angle == 0.0f)
                applied = own.withAbsoluteTranslation(0.0f, 0.0f);
            else if (gl)
            {
                glMatrixMode(GL_MODELVIEW);
                glPushMatrix();
                glTranslatef(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f, 0.0f);
                // The angle is negated because the toolkit's y axis points down and OpenGL's
                // points up; the two translations make the viewport centre the pivot.
                glRotatef(-juce::radiansToDegrees(angle), 0.0f, 0.0f, 1.0f);
                glTranslatef(-static_cast<float>(w) * 0.5f, -static_cast<float>(h) * 0.5f, 0.0f);
            }
            state->ApplyTransform(applied);
        }
        const juce::Rectangle<int> scissor = state->GetScissor();
        // An empty scissor skips the child's whole subtree, but the transform and viewport must
        // still be undone below.
        if (scissor.getWidth() > 0 && scissor.getHeight() > 0)
        {
            if (childNode->UsesOpenGL() && gl)
            {
                glMatrixMode(GL_PROJECTION);
                glLoadIdentity();
            }
            RenderOpenGLTree(*child, offset + juce::Point<int>(x, y));
        }
        if (transformed)
        {
            if (angle != 0.0f && gl)
            {
                glMatrixMode(GL_MODELVIEW);
                glPopMatrix();
            }
            // Undone before the viewport is popped, in reverse order of the setup, so the next
            // sibling starts from the parent's state.
            state->ApplyTransform(applied.inverted());
        }
        state->PopViewport();
    }

    // Drawn after the children so that it covers their output too.
    if (node != nullptr && juce::Colour(node->GetOpenGLOverlayColour()).getAlpha() != 0 && gl)
        FillOverlay(node->GetOpenGLOverlayColour(), component.getWidth(), component.getHeight());
}

void UpdateSnapshot(juce::Component& component)
{
    OpenGLRenderNode* node = NodeOf(&component);
    if (node != nullptr && node->mFrozen.load() && node->mSnapshotPending)
    {
        // Capture the live component: it must not paint its frozen picture meanwhile.
        node->mFrozen.store(false);
        node->mSnapshot = CreateSnapshotImage(component);
        node->mFrozen.store(true);
        node->mSnapshotPending = false;
        // The picture includes the descendants, so they need no visit of their own.
        return;
    }
    for (juce::Component* child : component.getChildren())
        if (child->isVisible())
            UpdateSnapshot(*child);
}

juce::Image CreateSnapshotImage(juce::Component& component)
{
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return {};
    const juce::Displays::Display* display = nullptr;
    const juce::Displays& displays = juce::Desktop::getInstance().getDisplays();
    if (!displays.displays.isEmpty())
        display = displays.getDisplayForPoint(component.getScreenPosition());
    if (display == nullptr)
        return {};
    const juce::Image software =
        component.createComponentSnapshot(component.getLocalBounds(), true, static_cast<float>(display->scale));
    juce::Image image(juce::Image::ARGB, software.getWidth(), software.getHeight(), true);
    juce::Graphics g(image);
    if (SmartComponentRenderState* state = FindRenderState(component); state != nullptr && state->GetRootView() == &component)
    {
        if (auto* renderer = dynamic_cast<juce::OpenGLRenderer*>(&component);
            renderer != nullptr && state->GetOpenGLContext() != nullptr && state->IsReadBackNeeded())
        {
            juce::OpenGLContext& context = *state->GetOpenGLContext();
            // A context that was already active belongs to the caller's work and must stay so;
            // only one activated here is released.
            const bool wasCurrent = context.isActive();
            if (wasCurrent || context.makeActive())
            {
                PrepareReadBack();
                renderer->renderOpenGL();
                FinishReadBack();
                state->ReadBackPixels();
                DrawReadBack(*state, g);
                if (!wasCurrent)
                    juce::OpenGLContext::deactivateCurrentContext();
            }
        }
    }
    // The order sets the layers: the root view's own OpenGL output lies beneath the software
    // paint, the nested nodes' output above it.
    g.drawImageAt(software, 0, 0);
    ReadBackOpenGLInto(component, g, component.getLocalBounds());
    return image;
}

void ReadBackOpenGLInto(juce::Component& component, juce::Graphics& g, juce::Rectangle<int> area)
{
    SmartComponentRenderState* state = FindRenderState(component);
    if (state == nullptr || state->GetOpenGLContext() == nullptr || !state->IsReadBackNeeded() || !NeedsOpenGL(component))
        return;
    juce::OpenGLContext& context = *state->GetOpenGLContext();
    const bool wasCurrent = context.isActive();
    if (!wasCurrent && !context.makeActive())
        return;
    state->BeginFrame();
    state->PushViewport(area.toFloat());
    PrepareReadBack();
    // The offset moves the component to the bottom of the root area: with root height 400 and
    // component height 100 it is 300, so a child at y 0 with height 20 gets viewport y 400 - 300 -
    // 20 = 80, the top of the lowest 100 rows.
    if (component.isVisible())
        RenderOpenGLTree(component, {0, std::max(state->GetRootBounds().getHeight() - component.getHeight(), 0)});
    FinishReadBack();
    state->PopViewport();
    state->ReadBackPixels();
    state->FinishFrame();
    DrawReadBack(*state, g);
    if (!wasCurrent)
        juce::OpenGLContext::deactivateCurrentContext();
}

void TriggerOpenGLRepaint(const juce::Component& component)
{
    SmartComponentRenderState* state = FindRenderState(component);
    juce::OpenGLContext* context = state != nullptr ? state->GetOpenGLContext() : nullptr;
    // The toolkit has no renderer getter; an attached context of a view always has its renderer.
    if (context != nullptr && context->isAttached())
        context->triggerRepaint();
}

void NotifyOpenGLContextCreated(juce::Component& component)
{
    // The walk starts at the children, so the component passed in is not notified itself. Hidden
    // and plain components are passed through, and a parent node is called before the nodes below
    // it.
    for (juce::Component* child : component.getChildren())
    {
        if (OpenGLRenderNode* node = NodeOf(child))
            node->OnOpenGLContextCreated();
        NotifyOpenGLContextCreated(*child);
    }
}

void NotifyOpenGLContextClosing(juce::Component& component)
{
    for (juce::Component* child : component.getChildren())
    {
        if (OpenGLRenderNode* node = NodeOf(child))
            node->OnOpenGLContextClosing();
        NotifyOpenGLContextClosing(*child);
    }
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
