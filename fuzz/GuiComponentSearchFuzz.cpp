// A GUI file searched for a component by title, as the widget editor searches: titles, the
// loops that generate them, and the files it includes.

#include "fuzz/support/FuzzHost.h"

#include "basictools/xml_tools/XmlDocument.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::JuceCorvellLib;
    // The input is the main file and, under a second name, a file it may include.
    static const auto path = KeystrandFuzz::WriteInputFile("main.xml", {});
    const std::string text = KeystrandFuzz::Bytes(data, size);
    KeystrandFuzz::WriteInputFile("main.xml", text);
    KeystrandFuzz::WriteInputFile("included.xml", text);
    const std::string folder = path.parent_path().string() + "/";
    for (const char* section : { "components", "predefined-styles" })
    {
        try
        {
            BasicShared holder;
            std::unique_ptr<xml_tools::XmlDocument> document;
            (void) FindComponentInXmlFiles(folder, "main.xml", "title", section, document, holder, false, true);
        }
        catch (const std::exception&)
        {
        }
    }
    return 0;
}
