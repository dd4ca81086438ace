/*
 * Computes MD5 digests of streams and compares a file with a stream by size and digest. An adapter
 * presents a std::istream as a JUCE input stream, so JUCE's digest can pull from it block by block
 * without holding the whole content in memory. Hashing consumes the stream from its current
 * position, so a caller that needs it again must rewind it.
 */
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <juce_core/juce_core.h>
#include <juce_cryptography/juce_cryptography.h>

#include <array>
#include <cstring>
#include <fstream>

namespace Corvell::JuceCorvellLib
{

namespace
{

constexpr std::size_t kDigestBlockSize = 8192;

// Feeds a std::istream to JUCE's digest in blocks of kDigestBlockSize bytes, until the stream
// is exhausted or fails.
class IStreamBlockReader final : public juce::InputStream
{
public:
    explicit IStreamBlockReader(std::istream& stream) : mStream(stream) {}

    juce::int64 getTotalLength() override { return -1; }
    // Asking may itself read the next block; those bytes stay in the buffer for the following
    // read.
    bool isExhausted() override { return mOffset == mFilled && !Refill(); }
    juce::int64 getPosition() override { return mPosition; }
    bool setPosition(juce::int64) override { return false; }

    int read(void* destination, int bytesWanted) override
    {
        auto* out = static_cast<char*>(destination);
        int copied = 0;
        while (copied < bytesWanted)
        {
            if (mOffset == mFilled && !Refill())
                break;
            const auto chunk = std::min<std::size_t>(static_cast<std::size_t>(bytesWanted - copied), mFilled - mOffset);
            std::memcpy(out + copied, mBuffer.data() + mOffset, chunk);
            mOffset += chunk;
            copied += static_cast<int>(chunk);
        }
        mPosition += copied;
        return copied;
    }

private:
    bool Refill()
    {
        // Both offsets are cleared first, so after a failed refill the buffer counts as empty.
        mOffset = 0;
        mFilled = 0;
        if (!mStream.good())
            return false;
        mStream.read(mBuffer.data(), static_cast<std::streamsize>(mBuffer.size()));
        // The last block is usually short: 10000 bytes arrive as 8192 and then 1808, and the call
        // after that finds the stream no longer good.
        mFilled = static_cast<std::size_t>(mStream.gcount());
        return mFilled > 0;
    }

    std::istream& mStream;
    std::array<char, kDigestBlockSize> mBuffer {};
    std::size_t mOffset = 0;
    std::size_t mFilled = 0;
    juce::int64 mPosition = 0;
};

} // namespace

std::string ComputeFileMD5(std::istream& stream)
{
    IStreamBlockReader reader(stream);
    const juce::MD5 digest(reader);
    return digest.toHexString().toStdString();
}

// The cheap size test comes first, so a file of another length is rejected before anything is
// hashed.
bool VerifyFileMD5(const std::filesystem::path& path, std::istream& stream, std::uintmax_t expectedSize)
{
    // The size query throws the file system's own error when the size cannot be read.
    if (std::filesystem::file_size(path) != expectedSize)
        return false;
    const std::string streamDigest = ComputeFileMD5(stream);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    return ComputeFileMD5(file) == streamDigest;
}

} // namespace Corvell::JuceCorvellLib
