/*
 * Provides a keyboard component that so far adds a type and a factory to SmartComponent, whose
 * behaviour it otherwise keeps.
 */
#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib::Talvor
{

/** The product's keyboard. */
class TalvorKeyboard : public DeclarativeUI::SmartComponent
{
public:
    // The element and shared state are accepted for the common signature and ignored.
    static std::unique_ptr<TalvorKeyboard> Create(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared)
    {
        (void) element;
        (void) shared;
        return std::make_unique<TalvorKeyboard>(title);
    }

    explicit TalvorKeyboard(const std::string& title) : SmartComponent(title) {}
};

} // namespace Corvell::JuceCorvellLib::Talvor
