// The dispersion panel's import file as a user hands it over: any text read as its setting
// lines, then the bars loaded from what was written and the export of every setting.
// Input: the file's text.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/widgets/DispersionPanel/DispersionPanel.h"

#include <map>
#include <string>
#include <vector>

namespace
{
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;

constexpr std::int32_t kSettings = 3;
constexpr std::int32_t kVoices = 4;

struct Model;

class Controller : public IParameterController, public IDataParameterController
{
public:
    Controller(Model& model, std::int32_t id, IViewControlled* view) : IParameterController(id, view), mModel(model) {}
    float GetValue() const override { return 0.5f; }
    std::int32_t GetNbDiscreteValues() const override { return kSettings; }
    std::int32_t GetDiscreteIndex() const override { return 1; }
    float GetDefaultValue() const override { return 0.0f; }
    const std::string& GetName() const override { return EmptyText(); }
    std::int32_t GetMaxTextLength() const override { return kVoices * static_cast<std::int32_t>(sizeof(float)); }
    void SetValue(float, bool) override {}
    void SetValueData(const std::uint8_t* bytes, std::size_t size, bool) override;
    bool IsDataParameter() const override { return mParamId != 1; }
    std::string GetValueData() const override { return {}; }
    std::vector<std::uint8_t> GetValueBytes() const override;

private:
    Model& mModel;
};

struct Model : IParameterControllerGenerator
{
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t id, SmartComponent*,
                                                                     IViewControlled* view) override
    {
        return std::make_unique<Controller>(*this, id, view);
    }
    std::map<std::int32_t, std::vector<std::uint8_t>> mBlocks;
};

void Controller::SetValueData(const std::uint8_t* bytes, std::size_t size, bool)
{
    mModel.mBlocks[mParamId].assign(bytes, bytes + size);
}
std::vector<std::uint8_t> Controller::GetValueBytes() const
{
    const auto found = mModel.mBlocks.find(mParamId);
    return found == mModel.mBlocks.end() ? std::vector<std::uint8_t> {} : found->second;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (KeystrandFuzz::StartProcess(), true);
    (void) started;
    Model model;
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
