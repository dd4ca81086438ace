#pragma once

#include "jucecorvelllib/src/widgets/layout/CornerResizer.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** Resizes its parent freely, only vertically, only horizontally, or keeping its shape
    ("mode"), within "min-width", "min-height" and "max-height" (at scale 1).
    @code
    <resizablecornercomponent title="Grip" x="PW - 16" y="PH - 16" w="16" h="16" mode="vertical" min-height="200"/>
    @endcode
    Message thread only. */
class ResizableCornerComponent : public CornerResizer
{
public:
    ResizableCornerComponent(const std::string& name, const std::string& mode, int minWidth, int minHeight,
                             int maxHeight);

    /** The creator of "resizablecornercomponent". */
    static std::unique_ptr<ResizableCornerComponent> Create(const XmlNode& node, const std::string& name,
                                                            DeclarativeUI::SShared& shared);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintComponent(juce::Graphics& g) override;

    bool KeepsRatio() const noexcept { return mKeepRatio; }
    bool IsVerticalOnly() const noexcept { return mVerticalOnly; }
    bool IsHorizontalOnly() const noexcept { return mHorizontalOnly; }

private:
    bool mKeepRatio = false;
    bool mVerticalOnly = false;
    bool mHorizontalOnly = false;
    int mMinWidth;
    int mMinHeight;
    int mMaxHeight;
    juce::Rectangle<int> mStartBounds;
    int mInitialWidth = 0;
    bool mDragging = false;
};

} // namespace Corvell::JuceCorvellLib
