#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"

#include "jucecorvelllib/src/DeclarativeUI/GuiResolutions.h"

#include <cmath>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using namespace juce::gl;

namespace
{
SmartComponent* SmartChild(juce::Component* child)
{
    return dynamic_cast<SmartComponent*>(child);
}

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
    const juce::Rectangle<int> clip = g.getClipBounds().withTop(std::max(0, g.getClipBounds().getY()));
    const juce::Rectangle<int> part = clip.getIntersection(image.getBounds());
    if (part.isEmpty() || g.isClipEmpty())
        return;
    g.drawImageTransformed(image.getClippedImage(part), juce::AffineTransform::scale(1.0f, -1.0f)
                                                             .translated(static_cast<float>(part.getX()),
                                                                         static_cast<float>(part.getY() + clip.getHeight())));
}

void PrepareReadBack()
{
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_ONE);
}

void FinishReadBack()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
}
} // namespace

SmartComponentRenderState* FindViewRenderState(const SmartComponent& component)
{
    return dynamic_cast<SmartComponentRenderState*>(component.GetRenderState());
}

void RenderOpenGLViewTree(SmartComponent& component, juce::Point<int> offset)
{
    const SmartComponent* ancestor = NearestSmartAncestor(component);
    component.mAncestorFrozen = ancestor != nullptr && ancestor->IsFrozen();
    SmartComponentRenderState* state = FindViewRenderState(component);
    if (component.mFrozen || component.mAncestorFrozen || state == nullptr)
        return;
    if (component.UsesOpenGL())
        component.RenderOpenGL();

    const bool gl = state->IsInFrame();
    if (state->GetRootView() == nullptr)
    {
        for (juce::Component* child : component.getChildren())
            if (SmartComponent* smart = SmartChild(child); smart != nullptr && child->isVisible())
                RenderOpenGLViewTree(*smart, offset + child->getPosition());
        return;
    }

    const int rootHeight = state->GetRootBounds().getHeight();
    for (juce::Component* child : component.getChildren())
    {
        SmartComponent* childNode = SmartChild(child);
        if (!child->isVisible() || childNode == nullptr)
            continue;
        const juce::AffineTransform own = child->getTransform();
        const juce::Rectangle<float> area = child->getBounds().toFloat().transformedBy(own).transformedBy(state->GetTransform());
        const int x = juce::roundToInt(area.getX());
        const int y = juce::roundToInt(area.getY());
        const int w = juce::roundToInt(area.getWidth());
        const int h = juce::roundToInt(area.getHeight());
        state->PushViewport(juce::Rectangle<int>(offset.x + x, rootHeight - (offset.y + y) - h, w, h).toFloat());

        const bool transformed = !own.isIdentity();
        const float angle = transformed ? std::atan2(own.mat10, own.mat00) : 0.0f;
        juce::AffineTransform applied = own;
        if (transformed)
        {
            if (angle == 0.0f)
                applied = own.withAbsoluteTranslation(0.0f, 0.0f);
            else if (gl)
            {
                glMatrixMode(GL_MODELVIEW);
                glPushMatrix();
                glTranslatef(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f, 0.0f);
                glRotatef(-juce::radiansToDegrees(angle), 0.0f, 0.0f, 1.0f);
                glTranslatef(-static_cast<float>(w) * 0.5f, -static_cast<float>(h) * 0.5f, 0.0f);
            }
            state->ApplyTransform(applied);
        }
        const juce::Rectangle<int> scissor = state->GetScissor();
        if (scissor.getWidth() > 0 && scissor.getHeight() > 0)
        {
            if (childNode->UsesOpenGL() && gl)
            {
                glMatrixMode(GL_PROJECTION);
                glLoadIdentity();
            }
            RenderOpenGLViewTree(*childNode, offset + juce::Point<int>(x, y));
        }
        if (transformed)
        {
            if (angle != 0.0f && gl)
            {
                glMatrixMode(GL_MODELVIEW);
                glPopMatrix();
            }
            state->ApplyTransform(applied.inverted());
        }
        state->PopViewport();
    }

    if (component.mOpenGLOverlayColour.getAlpha() != 0 && gl)
        FillOverlay(component.mOpenGLOverlayColour.getARGB(), component.getWidth(), component.getHeight());
}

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
    juce::Image image(juce::Image::ARGB, software.getWidth(), software.getHeight(), true);
    juce::Graphics g(image);
    if (SmartComponentRenderState* state = FindViewRenderState(component); state != nullptr && state->GetRootView() == &component)
    {
        if (auto* renderer = dynamic_cast<juce::OpenGLRenderer*>(&component);
            renderer != nullptr && state->GetOpenGLContext() != nullptr && state->IsReadBackNeeded())
        {
            juce::OpenGLContext& context = *state->GetOpenGLContext();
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
    if (component.isVisible())
        RenderOpenGLViewTree(component, {0, std::max(state->GetRootBounds().getHeight() - component.getHeight(), 0)});
    FinishReadBack();
    state->PopViewport();
    state->ReadBackPixels();
    state->FinishFrame();
    DrawReadBack(*state, g);
    if (!wasCurrent)
        juce::OpenGLContext::deactivateCurrentContext();
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
