/*
 * Pins the binary constants of the NKS interfaces: the 16 bytes of each interface identifier, and
 * the request codes, which combine a class in the upper 16 bits with a property number in the
 * lower 16.
 */
#include "platform/nks/NKSInterfaces.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace
{

struct IdentifierCase
{
    const char* name;
    const Steinberg::FUID& iid;
    std::array<unsigned char, 16> bytes;
};

TEST(NKSInterfaces, HaveTheirIdentifiersInTheFourWordForm)
{
    const IdentifierCase cases[] = {
        { "INKS1Plugin", nks::INKS1Plugin::iid,
          { 0x4E, 0x93, 0xAF, 0x45, 0xA4, 0x90, 0x4C, 0x68, 0xBF, 0x41, 0xB5, 0x35, 0x44, 0x30, 0x28, 0xAE } },
        { "INKSMetadataPlugin", nks::INKSMetadataPlugin::iid,
          { 0x5F, 0x2E, 0x16, 0x75, 0x46, 0xC2, 0x4B, 0x61, 0x87, 0x68, 0x44, 0x87, 0x53, 0xE4, 0xFD, 0x07 } },
        { "INKSHost", nks::INKSHost::iid,
          { 0x66, 0xCE, 0x02, 0x22, 0xEF, 0x12, 0x48, 0x67, 0xA2, 0x9B, 0x88, 0xE1, 0xF6, 0x56, 0x5E, 0x61 } },
    };
    for (const IdentifierCase& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        Steinberg::TUID bytes;
        // The raw bytes are compared, so an identifier whose words are right but stored in another
        // byte order still fails.
        entry.iid.toTUID(bytes);
        EXPECT_EQ(std::memcmp(bytes, entry.bytes.data(), entry.bytes.size()), 0);
    }
}

TEST(NKSInterfaces, RequestClassesAreTheLetterPairs)
{
    EXPECT_EQ(nks::kRequestRead | 12, 0x4E49000C);
    EXPECT_EQ(nks::kRequestDescribe | 22, 0x4E690016);
    EXPECT_EQ(nks::kRequestSet | 13, 0x6E69000D);
    EXPECT_EQ(nks::kOutgoingMessage | 20, 0x4B490014);
    // The masks undo the combination: 0x6E69000D splits into the class 0x6E690000 and the property
    // 0x0D, which is 13.
    EXPECT_EQ(0x6E69000D & nks::kRequestClassMask, nks::kRequestSet);
    EXPECT_EQ(0x6E69000D & nks::kPropertyMask, 13);
}

} // namespace
