/*
 * Extends the shared test builder so that tags known to the shared tag table build their real
 * components in view tests. CreateProductComponent looks the tag up first and hands whatever it
 * does not find to ActionsBuilder, and the TinctoView alias joins this builder to a view over
 * TestParameterModel.
 */
#pragma once

#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"

#include "tincto_shared/gui/TinctoSharedComponentTags.h"

#include <string>
#include <string_view>

namespace KeystrandTest
{

/** The test builder with the shared screens' tags, created as the product's builder creates
    them. */
class TinctoBuilder : public ActionsBuilder
{
public:
    using ActionsBuilder::ActionsBuilder;

    std::unique_ptr<SmartComponent> CreateProductComponent(const Corvell::JuceCorvellLib::XmlNode& element,
                                                           const std::string& title, bool& buildChildren) override
    {
        using namespace Corvell::JuceCorvellLib;
        const std::string_view tag(element.name(), element.name_size());
        if (const DeclarativeUI::ComponentTag* row = TinctoShared::FindTinctoSharedComponentTag(tag))
        {
            // The flag is only ever lowered: a row that allows children leaves the caller's value
            // alone.
            if (!row->mBuildChildren)
                buildChildren = false;
            return row->mCreate(DeclarativeUI::ComponentCreation {element, tag, title, GetShared(), *this});
        }
        return ActionsBuilder::CreateProductComponent(element, title, buildChildren);
    }
};

using TinctoView = BasicActionsView<TestParameterModel, TinctoBuilder>;

} // namespace KeystrandTest
