#pragma once

#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The two-level list of preset types: every type entry carries its title and, below it, a
    scrollable list of that type's subtypes bound to the browser's subtypes filter. Tab moves
    between the types, the arrow keys go into the subtypes of the current type.
    @code
    <smartfilledtypes title="Grid Types Filter" item-h="200" elem-by-row="1" padding="5"
                      display-title-out-of-element="1" title-bounds="10,5,200,30"/>
    @endcode
    Message thread only. */
class SmartFilledTypes : public SmartFilledComponent
{
public:
    static constexpr const char* kTypeHint
        = ": type. Use Tab to navigate through types, arrow keys to navigate through subtypes, Enter to select a "
          "filter or Escape to end filter browsing.";
    static constexpr const char* kSubtypeHint
        = ": subtype. Use Tab to navigate through types, arrow keys to navigate through subtypes, Enter to select a "
          "filter or Escape to end filter browsing.";
    static constexpr std::int32_t kSubtypeContainerWidth = 750;

    SmartFilledTypes(const std::string& name, const FilterListSettings& settings);

    /** The creator of "smartfilledtypes". */
    static std::unique_ptr<SmartFilledTypes> Create(const XmlNode& node, const std::string& name,
                                                    DeclarativeUI::SShared& shared);

    const FilterListSettings& GetSubtypeSettings() const noexcept { return mSubtypeSettings; }
    std::int32_t GetCurrentType() const noexcept { return mCurrentType; }
    /** The subtype list and its container of an entry, or null. */
    SmartFilledComponent* GetSubtypeList(std::size_t index) const;
    ZoomableComponent* GetSubtypeContainer(std::size_t index) const;

    void PaintEntry(EditableButton& entry, const std::string& type, bool selected, bool matching) override;
    void PlaceEntryExtras(std::int32_t index) override;
    void HighlightEntry(std::int32_t index, std::int32_t number) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void onSmartComponentFocusGained(DeclarativeUI::SmartComponent* component) override;

private:
    DeclarativeUI::SmartComponent* FindTitle(const EditableButton& entry, const std::string& type) const;
    ZoomableComponent* FindContainer(const EditableButton& entry, const std::string& type) const;
    SmartFilledComponent* FindSubtypeList(const EditableButton& entry, const std::string& type) const;
    void CreateSubtypeList(EditableButton& entry, const std::string& type, const DeclarativeUI::SmartComponent& title);
    /** The subtype list the browser model registered for the current type; null when none. */
    SimpleFilledComponent* CurrentSubtypeList() const;
    static void SetHoverLook(DeclarativeUI::SmartComponent& component, bool hovered);

    FilterListSettings mSubtypeSettings;
    std::int32_t mCurrentType = 0;
};

} // namespace Corvell::JuceCorvellLib
