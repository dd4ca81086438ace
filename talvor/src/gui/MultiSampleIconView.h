/*
 * Provides an icon component that adds no state or drawing of its own to SmartComponent and is
 * made through the same kind of factory as the other views.
 */
#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib::Talvor
{

/** The icon of one multi-sample. */
class MultiSampleIconView : public DeclarativeUI::SmartComponent
{
public:
    // The title alone shapes the result; the node's attributes are not read here.
    static std::unique_ptr<MultiSampleIconView> Create(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared)
    {
        (void) element;
        (void) shared;
        return std::make_unique<MultiSampleIconView>(title);
    }

    explicit MultiSampleIconView(const std::string& title) : SmartComponent(title) {}
};

} // namespace Corvell::JuceCorvellLib::Talvor
