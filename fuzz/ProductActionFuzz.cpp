// An action node of the product's GUI XML through the product builder's action factory.

#include "fuzz/support/FuzzDataModel.h"
#include "fuzz/support/FuzzHost.h"

#include "basictools/xml_tools/XmlDocument.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/actions/ChordPresetSelector.h"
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
        // Every parameter has the chord choice's 12 values, so that the bindings' checks pass
        // and the selector's own answers to value changes run.
        KeystrandFuzz::FuzzDataModel model;
        model.mDiscreteValues = Corvell::JuceCorvellLib::ChordPresetSelector::kChordCount;
        builder.GetShared().mParameterControllerGenerator = &model;
        if (document->mRoot == nullptr)
            return 0;
        const auto action = builder.CreateProductAction(*document->mRoot, "fuzz");
        if (auto* selector = dynamic_cast<Corvell::JuceCorvellLib::ChordPresetSelector*>(action.get()))
        {
            // Each chord in turn, then every note switched on by hand.
            for (std::int32_t chord = 0; chord < selector->kChordCount; ++chord)
            {
                model.mValues[selector->mParamIds[0]] = static_cast<float>(chord) / 11.0f;
                selector->UpdateViewFromModel(selector->mParamIds[0]);
            }
            for (std::size_t role = 2; role < selector->mParamIds.size(); ++role)
            {
                model.mValues[selector->mParamIds[role]] = 1.0f;
                selector->UpdateViewFromModel(selector->mParamIds[role]);
            }
            selector->UpdateViewFromModel(selector->mParamIds[1]);
        }
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
