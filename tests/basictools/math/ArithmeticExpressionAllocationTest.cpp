#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

// Counts the allocations this thread makes while a test watches. The counter replaces the
// global allocation functions of this test program only.
namespace
{
thread_local bool tWatching = false;
thread_local int tAllocations = 0;

void* CountedAllocate(std::size_t size)
{
    if (tWatching)
        ++tAllocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size)
{
    return CountedAllocate(size);
}

void* operator new[](std::size_t size)
{
    return CountedAllocate(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace
{

using namespace Corvell;

class AllocationWatch
{
public:
    AllocationWatch()
    {
        tAllocations = 0;
        tWatching = true;
    }
    ~AllocationWatch() { tWatching = false; }
    int Count() const { return tAllocations; }
};

TEST(ArithmeticExpressionAllocation, EvaluatesWithoutAllocating)
{
    const NumericConstants ordered { { "width", 100.0 }, { "a{b + c}d", 7.0 } };
    NumericConstantsHash hashed;
    hashed.emplace("width", 100.0);
    const std::string_view expression = "(width / 2 + 3 m 10) * a{b + c}d >= 1 and !0 or 7 \\ 2";

    double ordinal = 0.0;
    double hashedValue = 0.0;
    int count = 0;
    {
        AllocationWatch watch;
        ordinal = ArithmeticExpression::EvaluateOrThrow(expression, ordered);
        hashedValue = ArithmeticExpression::EvaluateOrThrow("width * 2 - 1", hashed);
        count = watch.Count();
    }
    EXPECT_EQ(0, count);
    EXPECT_DOUBLE_EQ(1.0, ordinal);
    EXPECT_DOUBLE_EQ(199.0, hashedValue);
}

TEST(ArithmeticExpressionAllocation, FailureBuildsItsMessage)
{
    const NumericConstants none;
    int count = 0;
    {
        AllocationWatch watch;
        try
        {
            ArithmeticExpression::EvaluateOrThrow("1 +", none);
        }
        catch (const CException&)
        {
        }
        count = watch.Count();
    }
    EXPECT_GT(count, 0);
}

} // namespace
