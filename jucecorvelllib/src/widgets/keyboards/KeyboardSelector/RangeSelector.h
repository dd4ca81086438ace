#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Two draggable bounds, start and stop, laid over a child component (normally a keyboard)
    and bound to two normalised parameters; the area outside the range is shaded.
    @code
    <rangeselector title="Zone" param-id-start="ZoneLo" param-id-stop="ZoneHi" selector-color="FFFFFFFF">
      <keyboard title="Zone_Child" .../>
    </rangeselector>
    @endcode
    The child "<name>_Child" must exist and outlive the selector: presses on it (and on its
    descendants) reach the selector too. Optional split parameters are copied into the
    bounds whenever they change. A press within the grab distance of a bound and at most
    10 pixels from the top starts a drag; every drag step is one gesture. GUI thread only.
*/
class RangeSelector : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    /** The grab distance at the loaded width, in pixels; also the height of the grab strip. */
    static constexpr float kGrabDistance = 10.0f;

    /** The creator of "rangeselector"; throws CException on missing bound parameters. */
    static std::unique_ptr<RangeSelector> Create(const XmlNode& element, const std::string& title,
                                                 DeclarativeUI::SShared& shared);

    /** `paramIds`: start, stop, then the split parameters; throws unless the bounds hold
        normalised values in order. */
    RangeSelector(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                  const std::vector<std::int32_t>& paramIds, std::vector<juce::Image> images);
    ~RangeSelector() override;

    void SetSplitParams(std::optional<std::int32_t> splitStop, std::optional<std::int32_t> splitStart);

    /** Finds the child and listens to its mouse; throws when there is none. */
    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void UpdateChildrenBounds() override;
    void PaintOverlay(juce::Graphics& g) override;

    void UpdateViewFromModel(std::int32_t paramId) override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

    /** Where the normalised value shows, in the selector's coordinates. */
    int PositionOf(float value) const;

    std::int32_t GetStartParam() const noexcept { return mStartParam; }
    std::int32_t GetStopParam() const noexcept { return mStopParam; }
    bool IsDragging() const noexcept { return mDragging; }
    std::int32_t GetDraggedParam() const noexcept { return mDraggedParam; }
    float GetGrabDistance() const noexcept { return mGrabDistance; }
    int GetReferenceWidth() const noexcept { return mReferenceWidth; }
    juce::Component* GetChild() const noexcept { return mChild.getComponent(); }

    juce::Colour mSelectorColour {0x00FFFFFFu};

private:
    DeclarativeUI::IParameterController& ControllerOf(std::int32_t paramId) const;
    float ValueOf(std::int32_t paramId) const;
    /** One gesture around a quiet write of the bound. */
    void WriteBound(std::int32_t paramId, float value);

    juce::Component::SafePointer<juce::Component> mChild;
    bool mDragging = false;
    std::int32_t mDraggedParam = 0;
    std::int32_t mStartParam = -1;
    std::int32_t mStopParam = -1;
    std::optional<std::int32_t> mSplitStopParam;
    std::optional<std::int32_t> mSplitStartParam;
    int mReferenceWidth = 1;
    float mGrabDistance = kGrabDistance;
    std::vector<juce::Image> mImages;
};

} // namespace Corvell::JuceCorvellLib
