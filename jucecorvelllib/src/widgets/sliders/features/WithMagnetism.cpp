#include "jucecorvelllib/src/widgets/sliders/features/WithMagnetism.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr float kMaxFloat = std::numeric_limits<float>::max();
// "val" absent.
constexpr float kNoValue = -100.0f;
constexpr int kMaxDecimals = 9;
} // namespace

void WithMagnetism::ForEachZone(const XmlNode& node, const std::function<void(const XmlNode&)>& visit)
{
    for (const XmlNode* zone = node.first_node("zone"); zone != nullptr; zone = zone->next_sibling("zone"))
        visit(*zone);
}

void WithMagnetism::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                const DeclarativeUI::ParametersAttributes&)
{
    mShared = &shared;
    mTitle = title;
    mConstants = shared.mNumericConstants;
    mZones.clear();
    const auto read = [this](const XmlNode& zone) { ReadZone(zone); };
    ForEachZone(node, read);
    if (const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node))
        ForEachZone(*style, read);
    SortZones();
}

void WithMagnetism::ReadZone(const XmlNode& zone)
{
    const std::string context = "(" + mTitle + ") WithMagnetism";
    MagneticZone read;
    read.mFrom = GetRequiredAttribute<float>("from", &zone, nullptr, mConstants, context, kMaxFloat);
    read.mTo = GetRequiredAttribute<float>("to", &zone, nullptr, mConstants, context, kMaxFloat);
    const float value = GetAttribute<float>("val", &zone, nullptr, kNoValue, mConstants, kMaxFloat);
    if (value != kNoValue)
        read.mValFrom = read.mValTo = value;
    else
    {
        read.mValFrom = GetRequiredAttribute<float>("val-from", &zone, nullptr, mConstants, context, kMaxFloat);
        read.mValTo = GetRequiredAttribute<float>("val-to", &zone, nullptr, mConstants, context, kMaxFloat);
    }
    read.mSkipAtDragStart = GetBoolAttributeOrDefault("skip-at-drag-start", &zone, nullptr, false, mConstants);
    if (mShared != nullptr)
        read.mTooltip = mShared->GetOptionalStringAttribute("tooltip", &zone, nullptr, "");
    mZones.push_back(std::move(read));
}

void WithMagnetism::SortZones()
{
    std::sort(mZones.begin(), mZones.end(), [](const MagneticZone& a, const MagneticZone& b) {
        return a.mFrom != b.mFrom ? a.mFrom < b.mFrom : a.mTo < b.mTo;
    });
}

bool WithMagnetism::ExpandTooltip(const std::string& tooltip, std::string& text) const
{
    text.clear();
    std::size_t at = 0;
    while (at < tooltip.size())
    {
        const std::size_t open = tooltip.find('{', at);
        if (open == std::string::npos)
            break;
        const std::size_t close = tooltip.find('}', open);
        if (close == std::string::npos)
            return false;
        text.append(tooltip, at, open - at);
        std::string_view body(tooltip.data() + open + 1, close - open - 1);
        int decimals = 0;
        if (const std::size_t colon = body.rfind(':'); colon != std::string_view::npos)
        {
            try
            {
                decimals = std::clamp(std::stoi(std::string(body.substr(colon + 1))), 0, kMaxDecimals);
            }
            catch (const std::exception&)
            {
                return false;
            }
            body = body.substr(0, colon);
        }
        double value = 0.0;
        try
        {
            value = ArithmeticExpression::EvaluateOrThrow(body, mConstants);
        }
        catch (const std::exception&)
        {
            return false;
        }
        char number[64];
        std::snprintf(number, sizeof(number), "%.*f", decimals, value);
        text += number;
        at = close + 1;
    }
    text.append(tooltip, std::min(at, tooltip.size()));
    return true;
}

void WithMagnetism::UpdateParamList(std::vector<DeclarativeUI::ParamInfoRecord>& list)
{
    const ISlider& slider = GetSlider();
    const std::int32_t shown = slider.GetShownParamId();
    if (shown == -1)
        return;
    const float value = slider.GetShownValueOf(shown);
    for (const MagneticZone& zone : mZones)
    {
        if (zone.mTooltip.empty() || value < zone.mFrom || value > zone.mTo)
            continue;
        std::string text;
        if (!ExpandTooltip(zone.mTooltip, text))
        {
            CLog::Log("gui", kLogError, slider.getName().toStdString(), "Failed to evaluate expression ",
                      zone.mTooltip);
            text = zone.mTooltip;
        }
        DeclarativeUI::ParamInfoRecord record;
        record.mParamId = shown;
        record.mTitle = slider.GetParamTitle(shown);
        record.mText = text;
        list.push_back(std::move(record));
        return;
    }
}

} // namespace Corvell::JuceCorvellLib
