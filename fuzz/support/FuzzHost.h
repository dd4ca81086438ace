#pragma once

/** What the fuzz programs and the seed generator share: an isolated process (HOME and XDG
    folders in a temporary folder), input files, and live plug-in instances on the repository's
    resources and the stand-in engine.
    @code
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
    {
        static KeystrandFuzz::LiveController& live = KeystrandFuzz::LiveController::Get();
        live.SetState(KeystrandFuzz::Bytes(data, size));
        return 0;
    }
    @endcode
*/

#include "pluginterfaces/base/funknown.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace Steinberg::Vst
{
class IComponent;
class IEditController;
} // namespace Steinberg::Vst

namespace KeystrandTest
{
class Vst2Effect;
}

namespace KeystrandFuzz
{

/** Isolates the process once; every program calls it before anything else. */
void StartProcess();

inline std::string Bytes(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

/** Writes `bytes` to the file `name` in a folder of this process and returns its path. */
std::filesystem::path WriteInputFile(const std::string& name, const std::string& bytes);

/** A fresh empty folder of this process (each call gives another). */
std::filesystem::path FreshFolder(const char* hint);

/** The repository's folder (the seeds read its fixtures). */
std::filesystem::path SourceFolder();

/** Puts the folder of the input files and the repository's GUI test fixtures in the resource
    search list, once, so that the files a GUI seed includes ("view.xml" is the input itself)
    are found. */
void UseGuiIncludeFolders();

/** One product instance through the controller factory, initialized in the one host
    arrangement that also reads a separate component state, for the whole process. */
class LiveController
{
public:
    static LiveController& Get();

    /** setState, then the message thread's application of the state. */
    Steinberg::tresult SetState(const std::string& bytes);
    /** setComponentState. */
    Steinberg::tresult SetComponentState(const std::string& bytes);
    /** getState: the bytes a host stores. */
    std::string GetState();

private:
    LiveController();
    void Close();

    Steinberg::Vst::IEditController* mController = nullptr;
    Steinberg::Vst::IComponent* mComponent = nullptr;
};

/** One effect opened through the VST2 entry with a plain VST 2.4 host, for the whole process. */
KeystrandTest::Vst2Effect& LiveVst2Effect();

/** Runs everything posted to the message thread so far. */
void WaitForMessageThread();

} // namespace KeystrandFuzz
