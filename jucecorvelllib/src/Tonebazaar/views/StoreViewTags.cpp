#include "jucecorvelllib/src/Tonebazaar/views/StoreViewTags.h"

#include "jucecorvelllib/src/Tonebazaar/views/PackInfoViewer.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;

constexpr std::array kStoreViewTags {
    // The pack info viewer and the store result list
    ComponentTag { "pack-info-viewer", &PackInfoViewer::Create },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> StoreViewTags()
{
    return kStoreViewTags;
}

} // namespace Corvell::JuceCorvellLib
