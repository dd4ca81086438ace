// A component node of the product's GUI XML through the product builder's own component
// creators (the shared screens and the product's panels).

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
        root.setSize(400, 300);
        Corvell::Talvor::TalvorUIBuilder builder({}, &root, 0);
        // Without a parameter manager the bindings have no controllers: only the readers run.
        bool buildChildren = true;
        if (document->mRoot != nullptr)
            (void) builder.CreateProductComponent(*document->mRoot, "fuzz", buildChildren);
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
