/*
 * Loads an engine library at run time and gives the tests what they need to drive it. LoadedEngine
 * opens the library and fetches its factory; a processor made from that factory runs code inside
 * the library and so must be destroyed before the LoadedEngine. RecordingHandler is passed to Init
 * and keeps the log lines, and ProcessForVersion sends a block to the entry point that belongs to
 * a version.
 */
#pragma once

#include "platform/engine/ProcessorInterface.h"

#include <dlfcn.h>

#include <cstdint>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** Logs the engine sends, as the host's handler would receive them. */
class RecordingHandler final : public Corvell::Processor::IProcessorHandler
{
public:
    struct Line
    {
        // A copy, so the line outlives the engine's buffer.
        std::string text;
        int32_t type;
    };

    void Log (const char* text, int32_t type) override { mLines.push_back ({ text, type }); }
    void DumpData (const uint8_t*, uint32_t) override {}

    std::vector<Line> mLines;
};

/** One stand-in library as the shell loads it: dlopen by absolute path, then its factory. */
class LoadedEngine
{
public:
    explicit LoadedEngine (const char* path)
        : mHandle (dlopen (path, RTLD_NOW | RTLD_LOCAL))
    {
        if (mHandle == nullptr)
            return;
        auto get = reinterpret_cast<Corvell::Processor::GetFactoryFunction> (
            dlsym (mHandle, Corvell::Processor::kGetProcessorFactoryName));
        // After any failure mFactory stays empty, which callers test.
        if (get != nullptr)
            mFactory.reset (get());
    }

    ~LoadedEngine()
    {
        // The factory's code lives in the library, so it goes before dlclose.
        mFactory.reset();
        if (mHandle != nullptr)
            dlclose (mHandle);
    }

    // A copy would close the same handle twice.
    LoadedEngine (const LoadedEngine&) = delete;
    LoadedEngine& operator= (const LoadedEngine&) = delete;

    // On Linux dlsym takes a null handle as RTLD_DEFAULT and would search the whole process.
    void* Symbol (const char* name) const { return mHandle != nullptr ? dlsym (mHandle, name) : nullptr; }

    void* mHandle = nullptr;
    Corvell::Processor::FactoryPtr mFactory;
};

/** Calls the Process position that an engine of this version uses. */
inline bool ProcessForVersion (Corvell::Processor::IProcessor& processor, uint32_t version,
                               Corvell::Processor::EngineProcessData& data)
{
    switch (version)
    {
        case 0: case 1: return processor.Process (data);
        case 2: return processor.ProcessV2 (data);
        case 3: return processor.ProcessV3 (data);
        case 4: case 5: return processor.ProcessV4 (data);
        case 6: case 7: return processor.ProcessV6 (data);
        case 8: return processor.ProcessV8 (data);
        default: return false;
    }
}

inline Corvell::Processor::MIDIPacket Midi (uint8_t status, uint8_t data1, uint8_t data2, int32_t offset = 0)
{
    Corvell::Processor::MIDIPacket packet;
    packet.status = status;
    packet.data1 = data1;
    packet.data2 = data2;
    packet.sampleOffset = offset;
    return packet;
}

} // namespace KeystrandTest
