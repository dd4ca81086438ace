#pragma once

#include "jucecorvelllib/src/widgets/meters/IVuMeter.h"
#include "jucecorvelllib/src/widgets/meters/VuMeter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A meter revealed from an image, or showing the frame of an image strip for its level,
    with a held peak drawn from "peak-image". */
class ImageVuMeter : public IVuMeter
{
public:
    using IVuMeter::IVuMeter;

    static std::unique_ptr<ImageVuMeter> Create(const XmlNode& element, const std::string& title,
                                                DeclarativeUI::SShared& shared);

    void ReadAttributes(const XmlNode& node, DeclarativeUI::SShared& shared) override;
    bool NeedsRepaint(float oldValue, float newValue, bool isPeak) const override;
    void UpdateLevelFrame() override;
    void UpdatePeakFrame() override;
    void PaintComponent(juce::Graphics& g) override;

    /** Loads the level image or strip and the peak image; throws when one cannot be found. */
    void LoadImages(const std::string& fgPath, std::int32_t count, std::string peakPath);
    /** Where the peak is drawn now; empty when it is not shown. */
    juce::Rectangle<int> GetPeakBounds() const;

    std::int32_t mImageCount = 0;
    std::int32_t mFrame = 1;
    std::int32_t mPeakIndex = -1;
    std::int32_t mPeakOverlap = 0;
    VuMeterPeakImages mPeakImages;
};

} // namespace Corvell::JuceCorvellLib
