/*
 * Maps the XML tag names of the store's views to the functions that create them, in one constant
 * table handed out as a span.
 */
#include "jucecorvelllib/src/Tonebazaar/views/StoreViewTags.h"

#include "jucecorvelllib/src/Tonebazaar/views/PackInfoViewer.h"
#include "jucecorvelllib/src/Tonebazaar/views/PurchasablePacksFilter.h"
#include "jucecorvelllib/src/Tonebazaar/views/StoreResultList.h"
#include "jucecorvelllib/src/Tonebazaar/views/StoreResultListHeader.h"
#include "jucecorvelllib/src/Tonebazaar/views/Tonebazaar.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// Creators that take a ComponentCreation are entered directly; the two list classes, whose Create
// takes a node, a name and the shared state, go through CreateFromElement.
constexpr std::array kStoreViewTags {
    // The page host and its pack tiles.
    ComponentTag { "tonebazaar", &Tonebazaar::Create },
    ComponentTag { "purchasablepacksfilter", &PurchasablePacksFilter::Create },
    // The pack info viewer and the store result list
    ComponentTag { "pack-info-viewer", &PackInfoViewer::Create },
    ComponentTag { "storeresultlist", &CreateFromElement<StoreResultList> },
    ComponentTag { "storeresultlistheader", &CreateFromElement<StoreResultListHeader> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> StoreViewTags()
{
    // The span owns nothing; it stays valid because the table has static storage.
    return kStoreViewTags;
}

} // namespace Corvell::JuceCorvellLib
