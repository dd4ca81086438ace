/*
 * Gives each product widget a creator function of one common signature, so that the tag table can
 * hold them as plain function pointers. A creator is reached through its row in
 * kTalvorComponentTags, and the caller owns the widget it returns. Most hand the whole creation
 * record to CreateFromElement; the strip and the placeholder differ because they need other
 * arguments.
 */
#include "talvor/src/gui/TalvorComponentTags.h"

#include "talvor/src/gui/LayerPartPlaceholder.h"
#include "talvor/src/gui/LayerPartsOrganizer.h"
#include "talvor/src/gui/ModKnobBg.h"
#include "talvor/src/gui/ModStripNotifier.h"
#include "talvor/src/gui/ModStripView.h"
#include "talvor/src/gui/ModulationStrip.h"
#include "talvor/src/gui/MultiSampleIconView.h"
#include "talvor/src/gui/MultiSampleKbdRange.h"
#include "talvor/src/gui/TalvorEventListener.h"
#include "talvor/src/gui/TalvorKeyboard.h"
#include "talvor/src/gui/TalvorKeyboardPopup.h"

namespace Corvell::Talvor
{

namespace Product = JuceCorvellLib::Talvor;
using JuceCorvellLib::DeclarativeUI::CreateFromElement;

std::unique_ptr<SmartComponent> CreateModKnobBg(const ComponentCreation& c)
{
    return CreateFromElement<Product::ModKnobBg>(c);
}
std::unique_ptr<SmartComponent> CreateTalvorKeyboard(const ComponentCreation& c)
{
    return CreateFromElement<Product::TalvorKeyboard>(c);
}
std::unique_ptr<SmartComponent> CreateTalvorKeyboardPopup(const ComponentCreation& c)
{
    return CreateFromElement<Product::TalvorKeyboardPopup>(c);
}
std::unique_ptr<SmartComponent> CreateTalvorEventListener(const ComponentCreation& c)
{
    return CreateFromElement<Product::TalvorEventListener>(c);
}
std::unique_ptr<SmartComponent> CreateModulationStrip(const ComponentCreation& c)
{
    // Called directly because this Create also takes the builder. The tag's row has mBuildChildren
    // false, so the strip makes its own children.
    return Product::ModulationStrip::Create(c.mElement, c.mTitle, c.mShared, c.mBuilder);
}
std::unique_ptr<SmartComponent> CreateModStripNotifier(const ComponentCreation& c)
{
    // The row for this tag also turns off child building, although the notifier is not given the
    // builder here.
    return CreateFromElement<Product::ModStripNotifier>(c);
}
std::unique_ptr<SmartComponent> CreateMultiSampleIconView(const ComponentCreation& c)
{
    return CreateFromElement<Product::MultiSampleIconView>(c);
}
std::unique_ptr<SmartComponent> CreateMultiSampleKbdRange(const ComponentCreation& c)
{
    return CreateFromElement<Product::MultiSampleKbdRange>(c);
}
std::unique_ptr<SmartComponent> CreateLayerPartPlaceholder(const ComponentCreation& c)
{
    // Needs the title alone; the element's other attributes are not passed on.
    return std::make_unique<Product::LayerPartPlaceholder>(c.mTitle);
}
std::unique_ptr<SmartComponent> CreateLayerPartsOrganizer(const ComponentCreation& c)
{
    return CreateFromElement<Product::LayerPartsOrganizer>(c);
}
std::unique_ptr<SmartComponent> CreateModStripView(const ComponentCreation& c)
{
    return CreateFromElement<Product::ModStripView>(c);
}

} // namespace Corvell::Talvor
