/*
 * Converts parameter values between their plain, normalized and text forms, and reads version
 * strings. MappedToNormalized goes from plain to normalized, while FormatParamValueText starts
 * from a normalized value and picks an item text or maps it to a number. Item lists are reached
 * through a bare pointer into the instrument's table, so the table must outlive the descriptors
 * that use them.
 */
#include "wrapperlib/src/Params/ParameterDescriptor.h"

#include "basictools/stlutils/FloatToString.h"
#include "wrapperlib/src/Params/InstrumentParamDesc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Corvell::WrapperLib
{

namespace
{
const ItemList& EmptyItemList() noexcept
{
    static const ItemList empty;
    return empty;
}

// The leading decimal integer of `text` as strtol reads it, 0 when there is none; values
// beyond int32 are clamped so a malformed version never overflows.
int32_t LeadingInteger(const char* text) noexcept
{
    const long value = std::strtol(text, nullptr, 10);
    return static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}
} // namespace

ParameterDescriptor::ParameterDescriptor() = default;
ParameterDescriptor::ParameterDescriptor(const ParameterDescriptor&) = default;
ParameterDescriptor::ParameterDescriptor(ParameterDescriptor&&) noexcept = default;
ParameterDescriptor& ParameterDescriptor::operator=(const ParameterDescriptor&) = default;
ParameterDescriptor& ParameterDescriptor::operator=(ParameterDescriptor&&) noexcept = default;
ParameterDescriptor::~ParameterDescriptor() = default;

int ParameterDescriptor::GetNbItems() const noexcept
{
    return mItemList != nullptr ? static_cast<int>(mItemList->mItems.size()) : 0;
}

const ItemList& ParameterDescriptor::GetItemList() const noexcept
{
    return mItemList != nullptr ? *mItemList : EmptyItemList();
}

ItemList& ParameterDescriptor::AttachNewItemList(InstrumentParamDesc& table)
{
    // Only the pointer is replaced: a list attached earlier is not freed here, and mDiscrete stays
    // as it was.
    ItemList& list = table.CreateItemList();
    mItemList = &list;
    return list;
}

float ParameterDescriptor::MappedToNormalized(float plain) const noexcept
{
    float x = plain;
    // Absolute curves take plain values themselves; the range only stretches shaped ones.
    if (!mMapping.IsAbsolute())
    {
        // The range may run downwards, so the clamp bounds are sorted while the division keeps the
        // direction: with min 10 and max 0, plain 2 gives (2 - 10) / (0 - 10) = 0.8. Equal ends
        // would divide by zero and give 0 instead.
        const float lo = mMapping.GetMin();
        const float hi = mMapping.GetMax();
        x = std::clamp(x, std::min(lo, hi), std::max(lo, hi));
        x = (hi == lo) ? 0.0f : (x - lo) / (hi - lo);
    }
    float y = mMapping.GetCurve().Unmap(x);
    if (mMapping.IsReversed())
        y = 1.0f - y;
    // std::clamp lets NaN through, so it is caught before the clamp.
    if (std::isnan(y))
        return 0.0f;
    return std::clamp(y, 0.0f, 1.0f);
}

VersionTriplet ParseVersionTriplet(const std::string& text) noexcept
{
    VersionTriplet version;
    // strtol stops at the dot, so each part is read from the full remaining text: "2.10.3" gives
    // 2, 10, 3, and "2." gives 2, 0, 0.
    version.mMajor = LeadingInteger(text.c_str());
    const size_t firstDot = text.find('.');
    if (firstDot == std::string::npos)
        return version;
    version.mMinor = LeadingInteger(text.c_str() + firstDot + 1);
    const size_t secondDot = text.find('.', firstDot + 1);
    if (secondDot != std::string::npos)
        version.mPatch = LeadingInteger(text.c_str() + secondDot + 1);
    return version;
}

std::string FormatParamValueText(const ParameterDescriptor& descriptor, const ParamValue& value, bool withUnit)
{
    const bool appendUnit = withUnit && !descriptor.mUnit.empty();
    std::string text;
    const int nbItems = descriptor.GetNbItems();
    if (nbItems > 0)
    {
        // A data value reads as 0.0 here, after a logged error, and so shows the first item.
        const float normalized = value.GetFloat();
        // NaN and huge values truncate to undefined integers; clamp in float first.
        const float scaled = std::isnan(normalized) ? 0.0f : std::clamp(static_cast<float>(nbItems) * normalized, 0.0f, static_cast<float>(nbItems - 1));
        // With 4 items, 0.6 scales to 2.4 and picks index 2; 1.0 would scale to 4 and is held at
        // 3, the last item.
        const int index = std::clamp(static_cast<int>(scaled), 0, nbItems - 1);
        text = descriptor.GetItemList().mItems[static_cast<size_t>(index)];
    }
    else
    {
        const float plain = descriptor.mMapping.Map(value.GetFloat());
        text = JuceCorvellLib::Utils::FloatToString(plain, descriptor.mMapping.GetPrecision());
    }
    if (appendUnit)
        text += " " + descriptor.mUnit;
    return text;
}

} // namespace Corvell::WrapperLib
