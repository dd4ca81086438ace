/*
 * Checks that a file name is read once per process, whichever loader asks first, and that its
 * status is then handed to later requests. The loaders here replace the reading with a function,
 * so no real files are needed and the tests can count reads, throw or block. The last two tests
 * cover threads: requests for one name must share a single read, while reads of different names
 * must be able to overlap.
 */
#include "basictools/loader/MultiThreadLoader.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>
#include <vector>

namespace
{
// The registry lives for the whole process, so every test asks for names of its own.
std::string UniqueName(const std::string& stem)
{
    // The atomic counter gives each call its own number, even across threads. The first call with
    // "shared" might return "/content/shared-1.xml".
    static std::atomic<int> counter { 0 };
    return "/content/" + stem + "-" + std::to_string(++counter) + ".xml";
}

// A loader whose read is supplied by the test. It records the reads that really took place, so a
// LoadOnce answered from the stored status leaves its members unchanged.
class CountingLoader : public Corvell::MultiThreadLoader
{
public:
    explicit CountingLoader(std::function<int32_t(const std::string&, void*)> read) : mRead(std::move(read)) {}

    // A plain int, so it may only be read when no load of this loader is running; the concurrent
    // test counts with an atomic of its own.
    int mCalls = 0;
    std::vector<std::string> mNamesSeen;

protected:
    int32_t ReadContent(void* context) override
    {
        // Counted before the read function runs, so a read that throws is counted too.
        ++mCalls;
        mNamesSeen.push_back(mFileName);
        return mRead(mFileName, context);
    }

private:
    std::function<int32_t(const std::string&, void*)> mRead;
};

int32_t ReturnsOne(const std::string&, void*)
{
    return 1;
}
} // namespace

TEST(MultiThreadLoader, SecondLoaderGetsStoredStatusWithoutReading)
{
    const std::string name = UniqueName("shared");
    int received = 0;
    // The context arrives as the pointer given to LoadOnce, so the read can add to the caller's
    // variable; that total must stay at 1 after three requests.
    CountingLoader first([](const std::string&, void* context) {
        ++*static_cast<int*>(context);
        return 7;
    });
    CountingLoader second(ReturnsOne);
    EXPECT_EQ(7, first.LoadOnce(name, &received));
    // The second loader's own read would return 1, so 7 can only be the stored status.
    EXPECT_EQ(7, second.LoadOnce(name, &received));
    EXPECT_EQ(7, first.LoadOnce(name, &received));
    EXPECT_EQ(1, first.mCalls);
    EXPECT_EQ(0, second.mCalls);
    EXPECT_EQ(1, received);
    EXPECT_EQ(std::vector<std::string>({ name }), first.mNamesSeen);
}

TEST(MultiThreadLoader, NamesDifferingInCaseOrFormAreReadSeparately)
{
    const std::string name = UniqueName("Piano");
    // "/content/" has 9 characters, so substr(9) leaves the bare file name. The last two entries
    // spell the same path with "./" and with a doubled slash, and are still read on their own
    // because names are compared as plain text.
    const std::vector<std::string> names = { name, UniqueName("piano"), "/content/./" + name.substr(9),
                                             "/content//" + name.substr(9) };
    CountingLoader loader(ReturnsOne);
    for (const auto& n : names)
        EXPECT_EQ(1, loader.LoadOnce(n, nullptr));
    EXPECT_EQ(names, loader.mNamesSeen);
}

TEST(MultiThreadLoader, ThrowingReadIsLoggedOnceBecomesStatusTwoAndIsNotRetried)
{
    KeystrandTest::LogCapture log({ "description error" });
    // Runs once with a standard exception, whose text is added to the log line, and once with a
    // thrown int, for which the line ends after the file name.
    for (const bool standard : { true, false })
    {
        const std::string name = UniqueName("broken");
        const std::string expected = "| description | error   | [XML] Error on parse file " + name
                                     + (standard ? " : bad tag\n" : "\n");
        CountingLoader throwing([standard](const std::string&, void*) -> int32_t {
            if (standard)
                throw std::runtime_error("bad tag");
            throw 42;
        });
        CountingLoader later(ReturnsOne);
        EXPECT_EQ(Corvell::MultiThreadLoader::kReadFailed, throwing.LoadOnce(name, nullptr));
        EXPECT_EQ(Corvell::MultiThreadLoader::kReadFailed, throwing.LoadOnce(name, nullptr));
        // The stored failure holds for other loaders as well: this one would return 1 if it were
        // allowed to read.
        EXPECT_EQ(Corvell::MultiThreadLoader::kReadFailed, later.LoadOnce(name, nullptr));
        EXPECT_EQ(1, throwing.mCalls);
        EXPECT_EQ(0, later.mCalls);
        EXPECT_EQ(1, log.Count(expected)) << expected;
        // The name alone must also occur once, which rules out a second message in different
        // words.
        EXPECT_EQ(1, log.Count(name));
    }
}

TEST(MultiThreadLoader, ConcurrentRequestsForOneFileReadItOnce)
{
    const std::string name = UniqueName("concurrent");
    std::atomic<int> reads { 0 };
    constexpr int kThreads = 8;
    std::vector<std::unique_ptr<CountingLoader>> loaders;
    // Loader i would return 10 + i, so the eight statuses are all different unless one read served
    // every request.
    for (int i = 0; i < kThreads; ++i)
        loaders.push_back(std::make_unique<CountingLoader>([&reads, i](const std::string&, void*) {
            ++reads;
            return 10 + i;
        }));

    std::vector<std::future<int32_t>> results;
    // The async policy gives each request a thread of its own; a deferred task would run only
    // inside get, one after another. The tasks refer to elements of loaders, so the vector must
    // stay unchanged until they finish.
    for (auto& loader : loaders)
        results.push_back(std::async(std::launch::async, [&] { return loader->LoadOnce(name, nullptr); }));
    std::vector<int32_t> statuses;
    for (auto& r : results)
        statuses.push_back(r.get());

    EXPECT_EQ(1, reads.load());
    for (int32_t s : statuses)
        EXPECT_EQ(statuses.front(), s);
}

// File A's reading waits until file B's reading has run on another thread: it only finishes
// in time when different files are not serialised behind one lock.
TEST(MultiThreadLoader, DifferentFilesLoadInParallel)
{
    std::promise<void> aStarted;
    std::promise<void> bRan;
    std::shared_future<void> bRanFuture = bRan.get_future().share();
    // The shared future can be copied into the lambda, as std::function needs. The wait ends after
    // 30 seconds with status 3, so a serialised loader makes the test fail and not hang.
    CountingLoader a([&aStarted, bRanFuture](const std::string&, void*) {
        aStarted.set_value();
        return bRanFuture.wait_for(std::chrono::seconds(30)) == std::future_status::ready ? 1 : 3;
    });
    CountingLoader b([&bRan](const std::string&, void*) {
        bRan.set_value();
        return 1;
    });
    const std::string nameA = UniqueName("a");
    const std::string nameB = UniqueName("b");
    auto loadA = std::async(std::launch::async, [&] { return a.LoadOnce(nameA, nullptr); });
    // Waits until A is inside its read; without this B could finish first and the overlap would
    // not be tested.
    aStarted.get_future().wait();
    EXPECT_EQ(1, b.LoadOnce(nameB, nullptr));
    EXPECT_EQ(1, loadA.get());
}
