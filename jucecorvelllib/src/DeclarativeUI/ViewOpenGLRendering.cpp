/*
 * Renders the OpenGL parts of a component tree and copies such rendering into software images.
 * RenderOpenGLViewTree draws a component, then its visible children; where the render state has a
 * root view, RenderChildNode and RenderViewportChildren first narrow the viewport for a child and
 * then call back into the walk. Positions travel down as an offset with y counted from the top,
 * and are turned into OpenGL's bottom-up y when a viewport is pushed. The viewport stack and
 * current transform live in the SmartComponentRenderState, so each step takes back what it pushed
 * or applied. The snapshot functions make the context current if needed, render, read the pixels
 * back and draw them flipped.
 */
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"

#include "jucecorvelllib/src/DeclarativeUI/GuiResolutions.h"

#include <cmath>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using namespace juce::gl;

namespace
{
// Null for a plain toolkit component, which is how the walk tells a juce::Viewport, needing its
// own path, from a node it can render directly.
SmartComponent* SmartChild(juce::Component* child)
{
    return dynamic_cast<SmartComponent*>(child);
}

// Plain toolkit components in between are skipped, so a node inside a viewport still finds the
// SmartComponent around that viewport.
const SmartComponent* NearestSmartAncestor(const juce::Component& component)
{
    for (const juce::Component* c = component.getParentComponent(); c != nullptr; c = c->getParentComponent())
        if (const auto* smart = dynamic_cast<const SmartComponent*>(c))
            return smart;
    return nullptr;
}

void FillOverlay(std::uint32_t argb, int width, int height)
{
    const juce::Colour colour(argb);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // The projection spans the component's own size, so with an identity modelview the quad fills
    // the current viewport whatever its pixel size: a 200 wide component in a 400 pixel viewport
    // is still covered fully.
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
    // Moving the top keeps the bottom edge, so a clip from y -10 with height 110 becomes y 0 with
    // height 100.
    const juce::Rectangle<int> clip = g.getClipBounds().withTop(std::max(0, g.getClipBounds().getY()));
    const juce::Rectangle<int> part = clip.getIntersection(image.getBounds());
    if (part.isEmpty() || g.isClipEmpty())
        return;
    // The read-back rows run bottom-up. With a clip and part both at y 0 and 100 high, row 0 lands
    // at y 100 and the last row at the top.
    g.drawImageTransformed(image.getClippedImage(part), juce::AffineTransform::scale(1.0f, -1.0f)
                                                             .translated(static_cast<float>(part.getX()),
                                                                         static_cast<float>(part.getY() + clip.getHeight())));
}

// Leaves an identity projection pushed, so each call needs a FinishReadBack after the rendering.
// The target is cleared to transparent, which lets whatever is drawn beneath the read-back image
// show where nothing was rendered.
void PrepareReadBack()
{
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_BLEND);
    // Alpha gets factors of its own so that coverage adds up in the transparent target: 0.5 drawn
    // over 0.5 gives 0.5 * (1 - 0.5) + 0.5 = 0.75. With the colour factors it would drop to 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_ONE);
}

// The matrix mode is selected again because the rendering in between may have left another one,
// and the pop would then hit the wrong stack.
void FinishReadBack()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
}

/** A viewport's viewed component, when it is a visible SmartComponent inside a visible holder. */
SmartComponent* ViewedSmartComponent(const juce::Viewport& viewport)
{
    juce::Component* viewed = viewport.getViewedComponent();
    if (viewed == nullptr || !viewed->isVisible() || viewed->getParentComponent() == nullptr
        || !viewed->getParentComponent()->isVisible())
        return nullptr;
    return SmartChild(viewed);
}

/** The area of `bounds` (with `own` applied) in the current transform, y counted from the top. */
juce::Rectangle<int> ViewArea(const SmartComponentRenderState& state, juce::Rectangle<int> bounds,
                              const juce::AffineTransform& own)
{
    // A rotated rectangle becomes its enclosing box here. Position and size are rounded
    // separately, so x 10.4 with width 20.4 gives 10 and 20.
    const juce::Rectangle<float> area = bounds.toFloat().transformedBy(own).transformedBy(state.GetTransform());
    return {juce::roundToInt(area.getX()), juce::roundToInt(area.getY()), juce::roundToInt(area.getWidth()),
            juce::roundToInt(area.getHeight())};
}

void PushArea(SmartComponentRenderState& state, juce::Rectangle<int> area, juce::Point<int> offset, int rootHeight)
{
    // With a root height of 600, an offset of 100 and an area at y 50 that is 200 high, the bottom
    // is 600 - 150 - 200 = 250.
    const int bottom = rootHeight - (offset.y + area.getY()) - area.getHeight();
    state.PushViewport(juce::Rectangle<int>(offset.x + area.getX(), bottom, area.getWidth(), area.getHeight()).toFloat());
}

/** Renders `node` (the toolkit component `child`) at `bounds`, which are in the coordinates of
    the component being walked: its own viewport and scissor, its transform, then its tree. */
void RenderChildNode(SmartComponentRenderState& state, juce::Component& child, SmartComponent& node,
                     juce::Rectangle<int> bounds, juce::Point<int> offset, int rootHeight)
{
    const bool gl = state.IsInFrame();
    const juce::AffineTransform own = child.getTransform();
    // Must be computed before ApplyTransform below, since ViewArea applies the child's own
    // transform itself and would otherwise count it twice.
    const juce::Rectangle<int> area = ViewArea(state, bounds, own);
    const int x = area.getX();
    const int y = area.getY();
    const int w = area.getWidth();
    const int h = area.getHeight();
    PushArea(state, area, offset, rootHeight);

    const bool transformed = !own.isIdentity();
    const float angle = transformed ? std::atan2(own.mat10, own.mat00) : 0.0f;
    juce::AffineTransform applied = own;
    if (transformed)
    {
        // The translation is already part of the pushed area, so only the rest goes on to the
        // descendants: a scale of 2 moved by (30, 10) is passed down as the scale alone.
        if (angle == 0.0f)
            applied = own.withAbsoluteTranslation(0.0f, 0.0f);
        else if (gl)
        {
            // Turns the drawing about the centre of its viewport. The angle is negated because y
            // points up in OpenGL: a toolkit rotation of 30 degrees becomes -30 here.
            glMatrixMode(GL_MODELVIEW);
            glPushMatrix();
            glTranslatef(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f, 0.0f);
            glRotatef(-juce::radiansToDegrees(angle), 0.0f, 0.0f, 1.0f);
            glTranslatef(-static_cast<float>(w) * 0.5f, -static_cast<float>(h) * 0.5f, 0.0f);
        }
        state.ApplyTransform(applied);
    }
    const juce::Rectangle<int> scissor = state.GetScissor();
    // A child clipped away entirely is skipped with its whole subtree, while the clean-up below
    // still runs to keep the stacks balanced.
    if (scissor.getWidth() > 0 && scissor.getHeight() > 0)
    {
        if (node.UsesOpenGL() && gl)
        {
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
        }
        // The offset becomes the child's top-left corner in root coordinates, from which its own
        // children are placed.
        RenderOpenGLViewTree(node, offset + juce::Point<int>(x, y));
    }
    if (transformed)
    {
        if (angle != 0.0f && gl)
        {
            glMatrixMode(GL_MODELVIEW);
            glPopMatrix();
        }
        // The transform is taken back through its inverse, not from a saved copy, so it has to be
        // invertible.
        state.ApplyTransform(applied.inverted());
    }
    state.PopViewport();
}

/** A toolkit viewport is no SmartComponent, yet widgets scroll SmartComponents through one:
    its viewed component is rendered at its scrolled place, clipped to the visible area, then
    the viewport's own SmartComponent children (pinned headers) over it. */
void RenderViewportChildren(SmartComponentRenderState& state, juce::Viewport& viewport, juce::Point<int> offset,
                            int rootHeight)
{
    const juce::AffineTransform own = viewport.getTransform();
    const juce::Point<int> origin = viewport.getPosition();
    PushArea(state, ViewArea(state, viewport.getBounds(), own), offset, rootHeight);
    if (SmartComponent* viewed = ViewedSmartComponent(viewport))
    {
        const juce::Component& holder = *viewed->getParentComponent();
        PushArea(state, ViewArea(state, holder.getBounds() + origin, own), offset, rootHeight);
        // The bounds are brought into the walked component's coordinates, which is why the offset
        // stays unchanged. For a viewport at y 40 with its holder at 0 and content scrolled by
        // 120, y is -120 + 0 + 40 = -80.
        const juce::Rectangle<int> bounds = viewed->getBounds() + holder.getPosition() + origin;
        RenderChildNode(state, *viewed, *viewed, bounds, offset, rootHeight);
        state.PopViewport();
    }
    // Runs after the holder's area is popped, so these children are clipped to the viewport's full
    // area. The holder is itself a child here, but being no SmartComponent it is passed over.
    for (juce::Component* child : viewport.getChildren())
        if (SmartComponent* node = SmartChild(child); node != nullptr && child->isVisible())
            RenderChildNode(state, *child, *node, child->getBounds() + origin, offset, rootHeight);
    state.PopViewport();
}
} // namespace

SmartComponentRenderState* FindViewRenderState(const SmartComponent& component)
{
    // Null when the component has no render state or one of another type; callers then render
    // nothing.
    return dynamic_cast<SmartComponentRenderState*>(component.GetRenderState());
}

void RenderOpenGLViewTree(SmartComponent& component, juce::Point<int> offset)
{
    const SmartComponent* ancestor = NearestSmartAncestor(component);
    // Refreshed on every visit, before the early return. A frozen node ends the walk here, so its
    // descendants are neither drawn nor refreshed.
    component.mAncestorFrozen = ancestor != nullptr && ancestor->IsFrozen();
    SmartComponentRenderState* state = FindViewRenderState(component);
    if (component.mFrozen || component.mAncestorFrozen || state == nullptr)
        return;
    if (component.UsesOpenGL())
        component.RenderOpenGL();

    const bool gl = state->IsInFrame();
    // Without a root view there is no root height to flip against, so this branch pushes no
    // viewports or transforms and draws no overlay; it just visits the nodes and sums their
    // positions.
    if (state->GetRootView() == nullptr)
    {
        for (juce::Component* child : component.getChildren())
        {
            if (!child->isVisible())
                continue;
            if (SmartComponent* smart = SmartChild(child))
                RenderOpenGLViewTree(*smart, offset + child->getPosition());
            else if (auto* viewport = dynamic_cast<juce::Viewport*>(child))
            {
                const juce::Point<int> origin = offset + viewport->getPosition();
                if (SmartComponent* viewed = ViewedSmartComponent(*viewport))
                    RenderOpenGLViewTree(*viewed, origin + viewed->getParentComponent()->getPosition()
                                                      + viewed->getPosition());
                for (juce::Component* inner : viewport->getChildren())
                    if (SmartComponent* smart = SmartChild(inner); smart != nullptr && inner->isVisible())
                        RenderOpenGLViewTree(*smart, origin + inner->getPosition());
            }
        }
        return;
    }

    const int rootHeight = state->GetRootBounds().getHeight();
    for (juce::Component* child : component.getChildren())
    {
        if (!child->isVisible())
            continue;
        if (SmartComponent* childNode = SmartChild(child))
            RenderChildNode(*state, *child, *childNode, child->getBounds(), offset, rootHeight);
        else if (auto* viewport = dynamic_cast<juce::Viewport*>(child))
            RenderViewportChildren(*state, *viewport, offset, rootHeight);
    }

    // Drawn after the children so that it tints them too; a fully transparent colour means no
    // overlay.
    if (component.mOpenGLOverlayColour.getAlpha() != 0 && gl)
        FillOverlay(component.mOpenGLOverlayColour.getARGB(), component.getWidth(), component.getHeight());
}

// Layers the result from back to front: the root view's OpenGL frame, the software snapshot, then
// the component's own read-back. Returns a null image without a message manager or for an empty
// component.
juce::Image CreateViewSnapshotImage(SmartComponent& component)
{
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return {};
    if (component.getWidth() <= 0 || component.getHeight() <= 0)
        return {};
    // Headless (no display known): the toolkit's own scale.
    const juce::Displays::Display* display = FindDisplayHolding(component);
    const float scale = display != nullptr ? static_cast<float>(display->scale) : 1.0f;
    const juce::Image software = component.createComponentSnapshot(component.getLocalBounds(), true, scale);
    // Takes the snapshot's size, which includes the display scale: 300 by 200 at scale 2 gives 600
    // by 400.
    juce::Image image(juce::Image::ARGB, software.getWidth(), software.getHeight(), true);
    juce::Graphics g(image);
    if (SmartComponentRenderState* state = FindViewRenderState(component); state != nullptr && state->GetRootView() == &component)
    {
        if (auto* renderer = dynamic_cast<juce::OpenGLRenderer*>(&component);
            renderer != nullptr && state->GetOpenGLContext() != nullptr && state->IsReadBackNeeded())
        {
            juce::OpenGLContext& context = *state->GetOpenGLContext();
            // Remembered so that a context the caller already had current stays current
            // afterwards.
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
    g.drawImageAt(software, 0, 0);
    ReadBackOpenGLInto(component, g, component.getLocalBounds());
    return image;
}

// Draws nothing when the component needs no OpenGL, no read-back is needed, or the context cannot
// be made current.
void ReadBackOpenGLInto(SmartComponent& component, juce::Graphics& g, juce::Rectangle<int> area)
{
    SmartComponentRenderState* state = FindViewRenderState(component);
    if (state == nullptr || state->GetOpenGLContext() == nullptr || !state->IsReadBackNeeded() || !component.NeedsOpenGL())
        return;
    juce::OpenGLContext& context = *state->GetOpenGLContext();
    const bool wasCurrent = context.isActive();
    if (!wasCurrent && !context.makeActive())
        return;
    state->BeginFrame();
    state->PushViewport(area.toFloat());
    PrepareReadBack();
    // The offset places a component smaller than the root at the bottom of the target, where its
    // pixels are read. With a root of 600 and a component of 200 it is 400, so a child at y 50
    // that is 30 high gets bottom 600 - 450 - 30 = 120, the same as 200 - 50 - 30.
    if (component.isVisible())
        RenderOpenGLViewTree(component, {0, std::max(state->GetRootBounds().getHeight() - component.getHeight(), 0)});
    FinishReadBack();
    state->PopViewport();
    // The pixels are fetched while the context is still current; DrawReadBack then works from the
    // image held by the state.
    state->ReadBackPixels();
    state->FinishFrame();
    DrawReadBack(*state, g);
    if (!wasCurrent)
        juce::OpenGLContext::deactivateCurrentContext();
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
