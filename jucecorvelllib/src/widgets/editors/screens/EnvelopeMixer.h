#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A path of five points in a square mixing field drawn as a diamond (corner (0, 0) left,
    (1, 0) top, (1, 1) right, (0, 1) bottom). Dragging a point moves its X and Y; with
    "compute-coeff" the four bilinear corner weights of the dragged point are written too.
    @code
    <envelopemixer title="Mix" w="160" h="160" img-path="images/mix/pt" line-color="FFFFFFFF"
                   hl-line-color="FFFF8000" compute-coeff="1">
      <multiple_params param="X0"/> <multiple_params param="Y0"/> ... (10, or 14 with the weights)
    </envelopemixer>
    @endcode
    Slots "segment-1-hl" ... "segment-4-hl" and "segment-1-no-hl" ... highlight a segment; the
    first highlighted one is drawn. GUI thread only. */
class EnvelopeMixer : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    struct Attributes
    {
        std::string mImagePath;
        std::int32_t mPrecisionNormal = -1;
        std::int32_t mPrecisionFine = -5;
        bool mComputeCoefficients = false;
        std::uint32_t mLineColour = 0;
        std::uint32_t mHighlightColour = 0;
    };

    static std::unique_ptr<EnvelopeMixer> Create(const XmlNode& element, const std::string& title,
                                                 DeclarativeUI::SShared& shared);

    EnvelopeMixer(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                  const std::vector<std::int32_t>& paramIds, const Attributes& attributes);
    ~EnvelopeMixer() override;

    /** Field coordinates to the pixel of the diamond, and a mouse position back. */
    juce::Point<int> FieldToPixel(juce::Point<float> field) const;
    juce::Point<float> MouseToField(juce::Point<float> mouse) const;
    /** Point k (1 to 5) as last read. */
    juce::Point<float> GetPoint(int point) const;
    /** The first highlighted segment (1 to 4), 0 for none. */
    int GetDrawnHighlight() const;
    int GetGrabbedPoint() const noexcept { return mGrabbedPoint; }

    void UpdateViewFromModel(std::int32_t paramId) override;
    void UpdateAfterChildrenLoading() override;
    void PaintComponent(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    void RefreshPoint(int point);
    int FindPoint(juce::Point<float> field) const;
    /** The list positions a drag of the grabbed point writes: its X and Y, then the weights. */
    std::vector<std::int32_t> DraggedPositions() const;
    void SetHighlight(std::size_t segment, bool highlighted);
    static std::string ImageKey(std::size_t index);

    std::vector<std::int32_t> mParamIds;
    Attributes mAttributes;
    std::array<float, 5> mX {};
    std::array<float, 5> mY {};
    std::array<bool, 4> mSegmentHighlight {};
    std::int32_t mGrabbedPoint = -1;
    std::int32_t mPrecision = -1;
    juce::Point<float> mMouseDown;
    juce::Point<float> mDragOrigin;
    float mImageScaleX = 0.0f;
    float mImageScaleY = 0.0f;
};

} // namespace Corvell::JuceCorvellLib
