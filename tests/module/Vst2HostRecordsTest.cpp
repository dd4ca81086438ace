// Every dispatcher call of the VST2 face that is handed host memory, with records of the smallest
// size Linux hosts declare: nothing past them, nor past a text's terminating zero, may change.
#include "tests/module/Vst2EffectTest.h"

#include "tests/support/Vst2HostRecords.h"

namespace KeystrandTest
{
namespace
{

namespace Vst2 = Corvell::Platform::Vst2;

class Vst2HostRecordsTest : public Vst2EffectTest
{
protected:
    Vst2EffectShape Shape()
    {
        Vst2EffectShape shape;
        shape.params = mEffect->Effect().numParams;
        shape.programs = mEffect->Effect().numPrograms;
        shape.inputs = mEffect->Effect().numInputs;
        shape.outputs = mEffect->Effect().numOutputs;
        shape.midiProgramNames =
            mEffect->Dispatch(Vst2::effCanDo, 0, 0, const_cast<char*>("midiProgramNames")) == 1;
        return shape;
    }

    void ExpectEveryCallInsideItsRecord()
    {
        const Vst2EffectShape shape = Shape();
        ASSERT_GT(shape.params, 0);
        ASSERT_GT(shape.outputs, 0);
        for (const HostRecordCase& item : Vst2HostRecordCases(shape))
            ExpectWritesInsideTheHostRecord(item, [this](Vst2::VstInt32 opcode, Vst2::VstInt32 index,
                                                         Vst2::VstIntPtr value, void* ptr) {
                return mEffect->Dispatch(opcode, index, value, ptr);
            });
    }
};

// The order a host follows while it creates an instance: open, then ask for the bus layout.
TEST_P(Vst2HostRecordsTest, JustOpenedEffectWritesInsideEveryHostRecord)
{
    ExpectEveryCallInsideItsRecord();
}

TEST_P(Vst2HostRecordsTest, PlayingEffectWritesInsideEveryHostRecord)
{
    mEffect->Resume();
    mEffect->NoteOn(60, 100);
    mEffect->ProcessBlock(256);
    ExpectEveryCallInsideItsRecord();
    EXPECT_TRUE(mEffect->LastBlockFinite());
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(Vst2HostRecordsTest);

} // namespace
} // namespace KeystrandTest
