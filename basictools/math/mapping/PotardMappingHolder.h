#pragma once

#include "basictools/math/mapping/PotardMapping.h"

#include <string>

namespace Corvell::MappingTools
{

/** A curve with a plain range, a reversal and display precisions: what parameter descriptions
    and widgets keep, by value, to convert between normalized values, plain values and text.

    Map and Unmap clamp, never allocate and may run on any thread while nobody assigns to the
    same holder. An absolute curve (harmonic, semitone-to-frequency, table) gives plain values
    itself and the range is not applied.
    @code
    PotardMappingHolder cutoff(20.0f, 20000.0f, kMappingLinear, 1.0f);
    float hz = cutoff.Map(0.5f);              // 10010
    std::string text = cutoff.ValueToText(hz, 0);
    @endcode
*/
class PotardMappingHolder
{
public:
    /** Linear over 0 to 1, precisions -1, not reversed. */
    PotardMappingHolder() noexcept;
    /** The curve of the kind over lo to hi (0 to 1 for kind 0); throws as PotardMapping does. */
    PotardMappingHolder(float lo, float hi, int kind, float order);
    PotardMappingHolder(float lo, float hi, int kind, float order, float center);
    /** An already built curve over lo to hi (0 to 1 for kind 0). */
    PotardMappingHolder(float lo, float hi, const PotardMapping& mapping) noexcept;

    PotardMappingHolder(const PotardMappingHolder& other) noexcept;
    PotardMappingHolder& operator=(const PotardMappingHolder& other) noexcept;
    /** Leaves the source with a linear curve; its range, precisions and reversal stay. */
    PotardMappingHolder(PotardMappingHolder&& other) noexcept;
    PotardMappingHolder& operator=(PotardMappingHolder&& other) noexcept;
    ~PotardMappingHolder() = default;

    /** Normalized to plain: reversed if set, clamped to [0, 1] (NaN gives 0), mapped, scaled. */
    float Map(float normalized) const noexcept;
    /** Plain to normalized, clamped to [0, 1] (NaN gives 0). */
    float Unmap(float plain) const noexcept;
    /** The display text: mode 0 with the precision, 1 with the fine precision, 2 with the fine
        precision where its extra digits are not all zeros. Another mode logs an error and
        is treated as 0. */
    std::string ValueToText(float plain, int mode) const;

    const IPotardMapping& GetCurve() const noexcept { return *mCurrent; }
    const PotardMapping& GetMapping() const noexcept { return mMapping; }
    void SetMapping(const PotardMapping& mapping) noexcept;

    float GetMin() const noexcept { return mLo; }
    float GetMax() const noexcept { return mHi; }
    void SetRange(float lo, float hi) noexcept;

    /** Digits after the decimal point; -1 chooses them from the value. */
    int GetPrecision() const noexcept { return mPrecision; }
    void SetPrecision(int precision) noexcept { mPrecision = precision; }
    int GetFinePrecision() const noexcept { return mFinePrecision; }
    void SetFinePrecision(int precision) noexcept { mFinePrecision = precision; }

    bool IsAbsolute() const noexcept { return mAbsolute; }
    bool IsReversed() const noexcept { return mReversed; }
    void SetReversed(bool reversed) noexcept { mReversed = reversed; }

    /** The digits that precision -1 stands for at this value. */
    static int AutomaticPrecision(float value) noexcept;

private:
    void RefreshCurrentCurve() noexcept;

    const IPotardMapping* mCurrent = nullptr;
    PotardMapping mMapping;
    float mLo = 0.0f;
    float mHi = 1.0f;
    int mPrecision = -1;
    int mFinePrecision = -1;
    bool mAbsolute = false;
    bool mReversed = false;
};

} // namespace Corvell::MappingTools
