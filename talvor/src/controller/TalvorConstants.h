#pragma once

/** Texts that only the product defines: the attribute names of the component effects, the
    widget editor's preview, the liked tag, and the parameter names that the modulation strip
    components bind in order.
    @code
    const std::string xml = Talvor::kWidgetPreviewHead + widgetXml + Talvor::kWidgetPreviewTail;
    @endcode
    All are built before any entry point runs and never change. */

#include <array>
#include <string>
#include <string_view>

namespace Corvell::Talvor
{

// Component effects
extern const std::string kShadowWord;
extern const std::string kShadowColourAttribute;
extern const std::string kShadowRadiusAttribute;
extern const std::string kShadowOffsetAttribute;
extern const std::string kDropPrefix;
extern const std::string kInnerPrefix;
extern const std::string kEffectCacheSuffix;
extern const std::string kEffectOnSuffix;
extern const std::string kDropShadowElement;
extern const std::string kDropShadowApproximationAttribute;
extern const std::string kInnerShadowElement;
extern const std::string kInnerShadowOverChildrenAttribute;
extern const std::string kInnerShadowApproximationAttribute;
extern const std::string kDualInnerShadowElement;
extern const std::string kDualInnerShadowOverChildrenAttribute;
extern const std::string kDualInnerShadowApproximationAttribute;

// User presets
extern const std::string kLikedTagName;

// The maker's product pages: the resources page is the address, the name and "/resources"
extern const std::string kProductPagesAddress;
extern const std::string kProductWebName;

// Widget editor preview
extern const std::string kWidgetPreviewHead;
extern const std::string kWidgetPreviewTail;
extern const std::string kWidgetPreviewMessageElement;
extern const std::string kElementClose;
extern const std::string kWidgetPreviewTextAttribute;
extern const std::string kWidgetPreviewText;

/** The preview of a widget: its XML inside the preview frame, or the frame with the
    "nothing to show" message when the widget has no description. */
std::string MakeWidgetPreviewXml(const std::string& widgetXml);

// Parameter names the modulation strip components bind, in binding order
inline constexpr std::array<std::string_view, 5> kLayerPartsOrganizerParams = {
    "layer-part-organization", "multisample1-routing", "multisample2-routing", "synth1-routing", "synth2-routing"
};
inline constexpr std::array<std::string_view, 9> kModulationPropertiesParams = {
    "current-mod-src", "current-mod-dest", "first-amount",  "first-activated",  "first-remap-curve",
    "first-sum-result", "base-param",      "preset-loading", "__param_getter__"
};
inline constexpr std::array<std::string_view, 2> kModKnobBgParams = { "current-mod-dest", "current-mod-src" };
inline constexpr std::array<std::string_view, 5> kTalvorBgParams = { "LayerPartsRouting", "Engine0Bypass",
                                                                    "Engine1Bypass", "Engine2Bypass",
                                                                    "Engine3Bypass" };
inline constexpr std::array<std::string_view, 4> kMultiSampleKbdRangeParams = { "playable-notes", "kbd-offset",
                                                                                "tuning-mode", "note-pressed" };
inline constexpr std::array<std::string_view, 11> kTalvorKeyboardPopupParams = {
    "playable-notes-1", "kbd-offset-1", "tuning-mode-1", "bypass-1", "part-position-1", "playable-notes-2",
    "kbd-offset-2",     "tuning-mode-2", "bypass-2",     "part-position-2", "synth-play-mode"
};
/** The keyboard offsets, in semitones, that the items of a "kbd-offset" parameter stand for. */
inline constexpr std::array<int, 13> kKeyboardOffsets = { -24, -19, -17, -12, -7, -5, 0, 5, 7, 12, 17, 19, 24 };

} // namespace Corvell::Talvor
