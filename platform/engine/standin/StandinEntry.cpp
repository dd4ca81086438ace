// The exported entry points of a stand-in engine library. KEYSTRAND_STANDIN_VERSION picks the
// interface version the library speaks; KEYSTRAND_STANDIN_WITH_PREPROCESSOR adds the
// pre-processor factory.

#include "platform/engine/ProcessorInterface.h"
#include "platform/engine/standin/StandinProcessor.h"

#include <cstdio>
#include <new>

#ifndef KEYSTRAND_STANDIN_VERSION
#error "KEYSTRAND_STANDIN_VERSION must name the interface version"
#endif

namespace
{
using namespace Corvell::Processor;

constexpr uint32_t kVersion = KEYSTRAND_STANDIN_VERSION;

// One factory serves both kinds of processor; the template argument decides which one
// CreateProcessor makes. It must be heap-allocated, since Destroy deletes it.
template <typename ProcessorType>
class StandinFactory final : public IProcessorFactory
{
public:
    explicit StandinFactory (const char* name)
    {
        // With interface version 8 the text is "1.0.8". snprintf cuts a text that is too long and
        // still ends it with a zero.
        std::snprintf (mVersion, sizeof (mVersion), "1.0.%u", kVersion);
        std::snprintf (mVendor, sizeof (mVendor), "%s", "Corvell");
        std::snprintf (mName, sizeof (mName), "%s", name);
    }

    IProcessor* CreateProcessor() override
    {
        // When memory runs out the caller gets null, as the interface allows, instead of
        // std::bad_alloc.
        return new (std::nothrow) ProcessorType (kVersion);
    }

    void Destroy() noexcept override { delete this; }

private:
    // Private, so that outside code can end a factory only through Destroy.
    ~StandinFactory() = default;
};
} // namespace

// C linkage keeps the name unmangled, so a lookup by kGetProcessorFactoryName can find it.
extern "C" __attribute__ ((visibility ("default"))) IProcessorFactory* GetProcessorFactory()
{
    return new (std::nothrow) StandinFactory<Standin::StandinProcessor> ("Keystrand Stand-in Engine");
}

#if KEYSTRAND_STANDIN_WITH_PREPROCESSOR
extern "C" __attribute__ ((visibility ("default"))) IProcessorFactory* GetPreProcessorFactory()
{
    return new (std::nothrow) StandinFactory<Standin::StandinPreProcessor> ("Keystrand Stand-in Pre-processor");
}
#endif
