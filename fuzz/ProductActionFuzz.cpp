// An action node of the product's GUI XML through the product builder's action factory.

#include "fuzz/support/FuzzHost.h"

#include "basictools/xml_tools/XmlDocument.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "talvor/src/gui/TalvorUIBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (KeystrandFuzz::StartProcess(), true);
    (void) started;
    try
    {
        auto document = xml_tools::ParseString(KeystrandFuzz::Bytes(data, size), false);
        Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent root("root");
        Corvell::Talvor::TalvorUIBuilder builder({}, &root, 0);
        // Without a parameter manager the bindings have no controllers: only the readers run.
        if (document->mRoot != nullptr)
            (void) builder.CreateProductAction(*document->mRoot, "fuzz");
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
