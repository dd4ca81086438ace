#pragma once

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** An image name that may name one picture of a strip: "knob.png[3]" is picture 3 of
    "knob.png".
    @code
    const StripReference reference = ParseStripReference("knob.png[3]"); // {"knob.png", 3}
    @endcode */
struct StripReference
{
    /** The file's name, without the index. */
    std::string mName;
    /** The picture named, or -1 for a plain name (or an index too large to hold). */
    std::int32_t mIndex = -1;
};

StripReference ParseStripReference(const std::string& text);

} // namespace Corvell::JuceCorvellLib
