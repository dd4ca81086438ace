#pragma once

#include <juce_dsp/juce_dsp.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One real forward FFT of 32-bit floats for the spectrum display: its length, the prepared
    transform and its work area, sized once per length.
    @code
    SpectrumFftHolder fft;
    if (fft.Resize(16384))
        fft.Forward(frame, bins);   // bins 0..N/2 as (re, im) pairs, unscaled
    @endcode
    A length that is not a power of two gets the transform of the next lower power of two;
    lengths below 2 or above 2^24 are refused. */
class SpectrumFftHolder
{
public:
    SpectrumFftHolder() = default;

    /** Prepares the transform for `length`; the current length changes nothing. False, with the
        holder left empty, when the transform or its buffers cannot be made. */
    bool Resize(std::uint64_t length);

    /** `source` holds GetLength() floats, `destination` at least GetLength() + 2: the complex
        bins 0..N/2 as interleaved (re, im) pairs. Does nothing while empty. */
    void Forward(const float* source, float* destination) noexcept;

    std::uint64_t GetLength() const noexcept { return mLength; }
    int GetOrder() const noexcept { return mOrder; }
    bool IsReady() const noexcept { return mSpec != nullptr; }
    /** The transform's work area, 2·length floats. */
    const std::vector<float>& GetWorkBuffer() const noexcept { return mWorkBuffer; }

private:
    void Clear() noexcept;

    std::uint64_t mLength = 0;
    int mOrder = 0;
    std::unique_ptr<juce::dsp::FFT> mSpec;
    std::vector<float> mWorkBuffer;
};

} // namespace Corvell::JuceCorvellLib
