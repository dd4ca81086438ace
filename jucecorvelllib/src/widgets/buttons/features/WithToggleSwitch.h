#pragma once

#include "jucecorvelllib/src/graphics/ADrawable.h"
#include "jucecorvelllib/src/graphics/ShadowEffect.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonFeature.h"

#include <array>
#include <cstdint>

namespace Corvell::JuceCorvellLib
{

/** A switch knob over the button: at the "switch-pos" edge while inactive, at the
    "switch-active-pos" edge while active, with a look per state and an optional shadow:
    @code
    <ibutton type="toggle-switch" w="100" h="40" switch-w="30" switch-h="30" switch-bg-color="white"
             switch-active-bg-color="ff3080ff" switch-drop-shadow="1" switch-drop-shadow-radius="4"/>
    @endcode
    The knob is placed once, when the attributes are read; later resizes scale it with the
    button. */
class WithToggleSwitch : public ButtonFeature
{
public:
    WithToggleSwitch();

    void SetAttributes(const XmlNode* node, const XmlNode* style, DeclarativeUI::SShared& shared);
    /** The knob of the present state, its shadow first. */
    void Paint(juce::Graphics& g);
    /** Follows the button's size and scale. */
    void UpdateArea();
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);

    ADrawable& GetSwitchDrawable(StateLook look) noexcept { return mSwitch[look]; }
    std::int32_t GetInactivePosition() const noexcept { return mInactivePosition; }
    std::int32_t GetActivePosition() const noexcept { return mActivePosition; }
    const ShadowEffect& GetShadow() const noexcept { return mShadow; }

    /** Puts `drawable` at `side` of `area`, keeping its size: centred across, a margin from
        the edge as wide as across; (0, 0) for any other side. */
    static void Place(ADrawable& drawable, std::int32_t side, const juce::Rectangle<float>& area);

private:
    std::array<ADrawable, kLookCount> mSwitch;
    std::int32_t mInactivePosition = ADrawable::kLeft;
    std::int32_t mActivePosition = ADrawable::kRight;
    ShadowEffect mShadow;
};

} // namespace Corvell::JuceCorvellLib
