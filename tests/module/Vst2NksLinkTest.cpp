// The module's VST2 face and the shell's NKS link: the adapter around the module's own
// controller answers the NKS capability, and keeps the class-id vendor call for itself.
#include "tests/module/Vst2EffectTest.h"

#include <cstring>

namespace KeystrandTest
{
namespace
{

namespace Vst2 = Corvell::Platform::Vst2;

class Vst2NksLinkTest : public Vst2EffectTest
{
protected:
    Vst2::VstIntPtr CanDo(const char* what)
    {
        return mEffect->Dispatch(Vst2::effCanDo, 0, 0, const_cast<char*>(what));
    }
};

TEST_P(Vst2NksLinkTest, OnlyTheShellControllerAnswersNksCallbacks)
{
    // The fixture bundle wraps an effect of its own, which has no NKS link.
    EXPECT_EQ(CanDo("NKSCallbacks"), GetParam().isProduct ? 1 : 0);
    EXPECT_EQ(CanDo("nkscallbacks"), 0);
}

TEST_P(Vst2NksLinkTest, ClassIdRequestGivesTheProcessorClass)
{
    char id[16] = {};
    EXPECT_EQ(mEffect->Dispatch(Vst2::effVendorSpecific, Vst2::FourCharCode("stCA"), Vst2::FourCharCode("FUID"), id),
              1);
    EXPECT_EQ(std::memcmp(id, "tzqWVASIKstdProc", 16), 0);
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(Vst2NksLinkTest);

} // namespace
} // namespace KeystrandTest
