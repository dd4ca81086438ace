// After the last test of the OpenGL program, no thread but the main one may still run: the
// leak checker stops every thread at exit to scan its stack, and a render or driver thread
// that is still running (or ending just then) makes it fail after the tests passed.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

/** The names of this process's threads other than the calling one. */
std::vector<std::string> OtherThreads()
{
    std::vector<std::string> names;
    const std::string self = std::to_string(gettid());
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error))
    {
        if (task.path().filename() == self)
            continue;
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        names.push_back(name + " (" + task.path().filename().string() + ")");
    }
    return names;
}

class ThreadsAtExitCheck : public testing::Environment
{
public:
    void TearDown() override
    {
        // A thread told to end may still be on its way out.
        std::vector<std::string> left = OtherThreads();
        for (int i = 0; i < 100 && !left.empty(); ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            left = OtherThreads();
        }
        std::string list;
        for (const std::string& name : left)
            list += " " + name;
        EXPECT_TRUE(left.empty()) << "threads still running when the tests are over:" << list;
    }
};

const testing::Environment* const kCheck = testing::AddGlobalTestEnvironment(new ThreadsAtExitCheck);

} // namespace
