#pragma once

#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"

#include <rapidxml/rapidxml.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace Corvell::Talvor
{

/** The product's UI builder: the shell's builder with the product's widgets, actions and
    shared components, the "internal_component" tag that loads the engine's sound-design
    panel, and the product's top GUI file, which only names the real view file:
    @code
    <rootnode>
      <constants> ... </constants>            <!-- optional -->
      <xmlfile filename="gui_xml/main_gui.xml"/>
    </rootnode>
    @endcode
    The product controller creates it for slot 0. Message thread only. */
class TalvorUIBuilder : public WrapperLib::JucedUIBuilder
{
public:
    TalvorUIBuilder(WrapperLib::JucedUIBuilderContext context, JuceCorvellLib::DeclarativeUI::SmartComponent* root,
                    std::int32_t slot);
    ~TalvorUIBuilder() override;

    /** Reads the top file, then builds the view file it names (found in the resource
        folders). False when that file is not found (the base is still called, with an empty
        path). Throws CException without "rootnode" or "xmlfile". */
    bool BuildUIFromXML(const std::string& path, const JuceCorvellLib::XmlNode* componentsElement) override;
    /** "internal_component" becomes the engine's sound-design panel file. */
    void BuildComponentNode(const JuceCorvellLib::XmlNode& element, JuceCorvellLib::DeclarativeUI::SmartComponent& parent,
                            std::int32_t depth) override;
    /** "talvor_multi_sample_memory": a sample memory read as "multi_sample_memory" is, kept
        with the builder's memories. */
    bool BuildProductSharedComponent(const JuceCorvellLib::XmlNode& element) override;
    /** The shared screens' tags, then the product's own (kTalvorComponentTags); any other tag
        goes to the effect-screen factory, which answers none for a tag it does not know. */
    std::unique_ptr<JuceCorvellLib::DeclarativeUI::SmartComponent> CreateProductComponent(
        const JuceCorvellLib::XmlNode& element, const std::string& title, bool& buildChildren) override;
    /** "param_chooser", "unison_detune_enabler" and "chordpresetselector"; none for any other tag. */
    std::unique_ptr<JuceCorvellLib::DeclarativeUI::ISmartComponentListener> CreateProductAction(
        const JuceCorvellLib::XmlNode& element, const std::string& title) override;
    /** "talvor-bg"; none for any other tag. */
    std::unique_ptr<JuceCorvellLib::DeclarativeUI::SmartComponent> CreateBackground(const JuceCorvellLib::XmlNode& element,
                                                                                   const std::string& title);

    // --- sliders: the product build of the slider factory ---
    /** The slider elements, with the product's feature tags too. */
    bool CreateSlider(std::unique_ptr<JuceCorvellLib::DeclarativeUI::SmartComponent>& component,
                      const JuceCorvellLib::XmlNode& element, std::string_view tag, const std::string& title) override;
    // --- end of sliders ---

private:
    /** The node's required "title", constants put in. */
    std::string ReadTitle(const JuceCorvellLib::XmlNode& element) const;

    std::unique_ptr<rapidxml::xml_document<char>> mInternalDocument;
    JuceCorvellLib::XmlNode* mInternalNode = nullptr;
};

} // namespace Corvell::Talvor
