/*
 * Runs a round knob that swaps between two image strips as the pointer enters and leaves. Creation
 * loads both strips, binds the parameter and sizes the view to the wider frame. After that the
 * name of the current picture is the shared state: the enter and exit handlers set it and ask for
 * a repaint, and the paint code uses it to choose both the frame and the rectangle to draw in.
 * Both strips are read at the same frame index.
 */
#include "jucecorvelllib/src/widgets/sliders/HoverableSlider.h"

#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/sliders/SliderSupport.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <cmath>

namespace Corvell::JuceCorvellLib
{

using SliderSupport::TruncateToInt;

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/HoverableSlider";
}

std::unique_ptr<HoverableSlider> HoverableSlider::Create(const XmlNode& element, const std::string& title,
                                                         MidiConfigManager* midi, DeclarativeUI::SShared& shared)
{
    const Reading reading = ReadElement(element, title, shared);
    const Settings& settings = reading.mSettings;
    auto slider = std::make_unique<HoverableSlider>(title, settings, reading.mParameters.mGenerator, reading.mParameters.mId);
    // Both pictures are strips whatever their frame counts.
    if (!slider->SetBackgroundImage("image", settings.mImagePath, true))
        throw CException("Can't find image strip " + settings.mImagePath + " for slider " + title, kSource, __LINE__);
    slider->BindFromXml(element, title, reading.mParameters, midi, shared);
    const std::string hover = shared.GetRequiredStringAttribute("hover-image", &element, reading.mStyle, "");
    // Without its strip the hover picture is simply not drawn; the normal one keeps its size.
    if (!slider->SetBackgroundImage("hover-image", hover, true))
        CLog::Log("gui", kLogError, "Can't find image strip ", hover, " for slider ", title);
    const float radius = Corvell::JuceCorvellLib::GetAttribute<float>("hit-radius", &element, reading.mStyle, 1.0f, shared.mNumericConstants,
                                             std::numeric_limits<float>::max());
    // A zero or negative "hit-radius" is ignored and the default of 1 stays, as a zero would leave
    // no point that can be hit.
    if (radius > 0.0f)
        slider->mHitRadius = radius;
    const juce::Image normal = slider->StripFrame("image", slider->mImageIndex);
    const juce::Image hovered = slider->StripFrame("hover-image", slider->mImageIndex);
    // On equal widths the hover strip is taken. If it failed to load, its frame is 0 wide and the
    // normal strip sets the size.
    slider->FitSizeToImage(normal.getWidth() > hovered.getWidth() ? "image" : "hover-image");
    return slider;
}

void HoverableSlider::mouseEnter(const juce::MouseEvent&)
{
    mCurrentImageName = "hover-image";
    // The hover picture shows at once, not at the next value change.
    repaint();
}

void HoverableSlider::mouseExit(const juce::MouseEvent&)
{
    mCurrentImageName = "image";
    repaint();
}

bool HoverableSlider::hitTest(int x, int y)
{
    const float width = static_cast<float>(getWidth());
    const float dx = static_cast<float>(x) - width / 2.0f;
    const float dy = static_cast<float>(y) - static_cast<float>(getHeight()) / 2.0f;
    // Compares squares, which avoids a root. In a view 100 wide, a factor of 1 gives a limit of
    // 2500, a radius of 50 pixels; 0.25 gives 625, a radius of 25. The circle depends on the width
    // alone, even in a view that is not square.
    if (dx * dx + dy * dy >= width * width * mHitRadius * 0.25f)
        return false;
    return Slider::hitTest(x, y);
}

juce::Rectangle<int> HoverableSlider::GetPictureBounds() const
{
    const int width = getWidth();
    const int height = getHeight();
    if (mCurrentImageName == "hover-image")
        return {0, 0, width, height};
    const juce::Image normal = StripFrame("image", mImageIndex);
    const juce::Image hovered = StripFrame("hover-image", mImageIndex);
    // No hover frame (or an empty one) gives no ratio: the normal picture fills the view.
    const float ratio = normal.isValid() && hovered.isValid() && hovered.getWidth() > 0
                            ? static_cast<float>(normal.getWidth()) / static_cast<float>(hovered.getWidth())
                            : 1.0f;
    // With frames 40 and 80 wide the ratio is 0.5, so an 80 by 80 view draws the normal picture at
    // 20, 20 with size 40 by 40.
    return {TruncateToInt((1.0f - ratio) * width * 0.5f), TruncateToInt((1.0f - ratio) * height * 0.5f),
            TruncateToInt(width * ratio), TruncateToInt(height * ratio)};
}

void HoverableSlider::PaintComponent(juce::Graphics& g)
{
    const juce::Image image = StripFrame(mCurrentImageName, mImageIndex);
    if (!image.isValid())
        return;
    const juce::Rectangle<float> area = GetPictureBounds().toFloat();
    g.drawImage(image, area);
    // The last argument makes drawImage fill the picture's alpha shape with the current colour, so
    // the tint follows the knob's outline and not its rectangle.
    if (PaintMidiLearnOverlay(g))
        g.drawImage(image, area, juce::RectanglePlacement::stretchToFit, true);
    // The foreground colour goes on last, over the picture and the learn overlay; how strongly it
    // shows depends on its alpha.
    g.setColour(GetForeground().GetColour());
    g.drawImage(image, area, juce::RectanglePlacement::stretchToFit, true);
}

} // namespace Corvell::JuceCorvellLib
