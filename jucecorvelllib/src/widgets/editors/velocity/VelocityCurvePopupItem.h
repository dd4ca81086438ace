#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <string>

namespace Corvell::JuceCorvellLib
{

class VelocityProfileMenu;

/** One row of the velocity profile menu: the profile's name and, on a user profile, the
    delete cross at the right end (the icon font's U+E905, two strokes when the font lacks
    it). A press on the rightmost 7 % of a user row asks the menu to delete that profile. */
class VelocityCurvePopupItem : public DeclarativeUI::SmartComponent
{
public:
    /** The part of the width, from the left, beyond which a press deletes. */
    static constexpr float kDeleteZone = 0.93f;

    VelocityCurvePopupItem(const std::string& name, bool user, bool current, juce::Colour highlightedTextColour,
                           VelocityProfileMenu& menu);
    ~VelocityCurvePopupItem() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void PaintComponent(juce::Graphics& g) override;

    bool IsUser() const noexcept { return mUser; }
    bool IsCurrent() const noexcept { return mCurrent; }
    /** The colour the name is drawn in now. */
    juce::Colour GetNameColour() const;

private:
    bool IsHighlightedByMenu() const;

    juce::Font mIconFont;
    bool mHasIconFont = false;
    bool mUser;
    bool mCurrent;
    juce::Colour mHighlightedTextColour;
    VelocityProfileMenu& mMenu;
};

} // namespace Corvell::JuceCorvellLib
