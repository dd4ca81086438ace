// The samples parameters file: any bytes as "SamplesParameters.xml", read for an instrument
// with samples, one without and one outside the instrument table.

#include "fuzz/support/FuzzHost.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/debug/SampleHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::JuceCorvellLib;
    static const auto path = KeystrandFuzz::WriteInputFile("SamplesParameters.xml", {});
    KeystrandFuzz::WriteInputFile("SamplesParameters.xml", KeystrandFuzz::Bytes(data, size));
    for (const std::uint32_t key : {82u, 2u, 150u})
    {
        try
        {
            SampleHelper helper;
            (void) ReadSampleHelper(path.string(), key, helper);
        }
        catch (const Corvell::CException&)
        {
        }
    }
    return 0;
}
