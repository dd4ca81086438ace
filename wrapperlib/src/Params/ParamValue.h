#pragma once

#include <cstddef>
#include <cstdint>

namespace Corvell::WrapperLib
{

/** The value of one parameter everywhere in the shell: a float, or a block of bytes.

    Data of 16 bytes or less is kept inline; longer data lives in a heap buffer that the
    value owns. A heap buffer is reused while its capacity stays within [n, 2n] of the new
    length n, so values that are rewritten with similar sizes do not reallocate.
    @code
    ParamValue gain(0.75f);
    ParamValue path(bytes, byteCount);
    uint32_t size = 0;
    const void* data = path.GetData(size);
    @endcode

    Plain value class: copy and move freely. Copies of data values get a buffer of exactly
    their size. A moved-from value is the float 0.0.
*/
class ParamValue
{
public:
    enum Kind : uint32_t
    {
        kFloat = 1,
        kHeapData = 2,
        kInlineData = 3
    };

    /** Data up to this length is stored inline. */
    static constexpr size_t kInlineCapacity = 16;

    /** The float 0.0. */
    ParamValue() noexcept;
    /** A float value. */
    explicit ParamValue(float value) noexcept;
    /** A data value holding a copy of the bytes (zeros when `bytes` is null). */
    ParamValue(const void* bytes, size_t byteCount);

    ParamValue(const ParamValue& other);
    ParamValue(ParamValue&& other) noexcept;
    ParamValue& operator=(const ParamValue& other);
    ParamValue& operator=(ParamValue&& other) noexcept;
    ~ParamValue();

    /** Copy assignment: a float source drops any heap buffer; a data source goes through
        SetData, reusing this value's buffer when its capacity fits. */
    void Assign(const ParamValue& other);

    /** Makes this a float; releases the heap buffer. */
    void SetFloat(float value) noexcept;

    /** Makes this a data value of `byteCount` bytes copied from `bytes`, or zeros when
        `bytes` is null. */
    void SetData(const void* bytes, size_t byteCount);

    /** The float; for a data value logs an error and answers 0.0. */
    float GetFloat() const noexcept;

    /** The address of the bytes and their count (a float: its own 4 bytes, size 4). */
    const void* GetData(uint32_t& size) const noexcept;
    /** The bytes, writable in place (their count does not change). */
    void* GetMutableData() noexcept;

    Kind GetKind() const noexcept { return mKind; }
    bool IsFloat() const noexcept { return mKind == kFloat; }
    bool IsData() const noexcept { return mKind != kFloat; }
    /** Byte length: 4 for a float, the data length otherwise. */
    uint64_t GetSize() const noexcept { return mSize; }
    /** The heap buffer's capacity, 0 for a float or inline data. */
    uint64_t GetCapacity() const noexcept { return mKind == kHeapData ? mStorage.heap.capacity : 0; }

    /** Floats compare as floats; data byte for byte (inline and heap alike); a float and a
        data value always differ. */
    bool operator==(const ParamValue& other) const noexcept;
    bool operator!=(const ParamValue& other) const noexcept { return !(*this == other); }

private:
    struct HeapBuffer
    {
        uint8_t* bytes;
        uint64_t capacity;
    };
    union Storage
    {
        float number;
        uint8_t bytes[kInlineCapacity];
        HeapBuffer heap;
    };
    static_assert(sizeof(Storage) == kInlineCapacity);

    const uint8_t* Bytes() const noexcept;
    void ReleaseHeap() noexcept;
    void TakeOver(ParamValue& other) noexcept;

    Kind mKind = kFloat;
    Storage mStorage {};
    uint64_t mSize = 4;
};

} // namespace Corvell::WrapperLib
