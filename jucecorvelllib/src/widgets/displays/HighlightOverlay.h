#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/graphics/OpenGLRenderedSmartComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class HighlightContainer;

/** The dimming layer of the sound-design tips (XML tag "highlight_overlay", named
    "Highlight Overlay"): it fills its area in its "bg-" colour except over the controls that
    carry a tip and over the "leds" components.
    @code
    <highlight_overlay title="Highlight Overlay" leds="Power Led, Midi Led" bg-color="A0000000" hide="1"/>
    @endcode
    Containers register themselves while they are built. GUI thread only. */
class HighlightOverlay : public OpenGLRenderedSmartComponent
{
public:
    static constexpr const char* kName = "Highlight Overlay";
    static constexpr const char* kOtherName = "SD Tips Overlay";

    static std::unique_ptr<HighlightOverlay> Create(const XmlNode& element, const std::string& title,
                                                    DeclarativeUI::SShared& shared);

    HighlightOverlay(const std::string& name, std::vector<std::string> ledNames);
    ~HighlightOverlay() override;

    /** Finds the "leds" components; each is required. */
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void OpenComponent() override;
    void CloseComponent() override;

    void Register(HighlightContainer* container);
    void Unregister(HighlightContainer* container);

    /** What is dimmed: the bounds less every shown tip's container and every shown led. */
    juce::RectangleList<int> GetDimmedArea() const;

    const std::vector<HighlightContainer*>& GetContainers() const noexcept { return mContainers; }
    const std::vector<std::string>& GetLedNames() const noexcept { return mLedNames; }

protected:
    void PaintCachedContent(juce::Graphics& g) override;
    /** It dims the controls under it. */
    bool IsShownAboveOthers() const override { return true; }

private:
    void SubtractShown(juce::RectangleList<int>& area, const juce::Component& component) const;

    std::vector<HighlightContainer*> mContainers;
    std::vector<std::string> mLedNames;
    std::vector<juce::Component::SafePointer<juce::Component>> mLeds;
};

/** Visible itself and through every parent (whether a window shows it or not). */
bool IsShownInView(const juce::Component& component);

} // namespace Corvell::JuceCorvellLib
