#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One of nine grain envelope shapes, drawn through the OpenGL layer with a fading fill under
    it (tag "grainshapescreen"). Its parameters, in list order: the shape (discrete, through
    "shape-order" when given), the shape amount, and the parameter vertical drags edit.
    @code
    <grainshapescreen x="0" y="0" w="160" h="80" fg-color="ff40c0ff" shape-order="2,0,1">
      <multiple_params param="GrainShape"/>
      <multiple_params param="GrainShapeAmount"/>
      <multiple_params param="GrainSize"/>
    </grainshapescreen>
    @endcode
    A drag hides the pointer and moves without bounds; on release the pointer is put back
    where the press was. Message thread, except RenderOpenGL (see IFilterScreen). */
class GrainShapeScreen : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static constexpr float kDragStep = 0.0016666667f;

    static std::unique_ptr<GrainShapeScreen> Create(const XmlNode& element, const std::string& title,
                                                    DeclarativeUI::SShared& shared);
    GrainShapeScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                     const std::vector<std::int32_t>& paramIds, std::vector<int> shapeOrder);
    ~GrainShapeScreen() override;

    /** The height of shape `shape` at position a (0..1 of the drawing width) for amount p,
        0 at the baseline and 1 at the top of the drawing. */
    static float ShapeValue(int shape, float a, float p) noexcept;

    /** Rebuilds the curve points, their stroke and the fill outline. */
    void BuildCurve();
    /** Where the pointer is moved; the desktop's unless a test gives its own. */
    void SetPointerControl(IPointerControl* pointer) noexcept { mPointer = pointer; }

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- SmartComponent ---
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void RenderOpenGL() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

    // --- read-outs ---
    const std::vector<int>& GetShapeOrder() const noexcept { return mShapeOrder; }
    int GetShapeNumber() const noexcept { return mShape; }
    float GetAmount() const noexcept { return mAmount; }
    float GetMargin() const noexcept { return mMargin; }
    float GetAmplitude() const noexcept { return mAmplitude; }
    float GetLeft() const noexcept { return mLeft; }
    float GetUsableWidth() const noexcept { return mUsableWidth; }
    bool IsDirty() const noexcept { return mDirty; }
    const std::vector<juce::Point<float>>& GetCurvePoints() const noexcept { return mCurve; }
    const std::vector<float>& GetStrokeVertices() const noexcept { return mStrokeVertices; }
    const std::vector<float>& GetFillPolygon() const noexcept { return mFillPolygon; }

private:
    void UpdateVerticalLayout();
    IPointerControl& Pointer() const { return mPointer != nullptr ? *mPointer : DesktopPointerControl(); }
    /** The parameter at `position` of the node's list, -1 when none is bound there. */
    std::int32_t ParamAt(std::size_t position) const;

    std::vector<std::int32_t> mParamIds;
    std::vector<int> mShapeOrder;
    float mAmount = 0.0f;
    int mShape = 0;
    float mMargin = 0.0f;
    float mAmplitude = 0.0f;
    float mLeft = 1.0f;
    float mUsableWidth = 0.0f;
    std::vector<juce::Point<float>> mCurve;
    std::vector<float> mStrokeVertices;
    std::vector<float> mFillPolygon;
    bool mDirty = false;
    juce::Point<int> mLastDragPos;
    juce::Point<int> mMouseDownPos;
    bool mDragGesture = false;
    IPointerControl* mPointer = nullptr;
};

} // namespace Corvell::JuceCorvellLib
