#include "jucecorvelllib/src/Tonebazaar/views/StoreViewTags.h"

#include "jucecorvelllib/src/Tonebazaar/views/PurchasablePacksFilter.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;

constexpr std::array kStoreViewTags {
    // The pack tiles.
    ComponentTag { "purchasablepacksfilter", &PurchasablePacksFilter::Create },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> StoreViewTags()
{
    return kStoreViewTags;
}

} // namespace Corvell::JuceCorvellLib
