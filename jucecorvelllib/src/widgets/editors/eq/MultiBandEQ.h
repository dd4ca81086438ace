#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/editors/eq/Band.h"
#include "jucecorvelllib/src/widgets/editors/points/DraggablePoint.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** An EQ editor of any number of bands declared one by one, drawn over 10 Hz .. 30 kHz and
    +-15 dB with decade and minor grid lines; one draggable point per band. A drag sets a
    band's frequency and gain, a right drag its Q, a double-click resets its gain.
    @code
    <multibandeq title="MEQ" w="400" h="150" grid-color="40FFFFFF" line-thickness="2" fg-color="FF40C0FF">
      <multiple_params param="EqBand" title="EditedBand"/>
      <band type="LowShelf"><multiple_params param="LowF" title="Freq"/><multiple_params param="LowG" title="Gain"/></band>
      <band type="Peak" default-q-mapping="1"> ... </band>
    </multibandeq>
    @endcode
    Slots "SetPointsColor" and "SetAlphaColor" take a hexadecimal ARGB text. GUI thread only. */
class MultiBandEQ : public DeclarativeUI::SmartComponent,
                    public DeclarativeUI::IViewControlledWithParamList,
                    public DraggablePoint::Owner,
                    public Band::Owner
{
public:
    enum Role : std::size_t
    {
        kEditedBand,
        kScale
    };
    static const std::vector<std::string>& RoleNames();

    static std::unique_ptr<MultiBandEQ> Create(const XmlNode& element, const std::string& title,
                                               DeclarativeUI::SShared& shared);

    MultiBandEQ(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                const DeclarativeUI::ParamListDeclaration& declaration);
    ~MultiBandEQ() override;

    /** Appends a band and its point. */
    void AddBand(std::unique_ptr<Band> band);

    std::size_t GetBandCount() const noexcept { return mBands.size(); }
    Band& GetBand(std::size_t index) const { return *mBands[index]; }
    DraggablePoint& GetPoint(std::size_t index) const { return *mPoints[index]; }
    /** The y of the curve per pixel column, at full scale. */
    const std::vector<float>& GetCurve() const noexcept { return mCurve; }
    const std::vector<float>& GetColumnFrequencies() const noexcept { return mColumnFreqs; }
    const std::vector<std::size_t>& GetDecadeColumns() const noexcept { return mDecadeColumns; }
    const std::vector<std::size_t>& GetMinorColumns() const noexcept { return mMinorColumns; }

    void UpdateViewFromModel(std::int32_t paramId) override;
    void UpdateChildrenBounds() override;
    void PaintComponent(juce::Graphics& g) override;

    void PointDragged(DraggablePoint* point, int index, juce::Point<int> position, const juce::MouseEvent& e) override;
    void PointMouseDown(DraggablePoint* point, int index, juce::Point<int> position, const juce::MouseEvent& e) override;
    void PointMouseUp(DraggablePoint* point, int index, juce::Point<int> position, const juce::MouseEvent& e) override;
    void PointDoubleClicked(DraggablePoint* point, int index, const juce::MouseEvent& e) override;
    void BandChanged(Band& band, std::size_t index) override;

private:
    void ComputeCurve();
    void PlacePoint(std::size_t index);
    void RefreshSelection();
    float ScaleValue() const;
    /** Reads a hexadecimal ARGB slot argument; a bad text is logged and changes nothing. */
    bool ReadSlotColour(const std::string& slot, const std::string& text, juce::Colour& colour) const;
    std::vector<DeclarativeUI::IParameterController*> GestureControllers(std::size_t index) const;

    std::vector<std::unique_ptr<Band>> mBands;
    std::vector<std::unique_ptr<DraggablePoint>> mPoints;
    std::vector<float> mColumnFreqs;
    std::vector<float> mCurve;
    std::vector<std::size_t> mMinorColumns;
    std::vector<std::size_t> mDecadeColumns;
    juce::Colour mGridColour {0xFF000000};
    /** Transparent white stands for the foreground fill colour. */
    juce::Colour mAlphaColour {0x00FFFFFF};
    float mLineThickness = 2.0f;
    float mPrettyAlphaAmount = 0.4f;
    float mLastMouseY = 0.0f;
    /** The band whose parameters are in a drag's gesture, -1 for none. */
    int mGestureBand = -1;
};

} // namespace Corvell::JuceCorvellLib
