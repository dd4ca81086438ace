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

/** A pad that moves its child "<name> Pin" under the mouse and writes the pin's position into
    two parameters; a third one, the lock, keeps the pin shown when "force-lock" is off.
    @code
    <xypad name="Pad" jump-to-mouse="1" force-lock="0">
      <multiple_params param="10" title="XYPad X"/><multiple_params param="11" title="XYPad Y"/>
      <smartcomponent name="Pad Pin" w="20" h="20"/>
    </xypad>
    @endcode
    X grows to the right, Y upwards. Without titles the parameters bind in order X, Y, lock.
    GUI thread only. */
class XYPad : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlledWithParamList
{
public:
    static const std::vector<std::string>& DeclaredParamNames();
    /** The creator of "xypad"; throws CException without X and Y. */
    static std::unique_ptr<XYPad> Create(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared);

    XYPad(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
          const DeclarativeUI::ParamListDeclaration& declaration);
    ~XYPad() override;

    /** The values the pad writes for a mouse position (pad coordinates). */
    virtual juce::Point<float> MousePositionToValues(juce::Point<float> position) const;
    void SetValuesFromMouse(juce::Point<float> position);
    /** Places the pin from the X and Y parameters. */
    void UpdatePinPosition();
    bool IsOverPin(juce::Point<float> position) const;
    void SetForceLock(bool forceLock);
    void HidePinIfUnlocked();
    /** The pin's right edge at its vertical centre, where the value tooltip goes. */
    juce::Point<int> GetTooltipAnchor() const;

    bool GetForceLock() const noexcept { return mForceLock; }
    bool GetJumpToMouse() const noexcept { return mJumpToMouse; }
    void SetJumpToMouse(bool jump) noexcept { mJumpToMouse = jump; }
    float GetValueX() const noexcept { return mValueX; }
    float GetValueY() const noexcept { return mValueY; }
    bool IsPinHovered() const noexcept { return mPinHovered; }
    DeclarativeUI::SmartComponent* GetPin() const noexcept { return mPin; }
    DeclarativeUI::SmartComponent* GetPinHover() const noexcept { return mPinHover; }

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- SmartComponent ---
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    bool CreateSlot(const std::string& name) override;

    // --- juce::Component ---
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    std::int32_t IdX() const noexcept { return mParamIds[0]; }
    std::int32_t IdY() const noexcept { return mParamIds[1]; }
    /** An unbound lock reads as off: the current parameter is not the lock. */
    bool IsLocked() const;
    void SetPinHover(bool hovered);
    void ForwardHoverToPin(bool hovered, const juce::MouseEvent& event);

    DeclarativeUI::SmartComponent* mPin = nullptr;
    DeclarativeUI::SmartComponent* mPinHover = nullptr;
    float mValueX = 0.0f;
    float mValueY = 0.0f;
    bool mJumpToMouse = true;
    bool mForceLock = true;
    bool mPressedOnPin = false;
    bool mPinHovered = false;
};

} // namespace Corvell::JuceCorvellLib
