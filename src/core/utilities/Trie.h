#pragma once

#include <map>
#include <string_view>

namespace velmora {

struct TrieNode {
    /// By UTF-8 byte: no character's encoding occurs inside another's, so matches fall on whole characters.
    std::map<char, TrieNode> Children;
    bool IsEndOfWord = false;
};

/// A word filter. Case is ignored by the rules of the device's locale.
class Trie {
public:
    void Insert(std::string_view word);
    /// Whether any of the words occurs anywhere in the input.
    bool ContainsProfanity(std::string_view input) const;

private:
    bool StartsWithWord(std::string_view text) const;

    TrieNode _root;
};

}  // namespace velmora
