/*
 * Fills the shared map from style name to XML node by walking predefined-styles sections in
 * document order. BuildPredefinedStylesNode dispatches each child and is called again for
 * conditions, loops, arrays and included files, so these can nest. Plain styles are stored as
 * pointers into their document, while inherited or expanded ones are copies in the shared pool;
 * both must outlive the map's use of them. Order matters: a base style has to be in the map before
 * a style that inherits from it, and a name can be added again only after it was removed.
 */
#include "jucecorvelllib/src/DeclarativeUI/PredefinedStyles.h"

#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/ConstantSubstitution.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/GuiConstants.h"
#include "jucecorvelllib/src/DeclarativeUI/GuiXmlFiles.h"
#include "jucecorvelllib/src/DeclarativeUI/RunForPasses.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using namespace XMLUtilsInternal;

namespace
{

// Terminated as well as sized: readers of the copies may use either.
const char* PoolString(rapidxml::memory_pool<char>& pool, std::string_view text)
{
    // The pool hands out uninitialised space here, and the extra byte holds the terminator.
    // Callers pass the size without it to rapidxml.
    char* copy = pool.allocate_string(nullptr, text.size() + 1);
    std::copy(text.begin(), text.end(), copy);
    copy[text.size()] = '\0';
    return copy;
}

// A deep copy without expansion, for merged styles: strings are copied too, so the copy does
// not depend on the document it came from.
XmlNode* CopyNode(const XmlNode& source, rapidxml::memory_pool<char>& pool)
{
    // The empty constants make CopyNodeWithConstants take attribute values over unchanged.
    return CopyNodeWithConstants(NameOf(&source), nullptr, source, {}, false, pool);
}

void ThrowUnknownStylesChild(std::string_view name)
{
    CORVELL_THROW("predefined-styles    - Node not existing    " + std::string(name));
}

// The value of an <if> of a styles section: 0 skips, 1 (or > 0 with "positive_or_negative") reads.
bool StylesConditionHolds(const XmlNode& condition, const SShared& shared)
{
    const std::string constant = shared.GetRequiredStringAttribute("constant", &condition, nullptr, "if");
    const std::int32_t value =
        TruncateToInt32(ArithmeticExpression::EvaluateOrThrow(constant, shared.mNumericConstants));
    // Only the presence of the attribute counts, not its value. A result of 3 reads the children
    // with it and throws without it; -2 skips them with it and throws without it.
    if (OwnAttribute(&condition, "positive_or_negative") != nullptr)
        return value > 0;
    if (value != 0 && value != 1)
        CORVELL_THROW("<if>: constant must evaluate to 0 or 1.");
    return value == 1;
}

void BuildStylesLoop(const XmlNode& loop, SShared& shared)
{
    std::vector<ForSource> sources = ReadForSources(&loop, shared);
    RunForPasses(sources, shared.mTextConstants, &shared.mNumericConstants, [&] {
        // The styles outlive the loop: each pass reads its own expanded copy.
        XmlNode* copy = CopyNodeWithConstants(NameOf(&loop), nullptr, loop, shared.mTextConstants,
                                              shared.mReferenceSyntax, shared.GetCopyPool());
        // The copy of the loop element serves as a section of its own, so its children may be
        // whatever a section allows, further loops included. A style title that comes out the same
        // in two passes throws as a duplicate.
        BuildPredefinedStylesNode(*copy, shared);
    });
}

} // namespace

// Copies a subtree into the pool, substituting constants in attribute values only; names and
// element text are taken over as they are. The copy holds no pointer into the source, but lives no
// longer than the pool.
XmlNode* CopyNodeWithConstants(std::string_view name, XmlNode* parent, const XmlNode& source,
                               const TextConstants& constants, bool strict, rapidxml::memory_pool<char>& pool)
{
    XmlNode* copy = pool.allocate_node(source.type(), PoolString(pool, name), nullptr, name.size());
    if (source.value_size() > 0)
    {
        copy->value(PoolString(pool, { source.value(), source.value_size() }), source.value_size());
    }
    for (const XmlAttribute* attribute = source.first_attribute(); attribute != nullptr;
         attribute = attribute->next_attribute())
    {
        // Three cases: no constants copies the text verbatim, strict goes through
        // ReplaceConstantsInAttribute, and otherwise ReplaceConstantNamesInAttribute does the
        // work.
        const std::string value = constants.empty() ? std::string(ValueOf(attribute))
            : strict                                ? ReplaceConstantsInAttribute(ValueOf(attribute), constants)
                                                    : ReplaceConstantNamesInAttribute(ValueOf(attribute), constants);
        // rapidxml keeps only pointers, so the local string has to be copied to the pool. The
        // value's length is taken after substitution, since it may differ from the source's.
        copy->append_attribute(pool.allocate_attribute(PoolString(pool, NameOf(attribute)), PoolString(pool, value),
                                                       attribute->name_size(), value.size()));
    }
    // Each recursive call appends its result to this copy itself, which keeps the children in
    // their source order.
    for (const XmlNode* child = source.first_node(); child != nullptr; child = child->next_sibling())
        CopyNodeWithConstants(NameOf(child), copy, *child, constants, strict, pool);
    // A null parent gives a detached root, which the caller reaches only through the returned
    // pointer.
    if (parent != nullptr)
        parent->append_node(copy);
    return copy;
}

// Reads the children strictly in order, so constants and styles brought in by an included file are
// there for the siblings after it. An unknown element name throws, and what was added before it
// stays in the map.
bool BuildPredefinedStylesNode(const XmlNode& section, SShared& shared)
{
    for (const XmlNode* child = FirstChildElement(&section, ""); child != nullptr; child = NextSiblingElement(child))
    {
        const std::string_view name = NameOf(child);
        if (name == "predef-xml-file")
            LoadPredefXmlFile(*child, shared);
        else if (name == "predefined-style")
            AddPredefinedStyle(*child, shared);
        else if (name == "array")
            BuildPredefinedStylesArray(*child, shared);
        else if (name == "for")
            BuildStylesLoop(*child, shared);
        else if (name == "if")
        {
            // A false condition skips the whole subtree, so unknown elements inside it go
            // unnoticed.
            if (StylesConditionHolds(*child, shared))
                BuildPredefinedStylesNode(*child, shared);
        }
        else
            ThrowUnknownStylesChild(name);
    }
    return true;
}

void AddPredefinedStyle(const XmlNode& style, SShared& shared)
{
    const std::string title = shared.GetRequiredStringAttribute("title", &style, nullptr, "");
    // "Small:Button" defines Small on top of Button. Without a colon the whole title is the name;
    // with several, only the first one splits, so "A:B:C" looks for the base "B:C".
    const std::size_t colon = title.find(':');
    const std::string name = title.substr(0, colon);
    // The map holds non-const nodes. A style without a base is stored as this very node, so its
    // document or pool has to stay alive.
    XmlNode* element = const_cast<XmlNode*>(&style);
    if (colon != std::string::npos)
    {
        const std::string base = title.substr(colon + 1);
        const auto found = shared.mPredefinedStyles.find(base);
        if (found == shared.mPredefinedStyles.end())
            CORVELL_THROW("Style    " + base + " not found in predefined styles so " + name + " can't inherits from");
        rapidxml::memory_pool<char>& pool = shared.GetCopyPool();
        // Works on a copy so that the base itself stays unchanged. The base was merged when it was
        // added, so a chain of styles needs only this one step.
        XmlNode* merged = CopyNode(*found->second, pool);
        for (const XmlAttribute* attribute = style.first_attribute(); attribute != nullptr;
             attribute = attribute->next_attribute())
        {
            // Removing the base's attribute first avoids two of the same name. A base with width
            // 10 and colour red, under a style with colour blue, ends with width 10 and colour
            // blue.
            if (XmlAttribute* same = OwnAttribute(merged, NameOf(attribute)))
                merged->remove_attribute(same);
            merged->append_attribute(pool.allocate_attribute(PoolString(pool, NameOf(attribute)),
                                                             PoolString(pool, ValueOf(attribute)),
                                                             attribute->name_size(), attribute->value_size()));
        }
        // Children add up instead of replacing each other: one from the base and two from the
        // style make three, the base's first. Text and comment nodes of the style are left out.
        for (const XmlNode* child = style.first_node(); child != nullptr; child = child->next_sibling())
            if (child->type() == rapidxml::node_element)
                merged->append_node(CopyNode(*child, pool));
        // By now this is the inheriting style's full title with its colon, copied by the attribute
        // loop above.
        if (XmlAttribute* mergedTitle = OwnAttribute(merged, "title"))
            merged->remove_attribute(mergedTitle);
        element = merged;
    }
    // Redefinition is an error, not an override, even when both definitions are identical.
    if (shared.mPredefinedStyles.find(name) != shared.mPredefinedStyles.end())
        CORVELL_THROW("Style    " + name + " already found    in predefined styles");
    shared.mPredefinedStyles.emplace(name, element);
}

void RemovePredefinedStyle(const XmlNode& style, SShared& shared)
{
    const std::string title = shared.GetRequiredStringAttribute("title", &style, nullptr, "");
    // An unknown title is not an error. Only the map entry goes, not the node, and styles that
    // inherited from it keep their own merged copies.
    if (const auto found = shared.mPredefinedStyles.find(title); found != shared.mPredefinedStyles.end())
        shared.mPredefinedStyles.erase(found);
}

void LoadPredefXmlFile(const XmlNode& element, SShared& shared)
{
    const std::string fileName = GetRequiredAttributeValue("filename", &element, "");
    std::string path;
    const xml_tools::XmlDocument* document = LoadIncludedGuiFile(fileName, shared, path);
    // No document means nothing to read here, and the section goes on with its next child.
    if (document == nullptr)
        return;
    const XmlNode& root = RequireRootNode(*document, fileName);
    // Held until the function returns, so the constants, the styles and any files they include in
    // turn are read within it.
    const IncludedGuiFileScope scope(shared, path, "predef-xml-file " + fileName);
    // Constants come before the styles, whose conditions and loops may depend on them. A file with
    // constants alone is accepted.
    SetConstants(FirstChildElement(&root, "constants"), true, shared);
    if (const XmlNode* styles = FirstChildElement(&root, "predefined-styles"))
        BuildPredefinedStylesNode(*styles, shared);
}

void LoadTemplateXmlFile(const XmlNode& element, SShared& shared)
{
    const std::string fileName = shared.GetRequiredStringAttribute("filename", &element, nullptr, "");
    const std::string path = FindIncludedGuiFile(fileName);
    // A file that cannot be found stops the build, unlike one that is found but cannot be loaded,
    // which is skipped below.
    if (path.empty())
        CORVELL_THROW("template-xml-file: File " + fileName + " not found");
    std::unique_ptr<xml_tools::XmlDocument> parsed;
    try
    {
        if (!xml_tools::LoadXmlDocument(Utf8ToPath(path), parsed))
            return;
    }
    catch (const CException&)
    {
        // A template file that does not parse is left out of the build.
        return;
    }
    // The shared state takes the document over, so the nodes passed on below do not end with this
    // function.
    const xml_tools::XmlDocument& document = shared.KeepDocument(std::move(parsed));
    const XmlNode& root = RequireRootNode(document, fileName);
    const IncludedGuiFileScope scope(shared, path, "template-xml-file " + fileName);
    SetConstants(FirstChildElement(&root, "constants"), true, shared);
    const XmlNode* templates = FirstChildElement(&root, "templates");
    if (templates == nullptr)
        CORVELL_THROW("template-xml-file: No node templates found");
    // Without builder sections the templates are not read, though the file's constants have been
    // set and its templates node was still required.
    if (shared.mBuilderSections != nullptr)
        shared.mBuilderSections->ReadTemplates(*templates);
}

void BuildPredefinedStylesArray(const XmlNode& array, SShared& shared)
{
    const AliasMapList list = ReplaceNodeGetListOfAliasMap(&array, shared);
    for (const AliasMapEntry& entry : list)
    {
        // Has to precede the copy below, which bakes the current alias values into the attributes.
        ApplyAliasesToConstants(entry.mAliases, shared.mTextConstants, shared.mReferenceSyntax);
        const XmlNode* inner = FirstChildElement(entry.mElement, "predefined-styles");
        if (inner == nullptr)
            CORVELL_THROW("Node (predefined-styles) required not defined ");
        // Each entry needs its own copy, as the map keeps pointers to the styles while the next
        // entry changes the constants. Two entries whose styles expand to the same title throw as
        // duplicates.
        XmlNode* copy = CopyNodeWithConstants(NameOf(inner), nullptr, *inner, shared.mTextConstants,
                                              shared.mReferenceSyntax, shared.GetCopyPool());
        BuildPredefinedStylesNode(*copy, shared);
    }
}

// Takes out the styles a section names directly. Included files are passed over, so the styles
// they added stay in the map; other element names throw, as they do when building.
void RemoveIncludedPredefinedStyles(const XmlNode& section, SShared& shared)
{
    ExpandNodeChildren(&section, shared, "", [&](XmlNode& child) {
        const std::string_view name = NameOf(&child);
        if (name == "predefined-style")
            RemovePredefinedStyle(child, shared);
        else if (name != "predef-xml-file")
            ThrowUnknownStylesChild(name);
    }, 0);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
