#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <boost/signals2/signal.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class Button;
class Highlightable;
class HighlightOverlay;

/** A control that can carry a sound-design tip (XML tag "highlightcontainer"). The tip is the
    "highlighted-region" data parameter: two floats, (-1, -1) for none, so tips travel with
    the preset. While tips are shown the container marks its target ("comp", by default
    "<name> bg") and its label ("label", by default "<name> Text"); while they are edited an
    Edit button at the top left adds or removes the tip.
    @code
    <highlightcontainer title="Cutoff" highlight-method="border" x="10" y="10" w="80" h="100">
      <multiple_params param="TipsOn" title="highlight-on"/> <multiple_params param="TipsEdit" title="highlight-edit"/>
      <multiple_params param="TipsHover" title="highlight-hover"/> <multiple_params param="CutoffTip" title="highlighted-region"/>
      <knob title="Cutoff bg" .../>
    </highlightcontainer>
    @endcode
    It registers with the view's "Highlight Overlay" (or "SD Tips Overlay"). GUI thread only. */
class HighlightContainer : public DeclarativeUI::SmartComponent,
                           public DeclarativeUI::IViewControlledWithParamList,
                           public DeclarativeUI::ISmartComponentListener
{
public:
    enum Role : std::int32_t
    {
        kOn = 0,
        kEdit = 1,
        kHover = 2,
        kRegion = 3
    };
    enum class Method
    {
        kKnob,
        kBorder,
        kNone
    };
    enum class LabelMethod
    {
        kTextColour,
        kToggle,
        kOpenClose
    };

    static const std::vector<std::string>& RoleNames();
    static std::unique_ptr<HighlightContainer> Create(const XmlNode& element, const std::string& title,
                                                      DeclarativeUI::SShared& shared);

    HighlightContainer(const std::string& name, std::string targetName, std::string labelName,
                       DeclarativeUI::SShared& shared, const DeclarativeUI::ParamListDeclaration& declaration);
    ~HighlightContainer() override;

    /** Reads the attributes and registers with the overlay; CException for an unknown method
        and a missing or wrong overlay. */
    void InitFromXML(const XmlNode& element, DeclarativeUI::SShared& shared);
    using ADrawable::InitFromXML;

    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void UpdateViewFromModel(std::int32_t paramId) override;
    bool CreateSignal(DeclarativeUI::SmartComponent& component, const std::string& name) override;
    using SmartComponent::CreateSignal;
    bool CreateSlot(DeclarativeUI::SmartComponent& component, const std::string& name) override;
    using SmartComponent::CreateSlot;

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseMove(const juce::MouseEvent& event) override;

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    /** Shown tips, or the menu button hovered; with "hover-only", shown tips count only while edited. */
    bool IsHighlightActive() const;
    /** The region differs from (-1, -1). */
    bool HasTip() const;
    bool IsHighlighted() const { return IsHighlightActive() && HasTip(); }
    std::array<float, 2> GetRegion() const;
    /** Writes the region with notification. */
    void SetRegion(float min, float max);
    void RemoveHighlight() { SetRegion(-1.0f, -1.0f); }

    void SetHovered(bool hovered);
    void UpdateBackground();
    void UpdateEditButton();
    void ApplyHighlight();
    void UpdateHasHighlight();

    void ForgetOverlay() noexcept { mOverlay = nullptr; }

    Method GetMethod() const noexcept { return mMethod; }
    LabelMethod GetLabelMethod() const noexcept { return mLabelMethod; }
    bool IsHoverOnly() const noexcept { return mHoverOnly; }
    bool IsHovered() const override { return mHovered; }
    juce::Colour GetHighlightColour() const noexcept { return mHighlightColour; }
    juce::Colour GetHighlightedBackgroundColour() const noexcept { return mHighlightedBackground; }
    const std::array<int, 4>& GetEditBounds() const noexcept { return mEditBounds; }
    const std::string& GetTargetName() const noexcept { return mTargetName; }
    const std::string& GetLabelName() const noexcept { return mLabelName; }
    Button* GetEditButton() const noexcept { return mEditButton; }
    DeclarativeUI::SmartComponent* GetTarget() const noexcept { return mTarget; }
    HighlightOverlay* GetOverlay() const noexcept { return mOverlay; }

private:
    float RoleValue(Role role) const;
    void ListenToDescendants(juce::Component& parent);

    std::string mTargetName;
    std::string mLabelName;
    Button* mEditButton = nullptr;
    juce::Colour mHighlightColour {0xFFFFFF00};
    juce::Colour mHighlightedBackground {0x90000000};
    Method mMethod = Method::kKnob;
    LabelMethod mLabelMethod = LabelMethod::kTextColour;
    bool mHoverOnly = false;
    std::array<int, 4> mEditBounds {-1, -1, -1, -1};
    DeclarativeUI::SmartComponent* mTarget = nullptr;
    DeclarativeUI::SmartComponent* mLabel = nullptr;
    juce::Colour mSavedBorderColour {0x00000000};
    juce::Colour mSavedLabelColour {0x00000000};
    bool mHovered = false;
    bool mLastHasHighlight = false;
    HighlightOverlay* mOverlay = nullptr;
    std::vector<DeclarativeUI::SmartComponent*> mListened;
    std::unique_ptr<boost::signals2::signal<void(int)>> mHasHighlight;
};

} // namespace Corvell::JuceCorvellLib
