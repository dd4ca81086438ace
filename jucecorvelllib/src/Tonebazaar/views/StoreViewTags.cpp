#include "jucecorvelllib/src/Tonebazaar/views/StoreViewTags.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;

constexpr std::array<ComponentTag, 0> kStoreViewTags {};
} // namespace

std::span<const DeclarativeUI::ComponentTag> StoreViewTags()
{
    return kStoreViewTags;
}

} // namespace Corvell::JuceCorvellLib
