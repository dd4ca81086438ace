/*
 * Checks how processor entries get into the process-wide list, how they are found again, and how a
 * stored library path becomes a file on disk. Some tests fill the list directly with Add; others
 * pass a small XML description to ReadDescription and look at the result code, the list and the
 * log, where 1 goes with an accepted description and 2 with a refused one. The list is a
 * singleton, so what one read adds is still there for the next, and loops that reuse instance
 * names clear it first. The last group resolves paths against real files in a temporary folder.
 */
#include "tests/wrapperlib/CorvellProcessor/ContentLoaderA/DescriptionTestSupport.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"

#include <gmock/gmock.h>

using namespace KeystrandTest;
using Corvell::WrapperLib::ProcessorDescriptor;
using Corvell::WrapperLib::ProcessorDescriptors;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace
{

class ProcessorDescriptorsTest : public DescriptionTest
{
protected:
    ProcessorDescriptors& List() { return *ProcessorDescriptors::GetInstance(); }

    // The mandatory vst parameters are put in so that a read for the main instrument does not fail
    // over something a processor test is not about. The text goes in as it is, so it must already
    // be well-formed XML.
    std::string Processors(const std::string& processors)
    {
        return "<rootnode version=\"1.0.0\">" + processors + "<vst>" + kMandatoryVstParams
               + "</vst><internal/></rootnode>";
    }
};

TEST_F(ProcessorDescriptorsTest, IdsAreListIndexes)
{
    EXPECT_TRUE(List().Add("x64/a.so", "A", true));
    EXPECT_TRUE(List().Add("x64/b.so", "B", false));
    EXPECT_EQ(List().Get(0).mProcessorId, 0);
    EXPECT_EQ(List().Get(1).mProcessorId, 1);
    EXPECT_EQ(List().Get(1).mProcessorInstanceName, "B");
    // Comparing addresses shows that both lookups hand out the stored entry itself, not an equal
    // copy.
    EXPECT_EQ(&List().Get(0), &List().Find("A"));
}

// Either text being empty is enough for a refusal: Add returns false, leaves the list as it was
// and logs one line, hence two lines for two calls.
TEST_F(ProcessorDescriptorsTest, RefusesEmptyTexts)
{
    EXPECT_FALSE(List().Add("", "A", true));
    EXPECT_FALSE(List().Add("x64/a.so", "", true));
    EXPECT_EQ(List().GetCount(), 0u);
    EXPECT_EQ(mLog.Count("empty id or type of descriptor"), 2u);
}

TEST_F(ProcessorDescriptorsTest, FailedLookupsAnswerTheDefaultEntry)
{
    List().Add("Keys/x64/engine.so", "Engine", true);
    struct Lookup
    {
        const ProcessorDescriptor& entry;
        std::string log;
    };
    // All three lookups run while this vector is built, so their log lines exist before the loop
    // starts. Index 1 is one past the only entry, Find wants the whole name, and FindByFullName
    // does not turn .dll into the stored .so.
    const std::vector<Lookup> lookups = {
        { List().Get(1), "parameter not found" },
        { List().Find("Engin"), "ProcessorDescriptors: processor not found: Engin" },
        { List().FindByFullName("engine.dll"),
          "The processor fullname has not been found in any libpath xml tags for engine.dll" },
    };
    for (const Lookup& lookup : lookups)
    {
        EXPECT_EQ(&lookup.entry, &List().GetDefault());
        EXPECT_EQ(lookup.entry.mProcessorId, -1);
        EXPECT_TRUE(lookup.entry.mProcessorInstanceName.empty());
        EXPECT_TRUE(mLog.HasLine("description", "error", lookup.log)) << lookup.log;
    }
}

TEST_F(ProcessorDescriptorsTest, FindByFullNameMatchesAFragmentCaseSensitively)
{
    List().Add("Keys/x64/engine.so", "Engine", true);
    EXPECT_EQ(List().FindByFullName("x64/eng").mProcessorInstanceName, "Engine");
    EXPECT_TRUE(List().FindByFullName("ENGINE").mProcessorInstanceName.empty());
}

TEST_F(ProcessorDescriptorsTest, DumpsOneLinePerEntry)
{
    List().Add("a/a.so", "A", true);
    List().Add("b/b.so", "B", false);
    EXPECT_EQ(List().Dump(), "ProcessorDescriptor idx0 Type:a/a.so Name:A Id:0\n"
                             "ProcessorDescriptor idx1 Type:b/b.so Name:B Id:1\n");
}

TEST_F(ProcessorDescriptorsTest, FindsTheInstrumentKeyInTheLibraryPath)
{
    const std::string name = Corvell::JuceCorvellLib::GetInstrumentFullName(82, false);
    ASSERT_FALSE(name.empty());
    List().Add("Instruments/" + name + "/x64/engine.so", "Engine", true);
    List().Add("Instruments/Nothing/engine.so", "Other", false);
    EXPECT_EQ(List().GetInstrumentKey(List().Get(0)), 82u);
    EXPECT_EQ(List().GetInstrumentKey(List().Get(1)), 0u);
}

struct LibraryPathCase
{
    std::string libpath64;
    std::string libname;
    std::string stored;
};

// The stored path is libpath64, a slash, libname and .so, joined without tidying: x64/ gives
// x64//engine.so and an empty folder gives /engine.so. Backslashes become slashes, and libpath has
// no effect on the result.
TEST_F(ProcessorDescriptorsTest, BuildsTheLibraryPathInThePlatformForm)
{
    const std::vector<LibraryPathCase> cases = {
        { "x64", "engine", "x64/engine.so" },
        { "x64/", "engine", "x64//engine.so" },
        { "", "engine", "/engine.so" },
        { "Keys\\x64", "engine", "Keys/x64/engine.so" },
        { ".", "keystrand_standin_engine", "./keystrand_standin_engine.so" },
    };
    int index = 0;
    for (const LibraryPathCase& test : cases)
    {
        // The list is not cleared between these reads and a repeated instance name is refused, so
        // each case gets its own: P0, P1 and so on.
        const std::string instance = "P" + std::to_string(index++);
        const DescriptionRead read = ReadDescription(Processors("<processor instance=\"" + instance + "\" libname=\""
                                                                + test.libname + "\" libpath=\"ignored\" libpath64=\""
                                                                + test.libpath64 + "\"/>"));
        EXPECT_EQ(read.mResult, 1) << mLog.AllLines();
        EXPECT_EQ(List().Find(instance).mLibraryPath, test.stored);
        EXPECT_TRUE(mLog.HasLine("description", "info", "Processor : id=" + instance + ", name=" + test.stored));
    }
}

// Only a .dll at the very end is replaced, in lower or upper case, so dll\engine.dll.txt gets new
// separators but keeps its name.
TEST_F(ProcessorDescriptorsTest, MapsStoredPathsToThisPlatform)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        { "x64\\engine.dll", "x64/engine.so" },
        { "x64\\engine.DLL", "x64/engine.so" },
        { "x64/engine.so", "x64/engine.so" },
        { "dll\\engine.dll.txt", "dll/engine.dll.txt" },
        { "", "" },
    };
    for (const auto& [stored, native] : cases)
        EXPECT_EQ(Corvell::WrapperLib::ToNativeLibraryPath(stored), native) << stored;
}

struct MainFlagCase
{
    std::string processors;
    std::vector<bool> main;
};

// A lone processor without is_main becomes the main one, but an explicit 0 wins over that default.
// In the pair, A stays false next to B, whose flag is written as true.
TEST_F(ProcessorDescriptorsTest, ASingleProcessorIsMainByDefault)
{
    const std::vector<MainFlagCase> cases = {
        { R"(<processor instance="A" libname="a" libpath="." libpath64="."/>)", { true } },
        { R"(<processor instance="A" libname="a" libpath="." libpath64="." is_main="0"/>)", { false } },
        { R"(<processor instance="A" libname="a" libpath="." libpath64="."/>
             <processor instance="B" libname="b" libpath="." libpath64="." is_main="true"/>)",
          { false, true } },
    };
    for (const MainFlagCase& test : cases)
    {
        List().ClearForTesting();
        ReadDescription(Processors(test.processors));
        ASSERT_EQ(List().GetCount(), test.main.size()) << test.processors;
        for (size_t index = 0; index < test.main.size(); ++index)
            EXPECT_EQ(List().Get(index).mIsMain, test.main[index]) << test.processors;
    }
}

// With false as second argument the processor element adds nothing to the list, so A stays unknown
// and the read fails, as no earlier read declared it.
TEST_F(ProcessorDescriptorsTest, ProcessorsAreReadOnlyForTheMainInstrument)
{
    const DescriptionRead read =
        ReadDescription(Processors(R"(<processor instance="A" libname="a" libpath="." libpath64="."/>)"), false);
    EXPECT_EQ(List().GetCount(), 0u);
    EXPECT_EQ(read.mResult, 2);
    EXPECT_THAT(ErrorLine(read), StartsWith("Processor name not defined A"));
}

struct ProcessorErrorCase
{
    std::string processor;
    std::string error;
};

// An element with no attributes at all reports instance, so that one is looked for first. libpath
// is required although the stored path is built from libpath64. Two processors clash by instance
// name alone, even with different libraries.
TEST_F(ProcessorDescriptorsTest, RefusesIncompleteOrDuplicateProcessors)
{
    const std::vector<ProcessorErrorCase> cases = {
        { R"(<processor libname="a" libpath="." libpath64="."/>)", "Attribute (instance) required not defined" },
        { R"(<processor instance="A" libpath="." libpath64="."/>)", "Attribute (libname) required not defined" },
        { R"(<processor instance="A" libname="a" libpath64="."/>)", "Attribute (libpath) required not defined" },
        { R"(<processor instance="A" libname="a" libpath="."/>)", "Attribute (libpath64) required not defined" },
        { R"(<processor/>)", "Attribute (instance) required not defined" },
        { R"(<processor instance="A" libname="a" libpath="." libpath64="." is_main="2"/>)",
          "Invalid argument for attribute is_main in node processor" },
        { R"(<processor instance="A" libname="a" libpath="." libpath64="."/>
             <processor instance="A" libname="b" libpath="." libpath64="."/>)",
          "Duplicate processor name A" },
    };
    for (const ProcessorErrorCase& test : cases)
    {
        List().ClearForTesting();
        const DescriptionRead read = ReadDescription(Processors(test.processor));
        EXPECT_EQ(read.mResult, 2) << test.processor;
        EXPECT_THAT(ErrorLine(read), StartsWith(test.error)) << test.processor;
    }
}

// There is no clearing between the two reads: instance names must be unique over the descriptions
// read into the list, not just within one.
TEST_F(ProcessorDescriptorsTest, ASecondFileCannotReuseAnInstanceName)
{
    const std::string processor = R"(<processor instance="Engine" libname="a" libpath="." libpath64="."/>)";
    ASSERT_EQ(ReadDescription(Processors(processor)).mResult, 1) << mLog.AllLines();
    const DescriptionRead second = ReadDescription(Processors(processor));
    EXPECT_EQ(second.mResult, 2);
    EXPECT_THAT(ErrorLine(second), StartsWith("Duplicate processor name Engine"));
}

// An empty instance passes the check for required attributes, unlike a missing one, and is refused
// only by Add. The read still goes on and writes its info line, where ./a.so comes from the folder
// "." and the name a.
TEST_F(ProcessorDescriptorsTest, EmptyInstanceNameIsLoggedAndSkipped)
{
    const DescriptionRead read = ReadDescription(Processors(R"(<processor instance="" libname="a" libpath="." libpath64="."/>)"));
    EXPECT_EQ(List().GetCount(), 0u);
    EXPECT_TRUE(mLog.HasLine("description", "error", "processor descriptor could not be added\n[LOG] ## instance_name = "));
    EXPECT_TRUE(mLog.HasLine("description", "info", "Processor : id=, name=./a.so"));
    EXPECT_EQ(read.mResult, 2); // nothing to bind the reserved parameters to
}

//==============================================================================
// Resolving the engine library

class EngineLibraryPathTest : public ::testing::Test
{
protected:
    // outside.so really exists next to the root, so when it is refused the reason is its place and
    // not a missing file.
    void SetUp() override
    {
        mRoot = MakeTempFolder("engine-root");
        WriteTextFile(mRoot / "x64" / "engine.so", "binary");
        WriteTextFile(mRoot.parent_path() / "outside.so", "binary");
    }

    std::string Error(const std::string& path)
    {
        try
        {
            Corvell::WrapperLib::ResolveEngineLibraryPath(path, { mRoot });
        }
        catch (const std::exception& error)
        {
            return error.what();
        }
        return "no error";
    }

    std::filesystem::path mRoot;
};

TEST_F(EngineLibraryPathTest, FindsTheLibraryInsideARoot)
{
    const auto expected = std::filesystem::canonical(mRoot / "x64" / "engine.so");
    EXPECT_EQ(Corvell::WrapperLib::ResolveEngineLibraryPath("x64\\engine.dll", { mRoot }), expected);
    EXPECT_EQ(Corvell::WrapperLib::ResolveEngineLibraryPath("./x64/engine.so", { "/nonexistent", mRoot }), expected);
    EXPECT_EQ(Corvell::WrapperLib::ResolveEngineLibraryPath(expected.string(), { mRoot }), expected);
}

TEST_F(EngineLibraryPathTest, RefusesPathsLeavingTheRoots)
{
    const std::string outside = (mRoot.parent_path() / "outside.so").string();
    EXPECT_THAT(Error("..\\outside.dll"), HasSubstr("must not contain '..'"));
    // This path leads to an existing file; the .. in its text is enough for the refusal.
    EXPECT_THAT(Error("x64/../../outside.so"), HasSubstr("must not contain '..'"));
    EXPECT_THAT(Error(outside), HasSubstr("is outside the resource folders"));
    EXPECT_THAT(Error("x64/missing.so"), HasSubstr("not found in the resource folders"));
    EXPECT_THAT(Error(""), HasSubstr("Engine library path is empty"));

    // The link lies inside the root but its target does not, so the target decides and the link
    // counts as not found.
    std::filesystem::create_symlink(mRoot.parent_path() / "outside.so", mRoot / "x64" / "link.so");
    EXPECT_THAT(Error("x64/link.so"), HasSubstr("not found in the resource folders"));
}

} // namespace
