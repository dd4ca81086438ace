// A whole GUI XML view file through the builder: sections, templates, includes, components,
// actions and connections, as a view's build reads them.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"

namespace
{
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (KeystrandFuzz::StartProcess(), KeystrandFuzz::UseGuiIncludeFolders(), true);
    (void) started;
    const std::filesystem::path path = KeystrandFuzz::WriteInputFile("view.xml", KeystrandFuzz::Bytes(data, size));
    SmartComponent root("root");
    root.setSize(300, 200);
    BasicUIBuilder builder(&root);
    // Every outcome is a result: a failure is an error text, never an escape.
    (void) TryBuildUI(builder, path.string());
    return 0;
}
