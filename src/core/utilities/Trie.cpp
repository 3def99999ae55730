/*
 * Looks for listed words inside a text by means of a tree with one byte per level. Insert and
 * ContainsProfanity lower their text with the same function, which lets the tree be searched by
 * exact bytes.
 */
#include "core/utilities/Trie.h"

#include "core/StringExtensions.h"

namespace velmora {

void Trie::Insert(std::string_view word) {
    TrieNode* node = &_root;
    for (const char c : StringExtensions::ToLower(word)) node = &node->Children[c];
    node->IsEndOfWord = true;
}

bool Trie::ContainsProfanity(std::string_view input) const {
    const auto lowered = StringExtensions::ToLower(input);
    // Tries each byte as a possible beginning: with "ab" listed, "xabc" matches at the second try.
    for (std::string_view rest = lowered; !rest.empty(); rest.remove_prefix(1)) {
        if (StartsWithWord(rest)) return true;
    }
    return false;
}

bool Trie::StartsWithWord(std::string_view text) const {
    const TrieNode* node = &_root;
    for (const char c : text) {
        const auto child = node->Children.find(c);
        if (child == node->Children.end()) return false;
        node = &child->second;
        // The shortest word is enough, so longer ones that share its beginning are not followed.
        // The root is not tested, so an inserted empty word matches nothing.
        if (node->IsEndOfWord) return true;
    }
    return false;
}

}  // namespace velmora
