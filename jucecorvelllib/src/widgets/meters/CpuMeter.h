#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A percentage read-out of one parameter (XML tag "cpumeter"): the normalized value times 100,
    truncated, followed by "%", over the component's fill colour.
    @code
    <cpumeter title="Cpu" param="CpuLoad" text-color="white" bg-color="ff202020" x="0" y="0" w="40" h="16"/>
    @endcode
    GUI thread only. */
class CpuMeter : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static constexpr const char* kTag = "cpumeter";

    CpuMeter(const std::string& name, const DeclarativeUI::ParametersAttributes& parameters);
    ~CpuMeter() override;

    /** Binds "param" (required) and shows its value at once. */
    static std::unique_ptr<CpuMeter> Create(const XmlNode& element, const std::string& title,
                                            DeclarativeUI::SShared& shared);

    /** Sets the text only when the whole percentage changes. */
    void UpdateViewFromModel(std::int32_t paramId) override;
    /** The fill colour over the whole bounds, then the text, border and foreground; no images
        or hover and disabled states. */
    void PaintComponent(juce::Graphics& g) override;

private:
    std::int32_t mLastPercent = -1;
};

} // namespace Corvell::JuceCorvellLib
