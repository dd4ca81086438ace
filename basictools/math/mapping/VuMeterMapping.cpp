#include "basictools/math/mapping/VuMeterMapping.h"

#include <cmath>
#include <cstring>

namespace Corvell::MappingTools
{

namespace
{
// Needle segments by gain: above `gain`, r = slope * log10(g) + offset. The segments meet at
// 0, -20, -30, -40, -50, -60 and -70 dB.
struct VuSegment
{
    float gain;
    float slope;
    float offset;
};

constexpr VuSegment kVuSegments[] = {
    { 0.1f, 0.5f, 1.0f },
    { 0.031622775f, 0.4f, 0.9f },
    { 0.01f, 0.3f, 0.75f },
    { 0.0031622776f, 0.15f, 0.45f },
    { 0.001f, 0.05f, 0.2f },
    { 0.00031622776f, 0.1f, 0.35f },
};
} // namespace

float VuMeterMapping::Map(float x) const
{
    return x == 1.0f ? 1.0f : 0.0f;
}

float VuMeterMapping::Unmap(float y) const
{
    const float gain = std::pow(10.0f, -3.0f * y);
    const float level = std::log10(gain);
    float needle = 0.0f;
    for (const VuSegment& segment : kVuSegments)
    {
        if (gain > segment.gain)
        {
            needle = segment.slope * level + segment.offset;
            break;
        }
    }
    return 1.0f - needle;
}

void VuMeterMapping::MapBlock(float* values, uint32_t count) const
{
    // Four lanes of the baseline instruction set are enough for a step: no kernel of its own.
    typedef float Lanes __attribute__((vector_size(16)));
    typedef int32_t Mask __attribute__((vector_size(16)));
    const Lanes one = Lanes {} + 1.0f;
    uint32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        Lanes x;
        std::memcpy(&x, values + i, sizeof(x));
        x = (Lanes)((x == one) & (Mask)one);
        std::memcpy(values + i, &x, sizeof(x));
    }
    for (; i < count; ++i)
        values[i] = values[i] == 1.0f ? 1.0f : 0.0f;
}

} // namespace Corvell::MappingTools
