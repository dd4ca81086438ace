/*
 * Checks how the sample references in a preset are settled against a factory and a user sample
 * folder, both built under a temporary root. A reference is serialized into a string parameter,
 * ResolveFactorySamples runs on the preset, and the test compares the report, the changed flag and
 * the reference stored afterwards. Files are checked as well where a sample may be copied into the
 * factory folder. A case that needs empty folders removes the root and calls SetUp again by hand.
 */
#include "jucecorvelllib/src/debug/FactorySamples.h"

#include "tests/support/TestEnvironment.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

namespace
{
using AudioSample = ISamplesManager::AudioSample;

void WriteFile(const fs::path& path, const std::string& text)
{
    // A file stream does not create folders. Binary mode keeps the size equal to the text length
    // on every platform, which matters where two files are compared by size.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Gives the text form in which a preset parameter holds a sample; Stored turns it back for the
// checks.
std::string SampleValue(const std::string& path, std::int32_t folderSlot)
{
    AudioSample sample;
    sample.SetPath(path);
    sample.mState = 0;
    sample.mFolderSlot = folderSlot;
    return ISamplesManager::SerializeSamples(sample);
}
} // namespace

class FactorySamplesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sample folder is derived from the instrument folder, so this assignment has to come
        // first.
        mFolders.mFactoryInstrumentFolder = mRoot / "Keystrand";
        mFolders.mFactorySampleFolder = mFolders.mFactoryInstrumentFolder / "data" / "sample" / "Keystrand";
        mFolders.mUserSampleFolder = mRoot / "user" / "sample" / "Keystrand";
        fs::create_directories(mFolders.mFactorySampleFolder);
        fs::create_directories(mFolders.mUserSampleFolder);
        // Names the parameters that hold samples. One not listed here, such as "Other", has to
        // pass through unchanged.
        mHelper.mSamples = {{"Sample", 0}, {"Preview", 1}};
        mPreset.mId.mName = "Test Preset";
        mPreset.mId.mInstrumentKey = 82;
    }

    AudioSample Stored(const std::string& parameter) const
    {
        return ISamplesManager::DeserializeSamples(mPreset.mStringParameters.at(parameter));
    }

    fs::path mRoot = MakeTempFolder("factory-samples");
    FactorySampleFolders mFolders;
    SampleHelper mHelper;
    PresetData mPreset;
};

TEST_F(FactorySamplesTest, ResolvesEachKindOfSampleReference)
{
    struct Case
    {
        const char* label;
        std::string samplePath;
        std::function<void(const FactorySampleFolders&)> files;
        std::string report; ///< "{user}" stands for the user sample folder
        std::string storedPath;
        std::int32_t storedSlot;
        bool changed;
    };
    // Slot 7 goes in, so a 0 afterwards shows that the reference was moved to a factory file. The
    // search goes by file name: "Mine/D.wav" is found as "Deep/D.wav". For E the contents
    // "factory" and "user" have 7 and 4 bytes, so the reference stays and is reported. For F there
    // is no user file to compare, so the reference moves, yet the absence is still reported.
    const std::vector<Case> cases{
        {"factory file present", "Factory/Keys/A.wav",
         [](const auto& f) { WriteFile(f.mFactorySampleFolder / "Factory/Keys/A.wav", "a"); }, "",
         "Factory/Keys/A.wav", 7, false},
        {"factory reference copied from the user's samples", "Corvell/Sub/B.wav",
         [](const auto& f) { WriteFile(f.mUserSampleFolder / "Corvell/Sub/B.wav", "b"); }, "", "Corvell/Sub/B.wav", 7,
         false},
        {"factory reference found nowhere", "DurovedaZuvizu/C.wav", {},
         "Missing Factory Sample : {user}/DurovedaZuvizu/C.wav not existing for preset Test Preset\n",
         "DurovedaZuvizu/C.wav", 7, false},
        {"user sample found among the factory samples", "Mine/D.wav",
         [](const auto& f) {
             WriteFile(f.mFactorySampleFolder / "Deep/D.wav", "same");
             WriteFile(f.mUserSampleFolder / "Mine/D.wav", "same");
         },
         "", "Deep/D.wav", 0, true},
        {"user sample of another size", "Mine/E.wav",
         [](const auto& f) {
             WriteFile(f.mFactorySampleFolder / "Deep/E.wav", "factory");
             WriteFile(f.mUserSampleFolder / "Mine/E.wav", "user");
         },
         "Sample Mine/E.wav found but file not corresponding to the one in Factory for preset Test Preset\n",
         "Mine/E.wav", 7, false},
        {"user sample missing but found among the factory samples", "Mine/F.wav",
         [](const auto& f) { WriteFile(f.mFactorySampleFolder / "F.wav", "f"); },
         "Fail to find non Factory sample : {user}/Mine/F.wav for preset Test Preset\n", "F.wav", 0, true},
        {"user sample found nowhere", "Mine/G.wav", {},
         "User Sample in preset : Test Preset not found in Factory : Mine/G.wav\n", "Mine/G.wav", 7, false},
        {"backslashes separate too", "Corvell\\H.wav",
         [](const auto& f) { WriteFile(f.mFactorySampleFolder / "Corvell/H.wav", "h"); }, "", "Corvell\\H.wav", 7,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Files of an earlier case must not be found by the search of a later one.
        KeystrandTest::RemoveTestPath(mRoot);
        SetUp();
        // Cases that expect no file anywhere leave this empty, and calling an empty function would
        // throw.
        if (c.files)
            c.files(mFolders);
        mPreset.mStringParameters = {{"Sample", SampleValue(c.samplePath, 7)}, {"Other", "untouched"}};
        // Starts as true, so a false afterwards must have been written by the call.
        bool changed = true;
        std::string report = ResolveFactorySamples(mPreset, mHelper, mFolders, changed);
        std::string expected = c.report;
        // The user folder is known only at run time, so it replaces the six characters of "{user}"
        // here, written with forward slashes.
        if (const auto at = expected.find("{user}"); at != std::string::npos)
            expected.replace(at, 6, mFolders.mUserSampleFolder.generic_string());
        EXPECT_EQ(report, expected);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(Stored("Sample").GetPathText(), c.storedPath);
        EXPECT_EQ(Stored("Sample").mFolderSlot, c.storedSlot);
        EXPECT_EQ(mPreset.mStringParameters.at("Other"), "untouched");
    }
    // The copy of the second case, with the folders it needed.
    KeystrandTest::RemoveTestPath(mRoot);
    SetUp();
    // Only the user's file is made; the folders "Corvell/Sub" on the factory side have to come
    // from the call.
    WriteFile(mFolders.mUserSampleFolder / "Corvell/Sub/B.wav", "b");
    mPreset.mStringParameters = {{"Sample", SampleValue("Corvell/Sub/B.wav", 7)}};
    bool changed = false;
    ResolveFactorySamples(mPreset, mHelper, mFolders, changed);
    std::ifstream copy(mFolders.mFactorySampleFolder / "Corvell/Sub/B.wav");
    // A missing copy would read as an empty text and fail here as well.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "b");
}

TEST_F(FactorySamplesTest, EmptiesAFilledPreviewSlot)
{
    // No such file exists in either folder, yet the report stays empty: a preview is emptied
    // without being looked up.
    mPreset.mStringParameters = {{"Preview", SampleValue("Anything/Preview.wav", 3)}, {"Sample", ""}};
    bool changed = false;
    EXPECT_EQ(ResolveFactorySamples(mPreset, mHelper, mFolders, changed), "");
    EXPECT_TRUE(changed);
    const AudioSample preview = Stored("Preview");
    EXPECT_EQ(preview.GetPathText(), "");
    EXPECT_EQ(preview.mPathLength, 0u);
    // An emptied slot takes -1, which differs from the 0 of a reference moved to a factory file.
    EXPECT_EQ(preview.mFolderSlot, -1);
    EXPECT_EQ(mPreset.mStringParameters.at("Sample"), "") << "an empty sample is left as it is";
}

TEST_F(FactorySamplesTest, HostileSamplePathsAreRefusedAndWriteNothingOutside)
{
    const fs::path outside = MakeTempFolder("factory-samples-outside");
    WriteFile(outside / "secret.wav", "secret");
    // The user's own copy of a path through a link that leads out of the factory folder.
    fs::create_directory_symlink(outside, mFolders.mFactorySampleFolder / "Corvell");
    WriteFile(mFolders.mUserSampleFolder / "Corvell/planted.wav", "planted");

    // The first four leave the folder by their text alone, with either separator or as an absolute
    // path. The last looks ordinary and leads out only through the link.
    const std::vector<std::string> paths{"../../../../secret.wav", "/etc/passwd", "Factory/../../x.wav",
                                         "Corvell\\..\\..\\y.wav", "Corvell/planted.wav"};
    for (const std::string& path : paths)
    {
        SCOPED_TRACE(path);
        mPreset.mStringParameters = {{"Sample", SampleValue(path, 7)}};
        bool changed = true;
        const std::string report = ResolveFactorySamples(mPreset, mHelper, mFolders, changed);
        EXPECT_FALSE(changed);
        EXPECT_EQ(Stored("Sample").GetPathText(), path);
        // The wording of the report is left open for the linked path; that it changes nothing and
        // copies nothing is checked for it too.
        if (path != "Corvell/planted.wav")
        {
            EXPECT_EQ(report, "Refused sample path : " + path + " for preset Test Preset\n");
        }
    }
    // Copying the user's file to its factory path would have followed the link and put it here.
    EXPECT_FALSE(fs::exists(outside / "planted.wav"));
    EXPECT_FALSE(fs::exists(mRoot / "x.wav"));
}

TEST(FactorySampleReference, NamesTheFactoryRoots)
{
    // The first part of the path has to match a root exactly, including case: "Factory2" and
    // "factory" do not count, nor does a root further down. A root on its own is enough, but a
    // leading slash makes the first part empty.
    const std::vector<std::pair<std::string, bool>> cases{
        {"Factory/a.wav", true},   {"Corvell", true},           {"DurovedaZuvizu\\b.wav", true},
        {"Factory2/a.wav", false}, {"factory/a.wav", false},    {"User/Factory/a.wav", false},
        {"", false},               {"/Factory/a.wav", false},
    };
    for (const auto& [path, factory] : cases)
        EXPECT_EQ(IsFactorySampleReference(path), factory) << path;
}

} // namespace KeystrandTest
