#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** n band values (n >= 4, parameters titled "Band0" ... "Band<n-1>") drawn by OpenGL as a
    closed rounded curve around the centre (XML tag "circular-bands-view"): band i sits at
    2 pi i / n + pi / n from straight up and its value moves it outwards. The inside is filled
    with a radial gradient, and fill and stroke grow opaque as the mean value rises.
    @code
    <circular-bands-view title="Bands" nb-bands="4" curve-color="FF20C0FF" w="120" h="120">
      <multiple_params param="Width0" title="Band0"/> ... <multiple_params param="Width3" title="Band3"/>
    </circular-bands-view>
    @endcode
    Notifications and resizes mark the curve dirty on the message thread; the render hook
    rebuilds it while the root view locks the message thread out for the frame.
*/
class CircularBandsViewer : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlledWithParamList
{
public:
    static std::unique_ptr<CircularBandsViewer> Create(const XmlNode& element, const std::string& title,
                                                       DeclarativeUI::SShared& shared);

    CircularBandsViewer(const std::string& name, std::size_t bandCount, juce::Colour curveColour,
                        DeclarativeUI::SShared& shared, const DeclarativeUI::ParamListDeclaration& declaration);

    /** "Band0" ... "Band<count-1>". */
    static std::vector<std::string> BandTitles(std::size_t count);

    void UpdateViewFromModel(std::int32_t paramId) override;
    void UpdateChildrenBounds() override;
    void RenderOpenGL() override;

    /** The curve of the present values and size, y up: its polyline, level and stroke. */
    void RebuildCurve();

    bool IsDirty() const noexcept { return mDirty; }
    float GetLevel() const noexcept { return mLevel; }
    const std::vector<float>& GetBandAngles() const noexcept { return mBandAngles; }
    const std::vector<juce::Point<float>>& GetCurvePoints() const noexcept { return mCurvePoints; }
    const std::vector<float>& GetStrokeVertices() const noexcept { return mStrokeVertices; }
    juce::Colour GetCurveColour() const noexcept { return mCurveColour; }

    /** 8-bit alpha of a fraction: clamped into [0, 1], rounded. */
    static std::uint8_t AlphaOf(float fraction) noexcept;
    /** The cubic ease-in-out of the fill. */
    static float EaseInOutCubic(float level) noexcept;

private:
    bool mDirty = false;
    float mLevel = 0.0f;
    juce::Colour mCurveColour;
    std::vector<float> mBandAngles;
    std::vector<juce::Point<float>> mCurvePoints;
    std::vector<float> mStrokeVertices;
};

} // namespace Corvell::JuceCorvellLib
