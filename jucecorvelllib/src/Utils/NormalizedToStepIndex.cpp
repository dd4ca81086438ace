#include "jucecorvelllib/src/Utils/NormalizedToStepIndex.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Corvell::JuceCorvellLib
{

int NormalizedToStepIndex(float value, int stepCount) noexcept
{
    if (stepCount < 1)
        return 0;
    const float product = value * static_cast<float>(stepCount);
    // Out of range or NaN takes the lowest integer, as the processor's truncating conversion
    // does, so such values end up at step 0 below.
    int index = std::numeric_limits<int>::min();
    if (std::isfinite(product) && product > -2147483648.0f && product < 2147483648.0f)
        index = static_cast<int>(product);
    if (index > stepCount - 1)
        index = stepCount - 1;
    return index < 1 ? 0 : index;
}

} // namespace Corvell::JuceCorvellLib
