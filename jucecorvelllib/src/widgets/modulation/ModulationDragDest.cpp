/*
 * Turns a component into a place where modulation sources can be dropped, and leaves the routing
 * itself to a source editor found by name. InitSourceEditorRef has to run first, because it sets
 * the editor and the list of display widgets. During a drag, entering writes an assignment and
 * marks it pending in the editor; leaving then removes it, while dropping clears the mark and
 * keeps it. The pending id lives in the editor and the undo transaction lives here, so enter, exit
 * and drop must keep the two in step.
 */
#include "jucecorvelllib/src/widgets/modulation/ModulationDragDest.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/widgets/modulation/IDragSource.h"
#include "jucecorvelllib/src/widgets/modulation/SourceEditorBase.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithModulationDisplay.h"
#include "wrapperlib/src/Undo/IUndoSystem.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

namespace
{

// Runs inside the constructor's initializer list, so a null owner throws before the
// MouseEnterGroup base is given a reference to it.
DeclarativeUI::SmartComponent& RequireOwner(DeclarativeUI::SmartComponent* owner)
{
    if (owner == nullptr)
        CORVELL_THROW("[ModulationDragDest] The owner is not allowed to be null");
    return *owner;
}

// Walks the tree depth first, adding a widget before those nested inside it. The search goes on
// below a match, so a display within a display is collected too; the component passed in is not
// tested itself.
void CollectModulationDisplays(const juce::Component& component, std::vector<WithModulationDisplay*>& displays)
{
    for (juce::Component* child : component.getChildren())
    {
        if (auto* display = dynamic_cast<WithModulationDisplay*>(child))
            displays.push_back(display);
        CollectModulationDisplays(*child, displays);
    }
}

// The editor writes the routing through its parameter controllers, so its history is theirs.
IUndoSystem* UndoSystemOf(SourceEditorBase& editor)
{
    const auto* view = dynamic_cast<const DeclarativeUI::IViewControlled*>(&editor);
    DeclarativeUI::IParameterControllerGenerator* generator = view != nullptr ? view->GetGenerator() : nullptr;
    IPresetManager* presets = generator != nullptr ? generator->GetPresetManager() : nullptr;
    return presets != nullptr ? presets->GetUndoSystem() : nullptr;
}

bool IsShownSource(const SourceEditorBase& editor, std::uint8_t source)
{
    const auto& shown = editor.GetShownAssignments();
    return std::any_of(shown.begin(), shown.end(),
                       [source](const SourceEditorBase::ShownAssignment& a) { return a.mSource == source; });
}

} // namespace

ModulationDragDest::ModulationDragDest(DeclarativeUI::SmartComponent* owner, std::int32_t destIndex,
                                       std::string sourceEditorName)
    : MouseEnterGroup(RequireOwner(owner)),
      mDestIndex(destIndex),
      mSourceEditorName(std::move(sourceEditorName)),
      mOwner(owner)
{
}

// If the editor was destroyed first, GetSourceEditor returns null and there is nothing to
// unregister from. Otherwise the editor has to let go of this object both as its current owner and
// as a drop destination.
ModulationDragDest::~ModulationDragDest()
{
    EndUndoTransaction();
    if (SourceEditorBase* editor = GetSourceEditor())
    {
        editor->ForgetOwner(this);
        editor->RemoveDropDestination(this);
    }
}

SourceEditorBase* ModulationDragDest::GetSourceEditor() const noexcept
{
    // The safe pointer becomes null when the editor component is deleted, while the raw
    // mSourceEditor keeps its old value. Code that runs after the setup therefore asks here
    // instead of using the raw pointer.
    return mSourceEditorComponent != nullptr ? mSourceEditor : nullptr;
}

SourceEditorBase* ModulationDragDest::EditorForDrag(const SourceDetails& details) const
{
    if (dynamic_cast<IDragSource*>(details.sourceComponent.get()) == nullptr)
        return nullptr;
    return GetSourceEditor();
}

void ModulationDragDest::EndUndoTransaction() noexcept
{
    mUndoTransaction.reset();
}

bool ModulationDragDest::isInterestedInDragSource(const SourceDetails& details)
{
    return dynamic_cast<IDragSource*>(details.sourceComponent.get()) != nullptr;
}

void ModulationDragDest::itemDragEnter(const SourceDetails& details)
{
    SourceEditorBase* editor = EditorForDrag(details);
    if (editor == nullptr)
        return;
    const std::uint8_t source = dynamic_cast<IDragSource&>(*details.sourceComponent).GetSourceIndex();
    editor->SetOwner(this, GetOwnerArea(), mDestIndex);
    editor->RefreshAssignments();
    // A source this destination already shows needs no write. This path marks nothing as pending,
    // so leaving again does not take away a routing that existed before the drag.
    if (IsShownSource(*editor, source))
    {
        editor->Refresh();
        return;
    }
    // The tentative writes reach the parameters at once; inside one transaction, a crossing
    // that is left again cancels out and leaves no step in the history.
    EndUndoTransaction();
    mUndoTransaction.emplace(UndoSystemOf(*editor), kUndoName, false, false);
    const std::optional<std::int32_t> amountParamId = editor->AssignSource(source, mDestIndex);
    editor->SetPendingAssignment(amountParamId);
    if (amountParamId.has_value())
        editor->Refresh();
    else
        EndUndoTransaction();
}

void ModulationDragDest::itemDragExit(const SourceDetails& details)
{
    SourceEditorBase* editor = EditorForDrag(details);
    if (editor == nullptr)
        return;
    if (const std::optional<std::int32_t> pending = editor->GetPendingAssignment())
    {
        // The removal comes before EndUndoTransaction so that it lands in the same transaction as
        // the tentative write.
        editor->RemoveAssignment(*pending);
        editor->SetPendingAssignment(std::nullopt);
        editor->Refresh();
        editor->HideModulationOnOwner();
    }
    EndUndoTransaction();
    editor->CloseComponent();
}

void ModulationDragDest::itemDropped(const SourceDetails& details)
{
    SourceEditorBase* editor = EditorForDrag(details);
    if (editor == nullptr)
        return;
    const std::uint8_t source = dynamic_cast<IDragSource&>(*details.sourceComponent).GetSourceIndex();
    // Clearing the pending id is what makes the assignment stay, as itemDragExit removes only an
    // id that is still pending. The observer is told last, once the transaction has been ended.
    editor->SetPendingAssignment(std::nullopt);
    editor->Refresh();
    editor->HideModulationOnOwner();
    EndUndoTransaction();
    editor->NotifyDrop(source, mDestIndex);
}

void ModulationDragDest::HideModulationDisplays()
{
    for (WithModulationDisplay* display : mModulationDisplays)
        display->ShowModulation(false);
}

void ModulationDragDest::ShowModulationDisplays(std::int32_t amountParamId, std::optional<std::int32_t> secondParamId,
                                                juce::Colour colour, bool bipolar)
{
    for (WithModulationDisplay* display : mModulationDisplays)
    {
        if (auto* view = dynamic_cast<DeclarativeUI::IViewControlled*>(display))
        {
            // The entry is bound to the new id before the view is updated, so that the update
            // concerns the parameter of this assignment and not the one bound earlier.
            view->SetParamIdForIndex(display->GetAmountParamIndex(), amountParamId);
            view->UpdateViewFromModel(amountParamId);
            if (secondParamId.has_value())
            {
                view->SetParamIdForIndex(display->GetActivatedParamIndex(), *secondParamId);
                view->UpdateViewFromModel(*secondParamId);
            }
        }
        display->mModColour = colour;
        display->SetAmountBipolar(bipolar);
        display->ShowModulation(true);
    }
}

void ModulationDragDest::InitSourceEditorRef(DeclarativeUI::SShared& shared)
{
    DeclarativeUI::SmartComponent* found = shared.FindComponent(mSourceEditorName);
    if (found == nullptr)
        CORVELL_LOG_WARNING("gui", "[ModulationDragDest] Source Editor Component not found in the map");
    mSourceEditor = dynamic_cast<SourceEditorBase*>(found);
    mSourceEditorComponent = mSourceEditor != nullptr ? found : nullptr;

    mModulationDisplays.clear();
    CollectModulationDisplays(*mOwner, mModulationDisplays);
    for (WithModulationDisplay* display : mModulationDisplays)
        display->SetDestIndex(mDestIndex);
    // A destination with no display widget below it is not registered, though it still takes
    // drops.
    if (!mModulationDisplays.empty() && mSourceEditor != nullptr)
        mSourceEditor->AddDropDestination(mDestIndex, this);
}

void ModulationDragDest::MouseEnteredGroup(const juce::MouseEvent& /*event*/)
{
    if (SourceEditorBase* editor = GetSourceEditor())
        editor->ShowForOwner(*this);
    mHovered = true;
}

void ModulationDragDest::MouseExitedGroup(const juce::MouseEvent& /*event*/)
{
    if (SourceEditorBase* editor = GetSourceEditor())
        editor->OwnerLeft();
    mHovered = false;
}

// The editor's parent need not be the owner's parent. An owner at (40, 10) sized 100 by 20, inside
// a panel at (200, 0) of the editor's parent, gives (240, 10) with the same size. Without an
// editor, or a parent for it, the result is relative to the owner's own parent, here (40, 10).
juce::Rectangle<int> ModulationDragDest::GetOwnerArea() const
{
    const SourceEditorBase* editor = GetSourceEditor();
    const juce::Component* editorParent = editor != nullptr ? editor->getParentComponent() : nullptr;
    if (editorParent == nullptr)
        return mOwner->getBounds();
    return editorParent->getLocalArea(mOwner, mOwner->getLocalBounds());
}

} // namespace Corvell::JuceCorvellLib
