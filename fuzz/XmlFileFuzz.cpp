// XML through the XML layer: text in both parse modes, and a file with its "rootnode".

#include "fuzz/support/FuzzHost.h"

#include "basictools/xml_tools/XMLReader.h"
#include "basictools/xml_tools/XmlDocument.h"
#include "basictools/xml_tools/xml_tools.h"

// Feeds the same input bytes to the XML code by two routes: parsed in memory in each mode, then
// read back from a file. Standard exceptions are swallowed, so a rejected input is a normal
// outcome.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell;
    const std::string text = KeystrandFuzz::Bytes(data, size);
    for (const bool full : {false, true})
    {
        try
        {
            (void) xml_tools::ParseString(text, full);
        }
        catch (const std::exception&)
        {
        }
    }
    // The path is kept from the first run; the contents are rewritten on each run.
    static const auto path = KeystrandFuzz::WriteInputFile("file.xml", {});
    KeystrandFuzz::WriteInputFile("file.xml", text);
    try
    {
        xml_tools::Document document;
        std::string buffer;
        (void) xml_tools::LoadRootNode(path.string(), document, buffer);
        // Reached only when LoadRootNode did not throw, since both share one try.
        XMLReader reader(path.string());
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
