#pragma once

// The controller of this program's tests, built from the fixtures' own description and
// actions instead of the repository's.

#include "tests/talvor/controller/ControllerTestSupport.h"

#include <filesystem>
#include <memory>
#include <string>

namespace KeystrandTest
{

/** This program's resources: the fixtures' description and actions under the module's name.
    Once per process: a second copy on the search path would make the next controllers fail
    to initialise. */
inline void SetUpProcessingResources()
{
    KeepPlugViewIids();
    static const bool done = [] {
        AddResourcesFolder("processing-resources", [](const std::filesystem::path& folder) {
            const std::string base = ModuleResourceName();
            const std::filesystem::path fixtures(KEYSTRAND_TEST_FIXTURES);
            std::filesystem::copy_file(fixtures / "processing.xml", folder / (base + ".xml"));
            std::filesystem::copy_file(fixtures / "processing_actions.xml", folder / (base + "_actions.xml"));
        });
        return true;
    }();
    (void) done;
}

/** A fixture base holding one initialised instance on the processing resources, terminated
    at the end. */
class ProcessingControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUpProcessingResources();
        // The controller names its files when it is built: after the resources are known.
        mOwned = std::make_unique<ControllerInstance>();
        ASSERT_EQ(mOwned->mComponent->initialize(&mHost), Steinberg::kResultOk);
        mController = dynamic_cast<Corvell::WrapperLib::BaseController*>(mOwned->mController);
        ASSERT_NE(mController, nullptr);
    }
    void TearDown() override
    {
        if (!mOwned)
            return;
        mOwned->mComponent->setActive(false);
        mOwned->mComponent->terminate();
    }

    FakeHostApplication mHost;
    std::unique_ptr<ControllerInstance> mOwned;
    Corvell::WrapperLib::BaseController* mController = nullptr;
};

} // namespace KeystrandTest
