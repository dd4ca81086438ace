/*
 * Checks the module's plug-in factory as a host meets it: its reference counting, the maker and
 * class information it reports in each format, and the objects it creates or refuses. The class
 * tests walk one table of expected ids and categories, whose order is the factory's index order.
 * Most tests use the fixture's shared factory and must leave its reference count as they found it.
 * The test that drops a factory's last reference works on a separately loaded copy of the library
 * instead.
 */
#include "tests/module/ModuleTestSupport.h"

#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <cstring>

#include <dlfcn.h>

namespace KeystrandTest
{
namespace
{

// Spelled letter by letter because the id fills all 16 bytes: a string literal of that length
// would also need room for its terminating zero.
const char kAudioModuleClassId[16] = { 't', 'z', 'q', 'W', 'V', 'A', 'S', 'I', 'K', 's', 't', 'd', 'P', 'r', 'o', 'c' };
// The interface identifier {0x4AFD4B6A, 0x35D7C240, 0xA5C31414, 0xFB7D15E6} as hosts on Linux hold
// it: each number's bytes from the highest down.
const unsigned char kCompatibilityClassId[16] = { 0x4A, 0xFD, 0x4B, 0x6A, 0x35, 0xD7, 0xC2, 0x40,
                                                  0xA5, 0xC3, 0x14, 0x14, 0xFB, 0x7D, 0x15, 0xE6 };

// What the factory should report for one class; classId points at 16 raw bytes and is a void
// pointer because the two ids differ in element type.
struct ExpectedClass
{
    const char* category;
    const void* classId;
};

// The position in this table is the index passed to the factory, so a changed class order makes
// the tests fail.
const ExpectedClass kExpectedClasses[] = {
    { "Audio Module Class", kAudioModuleClassId },
    { "Plugin Compatibility Class", kCompatibilityClassId },
};

// Turns a fixed-size UTF-16 field into text that can be compared with a literal. It stops at the
// first zero or after `capacity` units, so an unterminated field is not read past its end. Units
// from 0x80 up become '?', which is enough for the ASCII texts expected here and makes other text
// fail the comparison.
std::string ToUtf8(const Steinberg::char16* text, size_t capacity)
{
    std::string out;
    for (size_t index = 0; index < capacity && text[index] != 0; ++index)
        out += text[index] < 0x80 ? static_cast<char>(text[index]) : '?';
    return out;
}

class FactoryTest : public ModuleTest
{
};

TEST_P(FactoryTest, SecondCallReturnsTheSameFactoryWithOneMoreReference)
{
    // Calls the exported function directly, so the reference it adds belongs to this test.
    auto getFactory = reinterpret_cast<Steinberg::IPluginFactory* (*)()>(Module().FindSymbol("GetPluginFactory"));
    Steinberg::IPluginFactory* second = getFactory();
    ASSERT_EQ(second, Factory());
    // The loader holds one reference and this call another: addRef makes it three.
    EXPECT_EQ(second->addRef(), 3u);
    // Undoes addRef and then the direct call, from three to two to one, leaving the loader's own
    // reference in place.
    EXPECT_EQ(second->release(), 2u);
    EXPECT_EQ(second->release(), 1u);
}

TEST_P(FactoryTest, FactoryAfterTheLastReleaseIsBuiltAgain)
{
    // A copy of the library is mapped apart from the shared one, so its factory can lose its
    // last reference while the module stays loaded.
    const auto folder = MakeTempFolder("factory-again");
    const auto copy = folder / "copy.so";
    std::filesystem::copy_file(Module().GetLibraryPath(), copy);
    // The loader recognises a library it has already mapped by its file, so only a copy under
    // another inode gets its own static data. RTLD_LOCAL keeps the copy's symbols out of the
    // lookups of other libraries.
    void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto getFactory = reinterpret_cast<Steinberg::IPluginFactory* (*)()>(dlsym(handle, "GetPluginFactory"));
    ASSERT_NE(getFactory, nullptr);

    Steinberg::IPluginFactory* first = getFactory();
    ASSERT_NE(first, nullptr);
    // The first call's reference is the only one, so this release reaches zero and the factory is
    // gone.
    EXPECT_EQ(first->release(), 0u);

    Steinberg::IPluginFactory* rebuilt = getFactory();
    ASSERT_NE(rebuilt, nullptr);
    // A fresh factory holds exactly the caller's reference (a deleted one would count from 0).
    EXPECT_EQ(rebuilt->addRef(), 2u);
    EXPECT_EQ(rebuilt->countClasses(), 2);
    Steinberg::PClassInfo info;
    EXPECT_EQ(rebuilt->getClassInfo(0, &info), Steinberg::kResultOk);
    EXPECT_STREQ(info.category, "Audio Module Class");
    // Two releases, one for getFactory and one for addRef. Both must come before dlclose, because
    // the code they run lies in the mapped copy.
    rebuilt->release();
    rebuilt->release();
    dlclose(handle);
}

TEST_P(FactoryTest, FactoryInformationNamesTheMaker)
{
    Steinberg::PFactoryInfo info;
    ASSERT_EQ(Factory()->getFactoryInfo(&info), Steinberg::kResultOk);
    EXPECT_STREQ(info.vendor, "Corvell");
    EXPECT_GT(std::strlen(info.url), 0u);
    EXPECT_EQ(std::strncmp(info.email, "mailto:", 7), 0) << info.email;
    // "mailto:" has seven characters, so a longer text means that an address follows it.
    EXPECT_GT(std::strlen(info.email), 7u);
    EXPECT_EQ(info.flags, Steinberg::PFactoryInfo::kUnicode);
}

TEST_P(FactoryTest, ListsTheTwoClassesInOrder)
{
    ASSERT_EQ(Factory()->countClasses(), 2);
    for (Steinberg::int32 index = 0; index < 2; ++index)
    {
        const ExpectedClass& expected = kExpectedClasses[index];
        SCOPED_TRACE(expected.category);

        Steinberg::PClassInfo info;
        ASSERT_EQ(Factory()->getClassInfo(index, &info), Steinberg::kResultOk);
        // The ids are 16 raw bytes without a terminator, so they are compared with memcmp and not
        // as strings.
        EXPECT_EQ(std::memcmp(info.cid, expected.classId, 16), 0);
        EXPECT_EQ(info.cardinality, Steinberg::PClassInfo::kManyInstances);
        EXPECT_STREQ(info.category, expected.category);
        EXPECT_STREQ(info.name, "Keystrand");
    }
    Steinberg::PClassInfo outside;
    // Valid indices are 0 and 1; the next two calls try the first one past the end and a negative
    // one.
    EXPECT_NE(Factory()->getClassInfo(2, &outside), Steinberg::kResultOk);
    EXPECT_NE(Factory()->getClassInfo(-1, &outside), Steinberg::kResultOk);
}

TEST_P(FactoryTest, ClassInformationIn8And16BitText)
{
    // FUnknownPtr asks the factory for the newer interface and releases the reference it got when
    // it leaves scope; it is null if the interface is not supported.
    Steinberg::FUnknownPtr<Steinberg::IPluginFactory2> factory2(Factory());
    Steinberg::FUnknownPtr<Steinberg::IPluginFactory3> factory3(Factory());
    ASSERT_TRUE(factory2);
    ASSERT_TRUE(factory3);

    for (Steinberg::int32 index = 0; index < 2; ++index)
    {
        const ExpectedClass& expected = kExpectedClasses[index];
        SCOPED_TRACE(expected.category);

        Steinberg::PClassInfo2 info;
        ASSERT_EQ(factory2->getClassInfo2(index, &info), Steinberg::kResultOk);
        EXPECT_EQ(std::memcmp(info.cid, expected.classId, 16), 0);
        // The number behind kManyInstances, the largest signed 32-bit value.
        EXPECT_EQ(info.cardinality, 0x7FFFFFFF);
        EXPECT_STREQ(info.category, expected.category);
        EXPECT_STREQ(info.name, "Keystrand");
        EXPECT_EQ(info.classFlags, 0u);
        EXPECT_STREQ(info.subCategories, "Instrument|Synth");
        // The class entry leaves the vendor empty; the name appears in the factory information
        // instead.
        EXPECT_STREQ(info.vendor, "");
        EXPECT_STREQ(info.version, "1.7.1.5024");
        EXPECT_STREQ(info.sdkVersion, "VST 3.7.5");

        Steinberg::PClassInfoW wide;
        ASSERT_EQ(factory3->getClassInfoUnicode(index, &wide), Steinberg::kResultOk);
        EXPECT_EQ(std::memcmp(wide.cid, expected.classId, 16), 0);
        EXPECT_STREQ(wide.category, expected.category);
        // The SDK's size constants count characters, not bytes, which is what ToUtf8 expects as
        // its capacity.
        EXPECT_EQ(ToUtf8(wide.name, Steinberg::PClassInfo::kNameSize), "Keystrand");
        EXPECT_STREQ(wide.subCategories, "Instrument|Synth");
        EXPECT_EQ(ToUtf8(wide.vendor, Steinberg::PClassInfo2::kVendorSize), "");
        EXPECT_EQ(ToUtf8(wide.version, Steinberg::PClassInfo2::kVersionSize), "1.7.1.5024");
        EXPECT_EQ(ToUtf8(wide.sdkVersion, Steinberg::PClassInfo2::kVersionSize), "VST 3.7.5");
    }
}

TEST_P(FactoryTest, UnknownClassOrInterfaceCreatesNothing)
{
    const char unknownClass[16] = { 'n', 'o', 't', ' ', 'a', ' ', 'c', 'l', 'a', 's', 's', ' ', 'i', 'd', '!', '!' };
    // A non-null start value shows that a refused creation resets the pointer to null.
    void* object = reinterpret_cast<void*>(0x1);
    EXPECT_NE(Factory()->createInstance(unknownClass, Steinberg::Vst::IComponent::iid, &object), Steinberg::kResultOk);
    EXPECT_EQ(object, nullptr);

    // The compatibility class does not answer as a component.
    object = reinterpret_cast<void*>(0x1);
    // createInstance takes plain char pointers, while this id is kept as unsigned bytes.
    EXPECT_NE(Factory()->createInstance(reinterpret_cast<const char*>(kCompatibilityClassId),
                                        Steinberg::Vst::IComponent::iid, &object),
              Steinberg::kResultOk);
    EXPECT_EQ(object, nullptr);
}

TEST_P(FactoryTest, EveryInstanceIsANewObjectWithAllItsFaces)
{
    void* first = nullptr;
    void* second = nullptr;
    // The same class is asked for through two different interfaces, so both must work as the entry
    // to a new object.
    ASSERT_EQ(Factory()->createInstance(kAudioModuleClassId, Steinberg::Vst::IComponent::iid, &first), Steinberg::kResultOk);
    ASSERT_EQ(Factory()->createInstance(kAudioModuleClassId, Steinberg::Vst::IEditController::iid, &second),
              Steinberg::kResultOk);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    auto* component = static_cast<Steinberg::Vst::IComponent*>(first);
    auto* controller = static_cast<Steinberg::Vst::IEditController*>(second);
    // Interface pointers of one object may differ, but by the COM rule a query for FUnknown gives
    // the same pointer each time. Only these identities can tell whether two pointers belong to
    // one object.
    Steinberg::FUnknownPtr<Steinberg::FUnknown> firstIdentity(component);
    Steinberg::FUnknownPtr<Steinberg::FUnknown> secondIdentity(controller);
    EXPECT_NE(firstIdentity.get(), secondIdentity.get());

    // One object is component, processor and controller at once.
    Steinberg::FUnknownPtr<Steinberg::Vst::IAudioProcessor> processor(component);
    Steinberg::FUnknownPtr<Steinberg::Vst::IEditController> sameController(component);
    ASSERT_TRUE(processor);
    ASSERT_TRUE(sameController);
    // Going back to FUnknown from the processor, and then from the controller, must lead to the
    // component's identity.
    EXPECT_EQ(Steinberg::FUnknownPtr<Steinberg::FUnknown>(processor.get()).get(), firstIdentity.get());
    EXPECT_EQ(Steinberg::FUnknownPtr<Steinberg::FUnknown>(sameController.get()).get(), firstIdentity.get());

    // These are the references from createInstance. The smart pointers above still hold theirs and
    // release them at the end of the test.
    component->release();
    controller->release();
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(FactoryTest);

} // namespace
} // namespace KeystrandTest
