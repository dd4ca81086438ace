// The controller's store switch: which browser controller it creates, the pack lists it hands
// to the store, and the plug-in preferences the store writes through the preset manager.

#include "tests/support/TestEnvironment.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/PresetBrowser/Database.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/Tonebazaar/LocalStoreService.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"
#include "wrapperlib/src/Preset/PresetManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

namespace
{
using Corvell::JuceCorvellLib::LocalStoreService;
using Corvell::JuceCorvellLib::TonebazaarController;
namespace fs = std::filesystem;

/** A product that may or may not have the store. */
class StoreSwitchController : public KeystrandTest::PresetManagerController
{
public:
    // Answers from the flag at the moment of the call, so a test can turn the store on or off on a
    // living controller.
    bool UsesTonebazaar() const override { return mUsesStore; }
    bool mUsesStore = false;
};

// Each test gets a fresh controller and preset manager, but the resource folder and the database
// belong to the process. The folder is put back by the destructor; rows in the database have to be
// removed by the test that added them.
class BaseControllerStoreTest : public ::testing::Test
{
protected:
    BaseControllerStoreTest()
    {
        // Read before the new path is added, since the destructor needs the folder as it was.
        mSavedResources = Corvell::Resources::GetInstance()->GetResourcesFolder();
        const fs::path gui = KeystrandTest::MakeTempFolder("store-gui");
        std::ofstream(gui / "storeswitch.xml") << "<rootnode/>";
        std::ofstream(gui / "storeswitch_gui.xml") << "<rootnode/>";
        Corvell::Resources::GetInstance()->AddNewResourcesPath(gui.string() + "/");
        // The two files above carry the base name of "storeswitch.so" and must be findable by
        // then, so the resource path is added first.
        mController->LoadConfigurationFileNames("storeswitch.so");
        mController->mPresetManager = mManager.get();
    }
    ~BaseControllerStoreTest() override
    {
        // The manager was built on the controller's pointer, so it goes first. The controller is
        // reference counted and is released, not deleted.
        mManager.reset();
        mController->release();
        Corvell::Resources::GetInstance()->SetResourcesFolder(mSavedResources);
    }

    /** Opens the database the way initialize does and waits for its first population. */
    Corvell::JuceCorvellLib::PresetBrowserController* OpenDatabase()
    {
        std::vector<int32_t> keys;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. Callers check the returned pointer instead.
        EXPECT_TRUE(mController->OpenPresetDatabase(keys));
        auto* browser = mManager->FindPresetBrowserController();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Population runs in the background, so it is polled every 10 ms for at most 30 seconds.
        // After a timeout the browser is returned still populating, and a null browser skips the
        // wait.
        while (browser != nullptr && browser->IsPopulating() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return browser;
    }

    std::string mSavedResources;
    // Declared before mManager because members are initialised in this order and the manager's
    // constructor takes this pointer.
    StoreSwitchController* mController = new StoreSwitchController();
    std::unique_ptr<Corvell::WrapperLib::PresetManager> mManager =
        std::make_unique<Corvell::WrapperLib::PresetManager>(mController);
};

const char* const kTwoPacks = R"({"packs": [{"product_id": 1201, "name": "Night Keys"},
                                             {"product_id": 1202, "name": "Day Keys"}]})";

TEST_F(BaseControllerStoreTest, TheStoreReplacesThePlainBrowserOnlyWhenTheProductHasIt)
{
    // The third round goes back to false, so the store's browser must also give way to the plain
    // one, not just replace it.
    for (const bool usesStore : { false, true, false })
    {
        mController->mUsesStore = usesStore;
        auto* browser = OpenDatabase();
        ASSERT_NE(browser, nullptr) << usesStore;
        EXPECT_NE(browser->GetModel(), nullptr) << usesStore;
        EXPECT_EQ(dynamic_cast<TonebazaarController*>(browser) != nullptr, usesStore);
    }
}

TEST_F(BaseControllerStoreTest, ADeliveredPackListFillsTheStoreOnlyWhileTheProductHasIt)
{
    mController->mUsesStore = true;
    auto* store = dynamic_cast<TonebazaarController*>(OpenDatabase());
    ASSERT_NE(store, nullptr);
    ASSERT_FALSE(store->IsPopulating());

    const fs::path serviceFolder = KeystrandTest::MakeTempFolder("store-service");
    // The temporary stream is closed at the end of this statement, so the list is complete on disk
    // before the service delivers it.
    std::ofstream(serviceFolder / LocalStoreService::kPackListFile) << kTwoPacks;
    LocalStoreService service(serviceFolder);
    Corvell::JuceCorvellLib::Database& db = store->GetModel()->GetDatabase();

    // The store's browser is still open at this point; the delivery must be refused because of the
    // product's current answer, and no row may reach the table.
    mController->mUsesStore = false;
    EXPECT_FALSE(service.DeliverPackList(*mManager));
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM Purchasable_Packs"), 0);

    mController->mUsesStore = true;
    EXPECT_TRUE(service.DeliverPackList(*mManager));
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM Purchasable_Packs"), 2);
    // Looks up the second pack by name, which shows that ids and names were stored as pairs and
    // not merely counted.
    EXPECT_EQ(store->GetPackProductId("Day Keys"), 1202);
    // The database outlives the instance: the next test in this process starts without packs.
    db.Execute("DELETE FROM Purchasable_Packs");
}

// The flag keeps its default of false. The refusal is checked at the manager and at the
// controller, as either can be asked.
TEST_F(BaseControllerStoreTest, WithoutTheStoreADeliveryIsRefused)
{
    auto* browser = OpenDatabase();
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(mManager->DeliverStorePacks({}));
    EXPECT_FALSE(mController->DeliverStorePacks({}));
}

TEST_F(BaseControllerStoreTest, PreferencesWrittenThroughThePresetManagerAreReadBack)
{
    const std::string key = TonebazaarController::kPacksViewedCountPreference;
    float value = 0.0f;
    // Nothing has been stored yet, so the read reports false; a default value in its place would
    // hide a missing preference.
    EXPECT_FALSE(mManager->GetPreferenceValue(key, value, 0));
    mManager->SetPreferenceValue(key, 12.0f, true, 0);
    ASSERT_TRUE(mManager->GetPreferenceValue(key, value, 0));
    EXPECT_EQ(value, 12.0f);
    mManager->SetPreferenceValue(key, 3.0f, false, 0);
    // Reads through the controller what the manager wrote: both have to reach the same preferences
    // of slot 0. The write of 3 also has to replace the earlier 12.
    ASSERT_TRUE(mController->GetSlotPreferenceValue(key, value, 0));
    EXPECT_EQ(value, 3.0f);
    EXPECT_FALSE(mManager->GetPreferenceValue(key, value, 1)) << "another slot's preferences";
    // The value 4 is used only for the two invalid slots, so finding it in slot 0 would mean that
    // an index had been clamped or wrapped.
    mManager->SetPreferenceValue(key, 4.0f, false, -1);
    mManager->SetPreferenceValue(key, 4.0f, false, 7);
    ASSERT_TRUE(mManager->GetPreferenceValue(key, value, 0));
    EXPECT_EQ(value, 3.0f) << "slots out of range store nothing";

    // A manager without a controller has nowhere to keep preferences: the write is dropped and the
    // read reports false.
    Corvell::WrapperLib::PresetManager detached(nullptr);
    detached.SetPreferenceValue(key, 5.0f, true, 0);
    EXPECT_FALSE(detached.GetPreferenceValue(key, value, 0));
}

} // namespace
