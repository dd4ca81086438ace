#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** An ordered run of words of a vocabulary, kept in the static storage of its table. */
using WordList = std::span<const std::string_view>;

/** One branch of a vocabulary tree: a type (or category) word and the words below it, in order. */
struct VocabularyTreeRow
{
    std::string_view mWord;
    WordList mValues;
};

/** A vocabulary tree: its rows visited in byte order of their words. */
using VocabularyTree = std::span<const VocabularyTreeRow>;

/** One row of a renaming table: the old word and its replacement. */
struct WordRename
{
    std::string_view mFrom;
    std::string_view mTo;
};

/** Compile-time helpers shared by the constant vocabularies.

    Every lookup compares whole words byte for byte: "Bass" never matches "Bass Line" and
    "Multi" never matches "multi".
*/
namespace VocabularyTable
{

/** The rows sorted by their word (byte order), for tables that are listed in another order. */
template <std::size_t N>
constexpr std::array<VocabularyTreeRow, N> SortedByWord(std::array<VocabularyTreeRow, N> rows)
{
    std::ranges::sort(rows, {}, &VocabularyTreeRow::mWord);
    return rows;
}

/** The words sorted in byte order. */
template <std::size_t N>
constexpr std::array<std::string_view, N> SortedWords(std::array<std::string_view, N> words)
{
    std::ranges::sort(words);
    return words;
}

/** True when the words are in byte order with no word twice. */
constexpr bool IsStrictlyAscending(WordList words) noexcept
{
    return std::ranges::adjacent_find(words, std::ranges::greater_equal{}) == words.end();
}

/** True when the rows' words are in byte order with no word twice. */
constexpr bool IsStrictlyAscending(VocabularyTree tree) noexcept
{
    return std::ranges::adjacent_find(tree, std::ranges::greater_equal{}, &VocabularyTreeRow::mWord)
           == tree.end();
}

/** True when the renaming rows' old words are in byte order with no word twice. */
constexpr bool IsStrictlyAscending(std::span<const WordRename> rows) noexcept
{
    return std::ranges::adjacent_find(rows, std::ranges::greater_equal{}, &WordRename::mFrom)
           == rows.end();
}

/** True when the list holds exactly this word. */
constexpr bool Contains(WordList words, std::string_view word) noexcept
{
    return std::ranges::find(words, word) != words.end();
}

/** True when a list in byte order holds exactly this word. */
constexpr bool ContainsSorted(WordList sortedWords, std::string_view word) noexcept
{
    return std::ranges::binary_search(sortedWords, word);
}

/** True when the tree has a row for exactly this word. */
constexpr bool HasRow(VocabularyTree tree, std::string_view word) noexcept
{
    return std::ranges::find(tree, word, &VocabularyTreeRow::mWord) != tree.end();
}

/** The row whose word is exactly this word, or null. */
constexpr const VocabularyTreeRow* FindRow(VocabularyTree tree, std::string_view word) noexcept
{
    const auto it = std::ranges::find(tree, word, &VocabularyTreeRow::mWord);
    return it == tree.end() ? nullptr : &*it;
}

/** The replacement of exactly this word, or nothing when the table has no row for it. */
constexpr std::optional<std::string_view> FindRename(std::span<const WordRename> rows,
                                                     std::string_view word) noexcept
{
    const auto it = std::ranges::find(rows, word, &WordRename::mFrom);
    if (it == rows.end())
        return std::nullopt;
    return it->mTo;
}

} // namespace VocabularyTable

} // namespace Corvell::JuceCorvellLib
