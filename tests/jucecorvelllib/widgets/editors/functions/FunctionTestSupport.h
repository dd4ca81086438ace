#pragma once

#include "tests/jucecorvelllib/widgets/editors/points/PointsTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/functions/FunctionPoints.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace KeystrandTest
{

using Corvell::JuceCorvellLib::FunctionHandles;
using Corvell::JuceCorvellLib::FunctionPoint;
using Corvell::JuceCorvellLib::FunctionPointData;
using Corvell::JuceCorvellLib::FunctionPoints;

/** A function over a 200 x 100 area with a margin of 10 (usable 180 x 80: x 0..1 is pixel
    10..190, y 1..0 is pixel 10..90), tensions up to 1000, handles owned by a recording owner. */
struct FunctionFixture : testing::Test
{
    FunctionFixture()
    {
        mOwner.mMaxTension = 1000.0f;
        mFunction.Init(200.0f, 100.0f, 10.0f);
    }

    FunctionHandles Add(float x, float y, float tension = 0.0f)
    {
        return mFunction.InsertAt(x, y, &mOwner, &mOwner, tension, false);
    }

    /** "x,y" of every point, rounded to 3 decimals, in list order. */
    std::string Positions() const
    {
        std::string text;
        for (const FunctionPoint& p : mFunction)
            text += (text.empty() ? "" : " ") + Number(p.mX) + "," + Number(p.mY);
        return text;
    }

    std::vector<float> Tensions() const
    {
        std::vector<float> tensions;
        for (const FunctionPoint& p : mFunction)
            tensions.push_back(p.GetTension());
        return tensions;
    }

    /** Every element's index matches its position, on both handles, and the next handles form
        the ring in list order. */
    void ExpectConsistent() const
    {
        for (size_t i = 0; i < mFunction.size(); ++i)
        {
            const FunctionPoint& p = mFunction[i];
            EXPECT_EQ(p.mIndex, static_cast<int>(i));
            EXPECT_EQ(p.mPoint->mIndex, static_cast<int>(i));
            EXPECT_EQ(p.mSegment->mIndex, static_cast<int>(i));
            EXPECT_EQ(p.mNext, mFunction[(i + 1) % mFunction.size()].mPoint.get()) << "next handle of " << i;
        }
    }

    static std::string Number(float v)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v) + 0.0);
        std::string s = text;
        return s == "-0.000" ? "0.000" : s;
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    RecordingOwner mOwner;
    // After the owner: the handles go first.
    FunctionPoints mFunction;
};

} // namespace KeystrandTest
