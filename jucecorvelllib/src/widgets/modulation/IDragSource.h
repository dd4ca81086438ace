#pragma once

#include <cstdint>

namespace Corvell::JuceCorvellLib
{

/** What a modulation drag carries: the dragged component implements it, and receivers
    identify the source only through GetSourceIndex. A drop target accepts a drag exactly when
    the dragged component is an IDragSource. Message thread only. */
class IDragSource
{
public:
    /** The drag operation that carried this source is over. */
    virtual void OnDragEnded() = 0;
    /** The index of the modulation source being dragged. */
    virtual std::uint8_t GetSourceIndex() const = 0;
    virtual ~IDragSource() = default;
};

} // namespace Corvell::JuceCorvellLib
