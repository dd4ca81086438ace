// The VST2 chunk: the bank and program record reader on its own, and effSetChunk (bank and
// program) on an effect opened through the VST2 entry.

#include "fuzz/support/FuzzHost.h"

#include "platform/vst3/Vst2Persistence.h"
#include "tests/module/Vst2Effect.h"

#include "public.sdk/source/common/memorystream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static KeystrandTest::Vst2Effect& effect = KeystrandFuzz::LiveVst2Effect();
    const std::string bytes = KeystrandFuzz::Bytes(data, size);

    Steinberg::MemoryStream stream(const_cast<char*>(bytes.data()), static_cast<Steinberg::TSize>(bytes.size()));
    (void) Steinberg::Vst::tryVst2StateLoad(stream);

    effect.SetChunk(bytes, false);
    effect.SetChunk(bytes, true);
    KeystrandFuzz::WaitForMessageThread();
    return 0;
}
