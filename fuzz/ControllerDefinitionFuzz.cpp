// Controller definition files: the name pass and the full read of one file, with an include
// of itself so that cycles and included files are reached too.

#include "fuzz/support/FuzzHost.h"

#include "wrapperlib/src/Midi/ControllerDefinitionReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::WrapperLib;
    const std::string text = KeystrandFuzz::Bytes(data, size);
    static const auto path = KeystrandFuzz::WriteInputFile("controllers.prefmidi.xml", {});
    KeystrandFuzz::WriteInputFile("controllers.prefmidi.xml", text);
    KeystrandFuzz::WriteInputFile("included.prefmidi.xml", text);
    try
    {
        (void) ControllerDefinitionReader::ParseControllerNames(path.string());
    }
    catch (const std::exception&)
    {
    }
    try
    {
        xml_tools::Document document;
        std::string buffer;
        const xml_tools::Element* root = xml_tools::LoadRootNode(path.string(), document, buffer);
        const ControllerDefinitionReader reader(
            [](const std::string& name) { return name.empty() ? 0xFFFFFFFFu : static_cast<uint32_t>(name.size()); },
            [](int32_t id) { return std::optional<ControllerParamInfo>(ControllerParamInfo { id % 2 == 0, 2, 2 }); });
        ControllerDefinitionSet set;
        StandaloneMidiOptions standalone;
        (void) reader.Read(root, path.string(), set, standalone);
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
