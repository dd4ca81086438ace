// A function editor's stored points as a data parameter hands them over (any floats, any
// order, up to the record's 72), then a run of the editor's edits on them. Whatever the
// values, every point stays inside the unit square with its index in step, and the curve's
// vertices are finite.
// Input: flags, count, count x 12 bytes of (x, y, curve), then one byte per edit.

#include "jucecorvelllib/src/widgets/editors/functions/FunctionPoints.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
using namespace Corvell::JuceCorvellLib;

constexpr int kMaxPoints = 72;

void Check(const FunctionPoints& function)
{
    for (size_t i = 0; i < function.size(); ++i)
    {
        const FunctionPoint& p = function[i];
        if (!(p.mX >= 0.0f && p.mX <= 1.0f && p.mY >= 0.0f && p.mY <= 1.0f) || !std::isfinite(p.GetTension()))
            std::abort();
        if (p.mIndex != static_cast<int>(i) || p.mPoint->mIndex != p.mIndex || p.mSegment->mIndex != p.mIndex)
            std::abort();
    }
    std::vector<float> vertices;
    function.BuildCurveVertices(function.mWidth, function.mHeight, function.mMargin, function.mMaxTension, vertices);
    for (float v : vertices)
        if (!std::isfinite(v))
            std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const juce::ScopedJuceInitialiser_GUI juceInit;
    if (size < 2)
        return 0;
    FunctionPoints function;
    function.Init(200.0f, 100.0f, 10.0f);
    function.mEdgeContinuity = (data[0] & 1) != 0;
    function.mCosineMode = (data[0] & 2) != 0;
    function.mSnap = (data[0] & 4) != 0;
    function.mGridX = data[0] >> 4;

    const int count = std::min<int>(data[1] % (kMaxPoints + 1), static_cast<int>((size - 2) / sizeof(FunctionPointData)));
    std::vector<FunctionPointData> records(static_cast<size_t>(count));
    if (count > 0)
        std::memcpy(records.data(), data + 2, static_cast<size_t>(count) * sizeof(FunctionPointData));
    function.BuildFromData(count, records.data(), nullptr, nullptr);
    Check(function);

    for (std::size_t at = 2 + static_cast<size_t>(count) * sizeof(FunctionPointData); at < size; ++at)
    {
        const std::uint8_t op = data[at];
        const float a = static_cast<float>(op >> 3) / 31.0f;
        const int index = function.empty() ? 0 : (op >> 3) % static_cast<int>(function.size());
        switch (op & 7)
        {
            case 0:
                if (function.size() < kMaxPoints)
                    function.InsertAtScreen(a * 200.0f, (1.0f - a) * 100.0f, nullptr, nullptr, false);
                break;
            case 1: function.Remove(index); break;
            case 2:
                if (!function.empty())
                    function.MovePoint(function[static_cast<size_t>(index)].mPoint.get(), a * 220.0f - 10.0f,
                                       a * 100.0f, false);
                break;
            case 3: function.Shift((op & 8) != 0); break;
            case 4: function.FlipHorizontal(); break;
            case 5:
                if (function.size() <= kMaxPoints / 2)
                    function.Duplicate(nullptr, nullptr);
                break;
            case 6:
                if (function.size() + 4 <= kMaxPoints)
                    function.DrawShape(a * 0.75f, a * 0.75f + 0.25f, 1.0f - a, op % 3, nullptr, nullptr);
                break;
            default: function.SetShapeLevel(a * 0.75f, a * 0.75f + 0.25f, a, op % 3); break;
        }
        Check(function);
    }
    return 0;
}
