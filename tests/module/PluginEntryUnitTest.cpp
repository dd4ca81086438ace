// The entry code linked straight into this program, with a controller factory of the test's own,
// for what a loaded module cannot show from outside: its log lines and the guard around creation.
#include "wrapperlib/src/VST3/PluginCompatibility.h"
#include "wrapperlib/src/VST3/PluginEntry.h"

#include "platform/win/WinServices.h"
#include "tests/support/LogCapture.h"

#include "tests/module/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

// Selects what CreateControllerInstance does on its next call. The two throwing cases differ in
// type: one exception derives from std::exception and the other does not, so a guard with only a
// std::exception handler would let the second escape.
enum class CreationOutcome
{
    Succeeds,
    ThrowsStandard,
    ThrowsOther
};

// Shared by the tests of this program. A test that changes it sets Succeeds again, because later
// tests create through the same function.
CreationOutcome gCreationOutcome = CreationOutcome::Succeeds;

/** The smallest FUnknown: counts its references and deletes itself. */
class CountedObject : public Steinberg::FUnknown
{
public:
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
    {
        if (Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::FUnknown::iid))
        {
            // The caller gets a reference of its own: after one successful query the count is 2,
            // and both holders must release.
            addRef();
            *obj = this;
            return Steinberg::kResultOk;
        }
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }
    Steinberg::uint32 PLUGIN_API addRef() override { return ++mCount; }
    Steinberg::uint32 PLUGIN_API release() override
    {
        // The new count is kept in a local because mCount no longer exists once the object has
        // deleted itself.
        const Steinberg::uint32 count = --mCount;
        if (count == 0)
            delete this;
        return count;
    }

private:
    // Private, so code outside the class can end the object only through release, and it cannot
    // live on the stack.
    virtual ~CountedObject() = default;
    Steinberg::uint32 mCount = 1;
};

} // namespace

// Kept outside the unnamed namespace: with internal linkage the entry code, compiled separately,
// could not link to it. The context argument is ignored.
Steinberg::FUnknown* CreateControllerInstance(void*)
{
    switch (gCreationOutcome)
    {
    case CreationOutcome::ThrowsStandard:
        throw std::runtime_error("no memory for the controller");
    case CreationOutcome::ThrowsOther:
        throw 42;
    case CreationOutcome::Succeeds:
        break;
    }
    return new CountedObject();
}

namespace KeystrandTest
{
namespace
{

using namespace Corvell::WrapperLib;

TEST(PluginEntry, CreationThatThrowsGivesNullAndALogLine)
{
    const CreationOutcome outcomes[] = { CreationOutcome::ThrowsStandard, CreationOutcome::ThrowsOther };
    for (const CreationOutcome outcome : outcomes)
    {
        // A new capture for every outcome, so the expected count of 1 belongs to this outcome
        // alone.
        LogCapture log({ "internal error" });
        gCreationOutcome = outcome;
        EXPECT_EQ(CreateControllerInstanceGuarded(nullptr), nullptr);
        gCreationOutcome = CreationOutcome::Succeeds;
        EXPECT_EQ(log.Count("| internal    | error   | could not create instance of controller"), 1u) << log.AllLines();
    }
}

TEST(PluginEntry, FactoryCreatesThroughTheProductFunction)
{
    Steinberg::IPluginFactory* factory = GetPluginFactory();
    ASSERT_NE(factory, nullptr);
    void* object = nullptr;
    // Asks for FUnknown because CountedObject answers no other interface identifier.
    EXPECT_EQ(factory->createInstance(GetAudioModuleClassId(), Steinberg::FUnknown::iid, &object), Steinberg::kResultOk);
    ASSERT_NE(object, nullptr);
    static_cast<Steinberg::FUnknown*>(object)->release();

    gCreationOutcome = CreationOutcome::ThrowsStandard;
    {
        LogCapture log({ "internal error" });
        // Starts from a pointer that is not null, so the null check below proves that the failed
        // call wrote the result instead of leaving it untouched.
        object = reinterpret_cast<void*>(0x1);
        EXPECT_NE(factory->createInstance(GetAudioModuleClassId(), Steinberg::FUnknown::iid, &object), Steinberg::kResultOk);
        EXPECT_EQ(object, nullptr);
    }
    gCreationOutcome = CreationOutcome::Succeeds;
    factory->release();
}

TEST(PluginEntry, ModuleFolderIsTheFolderOfThisProgram)
{
    const std::string folder = GetModuleFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // Linked statically, the entry's module is the test program itself.
    const std::filesystem::path program = Corvell::Platform::GetHostExecutablePath();
    // Appending an empty path adds a trailing separator, "/a/b" becoming "/a/b/". Paths compare
    // element by element, so without it the two sides would differ.
    EXPECT_EQ(std::filesystem::path(folder), program.parent_path() / "");
}

TEST(PluginEntry, ModuleEntryRecordsTheHandleAndCounts)
{
    // The count is compared with its value at the start, so entries made earlier in this process
    // do not matter.
    const int32_t before = GetModuleEntryCount();
    int handle = 0;
    EXPECT_TRUE(ModuleEntry(&handle));
    EXPECT_EQ(GetModuleHandle(), &handle);
    EXPECT_EQ(GetModuleEntryCount(), before + 1);
    // InitDll raises the same counter as ModuleEntry, so the two exits below must bring it back
    // down by two.
    EXPECT_TRUE(InitDll());
    EXPECT_EQ(GetModuleEntryCount(), before + 2);
    EXPECT_TRUE(ExitDll());
    EXPECT_TRUE(ModuleExit());
    EXPECT_EQ(GetModuleEntryCount(), before);
}

TEST(PluginCompatibilityText, GuidOrderOfAClassId)
{
    // The COM form of an identifier: its first three fields stored as little-endian numbers.
    const Steinberg::TUID comForm = { '\x6A', '\x4B', '\xFD', '\x4A', '\xD7', '\x35', '\x40', '\xC2',
                                      '\xA5', '\xC3', '\x14', '\x14', '\xFB', '\x7D', '\x15', '\xE6' };
    // Bytes 6A 4B FD 4A read backwards give 4AFD4B6A, D7 35 gives 35D7 and 40 C2 gives C240; the
    // last eight bytes keep their order.
    EXPECT_EQ(FormatClassIdAsGuid(comForm), "4AFD4B6A35D7C240A5C31414FB7D15E6");
    const Steinberg::TUID ascii = { 't', 'z', 'q', 'W', 'V', 'A', 'S', 'I', 'K', 's', 't', 'd', 'P', 'r', 'o', 'c' };
    EXPECT_EQ(FormatClassIdAsGuid(ascii), "57717A74415649534B73746450726F63");
}

// The expected text is 16 bytes in hex: the letters VST (565354), four bytes of the unique id with
// the highest first, then nine bytes of the name. For "Ab" that is 565354, 41424344, 6162 and
// seven zero bytes.
TEST(PluginCompatibilityText, Vst2ClassIdOfANameTable)
{
    struct Case
    {
        const char* name;
        uint32_t uniqueId;
        const char* expected;
    };
    const Case cases[] = {
        { "Keystrand", 0x4B737464, "5653544B7374646B6579737472616E64" },
        // Lower-cased, and only the first nine bytes count.
        { "KEYSTRAND Pro", 0x4B737464, "5653544B7374646B6579737472616E64" },
        // A short name is filled with zero bytes.
        { "Ab", 0x41424344, "56535441424344616200000000000000" },
        { "", 0x00000001, "56535400000001000000000000000000" },
    };
    for (const Case& item : cases)
        EXPECT_EQ(MakeVst2ClassIdText(item.uniqueId, item.name), item.expected) << item.name;
}

TEST(PluginCompatibilityText, StreamFailuresAreLogged)
{
    Steinberg::FUnknown* object = PluginCompatibility::CreateInstance(nullptr);
    ASSERT_NE(object, nullptr);
    // The cast adds no reference, so the object is still held once and the single release at the
    // end must return 0.
    auto* compatibility = static_cast<Steinberg::IPluginCompatibility*>(object);
    {
        LogCapture log({ "parameters error" });
        EXPECT_EQ(compatibility->getCompatibilityJSON(nullptr), Steinberg::kResultFalse);
        EXPECT_EQ(log.Count("| parameters  | error   | [VST2 -> VST3] Failed to open the stream"), 1u) << log.AllLines();
    }
    {
        RefusingStream refusing;
        LogCapture log({ "parameters error" });
        EXPECT_EQ(compatibility->getCompatibilityJSON(&refusing), Steinberg::kResultFalse);
        // One refused write ends the attempt; there is no second try.
        EXPECT_EQ(refusing.writes, 1);
        EXPECT_EQ(log.Count("| parameters  | error   | [VST2 -> VST3] Failed to write into the stream"), 1u)
            << log.AllLines();
    }
    // A result of 0 also shows that neither failed call kept a reference to the object.
    EXPECT_EQ(compatibility->release(), 0u);
}

} // namespace
} // namespace KeystrandTest
