/*
 * Turns tagged source into plain text and a list of spans in one pass from left to right. Parse
 * offers each <...> to ApplyTag, which adds to Plain or opens or closes a span at Plain's present
 * length, so offsets count output bytes, not source bytes.
 */
#include "engine/draw/Markup.h"

namespace velmora {
namespace {

constexpr std::string_view Tags[] = {"b", "i", "u", "color", "size", "link"};
constexpr std::pair<std::string_view, char> Entities[] = {{"&lt;", '<'}, {"&amp;", '&'}};
// Greater than any offset, so the min at the end of Parse turns it into the text's length.
constexpr size_t Open = std::string::npos;

/// Applies what stands between < and >; false when it is no tag of ours.
bool ApplyTag(Markup& markup, std::string_view inside) {
    if (inside == "br") return markup.Plain += '\n', true;
    const bool closes = inside.starts_with('/');
    if (closes) inside.remove_prefix(1);
    const std::string_view tag = inside.substr(0, inside.find('='));
    if (std::ranges::find(Tags, tag) == std::end(Tags)) return false;

    if (closes) {
        // Searched from the back, so the innermost open span of that tag closes; tags may overlap,
        // and a stray closing tag vanishes.
        const auto span = std::find_if(markup.Spans.rbegin(), markup.Spans.rend(),
                                       [&](const auto& each) { return each.Tag == tag && each.End == Open; });
        if (span != markup.Spans.rend()) span->End = markup.Plain.size();
    } else {
        // For "size=20" this skips 5 characters and leaves "20"; for "b" the min keeps substr from
        // throwing.
        std::string_view value = inside.substr(std::min(inside.size(), tag.size() + 1));
        if (value.size() >= 2 && value.starts_with('"') && value.ends_with('"'))
            value = value.substr(1, value.size() - 2);
        markup.Spans.push_back({std::string(tag), std::string(value), markup.Plain.size(), Open});
    }
    return true;
}

}  // namespace

Markup Markup::Parse(std::string_view source) {
    Markup markup;
    while (!source.empty()) {
        const size_t end = source.starts_with('<') ? source.find('>') : source.npos;
        const auto* entity =
            std::ranges::find_if(Entities, [&](const auto& each) { return source.starts_with(each.first); });
        if (end != source.npos && ApplyTag(markup, source.substr(1, end - 1))) {
            source.remove_prefix(end + 1);
        } else if (entity != std::end(Entities)) {
            // Never read again, so "&amp;lt;" comes out as "&lt;".
            markup.Plain += entity->second;
            source.remove_prefix(entity->first.size());
        } else {
            markup.Plain += source.front();
            source.remove_prefix(1);
        }
    }
    for (auto& span : markup.Spans) span.End = std::min(span.End, markup.Plain.size());
    return markup;
}

}  // namespace velmora
