#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include "basictools/math/mapping/PotardMappingHolder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/** The readers and the arithmetic the older slider family (Slider, DoubleSlider,
    HoverableSlider, Joystick) shares. */
namespace Corvell::JuceCorvellLib::SliderSupport
{

/** x toward zero, within the int range; NaN gives 0. */
std::int32_t TruncateToInt(double x) noexcept;
/** trunc(scaled) limited to [0, count − 1]; 0 when count < 1 or scaled is NaN. */
std::int32_t ClampIndex(double scaled, std::int32_t count) noexcept;
/** The float a text starts with; 0 without one. */
float ReadFloat(const std::string& text) noexcept;
/** The attribute's raw text. */
std::string ValueOf(const XmlAttribute* attribute);
/** A fraction of (0, 1]; anything else (NaN too) gives 1. */
float SanitizedInnerWidth(float value) noexcept;
/** A drag result past an end comes back in from the other end. */
float WrapCircular(float value) noexcept;
/** The value one notch of `steps` above (delta > 0) or below `value`, within 0..1. */
float StepOneNotch(float value, float delta, std::int32_t steps) noexcept;

/** Frame `frame` (from 1) of the strip `component` stores under `name`; null when there is none. */
juce::Image StripFrame(const DeclarativeUI::SmartComponent& component, const std::string& name, std::int32_t frame);
/** The component's "hover-color"; transparent when none is set. */
juce::Colour HoverColour(const DeclarativeUI::SmartComponent& component);

/** A Boolean attribute of exactly "0", "false", "1" or "true"; `defaultValue` when absent. */
bool ReadStrictBool(std::string_view name, const XmlNode& element, const XmlNode* style, bool defaultValue);
/** "image-nb": a signed decimal integer, else read after constant substitution from its leading
    number. A text without one, or one out of range, throws CException. */
std::int32_t ParseImageCount(const std::string& text, const DeclarativeUI::SShared& shared);
/** The count a strip's file name ends with after its last "_" ("knob_64.qstr" gives 64). A count
    past the int range gives none, or with `outOfRangeThrows` CException "stoi argument out of
    range" (the standard conversion's text). */
std::optional<std::int32_t> ImageCountFromName(const std::string& path, bool outOfRangeThrows = false);
/** "mapping", "mapping-min" and "mapping-max": none when all three are absent; with any of
    them, both bounds are required ("Attribute (mapping-min) required not defined"). */
std::optional<MappingTools::PotardMappingHolder> ReadMappingAttributes(const XmlNode& element, const XmlNode* style,
                                                                       const DeclarativeUI::SShared& shared);

} // namespace Corvell::JuceCorvellLib::SliderSupport
