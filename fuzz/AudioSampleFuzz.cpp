// Sample records of sample parameters, as presets and host states carry them.

#include "fuzz/support/FuzzHost.h"

#include "wrapperlib/src/Samples/ISamplesManager.h"

#include <cstdlib>
#include <cstring>

// Reads the input as a sample record and aborts if its path breaks the length bound or if the
// record changes when serialised and read again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Corvell::JuceCorvellLib::ISamplesManager;
    const auto record = ISamplesManager::DeserializeSamples(KeystrandFuzz::Bytes(data, size));
    // A length of exactly kMaxPathLength passes; the element at that index must be zero whatever
    // the length.
    if (record.mPathLength > ISamplesManager::AudioSample::kMaxPathLength ||
        record.mPath[ISamplesManager::AudioSample::kMaxPathLength] != 0)
        std::abort();
    const auto again = ISamplesManager::DeserializeSamples(ISamplesManager::SerializeSamples(record));
    // Compares the whole path array, so bytes after the terminator must survive too.
    if (std::memcmp(again.mPath, record.mPath, sizeof(record.mPath)) != 0 || again.mPathLength != record.mPathLength ||
        again.mState != record.mState || again.mFolderSlot != record.mFolderSlot)
        std::abort();
    return 0;
}
