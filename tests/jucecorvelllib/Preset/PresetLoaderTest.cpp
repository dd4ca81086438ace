#include "jucecorvelllib/src/Preset/BasicParametersDescriptors.h"
#include "jucecorvelllib/src/Preset/BasicPresetManager.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

class PresetLoaderBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Descriptors().Clear();
        BasicParameterDescriptor gain;
        gain.mName = "Gain";
        Descriptors().SetDescriptor(1, gain);
        mFolder = KeystrandTest::MakeTempFolder("loader");
    }
    void TearDown() override { Descriptors().Clear(); }

    static BasicParametersDescriptors& Descriptors() { return *BasicParametersDescriptors::GetInstance(); }

    std::string WritePreset(const std::string& bank, const std::string& name, float gain)
    {
        PresetData preset(PresetDataId(bank, name, "Keys", "Me"));
        preset.mId.mInstrumentKey = 82;
        preset.mParameters["Gain"] = gain;
        const fs::path path = mFolder / (name.empty() ? "unnamed" : name);
        EXPECT_TRUE(PresetData::WritePresetFile(path.string(), preset));
        return path.string();
    }

    static PresetLoadRequest Request(const std::string& path)
    {
        PresetLoadRequest request;
        request.mPath = path;
        request.mAsync = 0;
        return request;
    }

    fs::path mFolder;
    BasicPresetManager mManager;
};

TEST_F(PresetLoaderBase, ASynchronousRequestAppliesTheFileAndInstallsIt)
{
    const std::string path = WritePreset("Mine", "Warm", 0.25f);
    ASSERT_TRUE(mManager.RequestPresetLoad(Request(path)));

    EXPECT_EQ(Descriptors().GetDescriptor(1).mValue, 0.25f);
    EXPECT_EQ(mManager.GetEditedPreset().mId.mName, "Warm");
    EXPECT_FALSE(mManager.IsCurrentPresetModified());
    const PresetLoader& loader = *mManager.GetPresetLoader();
    EXPECT_EQ(loader.GetLastLoadedPath(), path);
    EXPECT_EQ(loader.GetCurrentRequest().mPath, path);
    EXPECT_FALSE(loader.IsRequestInProgress());
}

TEST_F(PresetLoaderBase, RefusedFilesChangeNothing)
{
    mManager.RequestPresetLoad(Request(WritePreset("Mine", "Kept", 0.5f)));
    const fs::path corrupt = mFolder / "corrupt";
    std::ofstream(corrupt) << "22 serialization::archive 10 0 7 garbage";

    struct Case
    {
        const char* mLabel;
        std::string mPath;
        std::int32_t mInit;
    };
    const Case cases[] = {
        {"missing file", (mFolder / "missing").string(), PresetLoader::kInitFileMissing},
        {"empty path", "", PresetLoader::kInitFileMissing},
        {"folder", mFolder.string(), PresetLoader::kInitFileMissing},
        {"corrupt archive", corrupt.string(), PresetLoader::kInitFailed},
        {"neither bank nor name", WritePreset("", "", 0.75f), PresetLoader::kInitPrepared},
    };
    for (const Case& c : cases)
    {
        PresetLoader& loader = *mManager.GetPresetLoader();
        PresetData data;
        EXPECT_EQ(loader.InitPresetToLoad(Request(c.mPath), data, true), c.mInit) << c.mLabel;
        if (c.mInit == PresetLoader::kInitPrepared)
            EXPECT_FALSE(loader.HandOver(loader.GetCurrentRequest(), data)) << c.mLabel;
        EXPECT_FALSE(loader.IsRequestInProgress()) << c.mLabel;

        mManager.RequestPresetLoad(Request(c.mPath));
        EXPECT_EQ(Descriptors().GetDescriptor(1).mValue, 0.5f) << c.mLabel;
        EXPECT_EQ(mManager.GetEditedPreset().mId.mName, "Kept") << c.mLabel;
    }
}

TEST_F(PresetLoaderBase, AMissingPartFileEmptiesThatPartOfTheCurrentPreset)
{
    PresetData current(PresetDataId("Mine", "", "Keys", "Me"));
    current.mId.mInstrumentKey = 82;
    ASSERT_TRUE(current.ConvertPresetToPatcherySlot(1, eMode_Multi));
    current.mChildren[0].mName = "First";
    current.mChildren[1] = current.mChildren[0];
    current.mChildren[1].mName = "Second";
    mManager.GetEditedPreset() = current;
    ASSERT_FALSE(mManager.IsCurrentPresetModified());

    PresetLoadRequest request = Request((mFolder / "gone").string());
    request.mPart = 2;
    PresetLoader& loader = *mManager.GetPresetLoader();
    PresetData data;
    ASSERT_EQ(loader.InitPresetToLoad(request, data, true), PresetLoader::kInitPrepared);
    EXPECT_EQ(data.mId.mName, "Tmp");
    ASSERT_EQ(data.mChildren.size(), 2u);
    EXPECT_EQ(data.mChildren[0].mName, "First");
    EXPECT_TRUE(data.mChildren[1].mName.empty());
    EXPECT_TRUE(mManager.IsCurrentPresetModified());
    EXPECT_TRUE(loader.IsRequestInProgress());

    // A whole preset that is missing leaves the current one as it was.
    EXPECT_EQ(loader.InitPresetToLoad(Request((mFolder / "gone").string()), data, true), PresetLoader::kInitFileMissing);
    ASSERT_EQ(mManager.GetEditedPreset().mChildren.size(), 2u);
    EXPECT_FALSE(mManager.GetEditedPreset().mChildren[1].mName.empty());
    EXPECT_FALSE(loader.IsRequestInProgress());
}

TEST_F(PresetLoaderBase, APresetWithoutBankOrNameIsPreparedButNotHandedOver)
{
    const struct
    {
        const char* mLabel;
        std::string mBank;
        std::string mName;
    } cases[] = { { "no bank", "", "Named" }, { "no name", "Mine", "" } };
    for (const auto& c : cases)
    {
        PresetLoader& loader = *mManager.GetPresetLoader();
        PresetData data;
        ASSERT_EQ(loader.InitPresetToLoad(Request(WritePreset(c.mBank, c.mName, 0.75f)), data, true),
                  PresetLoader::kInitPrepared) << c.mLabel;
        EXPECT_FALSE(loader.HandOver(loader.GetCurrentRequest(), data)) << c.mLabel;
        EXPECT_FALSE(loader.IsRequestInProgress()) << c.mLabel;
        EXPECT_NE(Descriptors().GetDescriptor(1).mValue, 0.75f) << c.mLabel;
    }
}

TEST(PresetLoaderWithoutLoader, AManagerWithoutLoaderReportsTheRequestAsRefused)
{
    IPresetManager manager;
    PresetLoadRequest request;
    request.mPath = "/nonexistent";
    EXPECT_FALSE(manager.RequestPresetLoad(request));
}

} // namespace
