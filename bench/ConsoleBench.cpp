// The console's round trip: a `get` sent through the instance's console socket, read by the
// server's thread, run on the message thread and answered. Reports the median and the 99th
// percentile of single requests beside the mean.

#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "bench/support/BenchFolder.h"
#include "wrapperlib/src/IPC/LocalSocketClient.h"
#include "wrapperlib/src/IPC/LocalSocketServer.h"
#include "wrapperlib/src/Remote/RemoteController.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/PluginEntry.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

namespace
{
namespace fs = std::filesystem;

struct ConsoleInstance
{
    ConsoleInstance()
    {
        // A headless, private environment: nothing of the user's is read or written.
        static const void* volatile plugViewIid = &Steinberg::IPlugView::iid;
        (void) plugViewIid;
        // The variables have to be set before the instance is created further down, since code
        // that has already read the old values would go on using the user's folders.
        for (const char* name : { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_DOCUMENTS_DIR" })
        {
            fs::create_directories(root / name);
            ::setenv(name, (root / name).c_str(), 1);
        }
        // The XDG base directory specification wants the runtime directory to be accessible by its
        // owner alone.
        fs::permissions(root / "XDG_RUNTIME_DIR", fs::perms::owner_all, fs::perm_options::replace);
        const fs::path resources = root / "resources";
        fs::create_directories(resources);
        // The instrument file is stored under the name of the running binary without its
        // extension, so the name is worked out here and not written down.
        std::string module = Corvell::GetFileName(Corvell::GetDyLibFullPath());
        fs::copy_file(fs::path(KEYSTRAND_SOURCE_DIR) / "resources" / "keystrand_vst3.xml",
                      resources / (Corvell::RemoveExtension(module) + ".xml"), fs::copy_options::overwrite_existing);
        fs::copy_file(KEYSTRAND_STANDIN_ENGINE, resources / "keystrand_standin_engine.so",
                      fs::copy_options::overwrite_existing);
        Corvell::Resources::GetInstance()->AddNewResourcesPath(resources.string() + "/");

        ::setenv("KEYSTRAND_CONSOLE", "1", 1);
        object = CreateControllerInstance(nullptr);
        object->queryInterface(Steinberg::Vst::IComponent::iid, reinterpret_cast<void**>(&component));
        if (component == nullptr || component->initialize(nullptr) != Steinberg::kResultOk)
            std::cerr << "The instance did not start\n";
        controller = dynamic_cast<Corvell::WrapperLib::BaseController*>(
            static_cast<Steinberg::Vst::IEditController*>(object));
        std::string error;
        // A failure is printed and construction goes on, so a caller can receive a client without
        // a connection; the benchmark notices when no proper reply comes.
        if (controller == nullptr || controller->GetRemoteController() == nullptr
            || !client.Connect(controller->GetRemoteController()->GetServer().GetImplementation().GetSocketPath(), error))
            std::cerr << "No console: " << error << "\n";
    }

    ~ConsoleInstance()
    {
        // The client leaves first, while the server it talks to still exists; terminating the
        // component comes after.
        client.Disconnect();
        if (component != nullptr)
        {
            component->terminate();
            component->release();
        }
        if (object != nullptr)
            object->release();
    }

    KeystrandBench::BenchFolder folder { "keystrand-console-bench" };
    // Initialised from folder, so it must stay declared after it. The folder, as the first member,
    // is also destroyed last.
    fs::path root = folder.Path();
    Steinberg::FUnknown* object = nullptr;
    Steinberg::Vst::IComponent* component = nullptr;
    Corvell::WrapperLib::BaseController* controller = nullptr;
    Corvell::IPC::LocalSocketClient client;
};

// Held by pointer so that main can destroy it at a chosen moment; a plain static would live on
// into static destruction.
std::unique_ptr<ConsoleInstance> gInstance;

ConsoleInstance& Instance()
{
    if (gInstance == nullptr)
        gInstance = std::make_unique<ConsoleInstance>();
    return *gInstance;
}

void BM_GetRoundTrip(benchmark::State& state)
{
    auto& client = Instance().client;
    std::vector<double> micros;
    // Room for 100000 samples up front, so that the vector does not reallocate between requests
    // until that many have been taken.
    micros.reserve(100000);
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        const auto reply = client.Request("get Volume", std::chrono::seconds(10));
        const auto end = std::chrono::steady_clock::now();
        if (!reply || reply->rfind("Volume: ", 0) != 0)
        {
            state.SkipWithError("no reply");
            return;
        }
        // Stored after the end time was taken, so the bookkeeping is not part of the sample.
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty())
    {
        // The upper median: with 4 sorted samples index 2 is taken, without averaging the middle
        // pair.
        state.counters["median_us"] = micros[micros.size() / 2];
        // With 200 samples the index is 198, the second largest.
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}
// Wall time is the figure here, because the answer is produced on other threads; the CPU time of
// this one would leave out the waiting.
BENCHMARK(BM_GetRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);

} // namespace

// Written out instead of BENCHMARK_MAIN because the shared instance has to be destroyed after the
// last benchmark and before static destruction begins.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The instance stops its console (and removes its socket) before the process ends.
    gInstance.reset();
    return 0;
}
