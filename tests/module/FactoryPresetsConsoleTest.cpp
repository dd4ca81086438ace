// What a new user meets on a fresh machine: the built bundle's factory presets reach the preset
// database of an empty data root, so the console lists and loads them; and a console command
// that fails says so through its exit status.

#include "tests/module/HeadlessConsoleFixture.h"

#include <chrono>
#include <set>
#include <string>
#include <vector>

namespace KeystrandTest
{
namespace
{

#if defined(KEYSTRAND_HOST_TOOL) && defined(KEYSTRAND_CONSOLE_TOOL) && defined(KEYSTRAND_MODULE_BUNDLE)

namespace fs = std::filesystem;

using FactoryPresetsConsoleTest = HeadlessConsoleFixture;

/** Every entry below `folder`, relative to it. */
std::set<std::string> Entries(const fs::path& folder)
{
    std::set<std::string> entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        entries.insert(fs::relative(it->path(), folder).generic_string());
    return entries;
}

TEST_F(FactoryPresetsConsoleTest, TheBuiltBundlesFactoryPresetIsIndexedListedAndLoaded)
{
    // The bundle holds only the module and its resources; factory presets ship among those.
    EXPECT_EQ(Entries(fs::path(KEYSTRAND_MODULE_BUNDLE) / "Contents").count("preset"), 0u);
    const fs::path shipped = fs::path(KEYSTRAND_MODULE_BUNDLE) / "Contents" / "Resources" / "preset";
    const std::set<std::string> bundled = Entries(shipped);
    ASSERT_EQ(bundled.count("Keystrand/Factory/Factory/Soft Bell"), 1u) << "the bundle ships its factory preset";
    // Every bank folder of the repository's presets ships as a bank of its own.
    std::set<std::string> banks;
    for (const std::string& entry : Entries(shipped / "Keystrand" / "Factory"))
        if (entry.find('/') == std::string::npos)
            banks.insert(entry);
    EXPECT_EQ(banks, (std::set<std::string> { "Factory", "Stage", "Studio" }));

    const auto started = std::chrono::steady_clock::now();
    ToolProcess host = StartHeldHost(120);
    ASSERT_FALSE(WaitForConsole(host, started).out.empty());

    // The population runs in the background from the instance's start.
    const std::string listed = "\"Soft Bell\" \"Factory\" \"";
    ToolResult list;
    while (list.out.find(listed) == std::string::npos && std::chrono::steady_clock::now() - started < std::chrono::seconds(90))
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        list = Console({ "list" });
        ASSERT_EQ(list.exitCode, 0) << list.out << list.err;
    }
    EXPECT_NE(list.out.find(listed), std::string::npos) << "the database never listed the factory preset:\n" << list.out;
    EXPECT_TRUE(fs::is_regular_file(mData / "Presets" / "db.db3"));
    // The shipped preset is a factory one: the user's own presets are never listed here.
    const ToolResult factoryOnly = Console({ "list", "factory_only" });
    EXPECT_NE(factoryOnly.out.find(listed), std::string::npos) << factoryOnly.out;

    const ToolResult load = Console({ "load", "Soft Bell" });
    EXPECT_EQ(load.exitCode, 0) << load.err;
    EXPECT_EQ(load.out, "");
    ToolResult loading;
    while (loading.out != "false\n" && std::chrono::steady_clock::now() - started < std::chrono::seconds(110))
        loading = Console({ "is_loading_preset" });
    EXPECT_EQ(loading.out, "false\n");
    // The preset's own values are the instance's now.
    EXPECT_EQ(Console({ "get", "Volume" }).out, "Volume: 0.350000(0.350000)\n");

    EXPECT_EQ(Entries(shipped), bundled) << "the bundle's preset folder is only read";
}

TEST_F(FactoryPresetsConsoleTest, ACommandWhoseReplyIsAnErrorFails)
{
    const auto started = std::chrono::steady_clock::now();
    ToolProcess host = StartHeldHost(60);
    ASSERT_FALSE(WaitForConsole(host, started).out.empty());

    struct Case
    {
        std::vector<std::string> mWords;
        int mExitCode;
        std::string mReply;
    };
    const Case cases[] = {
        { { "foo" }, 1, "Error: command 'foo' not found. Type 'help' for a list of commands.\n" },
        { { "load", "No Such Preset" }, 1, "Error: preset not found.\n" },
        { { "get", "Volume" }, 0, "Volume: 0.700000(0.700000)\n" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWords.front());
        const ToolResult reply = Console(c.mWords);
        EXPECT_EQ(reply.exitCode, c.mExitCode) << reply.out << reply.err;
        EXPECT_EQ(reply.out, c.mReply);
    }
}

#endif

} // namespace
} // namespace KeystrandTest
