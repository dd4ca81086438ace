#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/editors/points/LooperPinAttributes.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** What a function editor reads from its element or its predefined style; the loop pins'
    look and rules come with the pins' own record. */
struct FunctionEditorAttributes : LooperPinAttributes
{
    /** The most points the stored function record holds. */
    static constexpr std::uint32_t kMaxStoredPoints = 72;

    enum FeedbackType : std::int32_t
    {
        kSmoothScanner = 0,
        kHardScanner = 1,
        kVerticalBar = 2,
    };

    /** Throws CException on an unknown "feedback-type" and on a "points-limit" above
        kMaxStoredPoints (points past the record would be lost on every store). */
    static FunctionEditorAttributes Read(const XmlNode& element, DeclarativeUI::SShared& shared);

    bool mEdgeContinuity = true;
    float mResetValue = 0.0f;
    std::uint32_t mPointColour = 0xFFFFFFFFu;
    std::uint32_t mUnselectedFillPointColour = 0xFFFFFFFFu;
    std::uint32_t mPointSpecificColour = 0xFF7FFF00u;
    std::uint32_t mCurveColour = 0xFFFF0000u;
    std::uint32_t mGridColour = 0xFFD3D3D3u;
    std::int32_t mPointSize = 40;
    std::int32_t mSegmentHandleSize = 30;
    std::uint32_t mPointsLimit = 32;
    float mMaxTension = 1000.0f;
    bool mStereoFeedback = false;
    std::uint32_t mFeedbackColour = 0xFFFFFFFFu;
    /** Negative: a tenth of the editor's width. */
    float mFeedbackWidth = -1.0f;
    std::int32_t mFeedbackType = kSmoothScanner;
    bool mIsSamplePath = false;
};

} // namespace Corvell::JuceCorvellLib
