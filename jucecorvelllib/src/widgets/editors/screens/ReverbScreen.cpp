/*
 * Draws a wireframe box whose extent follows the first parameter and whose fill opacity follows
 * the second. UpdateViewFromModel copies both controller values into members and asks for a
 * repaint. BoxFor turns the size and the component's dimensions into two rectangles, shared by
 * painting and the face getters so that they agree. Create requires both parameters before
 * construction, as the constructor already reads them.
 */
#include "jucecorvelllib/src/widgets/editors/screens/ReverbScreen.h"

#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/widgets/editors/EditorXmlReaders.h"
#include "jucecorvelllib/src/widgets/editors/screens/ScreenEditorNames.h"

#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
struct Box
{
    juce::Rectangle<int> mFront;
    juce::Rectangle<int> mBack;
};

// The box grows from half the component at size 0 to all of it at size 1, centred, with the front
// face at its lower left and the back face at its upper right. At 200 by 100 and size 0, the front
// is at (50, 30), 90 by 45, and the back at (69, 25), 81 by 40, so its right edge meets the box's
// at 150.
Box BoxFor(int width, int height, float size)
{
    const double s = (static_cast<double>(size) + 1.0) * 0.5;
    const int bw = static_cast<int>(width * s);
    const int bh = static_cast<int>(height * s);
    const int mw = static_cast<int>(bw * 0.1);
    const int mh = static_cast<int>(bh * 0.1);
    const int left = (width - bw) / 2;
    const int top = (height - bh) / 2;
    const int fw = bw - mw;
    const int fh = bh - mh;
    const juce::Rectangle<int> front(left, top + mh, fw, fh);
    const juce::Rectangle<int> back(static_cast<int>(fw * 0.10000002 + mw + left), top, static_cast<int>(0.9 * fw),
                                    static_cast<int>(0.9 * fh));
    return {front, back};
}

std::uint8_t AlphaOf(float fraction)
{
    // The test is negated so that NaN gives 0 too, before it can reach the rounding.
    if (!(fraction > 0.0f))
        return 0;
    if (fraction >= 1.0f)
        return 255;
    return static_cast<std::uint8_t>(std::lround(fraction * 255.0f));
}
} // namespace

std::unique_ptr<ReverbScreen> ReverbScreen::Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const std::uint32_t colour =
        EditorXmlReaders::ReadColour(ScreenEditorNames::ReverbScreen::kColor, element, style, shared, kDefaultColour);
    // With one parameter the density would read the size's controller.
    static const std::vector<std::string> labels {"size", "density"};
    static constexpr std::size_t required[] {0, 1};
    EditorXmlReaders::RequirePositions(parameters.mIds, required, "ReverbScreen::Create", labels);
    auto screen = std::make_unique<ReverbScreen>(title, shared.mParameterControllerGenerator, parameters.mIds, colour);
    DeclarativeUI::ApplyParametersAttributes(*screen, *screen, shared.mParamTooltipManager, parameters);
    return screen;
}

ReverbScreen::ReverbScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                           const std::vector<std::int32_t>& paramIds, std::uint32_t colour)
    : SmartComponent(title), IViewControlled(generator, paramIds, this), mColour(colour)
{
    // The id is ignored, so -1 will do: both values are read whichever parameter changed.
    UpdateViewFromModel(-1);
}

void ReverbScreen::UpdateViewFromModel(std::int32_t)
{
    mSize = GetParameterControllerAt(0).GetValue();
    mDensity = GetParameterControllerAt(1).GetValue();
    repaint();
}

juce::Rectangle<int> ReverbScreen::GetFrontFace() const
{
    return BoxFor(getWidth(), getHeight(), mSize).mFront;
}

juce::Rectangle<int> ReverbScreen::GetBackFace() const
{
    return BoxFor(getWidth(), getHeight(), mSize).mBack;
}

void ReverbScreen::PaintComponent(juce::Graphics& g)
{
    const Box box = BoxFor(getWidth(), getHeight(), mSize);
    const juce::Rectangle<float> front = box.mFront.toFloat();
    const juce::Rectangle<float> back = box.mBack.toFloat();
    juce::Path path;
    path.addRectangle(front);
    path.addRectangle(back);
    path.addLineSegment({front.getTopLeft(), back.getTopLeft()}, 0.5f);
    path.addLineSegment({front.getTopRight(), back.getTopRight()}, 0.5f);
    path.addLineSegment({front.getBottomLeft(), back.getBottomLeft()}, 0.5f);
    path.addLineSegment({front.getBottomRight(), back.getBottomRight()}, 0.5f);
    // Non-zero winding fills the part where the two faces overlap; even-odd would leave a hole
    // there.
    path.setUsingNonZeroWinding(true);

    const juce::Colour colour(mColour);
    // Halving keeps the box see-through at full density: 1 gives 0.5 and an alpha of 128. This
    // replaces the colour's own alpha, which the outline below keeps.
    g.setColour(colour.withAlpha(AlphaOf(mDensity * 0.5f)));
    g.fillPath(path);
    g.setColour(colour);
    g.strokePath(path, juce::PathStrokeType(1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

} // namespace Corvell::JuceCorvellLib
