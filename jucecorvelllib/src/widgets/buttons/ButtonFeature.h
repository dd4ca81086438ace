#pragma once

#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <cstddef>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
class SmartComponent;
} // namespace DeclarativeUI

class IButton;

/** The base of every feature that a ButtonComposer joins to an IButton.

    A feature reaches its button only through GetButton, and only from its SetAttributes on
    (the composition is not complete in its constructor). Besides SetAttributes, a feature
    may have, as plain member functions that the composition calls directly:
    @code
    void Paint(juce::Graphics& g);                       // after the button's painting
    void UpdateBeforePaint();                            // after the button's pre-paint hook
    void UpdateArea();                                   // after the button's UpdateChildrenBounds
    std::optional<float> GetValueForState(bool state);   // the value a state change writes
    static constexpr bool kStateIgnoresValue = true;     // the look never follows the parameter
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);
    @endcode
    Message thread only. */
class ButtonFeature
{
public:
    ButtonFeature() = default;
    virtual ~ButtonFeature() = default;
    ButtonFeature(const ButtonFeature&) = delete;
    ButtonFeature& operator=(const ButtonFeature&) = delete;

    /** The composed button. */
    virtual IButton& GetButton() = 0;
    virtual const IButton& GetButton() const = 0;
    /** The same object as a component. */
    virtual DeclarativeUI::SmartComponent& GetComponent() = 0;

    void SetAttributes(const XmlNode*, const XmlNode*, DeclarativeUI::SShared&) {}
    static void DescribeAttributes(DeclarativeUI::AttributesTable&) {}

    /** The six state looks of a feature, in the order of their prefixes. */
    enum StateLook : std::size_t
    {
        kBaseLook = 0,
        kHoverLook,
        kDisableLook,
        kActiveLook,
        kHoverActiveLook,
        kDisableActiveLook,
        kLookCount
    };

    /** The look of the button's present state: disabled first, then hovered, each with its
        active variant. */
    static StateLook CurrentLook(const IButton& button);

    /** The table parser of a one-letter side attribute ("switch-pos", "icon-auto-position"). */
    static DeclarativeUI::AttributeValue ParseSide(const std::string& text, const std::string& holderName);
};

} // namespace Corvell::JuceCorvellLib
