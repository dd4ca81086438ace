/*
 * Fills its own bounds with the background colour, leaving holes over containers that have a tip
 * and over the listed LEDs. The holes are worked out from both lists at each paint, so a moved or
 * hidden component needs a repaint here to show. Containers are held as raw pointers and must
 * unregister before they die; the destructor clears their pointers back.
 */
#include "jucecorvelllib/src/widgets/displays/HighlightOverlay.h"

#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/displays/HighlightContainer.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

// A visible child of a hidden parent gives false. Unlike JUCE's isShowing, this does not require a
// window on the desktop.
bool IsShownInView(const juce::Component& component)
{
    for (const juce::Component* c = &component; c != nullptr; c = c->getParentComponent())
        if (!c->isVisible())
            return false;
    return true;
}

std::unique_ptr<HighlightOverlay> HighlightOverlay::Create(const XmlNode& element, const std::string& title,
                                                           DeclarativeUI::SShared& shared)
{
    if (title != kName)
        CORVELL_THROW(std::string("highlight_overlay") + ": must be named " + kName);
    return std::make_unique<HighlightOverlay>(
        title, SplitNameList(shared.GetOptionalStringAttribute("leds", &element, nullptr, "")));
}

HighlightOverlay::HighlightOverlay(const std::string& name, std::vector<std::string> ledNames)
    : OpenGLRenderedSmartComponent(name), mLedNames(std::move(ledNames))
{
}

HighlightOverlay::~HighlightOverlay()
{
    // ForgetOverlay just nulls the container's pointer and does not call Unregister, so the list
    // is stable during the loop.
    for (HighlightContainer* container : mContainers)
        container->ForgetOverlay();
}

void HighlightOverlay::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    OpenGLRenderedSmartComponent::InitAfterAllGUILoaded(shared);
    // Keeps a repeated initialisation from listing the LEDs twice.
    mLeds.clear();
    for (const std::string& name : mLedNames)
        mLeds.emplace_back(&shared.GetRequiredComponent(name, "highlight_overlay", "leds"));
}

void HighlightOverlay::OpenComponent()
{
    setAlwaysOnTop(true);
    setVisible(true);
}

void HighlightOverlay::CloseComponent()
{
    setAlwaysOnTop(false);
    setVisible(false);
}

void HighlightOverlay::Register(HighlightContainer* container)
{
    // A repeated registration is ignored, so one Unregister is enough.
    if (std::find(mContainers.begin(), mContainers.end(), container) == mContainers.end())
        mContainers.push_back(container);
}

void HighlightOverlay::Unregister(HighlightContainer* container)
{
    mContainers.erase(std::remove(mContainers.begin(), mContainers.end(), container), mContainers.end());
}

void HighlightOverlay::SubtractShown(juce::RectangleList<int>& area, const juce::Component& component) const
{
    // A hidden component would otherwise leave an undimmed hole over whatever is displayed there.
    if (!IsShownInView(component))
        return;
    // Converts to overlay coordinates first: an 80 by 100 component placed at (10, 10) relative to
    // the overlay removes (10, 10, 80, 100), not (0, 0, 80, 100).
    area.subtract(getLocalArea(&component, component.getLocalBounds()));
}

juce::RectangleList<int> HighlightOverlay::GetDimmedArea() const
{
    juce::RectangleList<int> area(getLocalBounds());
    for (const HighlightContainer* container : mContainers)
        if (container->HasTip())
            SubtractShown(area, *container);
    for (const auto& led : mLeds)
        if (led != nullptr)
            SubtractShown(area, *led);
    return area;
}

void HighlightOverlay::PaintCachedContent(juce::Graphics& g)
{
    g.setColour(GetCurrentDrawable().GetBackground().GetColour());
    // The list's rectangles do not overlap, so a translucent colour is not blended twice anywhere.
    for (const juce::Rectangle<int>& r : GetDimmedArea())
        g.fillRect(r);
}

} // namespace Corvell::JuceCorvellLib
