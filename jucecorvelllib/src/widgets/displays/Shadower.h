#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** A wrapper that draws a drop shadow under its one child, scaled with its own height.
    @code
    <shadower title="Save Shadow" x="0" y="0" w="60" h="24" radius="4" off-x="2" off-y="2" alpha="0.4">
      <button title="Save" .../>
    </shadower>
    @endcode
    The shadow goes when the child is hidden and, around a button, in one toggle state
    ("toggle-mode": 1 only while off, other non-zero values only while on, 0 either).
    GUI thread only. */
class Shadower : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    explicit Shadower(const std::string& name);
    ~Shadower() override;

    /** Reads "radius" (4), "off-x" (2), "off-y" (2), "alpha" (0.4), "clip-shadow" (false) and
        "toggle-mode" (1) from the node or its style. */
    static std::unique_ptr<Shadower> Create(const XmlNode& element, const std::string& title,
                                            DeclarativeUI::SShared& shared);

    /** Makes the pixel values relative to the height; exactly one child is required. */
    void UpdateAfterChildrenLoading() override;
    void PaintComponent(juce::Graphics& g) override;

    void onSmartComponentStateChanged(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentShown(DeclarativeUI::SmartComponent* component, bool shown) override;
    void onSmartComponentResized(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentMoved(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    /** Takes `other`'s shadow settings in pixels at its height, so that this shadower, at the
        same height, casts the same shadow once its child is loaded. */
    void CopyShadowSettings(const Shadower& other);

    bool IsShadowVisible() const noexcept { return mShadowVisible; }
    /** The shadow's colour, blur radius and offset at the present height. */
    juce::DropShadow GetDropShadow() const;

    float mOffsetX = 2.0f;
    float mOffsetY = 2.0f;
    float mRadius = 4.0f;
    float mAlpha = 0.4f;
    bool mClipShadow = false;
    std::int32_t mToggleMode = 1;

private:
    /** The one child, once the children are loaded. */
    juce::Component* GetChild() const;
    bool ComputeShadowVisible() const;
    void UpdateShadowVisible();

    bool mShadowVisible = true;
    /** The values were divided by the height (a component without one keeps pixels). */
    bool mRelative = false;
    DeclarativeUI::SmartComponent* mListened = nullptr;
};

} // namespace Corvell::JuceCorvellLib
