#include "fuzz/support/FuzzHost.h"

#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "platform/vst2/Vst2Abi.h"
#include "tests/module/Vst2Effect.h"
#include "tests/support/MessageThreadDrain.h"
#include "tests/support/TestEnvironment.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterDeclarations.h"
#include "wrapperlib/src/VST3/LinuxMessageLoop.h"
#include "wrapperlib/src/VST3/PluginEntry.h"

#include <juce_events/juce_events.h>

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "public.sdk/source/common/memorystream.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <memory>

extern "C" Corvell::Platform::Vst2::AEffect* VSTPluginMain(Corvell::Platform::Vst2::audioMasterCallback host);

namespace KeystrandFuzz
{

namespace fs = std::filesystem;
using namespace Steinberg;

namespace
{

// The one host arrangement in which setComponentState reads its stream: the AU wrapper in FL.
constexpr char16_t kAuWrapperHostName[] = u"VST3-AU Wrapper";
constexpr int kHostTypeFL = 15;

/** A host context that answers IHostApplication with a fixed name; lives for the process. */
class HostApplication : public Vst::IHostApplication
{
public:
    tresult PLUGIN_API getName(Vst::String128 name) override
    {
        std::fill(name, name + 128, 0);
        std::copy(std::begin(kAuWrapperHostName), std::end(kAuWrapperHostName) - 1, name);
        return kResultOk;
    }
    tresult PLUGIN_API createInstance(TUID, TUID, void** obj) override
    {
        *obj = nullptr;
        return kResultFalse;
    }
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        if (FUnknownPrivate::iidEqual(iid, Vst::IHostApplication::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid))
        {
            *obj = static_cast<Vst::IHostApplication*>(this);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
};

/** The resource locator looks for this program's files under its own file name. */
std::string ProgramResourceName()
{
    std::string program = Corvell::GetFileName(Corvell::GetDyLibFullPath());
    if (program.rfind("lib", 0) == 0)
        program.erase(0, 3);
    return Corvell::RemoveExtension(program);
}

/** The repository's instrument description under this program's name, beside a copy of the
    stand-in engine (engine paths must stay inside their folder). Once per process. */
void SetUpResources()
{
    static const void* volatile plugViewIid = &IPlugView::iid;
    (void) plugViewIid;
    static const bool done = [] {
        const fs::path folder = FreshFolder("resources");
        fs::copy_file(SourceFolder() / "resources" / "keystrand_vst3.xml", folder / (ProgramResourceName() + ".xml"));
        fs::copy_file(KEYSTRAND_STANDIN_ENGINE, folder / "keystrand_standin_engine.so");
        Corvell::Resources::GetInstance()->AddNewResourcesPath(folder.string() + "/");
        return true;
    }();
    (void) done;
}

IBStream* StreamOf(const std::string& bytes)
{
    auto* stream = new MemoryStream();
    int32 written = 0;
    stream->write(const_cast<char*>(bytes.data()), static_cast<int32>(bytes.size()), &written);
    stream->seek(0, IBStream::kIBSeekSet, nullptr);
    return stream;
}

} // namespace

void StartProcess()
{
    static const bool done = [] {
        KeystrandTest::IsolateUserFolders();
        return true;
    }();
    (void) done;
}

fs::path FreshFolder(const char* hint)
{
    StartProcess();
    return KeystrandTest::MakeTempFolder(hint);
}

fs::path WriteInputFile(const std::string& name, const std::string& bytes)
{
    static const fs::path folder = FreshFolder("input");
    const fs::path path = folder / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

fs::path SourceFolder()
{
    return KEYSTRAND_SOURCE_DIR;
}

void UseGuiIncludeFolders()
{
    static const bool done = [] {
        Corvell::Resources* resources = Corvell::Resources::GetInstance();
        resources->AddNewResourcesPath(WriteInputFile("view.xml", {}).parent_path().string() + "/");
        resources->AddNewResourcesPath((SourceFolder() / "tests/jucecorvelllib/DeclarativeUI/fixtures").string() + "/");
        return true;
    }();
    (void) done;
}

LiveController& LiveController::Get()
{
    // Never destroyed: it is closed by the exit handler its constructor registers.
    static LiveController* live = new LiveController();
    return *live;
}

LiveController::LiveController()
{
    StartProcess();
    SetUpResources();
    Corvell::WrapperLib::ContentLoading::SetHostTypeQuery([] { return kHostTypeFL; });
    static HostApplication host;
    FUnknown* object = CreateControllerInstance(nullptr);
    mController = static_cast<Vst::IEditController*>(object);
    mController->queryInterface(Vst::IComponent::iid, reinterpret_cast<void**>(&mComponent));
    if (mComponent == nullptr || mComponent->initialize(&host) != kResultOk)
        std::abort(); // nothing to fuzz without a live instance
    WaitForMessageThread();
    // libFuzzer ends the process with exit(): the instance is closed as a host closes it, while
    // the statics that its shutdown uses are still alive.
    std::atexit([] { Get().Close(); });
}

void LiveController::Close()
{
    if (mComponent == nullptr)
        return;
    WaitForMessageThread();
    mComponent->terminate();
    mComponent->release();
    mController->release();
    mComponent = nullptr;
    mController = nullptr;
}

tresult LiveController::SetState(const std::string& bytes)
{
    IBStream* stream = StreamOf(bytes);
    const tresult result = mComponent->setState(stream);
    stream->release();
    WaitForMessageThread();
    return result;
}

tresult LiveController::SetComponentState(const std::string& bytes)
{
    IBStream* stream = StreamOf(bytes);
    const tresult result = mController->setComponentState(stream);
    stream->release();
    return result;
}

std::string LiveController::GetState()
{
    auto* stream = new MemoryStream();
    std::string bytes;
    if (mComponent->getState(stream) == kResultOk)
        bytes.assign(stream->getData(), static_cast<size_t>(stream->getSize()));
    stream->release();
    return bytes;
}

KeystrandTest::Vst2Effect& LiveVst2Effect()
{
    static KeystrandTest::Vst2Effect* effect = [] {
        StartProcess();
        SetUpResources();
        auto* opened = new KeystrandTest::Vst2Effect(&VSTPluginMain);
        if (!opened->IsOpen())
            std::abort();
        // Closed (effClose) before the statics go, as for the VST3 instance.
        std::atexit([] {
            WaitForMessageThread();
            delete effect;
            effect = nullptr;
        });
        return opened;
    }();
    return *effect;
}

void WaitForMessageThread()
{
    // A message thread that stopped serving is a fault of its own.
    if (!KeystrandTest::DrainMessageThread(std::chrono::seconds(30)))
        std::abort();
}

} // namespace KeystrandFuzz
