#pragma once

#include "jucecorvelllib/src/widgets/modulation/IModulationEditor.h"

namespace KeystrandTest
{

/** An owner whose hover, index and area a test sets. */
class FakeModulationOwner : public Corvell::JuceCorvellLib::IModulationEditor::OwnerComp
{
public:
    bool IsOwnerHovered() const override { return mHovered; }
    std::int32_t GetOwnerIndex() const override { return mIndex; }
    juce::Rectangle<int> GetOwnerArea() const override { return mArea; }

    bool mHovered = true;
    std::int32_t mIndex = 2;
    juce::Rectangle<int> mArea {0, 50, 100, 20};
};

} // namespace KeystrandTest
