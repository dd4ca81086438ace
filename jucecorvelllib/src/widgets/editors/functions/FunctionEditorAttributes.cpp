/*
 * Builds the attribute record of a function editor from its XML element and its predefined style.
 * Tables, one per value type, pair an attribute name with the field it fills, and Read walks them
 * before it handles the values that need a check. Each read gets the field's present value as its
 * default, so the defaults stay in the struct alone. The loop pins' attributes come last and go
 * into the inherited part of the same record.
 */
#include "jucecorvelllib/src/widgets/editors/functions/FunctionEditorAttributes.h"

#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/editors/EditorXmlReaders.h"
#include "jucecorvelllib/src/widgets/editors/functions/FunctionEditorNames.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <array>
#include <climits>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace Names = FunctionEditorNames;

namespace
{
constexpr float kMaxFloat = std::numeric_limits<float>::max();

using A = FunctionEditorAttributes;

// The member pointer lets one loop fill fields of the same type, so another plain attribute needs
// only a row in the matching table.
template <typename T>
struct Row
{
    std::string_view mName;
    T A::*mField;
};

constexpr std::array kBoolRows {
    Row<bool> {Names::kEdgeContinuity, &A::mEdgeContinuity}, Row<bool> {Names::kStereoFeedback, &A::mStereoFeedback},
    Row<bool> {Names::kIsSamplePath, &A::mIsSamplePath},
};
constexpr std::array kFloatRows {
    Row<float> {Names::kResetValue, &A::mResetValue}, Row<float> {Names::kMaxTension, &A::mMaxTension},
    Row<float> {Names::kFeedbackWidth, &A::mFeedbackWidth},
};
constexpr std::array kIntRows {
    Row<std::int32_t> {Names::kPointSize, &A::mPointSize},
    Row<std::int32_t> {Names::kSegmentHandleSize, &A::mSegmentHandleSize},
};
constexpr std::array kColourRows {
    Row<std::uint32_t> {Names::kPointColor, &A::mPointColour},
    Row<std::uint32_t> {Names::kUnselectedFillPointColor, &A::mUnselectedFillPointColour},
    Row<std::uint32_t> {Names::kPointSpecificColor, &A::mPointSpecificColour},
    Row<std::uint32_t> {Names::kCurveColor, &A::mCurveColour},
    Row<std::uint32_t> {Names::kGridColor, &A::mGridColour},
    Row<std::uint32_t> {Names::kFeedbackColor, &A::mFeedbackColour},
};
} // namespace

FunctionEditorAttributes FunctionEditorAttributes::Read(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    FunctionEditorAttributes a;
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const auto& constants = shared.mNumericConstants;
    for (const Row<bool>& row : kBoolRows)
        a.*row.mField = GetBoolAttributeOrDefault(row.mName, &element, style, a.*row.mField, constants);
    for (const Row<float>& row : kFloatRows)
        a.*row.mField = GetAttribute<float>(row.mName, &element, style, a.*row.mField, constants, kMaxFloat);
    for (const Row<std::int32_t>& row : kIntRows)
        a.*row.mField = GetAttribute<int>(row.mName, &element, style, a.*row.mField, constants, INT_MAX);
    for (const Row<std::uint32_t>& row : kColourRows)
        a.*row.mField = EditorXmlReaders::ReadColour(std::string(row.mName), element, style, shared, a.*row.mField);

    a.mPointsLimit = GetAttribute<unsigned>(Names::kPointsLimit, &element, style, a.mPointsLimit, constants, UINT_MAX);
    // The limit itself is allowed: 72 passes, 73 throws.
    if (a.mPointsLimit > kMaxStoredPoints)
        CORVELL_THROW("[FunctionEditor] " + std::string(Names::kPointsLimit) + " " + std::to_string(a.mPointsLimit)
                      + " is above the " + std::to_string(kMaxStoredPoints) + " points a function can store");
    const std::string type = shared.GetOptionalStringAttribute(Names::kFeedbackType, &element, style, "");
    if (!type.empty())
    {
        const auto found = std::find(Names::kFeedbackTypes.begin(), Names::kFeedbackTypes.end(), type);
        if (found == Names::kFeedbackTypes.end())
            CORVELL_THROW("[FunctionEditor] Unknown feedback type " + type);
        // The position in kFeedbackTypes becomes the enum value, so the names must stand in the
        // order of FeedbackType: the third name gives 2, kVerticalBar. Without the attribute the
        // field keeps kSmoothScanner, while an unknown name throws instead of falling back to it.
        a.mFeedbackType = static_cast<std::int32_t>(found - Names::kFeedbackTypes.begin());
    }
    a.ReadLooperPinAttributes(element, style, shared);
    return a;
}

} // namespace Corvell::JuceCorvellLib
