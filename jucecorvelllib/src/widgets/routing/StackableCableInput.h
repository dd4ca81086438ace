#pragma once

#include "jucecorvelllib/src/widgets/routing/CableInput.h"
#include "jucecorvelllib/src/widgets/routing/IStackableCableIO.h"

namespace Corvell::JuceCorvellLib
{

/** An input jack ("stackable_cableinput") that takes one cable and draws its ring in
    "highlight-color" (default red at 60 % opacity) while shown.
    Slot "SetHighlightColor"(string): a colour text; a malformed one is logged and ignored. */
class StackableCableInput : public CableInput, public IStackableCableIO
{
public:
    static std::unique_ptr<StackableCableInput> Create(const XmlNode& element, const std::string& title,
                                                       DeclarativeUI::SShared& shared);

    StackableCableInput(const std::string& name, std::int32_t paramId, std::int32_t noneIndex,
                        std::int32_t bypassIndex, juce::Colour highlightColour);
    ~StackableCableInput() override;

    std::int32_t AddCable() override;
    void RemoveCable() override;
    bool CanAcceptCable() const override { return mFree; }
    std::int32_t GetNbCables() const override { return mFree ? 0 : 1; }

    void paint(juce::Graphics& g) override;
    juce::Colour GetHighlightColour() const noexcept { return mHighlightColour; }

    static juce::Colour DefaultHighlightColour();

private:
    bool mFree = true;
    juce::Colour mHighlightColour;
};

} // namespace Corvell::JuceCorvellLib
