#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The tutorial window's list of tutorials by category and its step navigation. This form
    keeps the categories it was given and the navigation parts the tutorial action drives. */
class TutoListComponent : public DeclarativeUI::SmartComponent
{
public:
    using SmartComponent::SmartComponent;

    /** Shows `names` under `category`, replacing what that category showed. */
    virtual void SetCategory(const std::string& category, const std::vector<std::string>& names)
    {
        for (auto& entry : mCategories)
            if (entry.first == category)
            {
                entry.second = names;
                return;
            }
        mCategories.emplace_back(category, names);
    }
    virtual void Layout() { repaint(); }

    const std::vector<std::pair<std::string, std::vector<std::string>>>& GetCategories() const noexcept
    {
        return mCategories;
    }

    DeclarativeUI::SmartComponent* textBox = nullptr;
    DeclarativeUI::SmartComponent* nextButton = nullptr;
    DeclarativeUI::SmartComponent* prevButton = nullptr;
    DeclarativeUI::SmartComponent* stepsLabel = nullptr;
    /** The next button's text on every step but the last. */
    std::string nextText = "Next";

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> mCategories;
};

} // namespace Corvell::JuceCorvellLib
