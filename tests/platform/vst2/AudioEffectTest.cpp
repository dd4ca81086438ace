/*
 * Drives an effect the way a host does, through the function pointers of its AEffect record, and
 * checks what comes back. The calls land in the overrides of ThrowingEffect, which either answer
 * normally or throw; a throw has to end as a neutral result plus a call to onEntryFailure. The
 * effect is created with new and deleted by effClose, so each test closes it last and then reads
 * only the global instance count.
 */
#include "platform/vst2/AudioEffectX.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

namespace Vst2 = Corvell::Platform::Vst2;

// Lives outside the effect because the effect itself can no longer be asked once effClose has
// deleted it.
int gAlive = 0;

/** An effect whose operations throw on request and report what reached them. */
class ThrowingEffect : public Vst2::AudioEffectX
{
public:
    explicit ThrowingEffect(bool throws) : AudioEffectX(nullptr, 3, 2), throwing(throws) { ++gAlive; }
    ~ThrowingEffect() override { --gAlive; }

    void close() override { fail(); }
    float getParameter(Vst2::VstInt32) override { fail(); return 0.5f; }
    // The throw comes before the assignment, so lastSet stays at -1 when the call fails.
    void setParameter(Vst2::VstInt32 index, float) override { fail(); lastSet = index; }
    void processReplacing(float**, float** outputs, Vst2::VstInt32 frames) override
    {
        fail();
        for (Vst2::VstInt32 i = 0; i < frames; ++i)
            outputs[0][i] = outputs[1][i] = 1.0f;
    }
    Vst2::VstInt32 canDo(char* text) override
    {
        fail();
        // strcmp needs a real string, so a null text has to be turned away before it reaches this
        // override.
        return std::strcmp(text, "yes") == 0 ? 1 : -1;
    }
    std::string lastFailure;
    Vst2::VstInt32 lastSet = -1;

protected:
    void onEntryFailure(const char* entry, const char* what) noexcept override
    {
        lastFailure = std::string(entry) + ": " + what;
    }

private:
    void fail()
    {
        if (throwing)
            throw std::runtime_error("boom");
    }
    bool throwing;
};

TEST(AudioEffect, RecordStartsWithTheAbiDefaults)
{
    auto* effect = new ThrowingEffect(false);
    Vst2::AEffect* e = effect->getAeffect();
    EXPECT_EQ(e->magic, Vst2::kEffectMagic);
    EXPECT_EQ(e->numPrograms, 3);
    EXPECT_EQ(e->numParams, 2);
    EXPECT_EQ(e->object, effect);
    EXPECT_EQ(e->dispatcher(e, Vst2::effGetVstVersion, 0, 0, nullptr, 0.0f), 2400);
    EXPECT_EQ(e->dispatcher(e, 9999, 0, 0, nullptr, 0.0f), 0) << "unknown opcodes answer 0";
    char yes[] = "yes";
    EXPECT_EQ(e->dispatcher(e, Vst2::effCanDo, 0, 0, yes, 0.0f), 1);
    // The override answers 1 or -1, so 0 shows that it was not asked.
    EXPECT_EQ(e->dispatcher(e, Vst2::effCanDo, 0, 0, nullptr, 0.0f), 0) << "a missing text is refused";
    e->setParameter(e, 1, 0.3f);
    EXPECT_EQ(effect->lastSet, 1);
    // After this call both e and effect dangle; nothing may be read through them.
    EXPECT_EQ(e->dispatcher(e, Vst2::effClose, 0, 0, nullptr, 0.0f), 1);
    EXPECT_EQ(gAlive, 0);
}

TEST(AudioEffect, NothingThrownReachesTheHost)
{
    auto* effect = new ThrowingEffect(true);
    Vst2::AEffect* e = effect->getAeffect();

    char text[] = "yes";
    // The same text gives 1 when nothing throws, so the 0 comes from the failure path.
    EXPECT_EQ(e->dispatcher(e, Vst2::effCanDo, 0, 0, text, 0.0f), 0);
    EXPECT_EQ(effect->lastFailure, "dispatcher: boom");
    EXPECT_FLOAT_EQ(e->getParameter(e, 0), 0.0f);
    EXPECT_EQ(effect->lastFailure, "getParameter: boom");
    e->setParameter(e, 0, 1.0f);
    EXPECT_EQ(effect->lastSet, -1);

    // Filled with 5 so that silence has to be written; buffers left untouched would fail the
    // check.
    std::vector<float> left(8, 5.0f), right(8, 5.0f);
    float* outputs[] = {left.data(), right.data()};
    e->processReplacing(e, outputs, outputs, 8);
    for (float s : left)
        EXPECT_EQ(s, 0.0f) << "a failed block is silent";
    EXPECT_EQ(effect->lastFailure, "processReplacing: boom");

    EXPECT_EQ(e->dispatcher(e, Vst2::effClose, 0, 0, nullptr, 0.0f), 1) << "close still deletes";
    EXPECT_EQ(gAlive, 0);
}

} // namespace
