#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** A polygon or polyline given as points in the GUI XML (pixels of the component as loaded),
    filled and outlined with the colours of its drawable and stretched with the component.
    @code
    <custom-shaped-component title="Tab" x="0" y="0" w="100" h="40" bg-color="ff303030" border-thickness="1"
                             border-color="ffffffff" rounded-corners-size="4" cubic-rounded-corners="1">
      <point x="0" y="40"/><point x="10" y="0"/><point x="90" y="0"/><point x="100" y="40"/>
    </custom-shaped-component>
    @endcode
    A closed shape shows its border inside the outline, one thickness wide; an open one is a
    line with "end-cap-style" ends. Rounded corners are the toolkit's, or with
    "cubic-rounded-corners" a cubic curve per corner between horizontal and vertical edges.
    Message thread only. */
class CustomShapedComponent : public DeclarativeUI::SmartComponent
{
public:
    CustomShapedComponent(const std::string& name, std::vector<juce::Point<float>> points, bool closed);
    ~CustomShapedComponent() override;

    /** Throws on too few points, a missing or too large coordinate, and an unknown end cap. */
    static std::unique_ptr<CustomShapedComponent> Create(const XmlNode& element, const std::string& title,
                                                         DeclarativeUI::SShared& shared);

    /** The path at the current size; empty for a component that had no size when loaded. */
    const juce::Path& GetPath() const noexcept { return mPath; }
    const juce::Path& GetNormalizedPath() const noexcept { return mNormalizedPath; }

    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void PaintComponent(juce::Graphics& g) override;
    /** The outline: the path when closed, the stroked line of an open shape with a border. */
    Shape GetShape() const override;
    /** The fill: the drawable's own when closed, none for a line. */
    Shape GetInnerShape() const override;
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

private:
    juce::PathStrokeType::EndCapStyle EndCap() const;
    /** The border thickness when the border is on, at least 0.1; 0 when off. */
    float BorderThickness() const;
    void BuildNormalizedPath();

    std::vector<juce::Point<float>> mPoints;
    bool mClosed = true;
    bool mCubicRoundedCorners = false;
    int mEndCapStyle = 0;
    juce::Path mNormalizedPath;
    juce::Path mPath;
};

} // namespace Corvell::JuceCorvellLib
