/*
 * Prepares a power-of-two FFT once per length and then runs it on frame after frame. Resize
 * empties the holder before it tries anything, so each failure path leaves no transform and
 * Forward does nothing. Forward works in a buffer of its own, which leaves the caller's source
 * untouched.
 */
#include "jucecorvelllib/src/widgets/displays/Spectrum/SpectrumFftHolder.h"

#include "basictools/log/CLog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace Corvell::JuceCorvellLib
{

namespace
{
// 16 M samples is over five minutes at 48 kHz; longer windows would only exhaust memory (the
// spectrum keeps several buffers of the length per stream).
constexpr int kMaxOrder = 24;
} // namespace

void SpectrumFftHolder::Clear() noexcept
{
    mLength = 0;
    mOrder = 0;
    mSpec.reset();
    mWorkBuffer = {};
}

bool SpectrumFftHolder::Resize(std::uint64_t length)
{
    if (length == mLength)
        return IsReady();
    Clear();
    if (length < 2)
    {
        CLog::Log("gui", kLogError, "Spectrum FFT: length ", length, " is too short for a transform");
        return false;
    }
    // Rounds down to a power of two: length 1000 gives order 9, a transform of 512 points.
    const int order = static_cast<int>(std::floor(std::log2(static_cast<double>(length))));
    if (order > kMaxOrder)
    {
        CLog::Log("gui", kLogError, "Spectrum FFT: length ", length, " is too long for a transform");
        return false;
    }
    try
    {
        auto spec = std::make_unique<juce::dsp::FFT>(order);
        if (spec->getSize() != (1 << order))
        {
            CLog::Log("gui", kLogError, "Spectrum FFT: the transform of order ", order, " could not be prepared");
            return false;
        }
        // Allocated before mSpec is set, so IsReady() cannot report a transform that has no work
        // area.
        mWorkBuffer.assign(static_cast<std::size_t>(2) << order, 0.0f);
        mSpec = std::move(spec);
    }
    catch (const std::bad_alloc&)
    {
        Clear();
        CLog::Log("gui", kLogError, "Spectrum FFT: no memory for a transform of length ", length);
        return false;
    }
    mLength = length;
    mOrder = order;
    return true;
}

void SpectrumFftHolder::Forward(const float* source, float* destination) noexcept
{
    if (mSpec == nullptr)
        return;
    const std::size_t size = static_cast<std::size_t>(mSpec->getSize());
    std::memcpy(mWorkBuffer.data(), source, size * sizeof(float));
    std::fill(mWorkBuffer.begin() + static_cast<std::ptrdiff_t>(size), mWorkBuffer.end(), 0.0f);
    mSpec->performRealOnlyForwardTransform(mWorkBuffer.data(), true);
    // N/2 + 1 complex bins take N + 2 floats; a size of 8 yields 5 bins, 10 floats.
    std::memcpy(destination, mWorkBuffer.data(), (size + 2) * sizeof(float));
}

} // namespace Corvell::JuceCorvellLib
