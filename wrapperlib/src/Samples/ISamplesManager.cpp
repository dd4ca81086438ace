/*
 * Gives the sample manager's shared behaviour: the texts of status codes, the set of listeners,
 * and the conversion of one sample record to and from a binary archive. SerializeSamples and
 * DeserializeSamples must keep the same field order, since the archive carries no field names;
 * both build on WriteInteger and ReadInteger. Listeners are held as plain pointers in mListeners,
 * and the methods that call them loop over a local set, so a callback can register or unregister
 * without upsetting the iteration.
 */
#include "wrapperlib/src/Samples/ISamplesManager.h"

#include "basictools/log/CLog.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <cstring>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace
{
// The archive's integer coding: a signed byte count (negative for a negative value), then
// the magnitude's bytes, least significant first, as few as needed.
void WriteInteger(std::string& out, int64_t value)
{
    const bool negative = value < 0;
    // Negating as unsigned is well defined even for INT64_MIN, whose magnitude doesn't fit
    // int64_t.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char bytes[8];
    int8_t count = 0;
    while (magnitude != 0)
    {
        bytes[count++] = static_cast<char>(magnitude & 0xFF);
        magnitude >>= 8;
    }
    // 300 is written as 2, 0x2C, 0x01; -5 as -1, 0x05; and zero as the single byte 0 with no
    // magnitude after it.
    out.push_back(static_cast<char>(negative ? -count : count));
    out.append(bytes, static_cast<size_t>(count));
}

int64_t ReadInteger(const std::string& in, size_t& position, int64_t minimum, int64_t maximum)
{
    if (position >= in.size())
        throw std::runtime_error("truncated integer");
    const int8_t signedCount = static_cast<int8_t>(in[position++]);
    const bool negative = signedCount < 0;
    const int count = negative ? -signedCount : signedCount;
    // A count over 8 would shift past the 64 bits of magnitude. Subtracting position from the size
    // can't wrap, as position is within the string here.
    if (count > 8 || in.size() - position < static_cast<size_t>(count))
        throw std::runtime_error("bad integer size");
    uint64_t magnitude = 0;
    for (int i = 0; i < count; ++i)
        magnitude |= static_cast<uint64_t>(static_cast<unsigned char>(in[position + static_cast<size_t>(i)]))
                     << (8 * i);
    position += static_cast<size_t>(count);
    if (magnitude > static_cast<uint64_t>(INT64_MAX))
        throw std::runtime_error("integer out of range");
    const int64_t value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    // The caller's limits let it narrow the result afterwards without losing bits.
    if (value < minimum || value > maximum)
        throw std::runtime_error("integer out of range");
    return value;
}

// The header of the portable binary archive of Boost's serialization examples, in which
// presets and host states carry sample records: the signature as a counted string, the
// library version that wrote it, one flags byte, then the class information of the record
// (not tracked, class version 0).
constexpr std::string_view kArchiveSignature = "serialization::archive";
constexpr int64_t kWrittenLibraryVersion = 18; // what Boost 1.74 writes
constexpr unsigned char kBigEndianFlag = 0x40;  // the endian_big flag in the flags byte

// Indexed by status code; code 8 is reserved and never produced.
constexpr std::array<std::string_view, 11> kSampleStatusTexts = {
    "Success",
    "Internal error",
    "Indexer not found",
    "Path not found in indexer",
    "Path doesn't exist on filesystem",
    "Invalid folder path format",
    "File not found on filesystem",
    "Invalid filename format",
    "Invalid node dependency",
    "Empty sample",
    "Path to sample file is too long",
};
} // namespace

std::string SampleStatusText(int32_t code)
{
    // The sign is tested before the cast, which would turn a negative code into a huge index;
    // codes outside the table give an empty text.
    if (code < 0 || static_cast<size_t>(code) >= kSampleStatusTexts.size())
        return {};
    return std::string(kSampleStatusTexts[static_cast<size_t>(code)]);
}

void ISamplesManager::AudioSample::SetPath(const std::string& text) noexcept
{
    const size_t length = std::min(text.size(), kMaxPathLength);
    // Clears the whole buffer, because SerializeSamples writes all of it and the tail of a longer
    // earlier path would end up in the record.
    std::memset(mPath, 0, sizeof(mPath));
    std::memcpy(mPath, text.data(), length);
    mPathLength = length;
}

std::string ISamplesManager::AudioSample::GetPathText() const
{
    // Stops at the first null, while GetPathTextByLength goes by the stored length; both are
    // capped at the buffer's capacity.
    return std::string(mPath, strnlen(mPath, kPathCapacity));
}

std::string ISamplesManager::AudioSample::GetPathTextByLength() const
{
    return std::string(mPath, static_cast<size_t>(std::min<uint64_t>(mPathLength, kPathCapacity)));
}

ISamplesManager::~ISamplesManager()
{
    const std::set<IListener*> listeners = mListeners;
    for (IListener* listener : listeners)
        listener->OnManagerRemoved(this);
    mListeners.clear();
}

int32_t ISamplesManager::RelocateSample(const std::string&, int32_t, bool)
{
    return 1; // nothing is missing here
}

std::string ISamplesManager::GetFullSamplePath(const AudioSample& sample)
{
    return sample.GetPathText();
}

std::vector<std::string> ISamplesManager::GetSampleRoots()
{
    std::string user = GetUserFolder();
    return user.empty() ? std::vector<std::string>() : std::vector<std::string> { std::move(user) };
}

int32_t ISamplesManager::CheckSample(int32_t sampleParamId, std::string& path)
{
    return GetSamplePath(GetSample(sampleParamId), path);
}

void ISamplesManager::AddListener(IListener* listener)
{
    // The set holds a listener registered twice just once, so a single RemoveListener is enough.
    if (listener != nullptr)
        mListeners.insert(listener);
}

void ISamplesManager::RemoveListener(IListener* listener)
{
    mListeners.erase(listener);
}

void ISamplesManager::HandListenersTo(ISamplesManager& replacement)
{
    if (&replacement == this)
        return;
    const std::set<IListener*> listeners = std::move(mListeners);
    // A moved-from set has unspecified content; clearing it makes sure this manager's destructor
    // doesn't report a removal to listeners that have moved on.
    mListeners.clear();
    for (IListener* listener : listeners)
    {
        // Registered before the callback, so a listener that unregisters itself from the
        // replacement inside OnManagerChanged stays unregistered.
        replacement.mListeners.insert(listener);
        // Without this a listener would keep calling a manager that later goes away silently.
        listener->OnManagerChanged(&replacement);
    }
}

void ISamplesManager::NotifySampleChanged(int32_t sampleParamId, int32_t status, const std::string& path)
{
    const std::set<IListener*> listeners = mListeners;
    for (IListener* listener : listeners)
        if (mListeners.count(listener) != 0)
            listener->OnSampleStatusChanged(sampleParamId, status, path);
}

std::string ISamplesManager::SerializeSamples(const AudioSample& sample)
{
    std::string out;
    WriteInteger(out, static_cast<int64_t>(kArchiveSignature.size()));
    out.append(kArchiveSignature);
    WriteInteger(out, kWrittenLibraryVersion);
    out.push_back(0); // flags: little-endian integers
    out.push_back(0); // class information: not tracked
    WriteInteger(out, 0); // class version
    // The full buffer goes out without a count, since its size is fixed. It starts at offset 29:
    // 24 bytes of signature with its count, 2 of library version, then flags, tracking and class
    // version at one byte each.
    out.append(sample.mPath, AudioSample::kPathCapacity);
    WriteInteger(out, static_cast<int64_t>(std::min<uint64_t>(sample.mPathLength, AudioSample::kPathCapacity)));
    WriteInteger(out, sample.mState);
    WriteInteger(out, sample.mFolderSlot);
    return out;
}

ISamplesManager::AudioSample ISamplesManager::DeserializeSamples(const std::string& data)
{
    AudioSample sample;
    // A written record starts with byte 1, the byte count of the integer 22, so a leading zero
    // can't be one; it yields a default sample without an error in the log.
    if (data.empty() || data[0] == 0)
        return sample;
    try
    {
        size_t position = 0;
        const auto signatureSize = static_cast<size_t>(ReadInteger(data, position, 0, 255));
        if (data.size() - position < signatureSize ||
            data.compare(position, signatureSize, kArchiveSignature.data(), kArchiveSignature.size()) != 0)
            throw std::runtime_error("invalid signature");
        position += signatureSize;
        ReadInteger(data, position, 1, UINT16_MAX); // any library version reads the same here
        if (data.size() - position < 2)
            throw std::runtime_error("truncated header");
        if ((static_cast<unsigned char>(data[position++]) & kBigEndianFlag) != 0)
            throw std::runtime_error("big-endian archives are not supported");
        if (static_cast<unsigned char>(data[position++]) > 1)
            throw std::runtime_error("invalid class tracking");
        // The class version is read to move past it; a value within the limits changes nothing.
        ReadInteger(data, position, 0, UINT32_MAX);
        if (data.size() - position < AudioSample::kPathCapacity)
            throw std::runtime_error("truncated path");
        // Every field is read before any is kept: a damaged record applies nothing.
        AudioSample read;
        std::memcpy(read.mPath, data.data() + position, AudioSample::kPathCapacity);
        position += AudioSample::kPathCapacity;
        read.mPath[AudioSample::kMaxPathLength] = 0; // always terminated, whatever was stored
        read.mPathLength = static_cast<uint64_t>(ReadInteger(data, position, 0, AudioSample::kMaxPathLength));
        read.mState = static_cast<int32_t>(ReadInteger(data, position, INT32_MIN, INT32_MAX));
        read.mFolderSlot = static_cast<int32_t>(ReadInteger(data, position, INT32_MIN, INT32_MAX));
        return read;
    }
    catch (const std::exception& e)
    {
        CLog::Log("parameters", kLogError,
                  "[AudioSample]: Unable to deserialize audio sample data with error : ", e.what());
    }
    catch (...)
    {
        CLog::Log("parameters", kLogError, "[AudioSample]: Unable to deserialize audio sample data");
    }
    // Reached after a failure: the caller gets a default sample and no exception.
    return sample;
}

} // namespace Corvell::JuceCorvellLib
