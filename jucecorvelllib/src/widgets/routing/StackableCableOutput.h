#pragma once

#include "jucecorvelllib/src/widgets/routing/CableOutput.h"
#include "jucecorvelllib/src/widgets/routing/IStackableCableIO.h"

namespace Corvell::JuceCorvellLib
{

/** An output jack ("stackable_cableoutput") that takes up to "stack-max" cables (an
    expression over the GUI constants, 1 when absent) and draws its ring in "highlight-color"
    (default green at 60 % opacity) while shown.
    Slot "SetHighlightColor"(string): a colour text; a malformed one is logged and ignored. */
class StackableCableOutput : public CableOutput, public IStackableCableIO
{
public:
    static std::unique_ptr<StackableCableOutput> Create(const XmlNode& element, const std::string& title,
                                                        DeclarativeUI::SShared& shared);

    StackableCableOutput(const std::string& name, std::string outTarget, juce::Colour cableColour,
                         std::int32_t stackMax, juce::Colour highlightColour);
    ~StackableCableOutput() override;

    std::int32_t AddCable() override;
    void RemoveCable() override;
    bool CanAcceptCable() const override { return mNbCables < mStackMax; }
    std::int32_t GetNbCables() const override { return mNbCables; }

    void paint(juce::Graphics& g) override;
    juce::Colour GetHighlightColour() const noexcept { return mHighlightColour; }
    std::int32_t GetStackMax() const noexcept { return mStackMax; }

    static juce::Colour DefaultHighlightColour();

private:
    std::int32_t mNbCables = 0;
    std::int32_t mStackMax;
    juce::Colour mHighlightColour;
};

} // namespace Corvell::JuceCorvellLib
