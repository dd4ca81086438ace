// A component node of the product's GUI XML through the product builder's component table,
// then laid out and told of every bound parameter, as a built view is.

#include "fuzz/support/FuzzDataModel.h"
#include "fuzz/support/FuzzHost.h"

#include "basictools/xml_tools/XmlDocument.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"
#include "talvor/src/gui/TalvorUIBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (KeystrandFuzz::StartProcess(), true);
    (void) started;
    using namespace Corvell::JuceCorvellLib::DeclarativeUI;
    try
    {
        auto document = xml_tools::ParseString(KeystrandFuzz::Bytes(data, size), false);
        if (document->mRoot == nullptr)
            return 0;
        KeystrandFuzz::FuzzDataModel model;
        for (std::int32_t id = 0; id < 16; ++id)
            model.mValues[id] = static_cast<float>(id % 5) / 4.0f;
        SmartComponent root("root");
        Corvell::Talvor::TalvorUIBuilder builder({}, &root, 0);
        builder.GetShared().mParameterControllerGenerator = &model;
        bool buildChildren = true;
        const auto component = builder.CreateProductComponent(*document->mRoot, "fuzz", buildChildren);
        if (component == nullptr)
            return 0;
        component->setBounds(0, 0, 120, 60);
        component->UpdateAfterChildrenLoading();
        component->UpdateChildrenBounds();
        if (auto* view = dynamic_cast<IViewControlled*>(component.get()))
            view->UpdateViewFromModelAll();
        // The response screens compute their curves when a frame draws.
        if (auto* screen = dynamic_cast<Corvell::JuceCorvellLib::IFilterScreen*>(component.get()))
            screen->RebuildIfDirty();
    }
    catch (const std::exception&)
    {
        // Configuration errors of a view being built are the builder's exceptions.
    }
    return 0;
}
