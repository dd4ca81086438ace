#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/editors/eq/ParamEqCurve.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The earlier product's four-band EQ display: low shelf, two peaks and a high shelf summed on
    a logarithmic frequency axis with a dB grid (+-40 dB), one handle per active band. A left
    drag sets a band's frequency and gain, a right drag a peak's Q.
    @code
    <param-eq title="EQ" w="300" h="120" color="FFE0E0E0" min-freq="20" max-freq="20000" fg-color="80FFFFFF">
      <multiple_params param="LowFreq"/> ... (14 parameters: see the list below)
    </param-eq>
    @endcode
    List positions: band 1 frequency, gain, switch; band 2 frequency, gain, Q, switch; band 3
    the same; band 4 frequency, gain, switch. An unbound position (-1) keeps its starting value.
    GUI thread only. */
class DeprecatedParamEQ : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static constexpr std::size_t kBandCount = 4;
    static constexpr std::size_t kParamCount = 14;

    struct Attributes
    {
        std::uint32_t mColour = 0;
        std::int32_t mPointSize = 10;
        std::int32_t mMinFreq = 12;
        std::int32_t mMaxFreq = 20000;
        std::int32_t mDbLines = 2;
        std::int32_t mFreqLines = 11;
        bool mDrawGrid = true;
        bool mDrawGlow = false;
        std::string mPinImage;
        std::array<ParamEqCurve::BandRange, kBandCount> mRanges {};
    };

    /** Reads the attributes; throws CException for one of "min-freq"/"max-freq" alone, an unknown
        "pin-image", and values that leave no grid or no axis. */
    static Attributes GetParamEQAttribute(const XmlNode& element, const DeclarativeUI::SShared& shared);
    static std::unique_ptr<DeprecatedParamEQ> Create(const XmlNode& element, const std::string& title,
                                                     DeclarativeUI::SShared& shared);

    DeprecatedParamEQ(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                      const std::vector<std::int32_t>& paramIds, const Attributes& attributes);

    /** The stroked response curve, rebuilt on every refresh. */
    const juce::Path& GetCurvePath() const noexcept { return mCurvePath; }
    /** The plot's margins and size as the curve is built with them. */
    ParamEqCurve::Plot GetPlot() const;
    ParamEqCurve::FrequencyAxis GetAxis() const;
    /** The centre of band b's handle (0-based), and whether it is shown. */
    juce::Point<int> GetHandleCentre(std::size_t band) const;
    bool IsBandActive(std::size_t band) const noexcept { return mSwitch[band] != 0; }
    /** The selected band (0-based), -1 for none. */
    int GetSelectedBand() const noexcept { return mSelectedBand; }

    void UpdateViewFromModel(std::int32_t paramId) override;
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void PaintComponent(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    void Refresh();
    void ReadBands();
    void ComputeCoefficients();
    double LevelAt(double frequency) const;
    float HeightScale() const;
    int PickBand(juce::Point<float> mouse) const;
    void WriteBand(const juce::MouseEvent& event, float t);
    std::vector<std::size_t> GesturePositions(std::size_t band) const;
    void DrawFrequencyGrid(juce::Graphics& g, const ParamEqCurve::FrequencyAxis& axis, const ParamEqCurve::Plot& plot,
                           juce::Colour grid) const;
    void DrawGainGrid(juce::Graphics& g, const ParamEqCurve::Plot& plot, int plotRight, juce::Colour grid) const;

    std::vector<std::int32_t> mParamIds;
    Attributes mAttributes;
    std::array<float, kBandCount> mFreq {0.0f, 0.3f, 0.5f, 0.7f};
    std::array<float, kBandCount> mGain {0.6f, 0.6f, 0.6f, 0.6f};
    std::array<float, kBandCount> mQ {0.5f, 0.5f, 0.5f, 0.5f};
    std::array<std::int32_t, kBandCount> mSwitch {};
    std::array<ParamEqCurve::Biquad, kBandCount> mFilters {};
    juce::Path mCurvePath;
    juce::Path mFillPath;
    int mSelectedBand = -1;
    float mQAtMouseDown = 0.0f;
    int mRefHeight = 0;
    int mPinImageHeight = 0;
};

} // namespace Corvell::JuceCorvellLib
