#include "wrapperlib/src/actions/EngineCache.h"

#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "wrapperlib/src/actions/IActionsController.h"

#include <cmath>
#include <limits>
#include <optional>

namespace Corvell::WrapperLib
{

namespace
{

constexpr std::string_view kOwner = "engine_cache";

/** The substituted text of the attribute, or nothing when it is absent. */
std::optional<std::string> ReadText(const JuceCorvellLib::XmlNode& element, std::string_view name,
                                    const JuceCorvellLib::BasicShared& constants)
{
    const auto* attribute = xml_tools::FindAttribute(&element, name);
    if (attribute == nullptr)
        return std::nullopt;
    return constants.ReplaceConstants(std::string_view(attribute->value(), attribute->value_size()));
}

int64_t ReadInteger(const std::string& text, const JuceCorvellLib::BasicShared& constants)
{
    const double value = ArithmeticExpression::EvaluateOrThrow(text, constants.mNumericConstants);
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<int32_t>::max()))
        CORVELL_THROW("EngineCache: value out of range: " + text);
    return static_cast<int64_t>(value);
}

int32_t ReadCount(const JuceCorvellLib::XmlNode& element, std::string_view name, int32_t defaultValue,
                  const JuceCorvellLib::BasicShared& constants)
{
    const auto text = ReadText(element, name, constants);
    return text ? static_cast<int32_t>(ReadInteger(*text, constants)) : defaultValue;
}

bool ReadBool(const JuceCorvellLib::XmlNode& element, std::string_view name, const JuceCorvellLib::BasicShared& constants)
{
    const auto text = ReadText(element, name, constants);
    return text && xml_tools::ParseBool(*text, kOwner, name);
}

} // namespace

std::unique_ptr<EngineCache> EngineCache::Create(const ActionCreatorContext& context)
{
    const auto& element = *context.mElement;
    const auto& constants = context.Constants();

    JuceCorvellLib::RequireAttribute(xml_tools::FindAttribute(&element, "max_count"), __FILE__, __LINE__, "max_count",
                                     kOwner);
    const int64_t maxCount = ReadInteger(*ReadText(element, "max_count", constants), constants);
    if (maxCount < 0)
        CORVELL_THROW("EngineCache: max_count must not be negative: " + std::to_string(maxCount));

    std::unordered_map<int32_t, Limits> limits;
    JuceCorvellLib::DeclarativeUI::ExpandNodeChildren(
        context.mElement, context.Constants(), "instrument",
        [&](JuceCorvellLib::XmlNode& instrument) {
            const std::string name = RequiredSubstitutedAttribute(instrument, "name", constants);
            const int32_t processorId =
                context.Controller() != nullptr ? context.Controller()->FindProcessorIdByName(name) : -1;
            if (processorId == -1)
                CORVELL_THROW("Instrument name '" + name + "' not linked to an audio processor.");
            Limits& entry = limits[processorId];
            entry.mMinCount = ReadCount(instrument, "min_count", entry.mMinCount, constants);
            entry.mMaxCount = ReadCount(instrument, "max_count", entry.mMaxCount, constants);
        },
        kExpandActionChildren);

    std::unique_ptr<EngineCache> cache(new EngineCache(std::move(limits), static_cast<uint32_t>(maxCount)));

    if (ReadBool(element, "smooth_transition", constants))
    {
        const std::string kind = ReadText(element, "transition_kind", constants).value_or("auto");
        if (kind == "auto")
            cache->mTransitionKind = kAuto;
        else if (kind == "switch_at_first_note")
            cache->mTransitionKind = kSwitchAtFirstNote;
        else if (kind == "play_both")
            cache->mTransitionKind = kPlayBoth;
        else
            CORVELL_THROW("EngineCache: unknown preset transition kind: \"" + kind + "\"");
    }
    cache->mWaitForAsyncLoad = ReadBool(element, "wait_for_async_load", constants);
    return cache;
}

EngineCache::EngineCache(std::unordered_map<int32_t, Limits> limits, uint32_t maxCount)
    : mLimits(std::move(limits)), mMaxCount(maxCount)
{
}

EngineCache::~EngineCache() = default;

void EngineCache::ParamChangedNotification(uint32_t, const ParamValue&, uint32_t) {}

} // namespace Corvell::WrapperLib
