// Look-and-feel files through the look-and-feel reader.

#include "fuzz/support/FuzzHost.h"

#include "basictools/xml_tools/XmlDocument.h"
#include "jucecorvelllib/src/graphics/BaseLookAndFeel.h"

// Parses the input as XML and hands its root to a new look-and-feel object, so no state carries
// over between inputs; a std::exception is an accepted outcome.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try
    {
        auto document = xml_tools::ParseString(KeystrandFuzz::Bytes(data, size), false);
        Corvell::JuceCorvellLib::BaseLookAndFeel lookAndFeel("fuzz");
        lookAndFeel.InitFromXML(document->mRoot);
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
