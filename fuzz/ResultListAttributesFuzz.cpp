// The shared attributes of the result lists and their headers read from a GUI XML node (its
// first child standing for a predefined style), then a list and a header built from them:
// laid out, painted into a small software image, clicked and walked with the arrow keys.

#include "fuzz/support/FuzzHost.h"

#include "basictools/xml_tools/XmlDocument.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultList.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultListHeader.h"

#include <juce_events/juce_events.h>

namespace
{
using namespace Corvell::JuceCorvellLib;

// Data source of fixed size behind the list: whatever the input holds, there are three rows, so
// only the attributes vary between runs.
class Rows : public ISRows
{
public:
    int GetRowCount() const override { return 3; }
    std::string GetCell(int row, int column) const override
    {
        // A row outside 0 to 2 gives an empty text instead of failing, while the column is not
        // checked. Row 1, column 0 gives "cell 1 0".
        return row >= 0 && row < 3 ? "cell " + std::to_string(row) + " " + std::to_string(column) : std::string();
    }
};

class FuzzList : public ResultList
{
public:
    FuzzList(ISRows* rows, const ResultListAttributes& attributes) : ResultList("L", attributes, rows)
    {
        // Runs after the base constructor has taken the attributes, so the list has exactly two
        // columns whatever the node says.
        mColumns.resize(2);
        mScrollLongTexts = true;
    }
};

class FuzzHeader : public ResultListHeader
{
public:
    explicit FuzzHeader(const ResultListAttributes& attributes) : ResultListHeader("H", attributes)
    {
        mColumns.resize(2);
        mTitle = "Results";
        mStatusText = "3 results";
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // JUCE expects component work on its message thread, and here the fuzzer's own thread does
    // that work.
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    try
    {
        auto document = xml_tools::ParseString(KeystrandFuzz::Bytes(data, size), false);
        XmlNode* node = document->mRoot;
        if (node == nullptr)
            return 0;
        DeclarativeUI::SShared shared;
        // The style is a pointer into the parsed document, which therefore has to outlive the
        // attribute reading. A node without children leaves the map empty, so a reference to
        // "style" then finds no entry.
        if (XmlNode* style = node->first_node())
            shared.mPredefinedStyles["style"] = style;
        // Lets an attribute name a constant instead of a number. 64 is also the width given to the
        // list and the header below.
        shared.mNumericConstants["W"] = 64;
        const ResultListAttributes attributes = ResultList::GetResultListAttribute(*node, "L", shared);

        Rows rows;
        FuzzList list(&rows, attributes);
        list.mDeclaredW = 64;
        list.setBounds(0, 0, 64, 48);
        list.UpdateAfterChildrenLoading();
        list.UpdateChildrenBounds();
        FuzzHeader header(attributes);
        header.setBounds(0, 0, 64, 24);
        header.UpdateAfterChildrenLoading();
        header.UpdateChildrenBounds();

        // A software image needs no window or graphics device. It has the list's size, and the
        // header, 24 high, is later painted over its top half.
        juce::Image image(juce::Image::ARGB, 64, 48, true, juce::SoftwareImageType());
        juce::Graphics g(image);
        // Row 1 is the middle of the three, so the down key still has a row below it to move to.
        list.SetSelection({ 1 }, false);
        list.keyPressed(juce::KeyPress(juce::KeyPress::downKey));
        list.StartTextScroll();
        // No message loop runs here to fire timers, so the scroll step is called directly, before
        // painting.
        list.timerCallback(ResultList::kTextScrollTimer);
        list.paintEntireComponent(g, false);
        header.paintEntireComponent(g, false);
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
