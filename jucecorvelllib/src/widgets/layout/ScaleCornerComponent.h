#pragma once

#include "jucecorvelllib/src/widgets/layout/CornerResizer.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Scales the whole GUI: a drag resizes the parent keeping its shape, the release switches
    to the declared resolution nearest by width that fits the screen (else the smallest),
    writing the size parameter in one gesture.
    Its slots "SelectNextResolution" and "SelectPreviousResolution" step to the next larger
    or smaller resolution.
    @code
    <scalecornercomponent title="Scale" x="PW - 16" y="PH - 16" w="16" h="16" resizers="More"/>
    @endcode
    Message thread only. */
class ScaleCornerComponent : public CornerResizer
{
public:
    ScaleCornerComponent(const std::string& name, DeclarativeUI::UIBuilder* builder, std::vector<std::string> resizers);

    /** The creator of "scalecornercomponent". */
    static std::unique_ptr<ScaleCornerComponent> Create(const XmlNode& node, const std::string& name,
                                                        DeclarativeUI::UIBuilder& builder);

    void UpdateAfterChildrenLoading() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintComponent(juce::Graphics& g) override;

    const std::vector<std::string>& GetResizerNames() const noexcept { return mResizerNames; }
    std::size_t GetResizerCount() const noexcept { return mResizers.size(); }

private:
    void StepResolution(bool larger);

    struct Resizer
    {
        juce::Component::SafePointer<DeclarativeUI::SmartComponent> mComponent;
        DeclarativeUI::IWindowResizer* mResizer = nullptr;
    };

    DeclarativeUI::UIBuilder* mBuilder;
    std::vector<std::string> mResizerNames;
    std::vector<Resizer> mResizers;
    juce::Rectangle<float> mStartBounds;
    float mInitialWidth = 0.0f;
    bool mDragging = false;
};

} // namespace Corvell::JuceCorvellLib
