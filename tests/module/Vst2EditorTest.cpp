// The VST2 face's editor opcodes without a display: the product says it has an editor and
// gives its size; opening needs an X server and is refused without one, harmlessly.
#include "tests/module/Vst2EffectTest.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace KeystrandTest
{
namespace
{

namespace Vst2 = Corvell::Platform::Vst2;

class Vst2EditorTest : public Vst2EffectTest
{
protected:
    void SetUp() override
    {
        if (!GetParam().isProduct)
            GTEST_SKIP() << "only the product has an editor";
        Vst2EffectTest::SetUp();
    }
};

TEST_P(Vst2EditorTest, SaysItHasAnEditorAndGivesItsSize)
{
    EXPECT_NE(mEffect->Effect().flags & Vst2::effFlagsHasEditor, 0);
    Vst2::ERect* rect = nullptr;
    ASSERT_NE(mEffect->Dispatch(Vst2::effEditGetRect, 0, 0, &rect), 0);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->top, 0);
    EXPECT_GT(rect->right, 0);
    EXPECT_GT(rect->bottom, 0);
    // A null slot is not written through.
    EXPECT_EQ(mEffect->Dispatch(Vst2::effEditGetRect, 0, 0, nullptr), 0);
}

TEST_P(Vst2EditorTest, OpeningWithoutADisplayIsRefusedAndClosingIsHarmless)
{
    const char* display = std::getenv("DISPLAY");
    const std::optional<std::string> saved = display != nullptr ? std::optional<std::string>(display) : std::nullopt;
    unsetenv("DISPLAY");
    EXPECT_EQ(mEffect->Dispatch(Vst2::effEditOpen, 0, 0, reinterpret_cast<void*>(uintptr_t { 0x1234 })), 0);
    EXPECT_EQ(mEffect->Dispatch(Vst2::effEditIdle), 0);
    EXPECT_EQ(mEffect->Dispatch(Vst2::effEditClose), 0);
    EXPECT_EQ(mEffect->Dispatch(Vst2::effEditClose), 0);
    // Still playing afterwards.
    mEffect->Resume();
    mEffect->NoteOn(60, 100);
    EXPECT_GT(mEffect->ProcessBlock(256), 0.0);
    if (saved)
        setenv("DISPLAY", saved->c_str(), 1);
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(Vst2EditorTest);

} // namespace
} // namespace KeystrandTest
