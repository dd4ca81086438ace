#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class ISlider;
class Slider;

/** The "click_and_drag_selector" action: press one of a group of buttons or sliders and sweep
    over the others. Buttons passed over take the state of the first one pressed; a slider
    drag is handed to the slider under the pointer (or on the press row or column between
    sliders), so a row of faders is drawn like a curve in one gesture.
    @code
    <click_and_drag_selector title="steps" parent-name="stepRow">
      <children component="step1"/> <children component="step2"/>
    </click_and_drag_selector>
    @endcode
    The members report their clicks on press ("istrigonmousedown"="1"). Every slider pressed
    during a gesture gets one mouse-up when it ends. Message thread only. */
class ClickAndDragSelector : public DeclarativeUI::ISmartComponentListener
{
public:
    static std::unique_ptr<ClickAndDragSelector> Create(const XmlNode& node, const std::string& title,
                                                        DeclarativeUI::SShared& shared);

    ClickAndDragSelector(const std::string& title, DeclarativeUI::SmartComponent* parent);

    /** Adds the member named by the element's "component" among the parent's descendants. */
    void AddChild(const XmlNode& child, DeclarativeUI::SShared& shared);
    void OnChildDrag(DeclarativeUI::SmartComponent* origin, const juce::MouseEvent& event);
    void OnChildMouseUp(DeclarativeUI::SmartComponent* child, const juce::MouseEvent& event);

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override
    {
        OnChildDrag(component, event);
    }
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override
    {
        OnChildMouseUp(component, event);
    }
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    const std::vector<DeclarativeUI::SmartComponent*>& GetChildren() const noexcept { return mChildren; }
    DeclarativeUI::SmartComponent* GetParent() const noexcept { return mParent; }
    float GetDragValue() const noexcept { return mDragValue; }
    bool IsHandedOver() const noexcept { return mHandedOver; }

private:
    /** The component of the parent at `point` (parent coordinates), descending into children. */
    juce::Component* HitTest(juce::Point<int> point) const;
    /** The point between members that stands for the pointer: the press row or column. */
    juce::Point<int> PressLinePoint(const juce::MouseEvent& event, bool vertical) const;
    void SweepButton(DeclarativeUI::SmartComponent* origin, juce::Component* hit);
    void HandOverSlider(Slider& origin, juce::Component* hit, const juce::MouseEvent& event);
    void HandOverLevelSlider(ISlider& origin, juce::Component* hit, const juce::MouseEvent& event);
    /** Both families: the origin lets go, the target is pressed, and joins the touched ones. */
    template <typename SliderType>
    void HandOver(SliderType& origin, SliderType& target, SliderType*& current, std::vector<SliderType*>& touched,
                  const juce::MouseEvent& event);

    std::string mTitle;
    DeclarativeUI::SmartComponent* mParent = nullptr;
    std::vector<DeclarativeUI::SmartComponent*> mChildren;
    bool mHandedOver = false;
    float mDragValue = -1.0f;
    bool mBusy = false;
    Slider* mCurrentSlider = nullptr;
    std::vector<Slider*> mTouchedSliders;
    ISlider* mCurrentLevelSlider = nullptr;
    std::vector<ISlider*> mTouchedLevelSliders;
};

} // namespace Corvell::JuceCorvellLib
