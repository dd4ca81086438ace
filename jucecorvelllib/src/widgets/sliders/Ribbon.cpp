/*
 * Turns pointer gestures on a strip into a parameter value that springs back to the centre, and
 * draws a cursor image at the matching place. A press opens the controller's gesture and records
 * where the pointer landed, a drag writes a value relative to that point, and a release writes the
 * rest value and closes the gesture. After the release, or after a model update at rest, a
 * one-shot timer hides the cursor. The three flags for dragging, pressed and released decide which
 * source GetCursorLeft takes the position from, so the handlers set them before they repaint or
 * write the value.
 */
#include "jucecorvelllib/src/widgets/sliders/Ribbon.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/widgets/sliders/RibbonNames.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace Names = RibbonNames;

namespace
{
// A press this close to an end lands on the end itself.
constexpr float kEndZone = 0.02f;
// Closer to the rest value than this counts as back in the centre.
constexpr float kRestTolerance = 0.0001f;
} // namespace

std::unique_ptr<Ribbon> Ribbon::Create(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, Names::kParam);
    const std::string path = shared.GetRequiredStringAttribute(Names::kImage, &element, nullptr, "");
    // A generator read from the element wins over the shared one, which serves as the fallback.
    auto ribbon = std::make_unique<Ribbon>(
        title, parameters.mGenerator != nullptr ? parameters.mGenerator : shared.mParameterControllerGenerator,
        parameters.mId);
    // An empty path skips the lookup, so that ribbon has no image and PaintComponent draws
    // nothing.
    if (!path.empty() && !ribbon->SetNamedImageFromPath(std::string(Names::kImageKey), path, true))
        CORVELL_THROW("Can't find image " + path + " for ribbon " + title);
    return ribbon;
}

Ribbon::Ribbon(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramId)
    : SmartComponent(name), IViewControlled(generator, paramId, this)
{
}

Ribbon::~Ribbon()
{
    stopTimer();
    EndSlotLifetime();
}

float Ribbon::DragValue(int x, int pressX, int width)
{
    // A strip of one pixel has no travel: it stays at rest rather than divide by its span.
    const int span = width - 1;
    if (span < 1)
        return kRest;
    // The press point maps to 0.5 wherever it lies. With a width of 201, a press at 50 and a drag
    // to 150 give (200 + 100) * 0.5 / 200 = 0.75.
    const float value = static_cast<float>(span + x - pressX) * 0.5f / static_cast<float>(span);
    return std::clamp(value, 0.0f, 1.0f);
}

DeclarativeUI::IParameterController* Ribbon::Controller() const
{
    const BoundParameters& bound = GetBoundParameters();
    // The first bound parameter alone supplies the value and receives the gesture calls.
    return bound.empty() ? nullptr : bound.front().mController.get();
}

float Ribbon::Value() const
{
    // Unbound, the strip rests in the centre.
    const DeclarativeUI::IParameterController* controller = Controller();
    return controller != nullptr ? controller->GetValue() : kRest;
}

int Ribbon::ImageLeftFor(int x) const
{
    const int span = getWidth() - 1;
    const float fraction = span < 1 ? 0.0f : static_cast<float>(x) / static_cast<float>(span);
    const auto imageWidth = static_cast<float>(GetNamedImage(std::string(Names::kImageKey)).getWidth());
    // The image slides back over itself as the pointer moves right. With a width of 201 and an
    // image 24 wide, x = 0 gives 0, x = 100 gives 88 and x = 200 gives 176, so the image ends at
    // the right edge.
    return static_cast<int>(static_cast<float>(x) - fraction * imageWidth);
}

int Ribbon::GetCursorLeft() const
{
    if (!mCursorVisible)
        return -1;
    if (mDragging)
        return mDragImageX;
    const int last = std::max(getWidth() - 1, 0);
    // After a release the cursor stays where the press landed until the timer hides it or a model
    // update clears mReleased.
    if (mPressed || mReleased)
        return ImageLeftFor(std::clamp(mPressX, 0, last));
    const float value = Value();
    const auto imageWidth = static_cast<float>(GetNamedImage(std::string(Names::kImageKey)).getWidth());
    return static_cast<int>(static_cast<float>(last) * value - imageWidth * value);
}

void Ribbon::mouseDown(const juce::MouseEvent& event)
{
    // The press itself writes no value; it opens the gesture that the drag's writes and the
    // release's return to rest belong to.
    if (DeclarativeUI::IParameterController* controller = Controller())
        controller->BeginGesture();
    mCursorVisible = true;
    mPressed = true;
    const int width = getWidth();
    mPressX = juce::roundToInt(event.position.x);
    if (static_cast<float>(mPressX) <= kEndZone * static_cast<float>(width))
        mPressX = 0;
    else if (static_cast<float>(mPressX) >= static_cast<float>(width) - kEndZone * static_cast<float>(width))
        mPressX = width;
    repaint();
}

void Ribbon::mouseDrag(const juce::MouseEvent& event)
{
    mDragging = true;
    const int x = std::clamp(event.x, 0, std::max(getWidth() - 1, 0));
    // The image position is stored before the value is written, so a view update raised by the
    // write already finds it.
    mDragImageX = ImageLeftFor(x);
    SetSelectedParamsValue(DragValue(x, mPressX, getWidth()), true);
}

void Ribbon::mouseUp(const juce::MouseEvent&)
{
    mDragging = false;
    mPressed = false;
    mReleased = true;
    repaint();
    // The return to rest is written before EndGesture, so it belongs to the same edit as the drag.
    SetSelectedParamsValue(kRest, false);
    if (DeclarativeUI::IParameterController* controller = Controller())
        controller->EndGesture();
    startTimer(kHideDelayMs);
}

void Ribbon::timerCallback()
{
    // JUCE timers repeat, so this one is stopped at once. If the strip is pressed again, the
    // cursor stays and the next release starts a new countdown.
    stopTimer();
    if (mPressed)
        return;
    if (std::abs(Value() - kRest) < kRestTolerance)
    {
        mCursorVisible = false;
        mPressX = -1;
        repaint();
    }
}

void Ribbon::UpdateViewFromModel(std::int32_t)
{
    // A value from elsewhere (host automation) shows the cursor where the value is.
    mCursorVisible = true;
    mReleased = false;
    if (!mDragging && !mPressed && std::abs(Value() - kRest) < kRestTolerance)
    {
        // Starting a running timer restarts its countdown, so the cursor goes one full delay after
        // the last update at rest.
        startTimer(kHideDelayMs);
        return;
    }
    repaint();
}

const DeclarativeUI::AttributesTable& Ribbon::GetAttributesTable() const
{
    // The table is built on the first call and shared by all ribbons, so its rows must not depend
    // on one instance. The qualified base call avoids calling this override again.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName(std::string(Names::kRibbonTag));
        t.AddNamedImage(std::string(Names::kImageKey));
        return t;
    }();
    return table;
}

void Ribbon::PaintComponent(juce::Graphics& g)
{
    const juce::Image image = GetNamedImage(std::string(Names::kImageKey));
    if (!mCursorVisible || !image.isValid())
        return;
    const int height = getHeight();
    g.drawImage(image, GetCursorLeft(), 0, height, height, 0, 0, image.getWidth(), image.getHeight());
}

} // namespace Corvell::JuceCorvellLib
