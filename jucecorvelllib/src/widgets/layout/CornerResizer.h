#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class IWindowResizer;
class UIBuilder;
} // namespace DeclarativeUI

// The names the corner resizers exchange with the GUI XML.
inline constexpr const char* kScaleCornerTag = "scalecornercomponent";
inline constexpr const char* kResizableCornerTag = "resizablecornercomponent";
inline constexpr const char* kCornerResizersAttribute = "resizers";
inline constexpr const char* kCornerAttachedCompAttribute = "attached_comp";
inline constexpr const char* kCornerModeAttribute = "mode";
inline constexpr const char* kCornerMinWidthAttribute = "min-width";
inline constexpr const char* kCornerMinHeightAttribute = "min-height";
inline constexpr const char* kCornerMaxHeightAttribute = "max-height";
inline constexpr const char* kCornerModeUniform = "uniform";
inline constexpr const char* kCornerModeVertical = "vertical";
inline constexpr const char* kCornerModeHorizontal = "horizontal";

/** The limits a corner drag keeps; an aspect ratio of 0 is free. */
struct SizeConstraints
{
    int minWidth = 0;
    int maxWidth = 0x3FFFFFFF;
    int minHeight = 0;
    int maxHeight = 0x3FFFFFFF;
    double aspectRatio = 0.0;

    /** Fits `bounds` in place; `previous` (the current bounds) decides which side the ratio
        follows. A maximum below its minimum gives way to the minimum. */
    void Apply(juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous) const;
};

/** A screen length measured from the top-left corner of `parent`; none without a display. */
using AvailableLengthQuery = std::function<std::optional<int>(const juce::Component& parent)>;
/** The screen height below the top of `parent`. */
std::optional<int> DesktopAvailableHeight(const juce::Component& parent);
/** The screen width right of the left edge of `parent`. */
std::optional<int> DesktopAvailableWidth(const juce::Component& parent);

/** The common part of the two corners: it sits in the bottom-right corner of its parent
    SmartComponent (the view it resizes) and follows the parent's size. */
class CornerResizer : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    explicit CornerResizer(const std::string& name);

    void UpdateAfterChildrenLoading() override;
    void onSmartComponentResized(DeclarativeUI::SmartComponent* component) override;

    const SizeConstraints& GetConstraints() const noexcept { return mConstraints; }
    /** Replaceable for hosts and tests without a desktop. A height of 0 or less counts as
        unknown: headless displays report none. */
    AvailableLengthQuery mAvailableHeight = &DesktopAvailableHeight;
    AvailableLengthQuery mAvailableWidth = &DesktopAvailableWidth;

protected:
    DeclarativeUI::SmartComponent* GetSmartParent() const;
    /** The available height, when it is known and positive. */
    std::optional<int> UsableAvailableHeight(const juce::Component& parent) const;
    /** The available width, when it is known and positive. */
    std::optional<int> UsableAvailableWidth(const juce::Component& parent) const;
    /** `minimum` and `maximum` as minHeight and maxHeight, both capped by the available height. */
    void SetHeightLimits(const juce::Component& parent, int minimum, int maximum);

    SizeConstraints mConstraints;
};

} // namespace Corvell::JuceCorvellLib
