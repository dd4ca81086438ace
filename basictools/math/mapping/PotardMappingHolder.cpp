/*
 * Converts between normalized values, plain values and display text by combining a curve with a
 * range and a reversal. Map reverses, clamps, applies the curve and scales; Unmap takes those
 * steps backwards. Both go through a cached pointer that may point into the holder's own mapping,
 * so construction, assignment and SetMapping must refresh it.
 */
#include "basictools/math/mapping/PotardMappingHolder.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/FloatToString.h"

#include <algorithm>
#include <utility>

namespace Corvell::MappingTools
{

PotardMappingHolder::PotardMappingHolder() noexcept
{
    RefreshCurrentCurve();
}

PotardMappingHolder::PotardMappingHolder(float lo, float hi, int kind, float order)
    : PotardMappingHolder(lo, hi, kind, order, kDefaultMappingCenter)
{
}

// The mapping is built first, so a bad kind or parameter throws before the rest is set up.
PotardMappingHolder::PotardMappingHolder(float lo, float hi, int kind, float order, float center)
    : mMapping(kind, order, center)
    , mLo(kind == kMappingNone ? 0.0f : lo)
    , mHi(kind == kMappingNone ? 1.0f : hi)
{
    RefreshCurrentCurve();
}

PotardMappingHolder::PotardMappingHolder(float lo, float hi, const PotardMapping& mapping) noexcept
    : mMapping(mapping)
    , mLo(mapping.GetKind() == kMappingNone ? 0.0f : lo)
    , mHi(mapping.GetKind() == kMappingNone ? 1.0f : hi)
{
    RefreshCurrentCurve();
}

// mCurrent is not copied: it could point at the curve inside the other holder and dangle once that
// is gone.
PotardMappingHolder::PotardMappingHolder(const PotardMappingHolder& other) noexcept
    : mMapping(other.mMapping)
    , mLo(other.mLo)
    , mHi(other.mHi)
    , mPrecision(other.mPrecision)
    , mFinePrecision(other.mFinePrecision)
    , mReversed(other.mReversed)
{
    RefreshCurrentCurve();
}

PotardMappingHolder& PotardMappingHolder::operator=(const PotardMappingHolder& other) noexcept
{
    if (this != &other)
    {
        mMapping = other.mMapping;
        mLo = other.mLo;
        mHi = other.mHi;
        mPrecision = other.mPrecision;
        mFinePrecision = other.mFinePrecision;
        mReversed = other.mReversed;
        // Must follow the mapping assignment, which may put another curve type in the variant and
        // end the old one's life.
        RefreshCurrentCurve();
    }
    return *this;
}

PotardMappingHolder::PotardMappingHolder(PotardMappingHolder&& other) noexcept
    : PotardMappingHolder(std::as_const(other))
{
    // Drops the source's reference to a custom curve, if it had one.
    other.SetMapping(PotardMapping());
}

PotardMappingHolder& PotardMappingHolder::operator=(PotardMappingHolder&& other) noexcept
{
    // Without this test a self-move would reset the holder's own curve to linear.
    if (this != &other)
    {
        *this = std::as_const(other);
        other.SetMapping(PotardMapping());
    }
    return *this;
}

void PotardMappingHolder::SetMapping(const PotardMapping& mapping) noexcept
{
    mMapping = mapping;
    RefreshCurrentCurve();
}

void PotardMappingHolder::SetRange(float lo, float hi) noexcept
{
    mLo = lo;
    mHi = hi;
}

void PotardMappingHolder::RefreshCurrentCurve() noexcept
{
    // Caching the pointer and the flag spares Map and Unmap a variant visit and a virtual call.
    mCurrent = &mMapping.Get();
    mAbsolute = mCurrent->IsAbsolute();
}

float PotardMappingHolder::Map(float normalized) const noexcept
{
    if (mReversed)
        normalized = 1.0f - normalized;
    const float x = ClampUnit(normalized);
    if (mAbsolute)
        return mCurrent->Map(x);
    // Over 20 to 20000, linear and reversed, 0.25 becomes 0.75 and gives 20 + 19980 * 0.75 =
    // 15005.
    return mLo + (mHi - mLo) * mCurrent->Map(x);
}

float PotardMappingHolder::Unmap(float plain) const noexcept
{
    float t = plain;
    if (!mAbsolute)
    {
        // The range may run downwards, while std::clamp needs its lower bound first.
        t = std::clamp(plain, std::min(mLo, mHi), std::max(mLo, mHi));
        // An empty range would divide by zero, so it counts as 0. From 10 down to 0, plain 2.5
        // gives -7.5 / -10 = 0.75.
        t = mHi == mLo ? 0.0f : (t - mLo) / (mHi - mLo);
    }
    float n = mCurrent->Unmap(t);
    // Map reverses before the curve, so the reversal is undone after the inverse.
    if (mReversed)
        n = 1.0f - n;
    return ClampUnit(n);
}

int PotardMappingHolder::AutomaticPrecision(float value) noexcept
{
    return JuceCorvellLib::Utils::AutomaticDecimals(value);
}

std::string PotardMappingHolder::ValueToText(float plain, int mode) const
{
    using JuceCorvellLib::Utils::FloatToString;
    if (mode == 1)
        return FloatToString(plain, mFinePrecision);
    if (mode != 2)
    {
        if (mode != 0)
            CLog::LogError("internal", "PotardMappingHolder::ValueToText: unknown mode ", mode, ", using mode 0");
        return FloatToString(plain, mPrecision);
    }

    // Automatic precisions are resolved to digit counts here because the two are compared and
    // subtracted below.
    const int precision = mPrecision < 0 ? AutomaticPrecision(plain) : mPrecision;
    const int fine = mFinePrecision < 0 ? AutomaticPrecision(plain) : mFinePrecision;
    if (fine <= precision)
        return FloatToString(plain, precision);

    // The fine digits show only when they add something: 1.500 at precisions 1 and 3 is "1.5".
    std::string text = FloatToString(plain, fine);
    const size_t extra = static_cast<size_t>(fine - precision);
    // The size test keeps the subtraction from wrapping. 1.250 at precisions 1 and 3 ends in "50",
    // so it stays whole.
    if (text.size() > extra && text.find_first_not_of('0', text.size() - extra) == std::string::npos)
    {
        text.erase(text.size() - extra);
        // At precision 0 the cut leaves a bare point: 2.00 becomes "2." and then "2".
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    return text;
}

} // namespace Corvell::MappingTools
