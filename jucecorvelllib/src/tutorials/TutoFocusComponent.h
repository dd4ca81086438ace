#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/graphics/OpenGLRenderedSmartComponent.h"
#include "jucecorvelllib/src/tutorials/TutorialRecords.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class XmlNode;

namespace Corvell::JuceCorvellLib
{

class ATopLevelComponent;
class ZoomableComponent;

namespace DeclarativeUI
{
class SShared;
}

/** The layer a running tutorial lays over the whole editor (XML tag "tuto_focus_component"):
    it darkens everything but the step's focused components, its zones, the open popups and
    the side panel, outlines those places in the focus colour, labels the zones with their ids
    and shows the tooltips of the zone under the pointer. Clicks reach the editor only where it
    is not darkened.
    @code
    <tuto_focus_component title="Tuto_Focus" viewport="Main Viewport" focus-color="FFFFFF00"
                          x="0" y="0" w="PW" h="PH" hide="1"/>
    @endcode
    The tutorial action writes zones, tooltips, focusedComponents and lastScrollY, then calls
    UpdateFocus. Zones without a parent lie in the main viewport's content and follow its
    scrolling (slot "ViewportScrolled"(int), connected to the viewport's "IsScrolling").
    Message thread only. The dark areas and outlines are painted, with OpenGL running too: the
    view's window lays its painted components over its OpenGL frame. */
class TutoFocusComponent : public OpenGLRenderedSmartComponent,
                           public DeclarativeUI::ISmartComponentListener,
                           private juce::AsyncUpdater
{
public:
    static constexpr std::string_view kTag = "tuto_focus_component";
    static constexpr const char* kFontName = "Inter-Regular.ttf";
    static constexpr const char* kSidePanelName = "SidePanel Tabs Container";
    static constexpr const char* kKeyboardName = "Keyboard";
    static constexpr juce::uint32 kDefaultFocusColour = 0xFFFFFF00;
    /** Black with alpha 100. */
    static constexpr juce::uint32 kOverlayColour = 0x64000000;

    explicit TutoFocusComponent(const std::string& name);
    ~TutoFocusComponent() override;

    /** The creator of "tuto_focus_component"; throws CException on a malformed "focus-color",
        an unknown "viewport" or a viewport whose "IsScrolling" does not connect. */
    static std::unique_ptr<TutoFocusComponent> Create(const XmlNode& node, const std::string& title,
                                                      DeclarativeUI::SShared& shared);

    /** Recomputes the clear and dark areas, the outlines and the zones' places, and redraws.
        Does nothing while the overlay is hidden. */
    virtual void UpdateFocus();

    void SetFocusColour(juce::Colour colour);
    juce::Colour GetFocusColour() const noexcept { return mFocusColour; }
    /** Black on a bright focus colour, white otherwise. */
    juce::Colour GetLabelTextColour() const noexcept { return mLabelTextColour; }
    ZoomableComponent* GetViewport() const noexcept;
    void SetViewport(ZoomableComponent* zoomable) noexcept;

    /** Where clicks go through, in overlay coordinates, as of the last update. */
    const std::vector<juce::Rectangle<int>>& GetClearAreas() const noexcept { return mClearAreas; }
    const std::vector<juce::Rectangle<int>>& GetDarkAreas() const noexcept { return mDarkAreas; }
    bool IsShowingTooltips() const noexcept { return mShowTooltips; }
    const std::string& GetHoverId() const noexcept { return mHoverId; }

    // juce::Component
    bool hitTest(int x, int y) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void visibilityChanged() override;
    // SmartComponent
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void PaintComponent(juce::Graphics& g) override;
    void UpdateChildrenBounds() override;
    void RenderOpenGL() override;
    /** "focus-color" and "viewport" (read only). */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;
    // ISmartComponentListener
    void onSmartComponentResized(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentMoved(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentShown(DeclarativeUI::SmartComponent* component, bool shown) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    /** The current step's zones; their effectiveArea is where the overlay places them. */
    std::vector<TutoZone> zones;
    /** The current step's tooltips by zone id. */
    std::unordered_map<std::string, std::vector<TutoTooltip>> tooltips;
    /** The components the step names; the overlay listens to each. */
    std::vector<DeclarativeUI::SmartComponent*> focusedComponents;
    /** Every popup and window of the editor; the overlay listens to each. */
    std::vector<ATopLevelComponent*> topLevelComponents;
    /** The viewport's vertical view position at the last update. */
    int lastScrollY = 0;

private:
    void handleAsyncUpdate() override;
    void AddClearArea(juce::Rectangle<int> area);
    /** The effective areas of zones that have a parent, and the places of their tooltips. */
    void PlaceZones(std::vector<TutoZone>& placed, bool adjustForScroll);
    void PlaceTooltip(const TutoZone& zone, TutoTooltip& tooltip) const;
    int GetScrollPosition() const;
    bool LiesInViewport(DeclarativeUI::SmartComponent& component);
    /** Zones and tooltips back at their unscrolled places, for a new scroll reference of 0. */
    void ResetScrollReference();
    void LayOutTooltips(const TutoZone& zone);
    void ForgetWatched(DeclarativeUI::SmartComponent* component);

    juce::Component::SafePointer<ZoomableComponent> mViewport;
    std::string mViewportName;
    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mSidePanel;
    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mKeyboard;
    juce::Colour mKeyboardColour;

    std::vector<juce::Rectangle<int>> mClearAreas;
    std::vector<juce::Rectangle<int>> mDarkAreas;
    std::vector<std::vector<juce::Point<float>>> mOutlines;
    std::unordered_map<std::string, ZoomableComponent*> mOwnerCache;

    float mLastScale = 1.0f;
    juce::Colour mFocusColour { kDefaultFocusColour };
    juce::Colour mLabelTextColour { 0xFF000000 };
    juce::Colour mOverlayColour { kOverlayColour };
    juce::Font mFont;
    bool mShowTooltips = false;
    bool mFilterLabels = false;
    std::string mHoverId;
    float mLabelSize = 40.0f;
    float mTooltipFontHeight = 34.0f;
    std::atomic<bool> mDirty { false };
};

} // namespace Corvell::JuceCorvellLib
