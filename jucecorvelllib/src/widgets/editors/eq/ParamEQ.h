#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/editors/eq/ParamEqCurve.h"
#include "jucecorvelllib/src/widgets/editors/points/DraggablePoint.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The five-band EQ editor: low shelf, three peaks and a high shelf over 12 Hz .. 20 kHz and
    +-30 dB, one draggable point per band. A drag sets a band's frequency and gain, a right drag
    a peak's Q, a double-click resets the gain to 0 dB, a press selects the band.
    @code
    <param-eq title="EQ" w="320" h="140" color="FF40C0FF" freq-lines="5" dB-lines="2" draw-glow="1">
      <multiple_params param="LowFreq"/> ... (18 parameters, a 19th for the selected band)
    </param-eq>
    @endcode
    List positions: band 0 frequency, gain, on; bands 1 to 3 frequency, gain, Q, on; band 4
    frequency, gain, on; then optionally the selected band (index / 4). Positions 0 to 17 are
    required. GUI thread only. */
class ParamEQ : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled, public DraggablePoint::Owner
{
public:
    static constexpr std::size_t kBandCount = 5;
    static constexpr std::size_t kRequiredParams = 18;

    struct Attributes
    {
        std::uint32_t mColour = 0;
        std::int32_t mPointSize = 10;
        std::int32_t mDbLines = 2;
        std::int32_t mFreqLines = 1;
        bool mDrawGrid = true;
        bool mDrawGlow = false;
        std::string mPinImage;
        bool mInvertedQ = false;
    };

    /** Throws CException for an unknown "pin-image". */
    static Attributes GetParamEQAttribute(const XmlNode& element, const DeclarativeUI::SShared& shared);
    static std::unique_ptr<ParamEQ> Create(const XmlNode& element, const std::string& title,
                                           DeclarativeUI::SShared& shared);

    /** Throws std::runtime_error when "freq-lines" is below 1. */
    ParamEQ(const std::string& title, const Attributes& attributes, DeclarativeUI::IParameterControllerGenerator* generator,
            const std::vector<std::int32_t>& paramIds);
    ~ParamEQ() override;

    virtual void SelectBand(std::size_t band);

    const juce::Path& GetCurvePath() const noexcept { return mCurvePath; }
    ParamEqCurve::Plot GetPlot() const;
    ParamEqCurve::FrequencyAxis GetAxis() const;
    DraggablePoint& GetPoint(std::size_t band) const { return *mPoints[band]; }
    std::size_t GetSelectedBand() const noexcept { return mSelectedBand; }
    int GetScaledPointSize() const;

    void UpdateViewFromModel(std::int32_t paramId) override;
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void PaintComponent(juce::Graphics& g) override;

    void PointDragged(DraggablePoint* point, int index, juce::Point<int> position, const juce::MouseEvent& e) override;
    void PointMouseDown(DraggablePoint* point, int index, juce::Point<int> position, const juce::MouseEvent& e) override;
    void PointMouseUp(DraggablePoint* point, int index, juce::Point<int> position, const juce::MouseEvent& e) override;
    void PointDoubleClicked(DraggablePoint* point, int index, const juce::MouseEvent& e) override;

private:
    /** Moves the ring to `band`'s point; writes nothing. */
    void RingBand(std::size_t band);
    void RefreshBand(std::size_t band);
    void ComputeCoefficients();
    void BuildResponsePaths();
    double LevelAt(double frequency) const;
    ParamEqCurve::BandRange Range(std::size_t band) const;
    float BandToX(float value, std::size_t band) const;
    std::vector<std::size_t> BandPositions(std::size_t band) const;
    float HeightScale() const;
    void DrawFrequencyGrid(juce::Graphics& g) const;
    void DrawGainGrid(juce::Graphics& g) const;

    std::vector<std::int32_t> mParamIds;
    Attributes mAttributes;
    std::vector<std::unique_ptr<DraggablePoint>> mPoints;
    std::array<float, kBandCount> mFreq {};
    std::array<float, kBandCount> mGain {};
    std::array<float, 3> mQ {};
    std::array<std::int32_t, kBandCount> mOn {};
    std::array<float, kBandCount> mFreqMin {20.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    std::array<float, kBandCount> mFreqMax {20000.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    std::array<ParamEqCurve::Biquad, kBandCount> mFilters {};
    std::int32_t mSelectedBandParamId = -1;
    std::size_t mSelectedBand = 0;
    float mQAtMouseDown = 0.0f;
    /** The band whose parameters are in a drag's gesture, -1 for none. */
    int mGestureBand = -1;
    juce::Colour mGridColour;
    juce::Path mCurvePath;
    juce::Path mFillPath;
    std::int32_t mRefHeight = 0;
};

} // namespace Corvell::JuceCorvellLib
