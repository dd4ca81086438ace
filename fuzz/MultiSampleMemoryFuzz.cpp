// A sample memory's slot as a GUI file declares it: the path its data parameter carries, or
// the bytes of the file that path names. The first byte chooses which, and the time limit.

#include "fuzz/support/FuzzHost.h"
#include "tests/support/OneSlotSampleMemory.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/Preset/BasicParametersDescriptors.h"
#include "jucecorvelllib/src/Samples/MultiSampleMemory.h"

#include <cstdlib>

namespace
{
using namespace Corvell::JuceCorvellLib;

constexpr std::uint32_t kPathParam = 1;
} // namespace

// Whatever the input, slot 0 must end up with a sample record whose buffers match its counts, so a
// null record aborts too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (KeystrandFuzz::StartProcess(), true);
    (void) started;
    if (size == 0)
        return 0;
    // Bit 0 picks the mode, bits 1 and 2 the limit: a first byte of 5 takes the rest as a path and
    // uses limits[2], the default maximum.
    const bool bytesArePath = (data[0] & 1) != 0;
    const std::uint64_t limits[] = { 0, 10, MultiSampleMemory::kDefaultMaxDurationMs, 1 };
    const std::string rest = KeystrandFuzz::Bytes(data + 1, size - 1);

    auto* descriptors = BasicParametersDescriptors::GetInstance();
    // Written in both modes, empty when the bytes are the path, because the memory is given this
    // file's folder.
    const std::filesystem::path file = KeystrandFuzz::WriteInputFile("sample.wav", bytesArePath ? "" : rest);
    DeclarativeUI::SmartComponent root("root");
    DeclarativeUI::BasicUIBuilder builder(&root);
    const auto memoryOwner = KeystrandTest::MakeOneSlotSampleMemory(builder, kPathParam, { file.parent_path() },
                                                                    limits[(data[0] >> 1) & 3], &root);
    MultiSampleMemory& memory = *memoryOwner;

    descriptors->SetParamData(kPathParam, bytesArePath ? rest : file.string(), true);
    const MultiSampleMemory::SampleData* sample = memory.GetSampleData(0);
    // The left side always holds mFrames values; the right side matches it for two channels and is
    // empty for none or one.
    if (sample == nullptr || sample->mLeft.size() != sample->mFrames
        || (sample->mChannels == 2 && sample->mRight.size() != sample->mFrames)
        || (sample->mChannels != 2 && !sample->mRight.empty()) || sample->mChannels < 0 || sample->mChannels > 2)
        std::abort();
    // The descriptors outlive this run, so the path is cleared before the next input.
    descriptors->SetParamData(kPathParam, "", true);
    return 0;
}
