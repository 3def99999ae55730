#include <gmock/gmock.h>

#include <fstream>
#include <regex>
#include <set>

#include "local_server/LocalServer.h"
#include "local_server/WireClient.h"
#include "support/TestFiles.h"

namespace velmora::server {
namespace {

namespace fs = std::filesystem;

fs::path SourceRoot() {
    return Assets::Root().parent_path();
}

std::set<std::string> Matches(const fs::path& file, const std::regex& pattern) {
    std::ifstream source(file);
    const std::string text{std::istreambuf_iterator<char>(source), {}};
    std::set<std::string> found;
    for (auto at = std::sregex_iterator(text.begin(), text.end(), pattern); at != std::sregex_iterator(); ++at) {
        found.insert((*at)[1]);
    }
    return found;
}

/// The client's codes, read from its list and from the features' own (model/<feature>/<Feature>Commands.h) rather
/// than typed a third time here.
std::set<std::string> ClientCodes() {
    const std::regex constant(R"re(constexpr char \w+\[\] = "([^"]+)")re");
    std::set<std::string> codes = Matches(SourceRoot() / "src/net/ServerCommands.h", constant);
    for (const auto& file : fs::recursive_directory_iterator(SourceRoot() / "src/model")) {
        if (file.path().filename().string().ends_with("Commands.h")) codes.merge(Matches(file.path(), constant));
    }
    return codes;
}

/// Every literal in the server's sources that has the shape of a code, which is how its pushes are written.
std::map<std::string, std::string> CodeShapedTextsOfTheServer() {
    const std::regex codeShaped(R"re("([a-z]{1,4}_[0-9]{1,3})")re");
    std::map<std::string, std::string> found;
    for (const auto& file : fs::recursive_directory_iterator(SourceRoot() / "tools/local_server")) {
        if (!file.is_regular_file()) continue;
        for (const std::string& code : Matches(file.path(), codeShaped)) {
            found.emplace(code, file.path().lexically_relative(SourceRoot()).string());
        }
    }
    return found;
}

// The server spells its codes out on purpose, so that a client's typo shows; this keeps the two spellings agreeing.
TEST(ProtocolCodes, EveryCodeTheLocalServerHandlesOrPushesIsOneTheClientKnows) {
    const std::set<std::string> client = ClientCodes();
    ASSERT_GT(client.size(), 100u);

    const LocalServer server{TestServerOptions()};
    const std::vector<std::string> handled = server.HandledCommands();
    ASSERT_GT(handled.size(), 50u);
    for (const std::string& code : handled) EXPECT_TRUE(client.contains(code)) << "handled: " << code;

    const auto written = CodeShapedTextsOfTheServer();
    ASSERT_TRUE(written.contains("us_12") && written.contains("tb_11")) << "pushes are no longer found";
    for (const auto& [code, file] : written) EXPECT_TRUE(client.contains(code)) << code << " in " << file;
}

}  // namespace
}  // namespace velmora::server
