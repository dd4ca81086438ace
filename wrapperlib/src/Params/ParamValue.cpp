/*
 * Keeps one value in a union whose live member is told by mKind: a float, bytes stored inline, or
 * a heap buffer this object owns. Constructors and assignments funnel into SetFloat, SetData or
 * TakeOver, and those drop or reuse an old buffer before the new kind takes effect. Only
 * float-to-float traffic uses atomic access. A change of kind or of data bytes is unsynchronized,
 * so a value shared between threads must stay a float while they use it.
 */
#include "wrapperlib/src/Params/ParamValue.h"

#include "basictools/log/CLog.h"

#include <atomic>
#include <cstring>
#include <new>

namespace Corvell::WrapperLib
{

namespace
{

// A float value may be read by a host thread while the shell's own message thread writes it
// (engine outputs): the number itself is read and written whole.
float LoadNumber(const float& number) noexcept
{
    // atomic_ref needs a non-const object, hence the cast; the load itself writes nothing. Relaxed
    // order guarantees only the number, not the visibility of other memory.
    return std::atomic_ref<float>(const_cast<float&>(number)).load(std::memory_order_relaxed);
}

void StoreNumber(float& number, float value) noexcept
{
    std::atomic_ref<float>(number).store(value, std::memory_order_relaxed);
}

} // namespace

ParamValue::ParamValue() noexcept
{
    mStorage.number = 0.0f;
}

ParamValue::ParamValue(float value) noexcept
{
    mStorage.number = value;
}

ParamValue::ParamValue(const void* bytes, size_t byteCount)
{
    mStorage.number = 0.0f;
    SetData(bytes, byteCount);
}

ParamValue::ParamValue(const ParamValue& other)
{
    // mKind already starts as kFloat, so SetData finds no old buffer to reuse and allocates
    // exactly the source's size, whatever spare capacity the source has.
    mStorage.number = 0.0f;
    if (other.IsFloat())
        mStorage.number = LoadNumber(other.mStorage.number);
    else
        SetData(other.Bytes(), static_cast<size_t>(other.mSize));
}

ParamValue::ParamValue(ParamValue&& other) noexcept
{
    TakeOver(other);
}

ParamValue& ParamValue::operator=(const ParamValue& other)
{
    Assign(other);
    return *this;
}

ParamValue& ParamValue::operator=(ParamValue&& other) noexcept
{
    if (this != &other)
    {
        // TakeOver overwrites the storage without freeing it, so the old buffer has to go first.
        // Without the self check, a self-move would free the very buffer it is about to take.
        ReleaseHeap();
        TakeOver(other);
    }
    return *this;
}

ParamValue::~ParamValue()
{
    ReleaseHeap();
}

void ParamValue::Assign(const ParamValue& other)
{
    if (this == &other)
        return;
    if (other.IsFloat())
        SetFloat(LoadNumber(other.mStorage.number));
    else
        SetData(other.Bytes(), static_cast<size_t>(other.mSize));
}

void ParamValue::SetFloat(float value) noexcept
{
    if (mKind == kFloat)
    {
        // Float to float touches nothing but the number.
        StoreNumber(mStorage.number, value);
        return;
    }
    // Must run before mKind changes, because ReleaseHeap uses the kind to decide whether there is
    // a buffer to delete.
    ReleaseHeap();
    mStorage = Storage {};
    mKind = kFloat;
    mStorage.number = value;
    mSize = 4;
}

void ParamValue::SetData(const void* bytes, size_t byteCount)
{
    // A length of 0 also lands here and gives empty inline data, which is still data and not a
    // float.
    if (byteCount <= kInlineCapacity)
    {
        // Copy first: the source may be this value's own heap buffer.
        Storage fresh {};
        if (bytes != nullptr && byteCount > 0)
            std::memcpy(fresh.bytes, bytes, byteCount);
        ReleaseHeap();
        mStorage = fresh;
        mKind = kInlineData;
    }
    else if (mKind == kHeapData)
    {
        const uint64_t capacity = mStorage.heap.capacity;
        // With a capacity of 100, 60 bytes reuse the buffer (100 <= 120), while 40 bytes (100 >
        // 80) or 101 bytes get a new one.
        if (capacity < byteCount || capacity > 2 * static_cast<uint64_t>(byteCount))
        {
            // The old buffer is deleted only after the copy, since the source may lie inside it
            // and a throwing allocation must leave the value intact.
            auto* buffer = new uint8_t[byteCount]();
            if (bytes != nullptr)
                std::memcpy(buffer, bytes, byteCount);
            delete[] mStorage.heap.bytes;
            mStorage.heap.bytes = buffer;
            mStorage.heap.capacity = byteCount;
        }
        else if (bytes == nullptr)
            std::memset(mStorage.heap.bytes, 0, byteCount);
        else if (bytes != mStorage.heap.bytes)
            std::memmove(mStorage.heap.bytes, bytes, byteCount);
    }
    else
    {
        // Built before the switch, so a failed allocation leaves the value as it was.
        auto* buffer = new uint8_t[byteCount]();
        if (bytes != nullptr)
            std::memcpy(buffer, bytes, byteCount);
        mStorage = Storage {};
        mStorage.heap.bytes = buffer;
        mStorage.heap.capacity = byteCount;
        mKind = kHeapData;
    }
    mSize = byteCount;
}

float ParamValue::GetFloat() const noexcept
{
    if (mKind == kFloat)
        return LoadNumber(mStorage.number);
    CORVELL_LOG_ERROR("internal", "GetFloat called on a ParamValue containing data.");
    return 0.0f;
}

const void* ParamValue::GetData(uint32_t& size) const noexcept
{
    size = static_cast<uint32_t>(mSize);
    return Bytes();
}

void* ParamValue::GetMutableData() noexcept
{
    return const_cast<uint8_t*>(Bytes());
}

bool ParamValue::operator==(const ParamValue& other) const noexcept
{
    // Only float against data is told apart here; inline and heap data go on to the byte
    // comparison.
    if (IsFloat() != other.IsFloat())
        return false;
    // Float rules apply: NaN differs even from itself, and 0.0 equals -0.0.
    if (IsFloat())
        return LoadNumber(mStorage.number) == LoadNumber(other.mStorage.number);
    return mSize == other.mSize && (mSize == 0 || std::memcmp(Bytes(), other.Bytes(), static_cast<size_t>(mSize)) == 0);
}

const uint8_t* ParamValue::Bytes() const noexcept
{
    return mKind == kHeapData ? mStorage.heap.bytes : mStorage.bytes;
}

void ParamValue::ReleaseHeap() noexcept
{
    if (mKind == kHeapData)
    {
        delete[] mStorage.heap.bytes;
        mStorage = Storage {};
        mKind = kFloat;
        mSize = 4;
    }
}

void ParamValue::TakeOver(ParamValue& other) noexcept
{
    // Expects this value to own no buffer. The source is then reset to a float, so its destructor
    // does not delete the buffer that moved here.
    mKind = other.mKind;
    mStorage = other.mStorage;
    mSize = other.mSize;
    other.mKind = kFloat;
    other.mStorage = Storage {};
    other.mStorage.number = 0.0f;
    other.mSize = 4;
}

} // namespace Corvell::WrapperLib
