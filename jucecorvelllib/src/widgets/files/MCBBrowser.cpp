#include "jucecorvelllib/src/widgets/files/MCBBrowser.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/Utf8Text.h"
#include "jucecorvelllib/src/DeclarativeUI/ControllerLookup.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;

std::unique_ptr<SmartComponent> MCBBrowserTextItem::Create(const XmlNode& /*node*/, const std::string& name,
                                                           DeclarativeUI::SShared& /*shared*/)
{
    return std::make_unique<MCBBrowserTextItem>(name);
}

std::unique_ptr<SmartComponent> MCBBrowserListContainer::Create(const XmlNode& /*node*/, const std::string& name,
                                                                DeclarativeUI::SShared& /*shared*/)
{
    return std::make_unique<MCBBrowserListContainer>(name);
}

void MCBBrowserListContainer::UpdateAfterChildrenLoading()
{
    // The row template only lends its look and height: it is never shown itself.
    for (juce::Component* child : getChildren())
        if (auto* item = dynamic_cast<MCBBrowserTextItem*>(child))
        {
            mRowTemplate = item;
            item->setVisible(false);
            break;
        }
}

void MCBBrowserListContainer::SetItems(std::vector<TreeNode*> items)
{
    mItems = std::move(items);
    mHighlighted = -1;
    mChosen = -1;
    LayoutSeparators();
    repaint();
}

void MCBBrowserListContainer::SetSeparator(std::unique_ptr<MCBSeparator> separator, bool vertical)
{
    (vertical ? mVerticalSeparator : mHorizontalSeparator) = std::move(separator);
    LayoutSeparators();
}

void MCBBrowserListContainer::LayoutSeparators()
{
    for (const auto& clone : mClones)
        removeChildComponent(clone.get());
    mClones.clear();
    if (mHorizontalSeparator == nullptr)
        return;
    for (std::size_t item = 0; item < mItems.size(); ++item)
    {
        auto clone = MCBSeparator::CreateFrom(*mHorizontalSeparator);
        clone->mItemIndex = static_cast<std::int64_t>(item);
        clone->setInterceptsMouseClicks(false, false);
        // Placed once it has a parent, so it takes the view's scale.
        addAndMakeVisible(*clone);
        clone->CopyLookFrom(*mHorizontalSeparator, clone->mItemIndex, static_cast<float>(GetRowHeight()), 0.0f, 1);
        mClones.push_back(std::move(clone));
    }
}

std::int32_t MCBBrowserListContainer::GetRowPitch() const
{
    return GetRowHeight() + (mHorizontalSeparator != nullptr ? std::max(mHorizontalSeparator->getHeight(), 0) : 0);
}

void MCBBrowserListContainer::SelectIndex(std::int64_t row, bool choose)
{
    if (row < -1 || row >= static_cast<std::int64_t>(mItems.size()))
        row = -1;
    mHighlighted = row;
    if (choose)
        mChosen = row;
    repaint();
}

std::int32_t MCBBrowserListContainer::GetRowHeight() const
{
    const int height = mRowTemplate != nullptr ? mRowTemplate->getHeight() : 0;
    return height > 0 ? height : kDefaultRowHeight;
}

std::int64_t MCBBrowserListContainer::RowAt(float y) const
{
    if (y < 0.0f)
        return -1;
    const auto row = static_cast<std::int64_t>(y / static_cast<float>(GetRowPitch()));
    return row < static_cast<std::int64_t>(mItems.size()) ? row : -1;
}

void MCBBrowserListContainer::PaintComponent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    const int rowHeight = GetRowHeight();
    const int pitch = GetRowPitch();
    for (std::size_t row = 0; row < mItems.size(); ++row)
    {
        const juce::Rectangle<int> area(0, static_cast<int>(row) * pitch, getWidth(), rowHeight);
        if (area.getY() > getHeight())
            break;
        if (static_cast<std::int64_t>(row) == mHighlighted)
        {
            g.setColour(juce::Colours::white.withAlpha(0.25f));
            g.fillRect(area);
        }
        g.setColour(mItems[row]->mIsLeaf ? juce::Colours::white : juce::Colours::lightgrey);
        const std::string text = mItems[row]->GetShortName() + (mItems[row]->mIsLeaf ? "" : " >");
        g.drawText(juce::String::fromUTF8(text.c_str()), area.reduced(4, 0), juce::Justification::centredLeft, true);
    }
}

void MCBBrowserListContainer::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
    const std::int64_t row = RowAt(event.position.y);
    if (mBrowser != nullptr && row >= 0 && event.mouseWasClicked())
        mBrowser->ItemClicked(mItems[static_cast<std::size_t>(row)], false);
}

IMCBBrowser::IMCBBrowser(const std::string& name, DeclarativeUI::SShared* shared,
                         const DeclarativeUI::ParamListDeclaration& declaration)
    : SmartComponent(name),
      IViewControlledWithParamList(shared != nullptr ? shared->mParameterControllerGenerator : nullptr, this, declaration),
      mShared(shared)
{
}

IMCBBrowser::~IMCBBrowser()
{
    EndSlotLifetime();
}

const std::vector<std::string>& IMCBBrowser::RoleNames()
{
    static const std::vector<std::string> names {"selected-item", "pre-selected-item", "selected-item-name",
                                                 "pre-selected-item-name"};
    return names;
}

DeclarativeUI::ParamListDeclaration IMCBBrowser::ReadRoles(const XmlNode& node, const std::string& name,
                                                           DeclarativeUI::SShared& shared)
{
    const auto parameters = DeclarativeUI::ReadParametersAttributes(node, name, shared, "param");
    if (!parameters.mIds.empty() && !parameters.mNames.empty())
        return {RoleNames(), parameters.mNames, parameters.mIds};
    if (parameters.mId != -1)
        return {RoleNames(), {"selected-item"}, {parameters.mId}};
    return {RoleNames(), {}, {}};
}

void IMCBBrowser::ReadBrowserAttributes(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    const auto& constants = shared.mNumericConstants;
    const auto flag = [&](const char* attribute, bool fallback) {
        return GetBoolAttributeOrDefault(attribute, &node, style, fallback, constants);
    };
    mDefaultItem = shared.GetOptionalStringAttribute("default-item", &node, style, "");
    mUseBrowsingRotation = flag("use-browsing-rotation", false);
    mPreSelection = flag("pre-selection", true);
    mCloseOnClick = flag("close-on-click", true);
    mCloseOnDoubleClick = flag("close-on-double-click", true);
    mCloseOnReturn = flag("close-on-return", true);
    mCloseOnEscape = flag("close-on-escape", true);
    mUsesFactoryUserPath = flag("uses-factory-user-path", false);
    mDefaultIsFactory = flag("default-is-factory", true);
    mNotifyParamChange = flag("notify-param-change", true);
}

DeclarativeUI::IParameterController* IMCBBrowser::RoleController(std::int32_t role) const
{
    const auto index = static_cast<std::size_t>(role);
    if (index >= mParamIds.size() || mParamIds[index] == -1 || index >= GetBoundParameters().size())
        return nullptr;
    return GetBoundParameters()[index].mController.get();
}

std::string IMCBBrowser::RoleText(std::int32_t role) const
{
    return DeclarativeUI::DataText(RoleController(role));
}

void IMCBBrowser::WriteRoleText(std::int32_t role, const std::string& text)
{
    DeclarativeUI::IParameterController* controller = RoleController(role);
    if (controller == nullptr)
        return;
    std::string cut = text;
    Utf8KeepBytes(cut, static_cast<std::size_t>(std::max(controller->GetMaxTextLength(), 0)));
    SetParamText(mParamIds[static_cast<std::size_t>(role)], cut, true);
}

void IMCBBrowser::Emit(boost::signals2::signal<void(const std::string&)>* signal, const std::string& text) const
{
    if (signal != nullptr)
        (*signal)(text);
}

std::unique_ptr<MCBSeparator> IMCBBrowser::CreateSeparator(const MCBSeparator& source)
{
    return MCBSeparator::CreateFrom(source);
}

void IMCBBrowser::UpdateAfterChildrenLoading()
{
    mLists.clear();
    std::vector<MCBSeparator*> separators;
    for (juce::Component* child : getChildren())
        if (auto* list = dynamic_cast<MCBBrowserListContainer*>(child))
        {
            list->SetBrowser(this, static_cast<std::int32_t>(mLists.size()));
            mLists.push_back(list);
        }
        else if (auto* separator = dynamic_cast<MCBSeparator*>(child))
            separators.push_back(separator);
    for (MCBSeparator* separator : separators)
    {
        for (const std::string& listName : separator->mListNames)
            for (MCBBrowserListContainer* list : mLists)
                if (list->getName().toStdString() == listName)
                {
                    auto copy = CreateSeparator(*separator);
                    copy->CopyLookFrom(*separator, -1, 0.0f, 0.0f, -1);
                    list->SetSeparator(std::move(copy), separator->mIsVertical);
                }
        // The template stays owned (the registry may name it) but is no longer drawn.
        removeChildComponent(separator);
    }
    CreateDataTree();
    TreeNode* item = FindItemToSelect();
    mSelected = item;
    if (mPreSelection)
        mPreSelected = item;
    if (item != nullptr)
        mCurrentLevel = item->mLevel;
    CollectItems();
}

void IMCBBrowser::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    mMessagePopup = &shared.GetRequiredComponentAs<IMessagePopup>("MessagePopup", "", "");
}

void IMCBBrowser::OpenComponent()
{
    SmartComponent::OpenComponent();
    mSelected = nullptr;
    mPreSelected = nullptr;
    if (mRoot != nullptr)
        mRoot->DeleteChildren();
    CreateDataTree();
    ShowSelection(FindItemToSelect());
}

void IMCBBrowser::ShowSelection(TreeNode* item)
{
    mSelected = item;
    mPreSelected = item;
    if (item != nullptr)
        mCurrentLevel = item->mLevel;
    CollectItems();
}

void IMCBBrowser::CollectItems()
{
    TreeNode* shown = mPreSelection && mPreSelected != nullptr ? mPreSelected : mSelected;
    const std::vector<std::int64_t> path = shown != nullptr ? shown->Visit() : std::vector<std::int64_t> {};
    TreeNode* parent = mRoot.get();
    for (std::size_t column = 0; column < mLists.size(); ++column)
    {
        std::vector<TreeNode*> items;
        if (parent != nullptr)
            for (const auto& child : parent->GetChildren())
                items.push_back(child.get());
        mLists[column]->SetItems(items);
        TreeNode* next = nullptr;
        if (column < path.size() && parent != nullptr)
        {
            const auto row = path[column];
            mLists[column]->SelectIndex(row, true);
            if (row >= 0 && row < static_cast<std::int64_t>(items.size()) && !items[static_cast<std::size_t>(row)]->mIsLeaf)
                next = items[static_cast<std::size_t>(row)];
        }
        parent = next;
    }
}

void IMCBBrowser::ItemClicked(TreeNode* item, bool preSelection)
{
    if (item == nullptr)
        return;
    (preSelection ? mPreSelected : mSelected) = item;
    if (!preSelection && mPreSelection)
        mPreSelected = item;
    mCurrentLevel = item->mLevel;
    if (item->mIsLeaf && !preSelection)
    {
        Emit(mItemNameChanged.get(), item->GetShortName());
        Emit(mItemPathChanged.get(), item->GetPath());
    }
    if (mNotifyParamChange && item->mIsLeaf)
    {
        WriteRoleText(preSelection ? kPreSelectedItemRole : kSelectedItemRole, item->GetPath());
        WriteRoleText(preSelection ? kPreSelectedItemNameRole : kSelectedItemNameRole, item->GetShortName());
    }
    CollectItems();
}

bool IMCBBrowser::DeleteTreeItem(TreeNode* item)
{
    if (item == nullptr || item == mRoot.get() || item->GetParent() == nullptr || !DeleteItem(*item))
        return false;
    // The selection must not point into the removed branch.
    const auto inside = [item](const TreeNode* node) {
        for (; node != nullptr; node = node->GetParent())
            if (node == item)
                return true;
        return false;
    };
    TreeNode* parent = item->GetParent();
    if (inside(mSelected))
        mSelected = nullptr;
    if (inside(mPreSelected))
        mPreSelected = parent != mRoot.get() ? parent : nullptr;
    parent->RemoveChild(item->mIndex);
    CollectItems();
    return true;
}

void IMCBBrowser::SelectItem(std::int32_t step)
{
    TreeNode* current = mPreSelected != nullptr ? mPreSelected : mSelected;
    if (current == nullptr || current->GetParent() == nullptr)
        return;
    const auto count = static_cast<std::int64_t>(current->GetParent()->GetChildren().size());
    std::int64_t index = current->mIndex + step;
    if (index < 0 || index >= count)
    {
        if (!mUseBrowsingRotation)
            return;
        index = ((index % count) + count) % count;
    }
    ItemClicked(current->GetParent()->GetChildren()[static_cast<std::size_t>(index)].get(), true);
}

void IMCBBrowser::Validate()
{
    TreeNode* item = mPreSelection ? mPreSelected : mSelected;
    if (item == nullptr)
        return;
    if (!item->mIsLeaf)
    {
        if (!item->GetChildren().empty())
            ItemClicked(item->GetChildren().front().get(), true);
        return;
    }
    ItemClicked(item, false);
}

void IMCBBrowser::Back()
{
    if (mPreSelected == nullptr || mPreSelected->GetParent() == nullptr || mPreSelected->GetParent() == mRoot.get())
        return;
    ItemClicked(mPreSelected->GetParent(), true);
}

bool IMCBBrowser::CreateSignal(const std::string& name)
{
    return CreateOwnSignal(name, "ItemNameChanged", mItemNameChanged)
        || CreateOwnSignal(name, "ItemPathChanged", mItemPathChanged) || SmartComponent::CreateSignal(name);
}

bool IMCBBrowser::CreateSlot(const std::string& name)
{
    using DeclarativeUI::GuardSlot;
    const std::string me = getName().toStdString();
    const auto add = [&](auto body) { RegisterSlot<void()>(name, GuardSlot<>(name, me, body)); };
    if (name == "CloseBrowser")
        add([this] { CloseComponent(); });
    else if (name == "OpenBrowser")
        add([this] { OpenComponent(); });
    else if (name == "Previous" || name == "Next")
        add([this, step = name == "Next" ? 1 : -1] {
            if (mPreSelection && isShowing())
                SelectItem(step);
        });
    else if (name == "Validate")
        add([this] { Validate(); });
    else if (name == "Back")
        add([this] { Back(); });
    else
        return SmartComponent::CreateSlot(name);
    return true;
}

} // namespace Corvell::JuceCorvellLib
