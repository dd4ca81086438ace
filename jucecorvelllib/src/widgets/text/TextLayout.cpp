/*
 * Shows rich text whose pieces are either written in the XML or taken from parameters. Parsing
 * flattens the nested content elements into a list of runs, each with its own style, where a
 * parameter run holds an index into the list of bound ids. RebuildLayout turns the runs into
 * attributed text, reading the parameters' current texts, and lays it out in the drawable's text
 * area. It runs after loading, on a change of bounds and on a model change; painting draws the
 * stored layout.
 */
#include "jucecorvelllib/src/widgets/text/TextLayout.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <cfloat>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr std::string_view kTemplatePrefix = "template:";

// The length is passed because rapidxml names need not end in a zero. The view points into the
// node's own text and must not outlive it.
std::string_view NameOf(const XmlNode& node)
{
    return {node.name(), node.name_size()};
}

// Tells the elements that produce other elements from those that are content themselves. Any name
// starting with the template prefix counts.
bool IsGenerating(std::string_view name)
{
    return name == "for" || name == "if" || name == "with" || name == "array" || name == "message"
           || name.substr(0, kTemplatePrefix.size()) == kTemplatePrefix;
}

/** A text written over several lines becomes one: its leading spaces stay, every line loses
    its own indentation, and the lines are joined without separator. */
std::string JoinLines(std::string_view text)
{
    if (text.find('\n') == std::string_view::npos)
        return std::string(text);
    // The leading spaces are kept apart because the loop below strips the first line as well. Two
    // spaces, "Hello", a line break, four spaces and "world" give two spaces and "Helloworld".
    const std::size_t first = text.find_first_not_of(' ');
    std::string joined(text.substr(0, first == std::string_view::npos ? text.size() : first));
    std::size_t start = 0;
    // The last line ends at the text's size, which moves start one past it and ends the loop.
    // Equality is let in for a text that ends in a line break, whose last piece is empty.
    while (start <= text.size())
    {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view piece = text.substr(start, end - start);
        const std::size_t content = piece.find_first_not_of(" \t\r");
        // Blank lines add nothing. Spaces at the end of a line do stay, and are the way to keep
        // two words apart across a line break.
        if (content != std::string_view::npos)
            joined += piece.substr(content);
        start = end + 1;
    }
    return joined;
}

// Walks the content depth first and appends to the caller's two lists, which it holds by reference
// together with the shared context; all three must outlive it. The style is handed down by value
// of each level, so a font element affects its own children and not what follows it.
class ContentParser
{
public:
    ContentParser(DeclarativeUI::SShared& shared, std::vector<std::int32_t>& paramIds, std::vector<TextLayoutRun>& runs)
        : mShared(shared), mParamIds(paramIds), mRuns(runs)
    {
    }

    /** The children of `node` in order, generating elements expanded where they stand. */
    void ReadChildren(const XmlNode& node, const TextLayoutRun& style)
    {
        for (XmlNode* child = node.first_node(); child != nullptr; child = child->next_sibling())
        {
            // Text and CDATA are treated alike. Other nodes that are not elements, such as
            // comments, are skipped.
            if (child->type() == rapidxml::node_data || child->type() == rapidxml::node_cdata)
                AddText(std::string_view(child->value(), child->value_size()), style);
            else if (child->type() != rapidxml::node_element)
                continue;
            else if (IsGenerating(NameOf(*child)))
                Expand(*child, style);
            else
                ReadElement(*child, style);
        }
    }

private:
    void AddText(std::string_view text, const TextLayoutRun& style)
    {
        TextLayoutRun run = style;
        // Constants are replaced after the lines are joined, so line breaks that come from a
        // constant's value are kept.
        run.mContent = mShared.ReplaceConstants(JoinLines(text));
        mRuns.push_back(std::move(run));
    }

    /** A generating element alone under a copy of its parent, so that what it makes is read
        in its place. */
    void Expand(const XmlNode& generating, const TextLayoutRun& style)
    {
        // The holder and the clone come from the shared pool, which owns them. The clone is needed
        // because a node can hang under one parent only; moving the original would change the tree
        // that ReadChildren is walking.
        auto& pool = mShared.GetCopyPool();
        XmlNode* holder = pool.allocate_node(rapidxml::node_element, "content");
        holder->append_node(pool.clone_node(&generating));
        // What is generated takes the style in force at this place, and an unknown element made
        // here throws like a written one.
        DeclarativeUI::ExpandNodeChildren(
            holder, mShared, "", [&](XmlNode& made) { ReadElement(made, style); },
            DeclarativeUI::kExpandNumericConstants);
    }

    // Text counts as a child too: a "br" holding "x" throws, while a comment inside it passes.
    static void CheckNoChildren(const XmlNode& node)
    {
        for (const XmlNode* child = node.first_node(); child != nullptr; child = child->next_sibling())
        {
            if (child->type() == rapidxml::node_element)
                CORVELL_THROW("[TextLayout] node <" + std::string(NameOf(node)) + "> can't have child nodes ! (Found "
                              + std::string(NameOf(*child)) + ")");
            if (child->type() == rapidxml::node_data || child->type() == rapidxml::node_cdata)
                CORVELL_THROW("[TextLayout] node <" + std::string(NameOf(node)) + "> can't have child nodes ! (Found "
                              + std::string(child->value(), child->value_size()) + ")");
        }
    }

    void ReadElement(const XmlNode& node, const TextLayoutRun& style)
    {
        const std::string_view name = NameOf(node);
        if (name == "br")
        {
            CheckNoChildren(node);
            TextLayoutRun run = style;
            run.mContent = std::string("\n");
            mRuns.push_back(std::move(run));
        }
        else if (name == "param")
        {
            CheckNoChildren(node);
            const std::string reference = mShared.GetRequiredStringAttribute("param", &node, nullptr, "");
            // A parameter named twice gets two entries, so each run has its own index.
            mParamIds.push_back(DeclarativeUI::ResolveParamId("TextLayout", mShared, reference, false));
            TextLayoutRun run = style;
            // The index of the id just added: the first parameter run holds 0, the second 1.
            // RebuildLayout uses it on the bound parameters, so the order of the ids must not
            // change in between.
            run.mContent = mParamIds.size() - 1;
            mRuns.push_back(std::move(run));
        }
        else if (name == "font")
            ReadChildren(node, FontStyle(node, style));
        else
            CORVELL_THROW("[TextLayout] found unknown node <" + std::string(name) + "> !");
    }

    // Starts from the enclosing style and replaces just what this element or its style gives. A
    // font element that sets a colour inside one that sets a size therefore has both.
    TextLayoutRun FontStyle(const XmlNode& node, const TextLayoutRun& outer) const
    {
        TextLayoutRun style = outer;
        style.mContent = std::string();
        const XmlAttribute* named = FindAttributeNode("style", &node, nullptr);
        // A style named on the element takes the place of the predefined one; the two are not
        // merged.
        const XmlNode* fallback = named != nullptr ? mShared.FindStyleNode(named) : mShared.GetPredefinedStyle(&node);
        if (const XmlAttribute* colour = FindAttributeNode("text-color", &node, fallback))
        {
            style.mColour = juce::Colour(AColour::ColourFromAttribute(colour, mShared));
            style.mHasColour = true;
        }
        if (FindAttributeNode("font", &node, fallback) != nullptr)
        {
            style.mFont = AFont::GetInstance()->GetFont(mShared.GetRequiredStringAttribute("font", &node, fallback, "font"));
            style.mHasFont = true;
        }
        if (const auto size = GetOptionalAttribute<float>("fontsize", &node, fallback, mShared.mNumericConstants, FLT_MAX))
        {
            // Kept unscaled; RebuildLayout applies the scale factor, which can differ at each
            // rebuild.
            style.mFontSize = *size;
            style.mHasFontSize = true;
        }
        return style;
    }

    DeclarativeUI::SShared& mShared;
    std::vector<std::int32_t>& mParamIds;
    std::vector<TextLayoutRun>& mRuns;
};
} // namespace

// The ids and the runs must come from the same ParseContent call, because the runs refer to the
// ids by position.
TextLayout::TextLayout(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                       const std::vector<std::int32_t>& paramIds, std::vector<TextLayoutRun> runs)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mRuns(std::move(runs))
{
}

TextLayout::~TextLayout()
{
    // Ends the slots while the runs and the layout still exist.
    EndSlotLifetime();
}

std::vector<TextLayoutRun> TextLayout::ParseContent(const XmlNode& element, DeclarativeUI::SShared& shared,
                                                    std::vector<std::int32_t>& paramIds)
{
    std::vector<TextLayoutRun> runs;
    ContentParser parser(shared, paramIds, runs);
    // Several "content" elements add to one list of runs, in order, and each starts again from an
    // unset style.
    DeclarativeUI::ExpandNodeChildren(
        &element, shared, "content", [&](XmlNode& content) { parser.ReadChildren(content, TextLayoutRun {}); },
        DeclarativeUI::kExpandNumericConstants);
    return runs;
}

std::unique_ptr<TextLayout> TextLayout::Create(const XmlNode& element, const std::string& title,
                                               DeclarativeUI::SShared& shared)
{
    std::vector<std::int32_t> paramIds;
    // Parsing comes first because it fills the ids that the constructor binds.
    std::vector<TextLayoutRun> runs = ParseContent(element, shared, paramIds);
    return std::make_unique<TextLayout>(title, shared.mParameterControllerGenerator, paramIds, std::move(runs));
}

const DeclarativeUI::AttributesTable& TextLayout::GetAttributesTable() const
{
    // Built on the first call and shared by all later ones, so nothing that differs between
    // instances belongs in it.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName("text-layout");
        return t;
    }();
    return table;
}

// Builds the whole text anew each time, since one parameter's new text can move everything after
// it.
void TextLayout::RebuildLayout()
{
    const TextDrawable& drawable = GetCurrentDrawable().GetTextPart();
    const juce::Font defaultFont = drawable.GetFont();
    const juce::Colour defaultColour = drawable.GetColour();
    const float s = GetScaleFactor();
    juce::AttributedString text;
    for (const TextLayoutRun& run : mRuns)
    {
        // A size from the XML is multiplied by the scale factor, so 12 at a scale of 1.5 gives 18
        // points. Without one, the run takes the drawable's height as it is, even when it has its
        // own font.
        const juce::Font font = (run.mHasFont ? run.mFont : defaultFont)
                                    .withPointHeight(run.mHasFontSize ? s * run.mFontSize : defaultFont.getHeightInPoints());
        std::string content;
        if (const auto* written = std::get_if<std::string>(&run.mContent))
            content = *written;
        else
        {
            const auto index = static_cast<std::int32_t>(std::get<std::size_t>(run.mContent));
            const BoundParameters& bound = GetBoundParameters();
            // A run whose parameter is no longer bound shows as empty text instead of reading past
            // the list.
            if (static_cast<std::size_t>(index) < bound.size() && bound[static_cast<std::size_t>(index)].mController)
                content = bound[static_cast<std::size_t>(index)].mController->GetValueText();
        }
        text.append(juce::String::fromUTF8(content.c_str()), font, run.mHasColour ? run.mColour : defaultColour);
    }
    text.setJustification(juce::Justification(drawable.GetJustification()));
    mText = text;
    const juce::Rectangle<float> area = drawable.GetBounds();
    // The width decides where lines break, so the layout holds for these bounds alone.
    mLayout.createLayout(mText, area.getWidth(), area.getHeight());
}

void TextLayout::UpdateAfterChildrenLoading()
{
    // The base class goes first, so that the layout is built on the state it leaves behind.
    SmartComponent::UpdateAfterChildrenLoading();
    RebuildLayout();
}

void TextLayout::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // New bounds can change both the line breaks and the scale, so the old layout cannot be
    // reused.
    RebuildLayout();
}

// The id is ignored: whichever parameter changed, all the runs are read again.
void TextLayout::UpdateViewFromModel(std::int32_t)
{
    RebuildLayout();
    repaint();
}

void TextLayout::PaintComponent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    // Drawn after the base class, so the text lies on top of what that paints.
    mLayout.draw(g, GetCurrentDrawable().GetTextPart().GetBounds());
}

} // namespace Corvell::JuceCorvellLib
