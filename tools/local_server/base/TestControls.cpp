/*
 * Keeps at most one rule per command, which Intercept applies after recording the request. A
 * forced result is answered on the spot, while a withheld request is copied into a list until
 * Release passes it to _handle. A new rule for a command replaces the old one.
 */
#include "local_server/base/TestControls.h"

namespace velmora::server {
namespace {

constexpr std::size_t MaxRemembered = 10'000;

}  // namespace

void TestControls::ForceResult(const std::string& command, int result, Json body, int times) {
    _rules[command] = {false, result, std::move(body), times};
}

void TestControls::Withhold(const std::string& command, int times) {
    _rules[command] = {true, Success, {}, times};
}

void TestControls::Release() {
    std::erase_if(_rules, [](const auto& entry) { return entry.second.Withholds; });
    // The list is emptied before the loop, so a request withheld meanwhile goes into the new list
    // and does not disturb this one.
    for (Request& request : std::exchange(_withheld, {})) _handle(request);
}

std::vector<Json> TestControls::Received(std::string_view command) const {
    std::vector<Json> requests;
    for (const Json& request : _received) {
        if (command.empty() || request.at("_c").get_ref<const std::string&>() == command) requests.push_back(request);
    }
    return requests;
}

std::vector<Json> TestControls::TakeReceived() {
    std::vector<Json> requests = Received();
    _received.clear();
    return requests;
}

bool TestControls::Intercept(Request& request) {
    _received.push_back(request.Body());
    if (_received.size() > MaxRemembered) _received.pop_front();

    const auto found = _rules.find(request.Command());
    if (found == _rules.end()) return false;
    Rule& rule = found->second;
    if (rule.Withholds) {
        _withheld.push_back(request);
    } else {
        request.Fail(rule.Result, rule.Body);
    }
    // Comes after the rule's last use, since erasing destroys it. With times 2 the first request
    // leaves 1 and the second 0, which removes the rule.
    if (rule.TimesLeft != Always && --rule.TimesLeft <= 0) _rules.erase(found);
    return true;
}

}  // namespace velmora::server
