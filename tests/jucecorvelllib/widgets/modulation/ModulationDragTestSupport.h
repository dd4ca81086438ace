#pragma once

#include "jucecorvelllib/src/widgets/modulation/IDragSource.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace KeystrandTest
{

/** What a modulation drag carries: receivers read only the source index. */
class FakeDragSource : public juce::Component, public Corvell::JuceCorvellLib::IDragSource
{
public:
    explicit FakeDragSource(std::uint8_t index = 1) : mIndex(index) {}
    void OnDragEnded() override { ++mEnded; }
    std::uint8_t GetSourceIndex() const override { return mIndex; }

    std::uint8_t mIndex;
    int mEnded = 0;
};

/** The toolkit's description of a drag of `dragged`. */
inline juce::DragAndDropTarget::SourceDetails Carrying(juce::Component& dragged)
{
    return {juce::var(juce::String()), &dragged, {5, 5}};
}

} // namespace KeystrandTest
