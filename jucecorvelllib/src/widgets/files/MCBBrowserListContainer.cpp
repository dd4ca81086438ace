#include "jucecorvelllib/src/widgets/files/MCBBrowserListContainer.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/files/MCBBrowser.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;

namespace
{
using State = IMCBBrowserItem::State;

/** The product of two non-negative counts, held at the largest int64: a column count from
    the XML reaches the int range, and its square no longer fits. */
std::int64_t SaturatingProduct(std::int64_t a, std::int64_t b)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    if (a <= 0 || b <= 0)
        return 0;
    return a > kMax / b ? kMax : a * b;
}
} // namespace

MCBBrowserListContainer::MCBBrowserListContainer(const std::string& name)
    : ZoomableComponent(name, name + "_viewport", "", false, false, false, false)
{
    auto content = std::make_unique<SmartComponent>(name + "_viewport");
    content->setBounds(0, 0, getWidth(), 100);
    mContentComponent = content.get();
    AddOwnedChild(std::move(content));
    addAndMakeVisible(mContentComponent);
    setHasFocusOutline(true);
}

MCBBrowserListContainer::~MCBBrowserListContainer()
{
    EndSlotLifetime();
    mRows.clear();
}

std::unique_ptr<SmartComponent> MCBBrowserListContainer::Create(const XmlNode& node, const std::string& name,
                                                                DeclarativeUI::SShared& shared)
{
    auto column = std::make_unique<MCBBrowserListContainer>(name);
    // Rows per line: read from the node itself. Read wide, so that a count past the int range
    // is refused instead of saturating.
    const auto columns = ::Corvell::JuceCorvellLib::GetAttribute<std::uint64_t>(
        "number-of-column", &node, nullptr, std::uint64_t {1}, shared.mNumericConstants,
        static_cast<std::uint64_t>(std::numeric_limits<int>::max()));
    column->mColumnCount = std::max<std::int32_t>(static_cast<std::int32_t>(columns), 1);
    column->GetZoomableAttribute(node, shared, shared.GetPredefinedStyle(&node));
    return column;
}

void MCBBrowserListContainer::UpdateAfterChildrenLoading()
{
    ZoomableComponent::UpdateAfterChildrenLoading();
    mCheckBounds = false;
    mContentComponent->mCheckBounds = true;
    mContentComponent->SetBackgroundColour(juce::Colour(0xFF008000));
    // Vertical scrolling without a bar; a horizontal bar only when the content is wider.
    GetViewport().setScrollBarsShown(false, true, true, false);
    ClearRows();
}

void MCBBrowserListContainer::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    ZoomableComponent::InitAfterAllGUILoaded(shared);
    if (mColumnCount > 1 && mBrowser != nullptr)
        mBrowser->SetKeyboardEnabled(false);
}

void MCBBrowserListContainer::SetRowTemplate(std::unique_ptr<IMCBBrowserItem> item)
{
    mRowTemplate = std::move(item);
}

void MCBBrowserListContainer::SetSeparator(std::unique_ptr<MCBSeparator> separator, bool vertical)
{
    (vertical ? mColumnSeparator : mRowSeparator) = std::move(separator);
}

void MCBBrowserListContainer::ClearRows()
{
    // Rows go first, so none of them is left in the slots.
    mRows.clear();
    mContentComponent->DeleteAllChildren();
    mSelectedRow = -1;
    mPreSelectedRow = -1;
}

int MCBBrowserListContainer::GetItemHeight() const
{
    return mRowTemplate != nullptr ? static_cast<int>(std::floor(mRowTemplate->getHeight() * GetScaleFactor())) : 0;
}

int MCBBrowserListContainer::GetSeparatorHeight() const
{
    return mRowSeparator != nullptr ? static_cast<int>(std::floor(mRowSeparator->getHeight() * GetScaleFactor())) : 0;
}

juce::Point<int> MCBBrowserListContainer::ScaledRowSeparator() const
{
    if (mRowSeparator == nullptr)
        return {};
    const float s = GetScaleFactor();
    return {static_cast<int>(std::floor(mRowSeparator->getWidth() * s)),
            static_cast<int>(std::floor(mRowSeparator->getHeight() * s))};
}

std::int64_t MCBBrowserListContainer::GetRowsPerScreen() const
{
    const int pitch = GetRowPitch();
    const std::int64_t visible = pitch > 0 ? std::max<std::int64_t>(1, getHeight() / pitch) : 1;
    return static_cast<std::int64_t>(mColumnCount) * visible;
}

IMCBBrowserItem* MCBBrowserListContainer::GetRow(std::int64_t row) const noexcept
{
    if (row < 0 || row >= static_cast<std::int64_t>(mRows.size()))
        return nullptr;
    return mRows[static_cast<std::size_t>(row)];
}

std::int64_t MCBBrowserListContainer::GetCreatedRowCount() const noexcept
{
    return static_cast<std::int64_t>(std::count_if(mRows.begin(), mRows.end(), [](auto* row) { return row != nullptr; }));
}

void MCBBrowserListContainer::SetItemCount(std::int64_t count)
{
    ClearRows();
    count = std::max<std::int64_t>(count, 0);
    const std::int64_t h = GetItemHeight();
    const std::int64_t g = GetSeparatorHeight();
    std::int64_t height = h * count + (mRowSeparator != nullptr && count > 0 ? g * (count - 1) : 0);
    std::int64_t width = mRowTemplate != nullptr ? mRowTemplate->getWidth() : 0;
    if (mColumnCount > 1)
    {
        const std::int64_t c = mColumnCount;
        if (mColumnSeparator != nullptr)
        {
            const auto separator = static_cast<std::int64_t>(std::floor(mColumnSeparator->getWidth() * GetScaleFactor()));
            width = SaturatingProduct(width + separator * (c - 1), c);
        }
        else
            width = SaturatingProduct(width, c);
        height /= c;
    }
    const auto clamp = [](std::int64_t v) { return static_cast<int>(std::min<std::int64_t>(v, std::numeric_limits<int>::max())); };
    mContentComponent->setBounds(0, 0, clamp(width), clamp(height));
    mRows.assign(static_cast<std::size_t>(count), nullptr);
    CreateItemsAround(0);
    repaint();
}

void MCBBrowserListContainer::CreateItemsAround(std::int64_t row)
{
    if (mRowTemplate == nullptr || mRows.empty())
        return;
    const std::int64_t screen = GetRowsPerScreen();
    const std::int64_t start = std::max<std::int64_t>(0, row - screen);
    const std::int64_t rows = static_cast<std::int64_t>(mRows.size());
    const std::int64_t window = SaturatingProduct(SaturatingProduct(3, screen), mColumnCount);
    const std::int64_t end = window >= rows - start ? rows : start + window;
    for (std::int64_t i = start; i < end; ++i)
    {
        if (mRows[static_cast<std::size_t>(i)] != nullptr)
            continue;
        if ((mRowSeparator != nullptr || mColumnSeparator != nullptr) && i > 0)
            CreateSeparator(i - 1);
        TreeNode* node = mBrowser != nullptr ? mBrowser->FindNode(mLevel, i) : nullptr;
        CreateItem(node != nullptr ? node->GetItemName() : std::string(), i, node == nullptr || node->mIsFactory);
    }
}

void MCBBrowserListContainer::CreateItem(const std::string& label, std::int64_t row, bool isProtected)
{
    std::unique_ptr<IMCBBrowserItem> item = mRowTemplate->Clone(label);
    const juce::Point<int> separator = ScaledRowSeparator();
    item->SetOwner(this, row);
    item->SetProtected(isProtected);
    item->CopyFromTemplate(*mRowTemplate, row, separator);
    item->SetItemText(label);
    item->CreateSubIcons(*mRowTemplate);
    IMCBBrowserItem* raw = item.get();
    mRows[static_cast<std::size_t>(row)] = raw;
    mContentComponent->AddOwnedChild(std::move(item));
    mContentComponent->addAndMakeVisible(raw);
    raw->LayoutFromTemplate(*mRowTemplate, separator);
}

void MCBBrowserListContainer::CreateSeparator(std::int64_t index)
{
    const MCBSeparator* source = mRowSeparator.get();
    if (mColumnCount > 1 && (index % mColumnCount) + 1 != mColumnCount && mColumnSeparator != nullptr)
        source = mColumnSeparator.get();
    if (source == nullptr)
        return;
    auto copy = IMCBBrowser::CreateSeparator(*source);
    copy->mItemIndex = index;
    copy->setInterceptsMouseClicks(false, false);
    MCBSeparator* raw = copy.get();
    mContentComponent->AddOwnedChild(std::move(copy));
    mContentComponent->addAndMakeVisible(raw);
    const float width = mRowTemplate != nullptr ? std::floor(mRowTemplate->getWidth() * GetScaleFactor()) : 0.0f;
    raw->CopyLookFrom(*source, index, static_cast<float>(GetItemHeight()), width, mColumnCount);
}

void MCBBrowserListContainer::SelectIndex(std::int64_t row, bool alsoPreSelect)
{
    if (IMCBBrowserItem* selected = GetRow(mSelectedRow); selected != nullptr && mRowTemplate != nullptr)
    {
        selected->SetSelected(false);
        selected->ResetLook(*mRowTemplate);
    }
    if (alsoPreSelect)
    {
        if (IMCBBrowserItem* pre = GetRow(mPreSelectedRow); pre != nullptr && mRowTemplate != nullptr)
            pre->ResetLook(*mRowTemplate);
        mPreSelectedRow = row;
    }
    mSelectedRow = row;
    if (row < 0 || row >= GetItemCount() || mRowTemplate == nullptr)
        return;
    if (GetRow(row) == nullptr)
        CreateItemsAround(row);
    if (IMCBBrowserItem* item = GetRow(row))
    {
        item->SetSelected(true);
        item->ApplyStateLook(*mRowTemplate, row == mPreSelectedRow ? State::SelectedAndPreSelected : State::Selected);
    }
}

void MCBBrowserListContainer::PreSelectIndex(std::int64_t row)
{
    if (mRowTemplate == nullptr)
    {
        mPreSelectedRow = row;
        return;
    }
    if (IMCBBrowserItem* pre = GetRow(mPreSelectedRow))
        pre->ResetLook(*mRowTemplate);
    mPreSelectedRow = row;
    if (IMCBBrowserItem* item = GetRow(row))
    {
        item->ApplyStateLook(*mRowTemplate, row == mSelectedRow ? State::SelectedAndPreSelected : State::PreSelected);
        item->OnPreSelected();
    }
    if (IMCBBrowserItem* selected = GetRow(mSelectedRow))
        selected->ApplyStateLook(*mRowTemplate,
                                 mSelectedRow == mPreSelectedRow ? State::SelectedAndPreSelected : State::Selected);
}

void MCBBrowserListContainer::ScrollToPreSelected(bool centred, bool upwards)
{
    IMCBBrowserItem* row = GetRow(mPreSelectedRow);
    if (row == nullptr)
        return;
    const std::int64_t pitch = GetRowPitch();
    const std::int64_t visible = pitch > 0 ? std::max<std::int64_t>(1, getHeight() / pitch) : 1;
    const std::int64_t k = centred ? visible / 2 + 1 : (upwards ? -(visible / 4) : visible / 4 + 1);
    const auto y = static_cast<int>(std::clamp<std::int64_t>(row->getY() + pitch * k, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max()));
    AutoScrollToPoint(0, y, 0, std::max(mContentComponent->getHeight(), 1));
    repaint();
}

void MCBBrowserListContainer::AutoScrollToPoint(int x, int y, int border, int speed)
{
    const int pitch = (mRowTemplate != nullptr ? mRowTemplate->getHeight() : 0)
        + (mRowSeparator != nullptr ? mRowSeparator->getHeight() : 0);
    if (pitch > 0)
        CreateItemsAround((GetViewport().getViewPositionY() / pitch) / mColumnCount);
    ZoomableComponent::AutoScrollToPoint(x, y, border, speed);
}

void MCBBrowserListContainer::OnVisibleAreaChanged(int x, int y, int width, int height)
{
    ZoomableComponent::OnVisibleAreaChanged(x, y, width, height);
    const int pitch = GetRowPitch();
    if (pitch > 0)
        CreateItemsAround(y / pitch);
}

void MCBBrowserListContainer::CloseComponent()
{
    ClearRows();
    ZoomableComponent::CloseComponent();
}

void MCBBrowserListContainer::RepaintItems()
{
    for (IMCBBrowserItem* row : mRows)
        if (row != nullptr)
            row->repaint();
    mContentComponent->repaint();
}

void MCBBrowserListContainer::mouseEnter(const juce::MouseEvent& event)
{
    if (mBrowser != nullptr)
        mBrowser->TakeKeyboardFocus();
    ZoomableComponent::mouseEnter(event);
}

bool MCBBrowserListContainer::keyPressed(const juce::KeyPress& key)
{
    ZoomableComponent::keyPressed(key);
    return mBrowser != nullptr && mBrowser->HandleKey(key);
}

} // namespace Corvell::JuceCorvellLib
