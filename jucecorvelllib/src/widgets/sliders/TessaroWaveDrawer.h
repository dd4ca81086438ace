#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class MidiConfigManager;

/** The drawbar panel of an organ sound: a row of drawbar pictures, one per bound parameter,
    pulled up and down with the mouse. A full drawbar (value 1) sits at the top; pulling it
    out moves it down and slightly to the right.
    @code
    <tessaro-wavedrawer title="Drawbars" image="organ/drawbars/bar.png" nb-sliders="9" w="400" h="200">
      <multiple_params param="Bar1"/> ... <multiple_params param="Bar9"/>
    </tessaro-wavedrawer>
    @endcode
    Drawbar i (from 0) shows "<folder of image>/<i + 1>.png". A drag paints every drawbar it
    crosses; with Ctrl held the pressed drawbar stays the one edited. A double-click resets the
    drawbar under the pointer, with Shift every drawbar. When "nb-sliders" differs from the
    number of parameters, every drawbar shows half value and the mouse does nothing.
    GUI thread only. */
class TessaroWaveDrawer : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    /** Every drawbar is a child component with a picture: a bound keeps a typo from building
        thousands of them. */
    static constexpr std::int32_t kMaxSliders = 256;

    /** The creator of "tessaro-wavedrawer"; throws CException on a missing "image" or
        "nb-sliders" and on a count outside 0..kMaxSliders. */
    static std::unique_ptr<TessaroWaveDrawer> Create(const XmlNode& element, const std::string& title,
                                                     MidiConfigManager* midi, DeclarativeUI::SShared& shared);

    TessaroWaveDrawer(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                      const std::vector<std::int32_t>& paramIds, const std::string& imagePath, std::int32_t sliderCount);
    ~TessaroWaveDrawer() override;

    /** Builds the drawbars; throws CException when a picture is missing. */
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void UpdateViewFromModel(std::int32_t paramId) override;

    /** Places the drawbar of `paramId` from its value; nothing for an id without a drawbar. */
    void PositionSlider(std::int32_t paramId);
    /** The drawbar nearest to (x, y), in component pixels; 0 without drawbars. */
    std::int32_t SliderIndexAt(float x, float y) const;
    /** The drawbar child of index `index`, none outside the row or before they are built. */
    SmartComponent* GetSlider(std::int32_t index) const;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

private:
    std::int32_t ChooseSlider(const juce::MouseEvent& event);
    void SetFromMouse(const juce::MouseEvent& event);
    void EndGestures();

    std::vector<std::int32_t> mParamIds;
    std::int32_t mSliderCount;
    bool mLoaded = false;
    bool mNoParameters;
    int mLoadWidth = 0;
    std::string mImageFolder;
    std::map<std::int32_t, SmartComponent*> mSliders;
    std::map<std::int32_t, int> mBaseX;
    std::int32_t mLockedIndex = -1;
    bool mGesturesOpen = false;
};

} // namespace Corvell::JuceCorvellLib
