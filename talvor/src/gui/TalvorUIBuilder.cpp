/*
 * Extends the shell's GUI builder with the product's XML tags. BuildUIFromXML reads a small top
 * file and hands the view file it names to the base builder; the other overrides turn single nodes
 * into components, actions, sliders or sample memories. Each of those answers null or false for a
 * tag it does not take, apart from the component path, which ends in a fallback factory. They
 * share mShared, which holds the constants and the kept documents.
 */
#include "talvor/src/gui/TalvorUIBuilder.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/XmlDocument.h"
#include "jucecorvelllib/src/DeclarativeUI/GuiConstants.h"
#include "jucecorvelllib/src/DeclarativeUI/GuiXmlFiles.h"
#include "jucecorvelllib/src/Samples/MultiSampleMemory.h"
#include "jucecorvelllib/src/actions/ChordPresetSelector.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "talvor/src/gui/ParamChooser.h"
#include "talvor/src/gui/TalvorBg.h"
#include "talvor/src/gui/TalvorMultiSampleMemory.h"
#include "talvor/src/gui/TalvorComponentTags.h"
#include "talvor/src/gui/UnisonDetuneEnabler.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "talvor/src/gui/sliders/TalvorSliders.h"
#include "orrerycommon/src/gui/IFXScreen.h"
#include "tincto_shared/gui/TinctoSharedComponentTags.h"

#include "basictools/resources/Paths.h"

namespace Corvell::Talvor
{

using namespace JuceCorvellLib::DeclarativeUI;
using namespace JuceCorvellLib::XMLUtilsInternal;
using JuceCorvellLib::MultiSampleMemory;
using JuceCorvellLib::XmlNode;

namespace
{
constexpr std::string_view kInternalComponentTag = "internal_component";
constexpr std::string_view kMultiSampleMemoryTag = "talvor_multi_sample_memory";
} // namespace

TalvorUIBuilder::TalvorUIBuilder(WrapperLib::JucedUIBuilderContext context, SmartComponent* root, std::int32_t slot)
    : JucedUIBuilder(std::move(context), root, slot)
{
}

TalvorUIBuilder::~TalvorUIBuilder() = default;

std::string TalvorUIBuilder::ReadTitle(const XmlNode& element) const
{
    return mShared.GetRequiredStringAttribute("title", &element, nullptr, "");
}

bool TalvorUIBuilder::BuildUIFromXML(const std::string& path, const XmlNode* componentsElement)
{
    std::unique_ptr<xml_tools::XmlDocument> document;
    bool loaded = false;
    try
    {
        // Loading can fail by returning false or by throwing. The catch logs the error and leaves
        // loaded false, so both cases meet in the check below.
        loaded = xml_tools::LoadXmlDocument(Utf8ToPath(path), document);
    }
    catch (const CException& error)
    {
        CLog::Log("gui", kLogError, error.what());
    }
    // The order of the tests matters: document may still be null when loading failed.
    if (!loaded || document->mRoot == nullptr || NameOf(document->mRoot) != "rootnode")
    {
        CLog::Log("gui", kLogError, " Error on opening XML document ", path);
        CORVELL_THROW("Node (rootnode) required not defined ");
    }
    // Ownership moves to mShared here, so document must not be used afterwards; the nodes are
    // reached through the kept copy.
    const XmlNode& root = *mShared.KeepDocument(std::move(document)).mRoot;

    // Comes before the filename is read, so that the filename can use these constants.
    const bool constants = SetConstants(FirstChildElement(&root, "constants"), true, mShared);
    const XmlNode* file = FirstChildElement(&root, "xmlfile");
    if (file == nullptr)
        CORVELL_THROW("Node (xmlfile) required not defined ");
    // The view file comes from the resource folders: a name leaving them is not looked up.
    const std::string name = ContainedGuiFileName(mShared.GetRequiredStringAttribute("filename", file, nullptr, ""),
                                                  "GUI file refused, outside the resource folders: ");
    std::string folder;
    // A refused name is empty and skips the lookup, leaving found false.
    const bool found = !name.empty() && Resources::GetInstance()->FindFile(name, folder, true);
    // Folder and name are joined without a separator, so this relies on the folder ending in one.
    const std::string viewPath = found ? folder + name : std::string();
    // The qualified call runs the base builder on the view file. An unqualified one would come
    // back to this override, which demands a rootnode.
    const bool built = UIBuilder::BuildUIFromXML(viewPath, componentsElement);
    // The view is built even when setting the constants failed, but the result is then false.
    return found && constants && built;
}

void TalvorUIBuilder::BuildComponentNode(const XmlNode& element, SmartComponent& parent, std::int32_t depth)
{
    if (NameOf(&element) != kInternalComponentTag)
    {
        JucedUIBuilder::BuildComponentNode(element, parent, depth);
        return;
    }
    // Built on first use and kept for later ones. The document owns the node's memory, so
    // mInternalNode is valid only as long as mInternalDocument lives.
    if (mInternalNode == nullptr)
    {
        // One node serves every "internal_component"; its texts are expanded by the base, whose
        // file lookup folds the ".." and refuses a name that leaves the resource folders.
        mInternalDocument = std::make_unique<rapidxml::xml_document<char>>();
        // rapidxml stores pointers to names and values without copying them; string literals are
        // fine here, a temporary string would not be.
        mInternalNode = mInternalDocument->allocate_node(rapidxml::node_element, "xmlfile_component");
        mInternalNode->append_attribute(mInternalDocument->allocate_attribute("title", "MODULE_NAME Engine SD Panel File"));
        mInternalNode->append_attribute(
            mInternalDocument->allocate_attribute("filename", "gui_xml/../.bin/engine_XML_SUFFIX"));
        mInternalDocument->append_node(mInternalNode);
    }
    // The original element serves only as a trigger: its attributes are not passed on, and the
    // panel is built under the same parent at the same depth.
    BuildXMLFileComponentNode(parent, depth, *mInternalNode);
}

bool TalvorUIBuilder::BuildProductSharedComponent(const XmlNode& element)
{
    (void) ReadTitle(element);
    // The title is read before this test, so an element lacking one is an error even if its tag is
    // not handled here.
    if (NameOf(&element) != kMultiSampleMemoryTag)
        return false;
    // The product's memories are read like the library's and found by the same index.
    AddMultiSampleMemory(JuceCorvellLib::Talvor::TalvorMultiSampleMemory::Create(element, mShared, GetSampleRoots()));
    return true;
}

std::unique_ptr<SmartComponent> TalvorUIBuilder::CreateBackground(const XmlNode& element, const std::string& title)
{
    (void) title;
    // Read from the node itself instead of using the argument, and before the tag test, so the
    // title is required for other tags too.
    const std::string ownTitle = ReadTitle(element);
    if (NameOf(&element) != kTalvorBackgroundTag)
        return nullptr;
    return JuceCorvellLib::Talvor::TalvorBg::Create(element, ownTitle, mShared);
}

std::unique_ptr<SmartComponent> TalvorUIBuilder::CreateProductComponent(const XmlNode& element, const std::string& title,
                                                                       bool& buildChildren)
{
    // The first match wins: shell components, the background, shared screens, the product's table,
    // then effect screens. A tag known to two of them goes to the earlier one.
    if (auto shell = CreateComponent(element, title))
        return shell;
    if (auto background = CreateBackground(element, title))
        return background;
    const std::string ownTitle = ReadTitle(element);
    // The screens shared with the sibling product.
    if (const ComponentTag* shared = JuceCorvellLib::TinctoShared::FindTinctoSharedComponentTag(NameOf(&element)))
    {
        // The flag is only ever lowered. A row that allows children leaves the caller's value as
        // it was.
        if (!shared->mBuildChildren)
            buildChildren = false;
        return shared->mCreate(ComponentCreation {element, NameOf(&element), ownTitle, mShared, *this});
    }
    // By the tag's hash, confirmed by its text: a colliding tag is not taken for a row.
    const TalvorComponentTag* row = FindTalvorComponentTag(NameOf(&element));
    // What the product does not know may be an effect screen.
    if (row == nullptr)
        return JuceCorvellLib::OrreryCommon::IFXScreen::CreateScreen(element, ownTitle, mShared);
    // For example, "modulation-strip" sets the flag to false, while "modknobbg" leaves it alone.
    if (!row->mBuildChildren)
        buildChildren = false;
    // The pointer is called without a null test, so a new row in the table must name a creator.
    return row->mCreate(ComponentCreation { element, NameOf(&element), ownTitle, mShared, *this });
}

std::unique_ptr<ISmartComponentListener> TalvorUIBuilder::CreateProductAction(const XmlNode& element,
                                                                              const std::string& title)
{
    (void) title;
    const std::string ownTitle = ReadTitle(element);
    if (NameOf(&element) == "param_chooser")
        return JuceCorvellLib::Talvor::ParamChooser::Create(element, ownTitle, mShared);
    if (NameOf(&element) == "unison_detune_enabler")
        return JuceCorvellLib::Talvor::UnisonDetuneEnabler::Create(element, ownTitle, mShared);
    if (NameOf(&element) == "chordpresetselector")
        return JuceCorvellLib::ChordPresetSelector::Create(element, ownTitle, mShared);
    // Null tells the caller that the tag is not one of the product's actions.
    return nullptr;
}

//==============================================================================
// Sliders: the product build of the slider factory.

bool TalvorUIBuilder::CreateSlider(std::unique_ptr<SmartComponent>& component, const XmlNode& element,
                                   std::string_view tag, const std::string& title)
{
    // On false the component is left untouched, so the caller can try something else.
    if (!JuceCorvellLib::Sliders::IsSliderElement(tag))
        return false;
    // Uses the title passed in, unlike the other creators here, which read it from the node again.
    component = JuceCorvellLib::Talvor::Sliders::CreateSlider(element, title, GetMidiAssignmentManager(), mShared);
    return true;
}

} // namespace Corvell::Talvor
