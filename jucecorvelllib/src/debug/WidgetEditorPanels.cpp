/*
 * Loads a widget's XML and the styles it refers to, shows both as editable text, previews the
 * edits and writes them back to their GUI files. Init must run first, since it finds the controls
 * that the other methods use. LoadComponent then fills the text lists and file records, and
 * ShowLoadedComponent copies them to the screen. The return key carries edited text into memory
 * and into the preview, while the save buttons write to disk. Style texts and style records are
 * filled in step, so mStyleIndex addresses both.
 */
#include "jucecorvelllib/src/debug/WidgetEditorPanels.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/debug/WidgetEditor.h"
#include "jucecorvelllib/src/debug/WidgetPreviewer.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/text/CodeBox.h"

namespace Corvell::JuceCorvellLib::Debug
{

namespace
{
// Appended to the module name to get the main GUI file: a module named Synth gives Synth_gui.xml.
constexpr const char* kMainGuiSuffix = "_gui.xml";

void SetVisible(juce::Component* component, bool visible)
{
    if (component != nullptr)
        component->setVisible(visible);
}
} // namespace

// Stores pointers and derives the module name from the library's own path without folder or
// extension. No component is looked up here, so mSidePanel stays null until Init.
WidgetEditorPanel::WidgetEditorPanel(IPresetManager* presetManager, DeclarativeUI::SmartComponent* panelComponent,
                                     WidgetEditor* widgetEditor)
    : ISmartComponentListener("Widget Editor Catalog Listener"),
      mModuleName(RemoveExtension(GetFileName(GetDyLibFullPath()))), mPresetManager(presetManager),
      mPanelComponent(panelComponent), mWidgetEditor(widgetEditor)
{
}

WidgetEditorPanel::~WidgetEditorPanel() = default;

// Marked noreturn in the class, which lets FindGUIComponentAs end on this call without a return
// value.
void WidgetEditorPanel::ThrowNotFound(const std::string& name)
{
    CORVELL_THROW("Component \"" + name + "\" not found.");
}

// A missing editor, missing shared data and an unknown name all end in the same exception, so the
// returned reference needs no check.
DeclarativeUI::SmartComponent& WidgetEditorPanel::FindGUIComponent(const std::string& name) const
{
    DeclarativeUI::SShared* shared = mWidgetEditor != nullptr ? mWidgetEditor->GetShared() : nullptr;
    DeclarativeUI::SmartComponent* found = shared != nullptr ? shared->FindComponent(name) : nullptr;
    if (found == nullptr)
        ThrowNotFound(name);
    return *found;
}

void WidgetEditorPanel::Init()
{
    mSidePanel = &FindGUIComponent("side-panel");
}

void WidgetEditorPanel::Show(bool shown)
{
    // The side panel closes on hiding as well as on showing, so it does not stay open across a
    // switch of panels.
    if (mSidePanel != nullptr)
        mSidePanel->CloseComponent();
    if (mPanelComponent == nullptr)
        return;
    if (shown)
        mPanelComponent->OpenComponent();
    else
        mPanelComponent->CloseComponent();
}

WidgetEditorAdvancedPanel::~WidgetEditorAdvancedPanel()
{
    // The text editors hold raw listener pointers to this panel, so they must still exist here. A
    // box is null if Init threw before finding it.
    for (CodeBox* box : { mComponentEditor, mStyleEditor })
        if (box != nullptr)
            box->GetEditor().removeListener(this);
}

void WidgetEditorAdvancedPanel::Init()
{
    WidgetEditorPanel::Init();
    // Each lookup throws when its part is missing or has the wrong type. Listeners are added after
    // the last lookup, so a failed Init leaves none registered by this class.
    mPreview = &FindGUIComponent("widget-previewer");
    mPreviewer = std::make_unique<WidgetPreviewer>(mPresetManager, mPreview);
    mComponentEditor = &FindGUIComponentAs<CodeBox>("component-editor");
    mComponentFileName = &FindGUIComponent("component-editor-filename");
    mComponentSave = &FindGUIComponentAs<Button>("component-editor-save");
    mStyleEditor = &FindGUIComponentAs<CodeBox>("style-editor");
    mStyleCount = &FindGUIComponent("style-editor-button-notifications");
    mStyleFileName = &FindGUIComponent("style-editor-filename");
    mStylePrevious = &FindGUIComponentAs<Button>("style-editor-previous");
    mStyleNext = &FindGUIComponentAs<Button>("style-editor-next");
    mStyleSave = &FindGUIComponentAs<Button>("style-editor-save");
    mEraseAll = &FindGUIComponentAs<Button>("erase-all-button");
    mPreview->SetTextColour(juce::Colour(0xFFD3D3D3));
    mComponentEditor->GetEditor().addListener(this);
    mStyleEditor->GetEditor().addListener(this);
    for (Button* button : { mComponentSave, mStylePrevious, mStyleNext, mStyleSave, mEraseAll })
        button->AddListener(this);
    // Comes last because Clear uses the controls found above.
    Clear();
}

void WidgetEditorAdvancedPanel::Clear()
{
    // A null component editor is the sign, here and in the other entry points, that Init has not
    // run.
    if (mComponentEditor == nullptr)
        return;
    mComponentEditor->SetCodeText("");
    mStyleEditor->SetCodeText("");
    mComponentFileName->SetText("");
    mStyleFileName->SetText("");
    // The explicit list type is needed because the entries are pointers to different classes; each
    // converts to the common base.
    for (juce::Component* hidden : std::initializer_list<juce::Component*> { mStyleCount, mStylePrevious, mStyleNext,
                                                                             mComponentSave, mStyleSave, mEraseAll })
        SetVisible(hidden, false);
    // Texts, records and index are reset together, so the index cannot point past a list that has
    // just been emptied.
    mStyleXmls.clear();
    mComponentXml.clear();
    mStyleRecords.clear();
    mStyleIndex = 0;
    mPreview->DeleteAllChildren();
    mPreview->SetText("No widget to show");
}

// The returned element points into one of the parsed trees placed in documents, so the caller must
// keep that vector alive while using it. Without a running GUI, null is passed in place of its
// shared data.
ComponentXmlLookup WidgetEditorAdvancedPanel::Find(const std::string& title, const std::string& section,
                                                   std::vector<std::unique_ptr<xml_tools::XmlDocument>>& documents) const
{
    const DeclarativeUI::UIBuilder* running = mPresetManager != nullptr ? mPresetManager->GetMainUIBuilder() : nullptr;
    return LoadComponentXmlFile(Resources::GetInstance()->GetResourcesFolder(), mModuleName + kMainGuiSuffix, title,
                                section, documents, running != nullptr ? &running->GetShared() : nullptr, true);
}

// Collected styles are appended to the existing lists, so Clear has to run before another
// component is loaded.
void WidgetEditorAdvancedPanel::LoadComponent(const std::string& name)
{
    std::vector<std::unique_ptr<xml_tools::XmlDocument>> documents;
    mLoadedComponent = Find(name, "components", documents);
    if (mLoadedComponent.mFound)
    {
        // Printing and style collection happen while documents is alive; after this method the
        // element's memory is gone.
        mComponentXml = xml_tools::PrintNode(mLoadedComponent.mElement);
        CollectPredefinedStylesInTree(*mLoadedComponent.mElement);
    }
    // Only the flag, the file name and the variables outlive the documents.
    mLoadedComponent.mElement = nullptr;
}

// Follows the names after the colons and collects each style found on the way. A node titled
// "gain:round" is first looked up whole, then as "round"; if that finds a style titled
// "round:base", the style is stored and "base" is looked up next. A name without a colon ends the
// chain.
void WidgetEditorAdvancedPanel::CollectPredefinedStyles(const rapidxml::xml_node<char>& node)
{
    std::string name = xml_tools::GetNodeTitle(&node);
    std::set<std::string> seen;
    // An untitled node skips the loop. After the first round seen is no longer empty, so from then
    // on the breaks end it.
    while (!name.empty() || !seen.empty())
    {
        // A parent chain that comes back to a style already collected here stops.
        if (!seen.insert(name).second)
            break;
        std::vector<std::unique_ptr<xml_tools::XmlDocument>> documents;
        ComponentXmlLookup style = Find(name, "predefined-styles", documents);
        if (style.mFound)
        {
            // The text is copied out before the element pointer is cleared, since the documents of
            // this round are freed at its end. The record keeps the file name needed for saving.
            mStyleXmls.push_back(xml_tools::PrintNode(style.mElement));
            name = xml_tools::GetNodeTitle(style.mElement);
            style.mElement = nullptr;
            mStyleRecords.push_back(std::move(style));
        }
        // With no style found, name is still the one searched for, so the part after its first
        // colon is tried next.
        const std::size_t colon = name.find(':');
        if (colon == std::string::npos)
            break;
        name = name.substr(colon + 1);
    }
}

// Visits the node, then its child elements depth first, skipping text and comments. Each node has
// its own seen set, so a style used by two nodes is listed for both.
void WidgetEditorAdvancedPanel::CollectPredefinedStylesInTree(const rapidxml::xml_node<char>& node)
{
    CollectPredefinedStyles(node);
    for (const auto* child = node.first_node(); child != nullptr; child = child->next_sibling())
        if (child->type() == rapidxml::node_element)
            CollectPredefinedStylesInTree(*child);
}

void WidgetEditorAdvancedPanel::ShowLoadedComponent()
{
    if (mComponentEditor == nullptr)
        return;
    mComponentEditor->SetCodeText(mComponentXml);
    // A component that was not found has no file to write to, so its save button stays hidden.
    if (mLoadedComponent.mFound)
    {
        mComponentFileName->SetText(mLoadedComponent.mFileName);
        mComponentSave->setVisible(true);
    }
    if (!mStyleXmls.empty())
    {
        // Shows the first style, which matches mStyleIndex as Clear leaves it, at 0.
        mStyleEditor->SetCodeText(mStyleXmls.front());
        mStyleCount->SetText(std::to_string(mStyleXmls.size()));
        mStyleCount->setVisible(true);
        // Stepping needs at least two styles; with one, the arrows stay hidden.
        if (mStyleXmls.size() >= 2)
        {
            mStylePrevious->setVisible(true);
            mStyleNext->setVisible(true);
        }
        if (!mStyleRecords.empty())
        {
            mStyleFileName->SetText(mStyleRecords.front().mFileName);
            mStyleSave->setVisible(true);
        }
    }
    mEraseAll->setVisible(true);
}

// Callers must have checked mStyleIndex against mStyleXmls. The text comes from that list, which
// receives edits when the return key is pressed.
void WidgetEditorAdvancedPanel::ShowStyle()
{
    mStyleEditor->SetCodeText(mStyleXmls[mStyleIndex]);
    if (mStyleIndex < mStyleRecords.size())
        mStyleFileName->SetText(mStyleRecords[mStyleIndex].mFileName);
}

void WidgetEditorAdvancedPanel::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    if (component == nullptr || mComponentEditor == nullptr)
        return;
    if (component == mEraseAll)
    {
        Clear();
        if (mPanelComponent != nullptr)
            mPanelComponent->repaint();
    }
    else if (component == mStylePrevious)
    {
        // The test for zero comes first because the index is unsigned and 0 - 1 would wrap round.
        // Stepping stops at the first style.
        if (mStyleIndex > 0 && mStyleIndex - 1 < mStyleXmls.size())
        {
            --mStyleIndex;
            ShowStyle();
        }
    }
    else if (component == mStyleNext)
    {
        // Adding to the index instead of subtracting from the size keeps an empty list from
        // wrapping. With three styles the index stops at 2.
        if (mStyleIndex + 1 < mStyleXmls.size())
        {
            ++mStyleIndex;
            ShowStyle();
        }
    }
    else if (component == mComponentSave)
        SaveEditedNode(false);
    else if (component == mStyleSave)
        SaveEditedNode(true);
}

// Handles return from either editor alike: both texts are stored in memory and the preview is
// rebuilt. No file is written here.
void WidgetEditorAdvancedPanel::textEditorReturnKeyPressed(juce::TextEditor&)
{
    if (mComponentEditor == nullptr)
        return;
    // With no style loaded there is no entry to update, and the style box is left alone.
    if (mStyleIndex < mStyleXmls.size())
    {
        mStyleXmls[mStyleIndex] = mStyleEditor->GetEditor().getText().toStdString();
        mStyleEditor->SetCodeText(mStyleXmls[mStyleIndex]);
    }
    mComponentXml = mComponentEditor->GetEditor().getText().toStdString();
    mComponentEditor->SetCodeText(mComponentXml);
    mPreviewer->ShowPreview(mComponentXml, mStyleXmls, mLoadedComponent.mVariables);
}

bool WidgetEditorAdvancedPanel::SaveEditedNode(bool style)
{
    if (mComponentEditor == nullptr)
        return false;
    // A style without a record has no known source file.
    if (style && mStyleIndex >= mStyleRecords.size())
        return false;
    // Taken from the record and not from the text field, so a refusal message shown earlier does
    // not become part of the name.
    const std::string fileName = style ? mStyleRecords[mStyleIndex].mFileName : mLoadedComponent.mFileName;
    DeclarativeUI::SmartComponent* fileNameField = style ? mStyleFileName : mComponentFileName;
    const std::string text = (style ? mStyleEditor : mComponentEditor)->GetEditor().getText().toStdString();
    if (text.empty())
        return false;
    // A click callback must not throw: every failure is logged and shown beside the file name.
    const auto refuse = [&](const std::string& why) {
        CLog::Log("gui", kLogError, "Widget editor: ", why);
        fileNameField->SetText(fileName + " - " + why);
        return false;
    };
    // An empty result stands for a name that leads outside the resources folder, and nothing is
    // written then.
    const std::string path = ResolveInsideFolder(Resources::GetInstance()->GetResourcesFolder(), fileName);
    if (path.empty())
        return refuse("not saved, the file is outside the resources folder");
    std::unique_ptr<xml_tools::XmlDocument> document;
    try
    {
        // Parsing comes before the file is touched, so malformed text is refused and the file
        // stays as it was.
        document = xml_tools::ParseString(text, false);
    }
    catch (const CException& error)
    {
        return refuse(std::string("not saved, ") + error.what());
    }
    if (document->mRoot == nullptr)
        return refuse("not saved, no element");
    if (!xml_tools::ReplaceNodeInFile(path, document->mRoot))
        return refuse("not saved, the element was not found or the file is not writable");
    // Puts back the plain name, removing a refusal left by an earlier attempt.
    fileNameField->SetText(fileName);
    return true;
}

} // namespace Corvell::JuceCorvellLib::Debug
