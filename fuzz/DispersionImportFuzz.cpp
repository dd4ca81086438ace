// The dispersion panel's import file as a user hands it over: any text read as its setting
// lines, then the bars loaded from what was written and the export of every setting.
// Input: the file's text.

#include "fuzz/support/FuzzDataModel.h"
#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/widgets/tools/DispersionPanel.h"

#include <string>
#include <vector>

namespace
{
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;

constexpr std::int32_t kSettings = 3;
constexpr std::int32_t kVoices = 4;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (KeystrandFuzz::StartProcess(), true);
    (void) started;
    KeystrandFuzz::FuzzDataModel model;
    model.mDiscreteValues = kSettings;
    model.mMaxLength = kVoices * static_cast<std::int32_t>(sizeof(float));
    for (const std::int32_t id : {2, 3, 4})
        model.mBlocks[id] = {};
    try
    {
        DispersionPanel panel("panel", kVoices, {1, 2, 3, 4},
                              {DispersionPanel::kSelectionRole, "Pitch", "Level", "Pan"}, &model);
        panel.ImportText(std::string(reinterpret_cast<const char*>(data), size));
        panel.UpdateViewFromModelAll();
        (void) panel.ExportText();
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
