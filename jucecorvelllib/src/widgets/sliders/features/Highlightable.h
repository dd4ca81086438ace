#pragma once

#include <cstdint>

namespace Corvell::JuceCorvellLib
{

/** A component with a highlighted region of values that others (a highlight container) can
    find, add and remove.
    Message thread only. */
class Highlightable
{
public:
    virtual ~Highlightable() = default;

    /** The id of the parameter that stores the region. */
    virtual std::int32_t GetHighlightParamId() const = 0;
    /** Creates a region at the current value when there is none. */
    virtual void AddHighlight() = 0;
    /** Removes the region. */
    virtual void RemoveHighlight() = 0;
};

} // namespace Corvell::JuceCorvellLib
