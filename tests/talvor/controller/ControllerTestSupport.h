#pragma once

// A small host for the controller tests: the repository's instrument description and the
// stand-in engine in a resources folder of their own, a host context with a plain name, and
// the process data of one stereo block.

#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "platform/vst3/EventList.h"
#include "platform/vst3/HostProcessData.h"
#include "platform/vst3/ParameterChanges.h"
#include "tests/support/MessageThreadDrain.h"
#include "tests/support/TestEnvironment.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/LinuxMessageLoop.h"
#include "wrapperlib/src/VST3/PluginEntry.h"

#include <juce_events/juce_events.h>

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string>

namespace KeystrandTest
{


/** The SDK subset's edit controller needs the view interface ids, which our platform library
    defines; naming one here makes the linker take that definition early enough. */
inline void KeepPlugViewIids()
{
    static const void* volatile plugViewIid = &Steinberg::IPlugView::iid;
    (void) plugViewIid;
}

/** The name the resource locator looks for this test program's files under: the module's
    file name without "lib" and extension. */
inline std::string ModuleResourceName()
{
    std::string module = Corvell::GetFileName(Corvell::GetDyLibFullPath());
    if (module.rfind("lib", 0) == 0)
        module.erase(0, 3);
    return Corvell::RemoveExtension(module);
}

/** Fills `folder` with `fill` and a copy of the stand-in engine, and names it to the resource
    locator. */
inline void AddFilledResourcesFolder(const std::filesystem::path& folder,
                                     const std::function<void(const std::filesystem::path&)>& fill)
{
    fill(folder);
    // A copy, not a link: engine paths are canonicalised and must stay inside their folder.
    std::filesystem::copy_file(KEYSTRAND_STANDIN_ENGINE, folder / "keystrand_standin_engine.so");
    Corvell::Resources::GetInstance()->AddNewResourcesPath(folder.string() + "/");
}

/** A resources folder of its own named to the resource locator: `fill` places the files in
    it, beside a copy of the stand-in engine. */
inline void AddResourcesFolder(const char* name, const std::function<void(const std::filesystem::path&)>& fill)
{
    AddFilledResourcesFolder(MakeTempFolder(name), fill);
}

/** "<tmp>/controller-resources-N/keystrand_vst3.vst3", laid out as an installed bundle, with
    the repository's description (under the test program's module name) and the stand-in
    engine in "Contents/Resources". One for the whole process: a description is read once per
    path and the same processors met again at another path are refused, so every instance of
    the program, the bundle tests' included, reads it from here. */
inline const std::filesystem::path& ControllerBundle()
{
    KeepPlugViewIids();
    static const std::filesystem::path bundle = [] {
        namespace fs = std::filesystem;
        const fs::path root = MakeTempFolder("controller-resources") / "keystrand_vst3.vst3";
        const fs::path binaries = root / "Contents" / "x86_64-linux";
        fs::create_directories(binaries);
        std::ofstream(binaries / "keystrand_vst3.so", std::ios::binary) << "not a library";
        const fs::path resources = root / "Contents" / "Resources";
        fs::create_directories(resources);
        AddFilledResourcesFolder(resources, [](const fs::path& folder) {
            fs::copy_file(fs::path(KEYSTRAND_SOURCE_DIR) / "resources" / "keystrand_vst3.xml",
                          folder / (ModuleResourceName() + ".xml"));
            // The editor's shipped envelope presets are found below the resources folder.
            fs::copy(fs::path(KEYSTRAND_SOURCE_DIR) / "resources" / "envelopes", folder / "envelopes",
                     fs::copy_options::recursive);
        });
        return root;
    }();
    return bundle;
}

/** Names the repository's resources to the resource locator under the test program's module
    name, beside the stand-in engine. Once per process. */
inline void SetUpControllerResources()
{
    (void) ControllerBundle();
}

/** A host context that answers IHostApplication with a plain name. */
class FakeHostApplication : public Steinberg::Vst::IHostApplication
{
public:
    explicit FakeHostApplication(std::u16string name = u"Test Host") : mName(std::move(name)) {}
    virtual ~FakeHostApplication() = default;

    Steinberg::tresult PLUGIN_API getName(Steinberg::Vst::String128 name) override
    {
        std::fill(name, name + 128, 0);
        std::copy_n(mName.begin(), std::min<size_t>(mName.size(), 127), name);
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API createInstance(Steinberg::TUID, Steinberg::TUID, void** obj) override
    {
        *obj = nullptr;
        return Steinberg::kResultFalse;
    }
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
    {
        if (Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::Vst::IHostApplication::iid)
            || Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::FUnknown::iid))
        {
            addRef();
            *obj = static_cast<Steinberg::Vst::IHostApplication*>(this);
            return Steinberg::kResultOk;
        }
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }
    Steinberg::uint32 PLUGIN_API addRef() override { return ++mReferences; }
    Steinberg::uint32 PLUGIN_API release() override { return --mReferences; }

    int References() const noexcept { return mReferences; }

private:
    std::u16string mName;
    int mReferences = 1; // owned by the test
};

/** Returns once everything posted to the message thread so far has run. */
inline void WaitForMessageThread()
{
    ASSERT_TRUE(KeystrandTest::DrainMessageThread(std::chrono::seconds(10)));
}

/** The state `component` writes, as bytes. */
inline std::string SaveState(Steinberg::Vst::IComponent& component)
{
    auto* stream = new Steinberg::MemoryStream();
    EXPECT_EQ(component.getState(stream), Steinberg::kResultOk);
    std::string bytes(stream->getData(), static_cast<size_t>(stream->getSize()));
    stream->release();
    return bytes;
}

/** Hands `bytes` to the component's setState and returns once the message thread applied them. */
inline Steinberg::tresult RestoreState(Steinberg::Vst::IComponent& component, const std::string& bytes)
{
    auto* stream = new Steinberg::MemoryStream();
    Steinberg::int32 written = 0;
    stream->write(const_cast<char*>(bytes.data()), static_cast<Steinberg::int32>(bytes.size()), &written);
    stream->seek(0, Steinberg::IBStream::kIBSeekSet, nullptr);
    const Steinberg::tresult result = component.setState(stream);
    stream->release();
    WaitForMessageThread();
    return result;
}

/** One instance through the module's create function, with its three faces. */
struct ControllerInstance
{
    Steinberg::Vst::IEditController* mController = nullptr;
    Steinberg::Vst::IComponent* mComponent = nullptr;
    Steinberg::Vst::IAudioProcessor* mProcessor = nullptr;

    ControllerInstance()
    {
        Steinberg::FUnknown* object = CreateControllerInstance(nullptr);
        mController = static_cast<Steinberg::Vst::IEditController*>(object);
        mController->queryInterface(Steinberg::Vst::IComponent::iid, reinterpret_cast<void**>(&mComponent));
        mController->queryInterface(Steinberg::Vst::IAudioProcessor::iid, reinterpret_cast<void**>(&mProcessor));
    }
    ~ControllerInstance()
    {
        if (mProcessor != nullptr)
            mProcessor->release();
        if (mComponent != nullptr)
            mComponent->release();
        if (mController != nullptr)
            mController->release();
    }
    ControllerInstance(const ControllerInstance&) = delete;
    ControllerInstance& operator=(const ControllerInstance&) = delete;

    /** The id of the host parameter titled `name`; -1 when there is none. */
    Steinberg::Vst::ParamID FindParam(const std::u16string& name) const
    {
        const Steinberg::int32 count = mController->getParameterCount();
        for (Steinberg::int32 i = 0; i < count; ++i)
        {
            Steinberg::Vst::ParameterInfo info {};
            mController->getParameterInfo(i, info);
            if (std::u16string(reinterpret_cast<const char16_t*>(info.title)) == name)
                return info.id;
        }
        return static_cast<Steinberg::Vst::ParamID>(-1);
    }
};

/** A fixture base holding one initialized instance and its controller object. */
class InitializedControllerTest : public ::testing::Test
{
protected:
    /** Points the resources at the repository (before the instance exists), then creates
        and initializes the instance. Call through ASSERT_NO_FATAL_FAILURE. */
    void StartController()
    {
        SetUpControllerResources();
        mInstance = std::make_unique<ControllerInstance>();
        ASSERT_EQ(mInstance->mComponent->initialize(&mHost), Steinberg::kResultOk);
        mController = dynamic_cast<Corvell::WrapperLib::BaseController*>(mInstance->mController);
        ASSERT_NE(mController, nullptr);
        // Initialisation posts parameter changes: the test reads after they ran.
        ASSERT_TRUE(DrainMessageThread(std::chrono::seconds(10)));
    }

    FakeHostApplication mHost;
    std::unique_ptr<ControllerInstance> mInstance;
    Corvell::WrapperLib::BaseController* mController = nullptr;
};

/** Set-up and activation at 48 kHz, blocks of up to 512 samples. */
inline Steinberg::tresult StartProcessing(ControllerInstance& instance)
{
    Steinberg::Vst::ProcessSetup setup { Steinberg::Vst::kRealtime, Steinberg::Vst::kSample32, 512, 48000.0 };
    const Steinberg::tresult result = instance.mProcessor->setupProcessing(setup);
    instance.mComponent->setActive(true);
    instance.mProcessor->setProcessing(true);
    return result;
}

inline float Peak(Steinberg::Vst::HostProcessData& data)
{
    float peak = 0.0f;
    for (Steinberg::int32 channel = 0; channel < 2; ++channel)
        if (const float* samples = data.getChannel32(Steinberg::Vst::kOutput, 0, channel))
            for (Steinberg::int32 i = 0; i < data.numSamples; ++i)
                peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

inline Steinberg::Vst::Event NoteOn(Steinberg::int16 pitch, float velocity)
{
    Steinberg::Vst::Event event {};
    event.type = Steinberg::Vst::Event::kNoteOnEvent;
    event.sampleOffset = 0;
    event.noteOn.channel = 0;
    event.noteOn.pitch = pitch;
    event.noteOn.velocity = velocity;
    event.noteOn.noteId = -1;
    return event;
}

} // namespace KeystrandTest
