#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include "basictools/math/mapping/PotardMappingHolder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** What a graduation reads from its node (or its predefined style). */
struct GraduationComponentAttributes
{
    std::int32_t mPadding = 0;
    MappingTools::PotardMappingHolder mMapping;
    float mStep = 0.1f;
    /** A GraduationComponent::Style. */
    std::int32_t mStyle = 0;
    float mFactor = 1.0f;
    std::int32_t mMinDistance = 15;
    bool mDrawText = true;
    float mLineWidth = 8.0f;
    float mLineDistance = 4.0f;
};

/** A scale of ticks and value labels along one side, laid out through a value mapping: a
    parameter's ("param") or one made of "mapping-type", "mapping-min" and "mapping-max".
    @code
    <graduation title="Cutoff Scale" param="Cutoff" style="bottom-to-top" graduation-step="1000"
                min-distance="15" w="40" h="200" text-color="FFA0A0A0" fontsize="10"/>
    @endcode
    A tick sits at each multiple of "graduation-step" inside the range, at least "min-distance"
    pixels from the one before, and at both ends; labels are the values × "factor". The text
    colour, font and justification are the component's text settings. GUI thread only. */
class GraduationComponent : public DeclarativeUI::SmartComponent
{
public:
    enum Style : std::int32_t
    {
        kBottomToTop = 0,
        kTopToBottom = 1,
        kLeftToRight = 2,
        kRightToLeft = 3
    };

    /** A layout passes over at most this many steps: a tiny step gives no endless loop. */
    static constexpr std::int64_t kMaxSteps = 100000;

    /** The creator of "graduation"; throws CException on a mapping given twice and on an
        unknown "style". */
    static std::unique_ptr<GraduationComponent> Create(const XmlNode& element, const std::string& title,
                                                       DeclarativeUI::SShared& shared);


    GraduationComponent(const std::string& title, const GraduationComponentAttributes& attributes);

    /** The ticks of the current size: (position in pixels, label value). */
    const std::vector<std::pair<float, float>>& GetTicks() const noexcept { return mTicks; }
    /** Recomputes the ticks for the current size. */
    void ComputeTicks();

    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void PaintComponent(juce::Graphics& g) override;

private:
    bool IsVertical() const noexcept { return mStyle == kBottomToTop || mStyle == kTopToBottom; }

    std::int32_t mPadding;
    MappingTools::PotardMappingHolder mMapping;
    float mStep;
    std::int32_t mStyle;
    float mFactor;
    std::int32_t mMinDistance;
    int mRefHeight = 0;
    int mRefWidth = 0;
    bool mDrawText;
    float mLineWidth;
    float mLineDistance;
    std::vector<std::pair<float, float>> mTicks;
};

} // namespace Corvell::JuceCorvellLib
