#include "jucecorvelllib/src/widgets/editors/functions/FunctionEditorAttributes.h"

#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/editors/EditorXmlReaders.h"
#include "jucecorvelllib/src/widgets/editors/functions/FunctionEditorNames.h"

#include "basictools/stlutils/CException.h"

#include <climits>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace Names = FunctionEditorNames;

namespace
{
constexpr float kMaxFloat = std::numeric_limits<float>::max();

std::string Text(std::string_view name) { return std::string(name); }
} // namespace

FunctionEditorAttributes FunctionEditorAttributes::Read(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    FunctionEditorAttributes a;
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const auto& constants = shared.mNumericConstants;
    const auto readBool = [&](std::string_view name, bool fallback) {
        return GetAttribute<bool>(name, &element, style, fallback, constants, true);
    };
    const auto readFloat = [&](std::string_view name, float fallback) {
        return GetAttribute<float>(name, &element, style, fallback, constants, kMaxFloat);
    };
    const auto readInt = [&](std::string_view name, std::int32_t fallback) {
        return GetAttribute<int>(name, &element, style, fallback, constants, INT_MAX);
    };
    const auto readColour = [&](std::string_view name, std::uint32_t fallback) {
        return EditorXmlReaders::ReadColour(Text(name), element, style, shared, fallback);
    };

    a.mEdgeContinuity = readBool(Names::kEdgeContinuity, a.mEdgeContinuity);
    a.mResetValue = readFloat(Names::kResetValue, a.mResetValue);
    a.mPointColour = readColour(Names::kPointColor, a.mPointColour);
    a.mUnselectedFillPointColour = readColour(Names::kUnselectedFillPointColor, a.mUnselectedFillPointColour);
    a.mPointSpecificColour = readColour(Names::kPointSpecificColor, a.mPointSpecificColour);
    a.mCurveColour = readColour(Names::kCurveColor, a.mCurveColour);
    a.mGridColour = readColour(Names::kGridColor, a.mGridColour);
    a.mPointSize = readInt(Names::kPointSize, a.mPointSize);
    a.mSegmentHandleSize = readInt(Names::kSegmentHandleSize, a.mSegmentHandleSize);
    a.mPointsLimit = GetAttribute<unsigned>(Names::kPointsLimit, &element, style, a.mPointsLimit, constants, UINT_MAX);
    if (a.mPointsLimit > kMaxStoredPoints)
        CORVELL_THROW("[FunctionEditor] " + Text(Names::kPointsLimit) + " " + std::to_string(a.mPointsLimit)
                      + " is above the " + std::to_string(kMaxStoredPoints) + " points a function can store");
    a.mMaxTension = readFloat(Names::kMaxTension, a.mMaxTension);
    a.mStereoFeedback = readBool(Names::kStereoFeedback, a.mStereoFeedback);
    a.mFeedbackColour = readColour(Names::kFeedbackColor, a.mFeedbackColour);
    a.mFeedbackWidth = readFloat(Names::kFeedbackWidth, a.mFeedbackWidth);
    if (FindAttributeNode(Names::kFeedbackType, &element, style) != nullptr)
    {
        const std::string type = shared.GetOptionalStringAttribute(Names::kFeedbackType, &element, style, "");
        if (!type.empty())
        {
            std::int32_t found = -1;
            for (std::size_t k = 0; k < Names::kFeedbackTypes.size(); ++k)
                if (type == Names::kFeedbackTypes[k])
                    found = static_cast<std::int32_t>(k);
            if (found < 0)
                CORVELL_THROW("[FunctionEditor] Unknown feedback type " + type);
            a.mFeedbackType = found;
        }
    }
    a.mIsSamplePath = readBool(Names::kIsSamplePath, a.mIsSamplePath);

    a.mPinSize = readFloat(Names::kPinSize, a.mPinSize);
    a.mPinColour = readColour(Names::kPinColor, a.mPinColour);
    a.mLoopColour = readColour(Names::kLoopColor, a.mLoopColour);
    a.mSupportEmptyLoop = readBool(Names::kSupportEmptyLoop, a.mSupportEmptyLoop);
    a.mLoopOnLastPoint = readBool(Names::kLoopOnLastPoint, a.mLoopOnLastPoint);
    a.mPinLineSize = readFloat(Names::kPinLineSize, a.mPinLineSize);
    return a;
}

} // namespace Corvell::JuceCorvellLib
