/*
 * Shared scaffolding for tests that read instrument descriptions. It builds XML text, writes it
 * into a new folder and loads it under a new key; the result carries everything needed to inspect
 * the table afterwards. The descriptor table and the processor list are process-wide singletons,
 * so isolation comes from unique keys on one side and from clearing the list in SetUp on the
 * other. Log capture starts before each test body, which lets ErrorLine find the message of a
 * failed read.
 */
#pragma once

#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoader.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ProcessorDescriptors.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** A fresh instrument key per read: descriptor sets live for the whole process. */
inline int32_t NextInstrumentKey()
{
    // Atomic, so two threads asking at once still get different keys; the first caller gets 5000,
    // the next 5001.
    static std::atomic<int32_t> key { 5000 };
    return key++;
}

inline std::filesystem::path WriteTextFile(const std::filesystem::path& path, const std::string& text)
{
    // An ofstream does not create missing folders, so this has to come first.
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps "\n" as one byte on Windows too. The stream closes on return, so the text
    // is flushed before a loader opens the file.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return path;
}

/** The parameters the main instrument must declare. */
inline const char* kMandatoryVstParams = R"(<param name="VST3_CtrlAllSoundsOff"/><param name="VST3_CtrlAllNotesOff"/>)";

/** A main-instrument description with one processor "Engine". */
inline std::string MakeDescription(const std::string& vst, const std::string& internal,
                                   const std::string& rootAttributes = {}, const std::string& extra = {})
{
    // `extra` lands between the processor and the vst block, and `vst` follows the mandatory
    // parameters, so callers pass only what they add.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rootnode version=\"1.0.0\" " + rootAttributes + ">\n"
           + "  <processor instance=\"Engine\" libname=\"engine\" libpath=\".\" libpath64=\"x64\"/>\n" + extra
           + "  <vst>" + kMandatoryVstParams + vst + "</vst>\n  <internal>" + internal + "</internal>\n</rootnode>\n";
}

/** One read of a description written to a fresh folder. */
struct DescriptionRead
{
    int32_t mResult = 0;
    int32_t mKey = 0;
    std::filesystem::path mPath;
    std::unique_ptr<Corvell::WrapperLib::ContentLoader> mLoader;

    Corvell::WrapperLib::InstrumentParamDesc& Table() const
    {
        return Corvell::WrapperLib::InstrumentParamDescArray::GetInstance()->Find(mKey);
    }

    /** The descriptor of that name; fails the test when there is none. */
    const Corvell::WrapperLib::ParameterDescriptor* Find(const std::string& name) const
    {
        // EXPECT_TRUE does not stop the test, so a missing name still returns nullptr and callers
        // must check before dereferencing.
        const auto [index, found] = Table().FindByName(name);
        EXPECT_TRUE(found) << name;
        return found ? &Table().GetDescriptor(static_cast<uint32_t>(index)) : nullptr;
    }
};

inline DescriptionRead ReadDescription(const std::string& xml, bool readProcessors = true,
                                       std::vector<std::string> controllerNames = {},
                                       const std::string& fileName = "instrument.xml")
{
    DescriptionRead read;
    read.mKey = NextInstrumentKey();
    read.mPath = WriteTextFile(MakeTempFolder("description") / fileName, xml);
    read.mLoader = std::make_unique<Corvell::WrapperLib::ContentLoader>(read.mKey, readProcessors,
                                                                        std::move(controllerNames));
    // The loader stays in the returned struct, so its state can be examined after the load.
    read.mResult = read.mLoader->Load(read.mPath.string(), "TestHost");
    return read;
}

/** Every test starts without processors from earlier tests. */
class DescriptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Corvell::WrapperLib::ProcessorDescriptors::GetInstance()->ClearForTesting();
        mLog.Start({ "description debug", "gui debug", "timing debug" });
    }
    void TearDown() override { mLog.Stop(); }

    /** The error line the failed read of `read` logged, or empty. */
    std::string ErrorLine(const DescriptionRead& read) const
    {
        // Must be built from the same path string that was given to Load, otherwise no line
        // matches.
        const std::string prefix = "[XML] Error on parse file " + read.mPath.string() + " : ";
        for (const std::string& line : mLog.Lines())
            if (const size_t at = line.find(prefix); at != std::string::npos)
                return line.substr(at + prefix.size());
        return {};
    }

    LogCapture mLog;
};

} // namespace KeystrandTest
