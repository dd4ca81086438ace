/*
 * Counts constructions and live objects to check when two kinds of singleton create and destroy
 * their instance. Counted stays until DestroyInstance is called, while Shared lives as long as
 * some Ref holds it. The counters and instances are shared by the whole process, so each test
 * resets the counter it reads and leaves no instance behind.
 */
#include "basictools/resources/CSingleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
std::atomic<int> gCounted { 0 };
std::atomic<int> gAlive { 0 };

class Counted : public Corvell::CSingleton<Counted>
{
public:
    Counted() { ++gCounted; ++gAlive; }
    ~Counted() override { --gAlive; }
};

class Shared : public Corvell::CRefCountedSingleton<Shared>, public Corvell::CSingleton<Shared>
{
public:
    Shared() { ++gAlive; }
    ~Shared() override { --gAlive; }
};

TEST(Singleton, ConcurrentFirstUseCreatesOneInstance)
{
    gCounted = 0;
    std::vector<std::thread> threads;
    // Sized before the threads start, so each thread writes its own slot and the storage never
    // moves. The slots are read only after the joins.
    std::vector<Counted*> seen(16, nullptr);
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = Counted::GetInstance(); });
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ(gCounted.load(), 1);
    for (auto* instance : seen)
        EXPECT_EQ(instance, seen.front());
    Counted::DestroyInstance();
}

TEST(Singleton, DestroyThenGetCreatesFreshInstance)
{
    gAlive = 0;
    Counted::GetInstance();
    EXPECT_TRUE(Counted::IsCreated());
    Counted::DestroyInstance();
    EXPECT_FALSE(Counted::IsCreated());
    EXPECT_EQ(Counted::GetExistingInstance(), nullptr);
    EXPECT_EQ(gAlive.load(), 0);
    Counted::DestroyInstance(); // a second destroy is harmless
    EXPECT_NE(Counted::GetInstance(), nullptr);
    EXPECT_EQ(gAlive.load(), 1);
    Counted::DestroyInstance();
}

TEST(RefCountedSingleton, HoldersDecideLifetime)
{
    gAlive = 0;
    {
        Corvell::CRefCountedSingleton<Shared>::Ref first;
        EXPECT_EQ(gAlive.load(), 1);
        Shared* instance = first.Get();
        {
            Corvell::CRefCountedSingleton<Shared>::Ref second;
            EXPECT_EQ(second.Get(), instance);
            EXPECT_EQ(Shared::GetRefCount(), 2);
        }
        // The inner Ref is gone and the count is back from 2 to 1, so the instance must still
        // live.
        EXPECT_EQ(gAlive.load(), 1);
    }
    EXPECT_EQ(gAlive.load(), 0);
    EXPECT_FALSE(Corvell::CSingleton<Shared>::IsCreated());

    Corvell::CRefCountedSingleton<Shared>::Ref later;
    EXPECT_EQ(gAlive.load(), 1);
}

TEST(RefCountedSingleton, ConcurrentHoldersLeaveNothingBehind)
{
    gAlive = 0;
    std::vector<std::thread> threads;
    // Eight threads take 200 short holds each, 1600 in all, so the last release in one thread can
    // meet a first hold in another.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i)
            {
                Corvell::CRefCountedSingleton<Shared>::Ref ref;
                EXPECT_NE(ref.Get(), nullptr);
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(gAlive.load(), 0);
    EXPECT_EQ(Shared::GetRefCount(), 0);
}

} // namespace
