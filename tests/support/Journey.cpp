#include "support/Journey.h"

#include <sstream>

namespace velmora {

Driver& Journey::Game() {
    if (!_driver) _driver.emplace(Options);
    return *_driver;
}

std::vector<Json> Journey::Sent(std::string_view command) {
    std::ranges::move(Game().Sent(), std::back_inserter(_sent));
    std::vector<Json> matching;
    std::ranges::copy_if(_sent, std::back_inserter(matching),
                         [=](const Json& request) { return request.value("_c", "") == command; });
    return matching;
}

void Journey::ForgetSent() {
    Game().Sent();
    _sent.clear();
}

void Journey::TearDown() {
    _driver.reset();
    std::istringstream errors(Logged.Errors());
    for (std::string line; std::getline(errors, line);) {
        const bool expected =
            std::ranges::any_of(_expectedErrors, [&](const auto& text) { return line.find(text) != line.npos; });
        EXPECT_TRUE(expected) << "Logged as an error: " << line;
    }
}

}  // namespace velmora
