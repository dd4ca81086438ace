#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{
class SShared;
}

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** An envelope shape picked by a stepped type parameter and bent by an amount, drawn with
    OpenGL as a curve over a soft vertical gradient. A vertical drag edits the amount through
    its continuous twin.
    @code
    <shapescreen title="Shape" bg-color="FF60C0FF" x="0" y="0" w="120" h="60">
      <multiple_params param="EnvType" title="env-type"/>
      <multiple_params param="EnvAmount" title="env-param"/>
      <multiple_params param="EnvAmountCont" title="env-param-cont"/>
    </shapescreen>
    @endcode
    The curve and its gradient take the fill colour ("bg-color"). Parameters change on the message thread, the shape
    is rebuilt on the render thread: what the render needs is handed over under a short lock. */
class ShapeScreen : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlledWithParamList
{
public:
    enum Role : int
    {
        kEnvType = 0,
        kEnvParam = 1,
        kEnvParamCont = 2
    };
    /** Vertical pixels of drag for the whole range of the amount. */
    static constexpr float kDragPixelsPerRange = 600.0f;
    /** The fill gradient's alpha at the top of the shape. */
    static constexpr std::uint8_t kFillTopAlpha = 76;

    /** The shape of one width and height, in pixels with y upwards. */
    struct Geometry
    {
        float mBaseline = 0.0f;
        float mHeight = 0.0f;
        /** width + 1 points, one per pixel column. */
        std::vector<juce::Point<float>> mPoints;
        /** Triangle-strip vertices (x, y pairs) of the outline. */
        std::vector<float> mStroke;
        /** The points, then (0, baseline), as x, y pairs: the fill's even-odd area. */
        std::vector<float> mFill;
    };

    /** "env-type", "env-param", "env-param-cont". */
    static const std::vector<std::string>& RoleNames();

    /** Reads "param"; throws CException for a name that is not one of the roles. */
    static std::unique_ptr<ShapeScreen> Create(const XmlNode& element, const std::string& title,
                                               DeclarativeUI::SShared& shared);
    ShapeScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                const DeclarativeUI::ParamListDeclaration& declaration);
    ~ShapeScreen() override;

    /** The shape's value (0 .. 1 for most types) at u in [0, 1] for type `type` and amount `a`. */
    static float ShapeValue(int type, float amount, float u) noexcept;
    /** Baseline and height of the shape of `type` in a view of height `height`. */
    static void VerticalExtent(int type, float height, float& baseline, float& shapeHeight) noexcept;
    /** The curve, its outline and its fill for a view of `width` x `height` at GUI scale `scale`. */
    static Geometry BuildGeometry(int type, float amount, int width, int height, float scale);

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- SmartComponent ---
    void UpdateAfterChildrenLoading() override;
    void RenderOpenGL() override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    /** A colour set through a slot reaches the next frame. */
    void OnAttributeFieldChanged() override;

    int GetShapeType() const;
    float GetAmount() const;

private:
    /** What the render thread reads; written on the message thread. */
    struct RenderInputs
    {
        int mType = 0;
        float mAmount = 0.0f;
        int mWidth = 0;
        int mHeight = 0;
        float mScale = 1.0f;
        juce::Colour mColour;
        bool mDirty = true;
    };

    void MarkDirty();
    /** Size, scale and colour as the message thread sees them. */
    void StoreLook();

    mutable std::mutex mInputsLock;
    RenderInputs mInputs;
    // Render thread only.
    Geometry mGeometry;
    // Message thread only.
    juce::Point<int> mPressPosition;
    juce::Point<int> mLastPosition;
};

} // namespace Corvell::JuceCorvellLib::TinctoShared
