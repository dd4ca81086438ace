#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <cstdint>
#include <string_view>

namespace Corvell::Talvor
{

/** The 64-bit djb2 hash of a tag (its bytes read as signed), by which the product's tags are
    dispatched. */
constexpr std::uint64_t TalvorTagHash(std::string_view tag) noexcept
{
    std::uint64_t hash = 5381;
    for (const char c : tag)
        hash = hash * 33 + static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<signed char>(c)));
    return hash;
}

// The creators of the product's own widgets (TalvorComponentCreators.cpp).
using JuceCorvellLib::DeclarativeUI::ComponentCreation;
using JuceCorvellLib::DeclarativeUI::SmartComponent;
std::unique_ptr<SmartComponent> CreateModKnobBg(const ComponentCreation& creation);
std::unique_ptr<SmartComponent> CreateTalvorKeyboard(const ComponentCreation& creation);
std::unique_ptr<SmartComponent> CreateTalvorKeyboardPopup(const ComponentCreation& creation);
std::unique_ptr<SmartComponent> CreateTalvorEventListener(const ComponentCreation& creation);
std::unique_ptr<SmartComponent> CreateModulationStrip(const ComponentCreation& creation);
std::unique_ptr<SmartComponent> CreateModStripNotifier(const ComponentCreation& creation);
std::unique_ptr<SmartComponent> CreateMultiSampleIconView(const ComponentCreation& creation);
std::unique_ptr<SmartComponent> CreateMultiSampleKbdRange(const ComponentCreation& creation);
std::unique_ptr<SmartComponent> CreateLayerPartPlaceholder(const ComponentCreation& creation);
std::unique_ptr<SmartComponent> CreateLayerPartsOrganizer(const ComponentCreation& creation);
std::unique_ptr<SmartComponent> CreateModStripView(const ComponentCreation& creation);

/** One tag of the product's GUI XML components. */
struct TalvorComponentTag
{
    std::string_view mTag;
    /** False for widgets that build their own children. */
    bool mBuildChildren = true;
    /** Every row has one: the table test builds each row's class. */
    JuceCorvellLib::DeclarativeUI::ComponentCreator mCreate = nullptr;
};

/** The product's component tags, dispatched by their hash. */
inline constexpr TalvorComponentTag kTalvorComponentTags[] = {
    { "modknobbg", true, &CreateModKnobBg },
    { "talvor-kbd", true, &CreateTalvorKeyboard },
    { "talvor-kbd-popup", true, &CreateTalvorKeyboardPopup },
    { "talvor_event_listener", true, &CreateTalvorEventListener },
    { "modulation-strip", false, &CreateModulationStrip },
    { "mod-strip-notifier", false, &CreateModStripNotifier },
    { "multisample-icon-view", true, &CreateMultiSampleIconView },
    { "multisample-kbd-range", true, &CreateMultiSampleKbdRange },
    { "layer-part-placeholder", true, &CreateLayerPartPlaceholder },
    { "layer-parts-organizer", true, &CreateLayerPartsOrganizer },
    { "mod-strip-view", true, &CreateModStripView },
};

/** The product's background tag. */
inline constexpr std::string_view kTalvorBackgroundTag = "talvor-bg";

/** The row of `tag`, chosen by its hash; null for a tag that is not the product's. A tag
    whose hash only collides with a row's is not taken for it. */
constexpr const TalvorComponentTag* FindTalvorComponentTag(std::string_view tag) noexcept
{
    const std::uint64_t hash = TalvorTagHash(tag);
    for (const TalvorComponentTag& row : kTalvorComponentTags)
        if (TalvorTagHash(row.mTag) == hash)
            return row.mTag == tag ? &row : nullptr;
    return nullptr;
}

/** No two rows share a hash: each tag reaches its own row. */
constexpr bool TalvorTagHashesAreDistinct() noexcept
{
    for (std::size_t i = 0; i < std::size(kTalvorComponentTags); ++i)
        for (std::size_t j = i + 1; j < std::size(kTalvorComponentTags); ++j)
            if (TalvorTagHash(kTalvorComponentTags[i].mTag) == TalvorTagHash(kTalvorComponentTags[j].mTag))
                return false;
    return true;
}
static_assert(TalvorTagHashesAreDistinct());

} // namespace Corvell::Talvor
