/*
 * Fixes the order in which the record declares its fields by comparing their addresses, so that
 * moving a field, or inserting the archive fields before the hash, makes the test fail.
 */
#include "jucecorvelllib/src/Tonebazaar/PurchasablePackInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
using Corvell::JuceCorvellLib::PurchasablePackInfo;

// Fields of one access level are laid out in declaration order: their addresses give it.
TEST(PurchasablePackInfoTest, TheDeliveredFieldsKeepTheirOrderAndTheArchiveChecksFollowTheHash)
{
    const PurchasablePackInfo pack;
    struct Field
    {
        const char* name;
        const void* address;
    };
    const std::vector<Field> fields {
        { "parents", &pack.parents },
        { "sound_designer", &pack.sound_designer },
        { "description", &pack.description },
        { "previews", &pack.previews },
        { "presets", &pack.presets },
        { "genres", &pack.genres },
        { "issued_on", &pack.issued_on },
        { "demo_songs", &pack.demo_songs },
        { "owned", &pack.owned },
        { "hash", &pack.hash },
        { "archive_size", &pack.archive_size },
        { "archive_sha256", &pack.archive_sha256 },
    };
    // Comparing each field with the one before it is enough, since a chain of rising addresses
    // orders them all. Starting at 1 keeps i - 1 in range, and a failure names the two fields that
    // changed places.
    for (std::size_t i = 1; i < fields.size(); ++i)
        EXPECT_LT(reinterpret_cast<std::uintptr_t>(fields[i - 1].address),
                  reinterpret_cast<std::uintptr_t>(fields[i].address))
            << fields[i - 1].name << " comes before " << fields[i].name;
}

} // namespace
