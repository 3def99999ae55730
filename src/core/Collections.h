#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Random.h"

namespace velmora {

namespace ListExtensions {

template <class T>
std::vector<T> DeepCopy(const std::vector<T>& list) {
    return list;
}

/// An index of -1, a search's "not found", changes nothing. Answers the index.
template <class T>
int ReplaceItemAt(std::vector<T>& source, int index, std::type_identity_t<T> newValue) {
    if (index != -1) source.at(static_cast<std::size_t>(index)) = std::move(newValue);
    return index;
}

/// Takes the first element out.
template <class T>
T Shift(std::vector<T>& source) {
    if (source.empty()) throw std::out_of_range("source");
    T first = std::move(source.front());
    source.erase(source.begin());
    return first;
}

}  // namespace ListExtensions

namespace DictionaryExtensions {

template <class Map>
void AddOrReplace(Map& dictionary, typename Map::key_type key, typename Map::mapped_type value) {
    dictionary.insert_or_assign(std::move(key), std::move(value));
}

template <class Map>
Map DeepCopy(const Map& dictionary) {
    return dictionary;
}

}  // namespace DictionaryExtensions

namespace Helpers {

template <class List>
std::string Entries(const List& items, std::string_view delimiter = ", ") {
    return fmt::format("{}", fmt::join(items, delimiter));
}

/// Takes the first element out.
template <class T>
T Pop(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("List is empty.");
    return ListExtensions::Shift(list);
}

template <class T>
std::vector<T> Slice(const std::vector<T>& list) {
    return list;
}

/// `rng(min, max)` draws from `min` up to but not including `max`.
template <class T, class Generator>
std::vector<T> Shuffle(std::vector<T> source, Generator&& rng) {
    const int count = static_cast<int>(source.size());
    for (int i = 0; i < count; ++i) std::swap(source[i], source[rng(i, count)]);
    return source;
}

template <class T>
std::vector<T> Shuffle(std::vector<T> source) {
    Random::Shuffle(source);
    return source;
}

}  // namespace Helpers

}  // namespace velmora
