/*
 * Shares two helpers among the drawables: one turns a shape and a paint choice into a fill, the
 * other puts a drawable's name into the errors raised while its XML is read.
 */
#include "jucecorvelllib/src/graphics/DrawablePaint.h"

#include "basictools/stlutils/CException.h"

namespace Corvell::JuceCorvellLib::DrawablePaint
{

void FillWithPaint(juce::Graphics& g, const Shape& shape, const juce::Path* outline, bool useGradient,
                   juce::Colour colour, const Gradient& gradient)
{
    // With a gradient the test is skipped, since the stops carry colours of their own and may be
    // visible over a transparent base.
    if (!useGradient && colour.getAlpha() == 0)
        return;
    juce::Graphics::ScopedSaveState state(g);
    if (useGradient)
    {
        const GradientFill fill = gradient.CreateFill(shape.rectangle, colour);
        Gradient::FillPath(g, outline != nullptr ? *outline : shape.ToPath(), fill);
        return;
    }
    g.setColour(colour);
    if (outline == nullptr && shape.type == Shape::Rectangle)
    {
        g.fillRect(shape.rectangle);
        return;
    }
    const juce::Path path = outline != nullptr ? *outline : shape.ToPath();
    if (!g.isClipEmpty() && !path.isEmpty())
        g.fillPath(path);
}

void ReadNamed(const std::string& title, const std::function<void()>& read)
{
    // Without a title there is nothing to add, so the exception passes through unchanged.
    if (title.empty())
    {
        read();
        return;
    }
    try
    {
        read();
    }
    catch (const CException& error)
    {
        // The inner location ends the message as "(file:line)"; only the outer one is kept.
        std::string message = error.what();
        // "bad value (a.cpp:12)" is cut to "bad value " before the title goes in front.
        const std::size_t open = message.rfind('(');
        if (open != std::string::npos && !message.empty() && message.back() == ')')
            message.resize(open);
        CORVELL_THROW(title + ": " + message);
    }
}

} // namespace Corvell::JuceCorvellLib::DrawablePaint
