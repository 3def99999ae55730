/*
 * Checks where settings come from and what is said when they are wrong. Each test points the data
 * folder at a temporary one, optionally writes a config.json there or sets variables, and then
 * loads a command line. Load fills the shared Configuration::Current, which BuildSettings reads,
 * so the checks follow the load.
 */
#include <gmock/gmock.h>

#include "core/BuildSettings.h"
#include "platform/Files.h"
#include "support/TestFiles.h"

namespace velmora {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr auto Key = "00112233445566778899aabbccddeeff";

class Configuring : public testing::Test {
protected:
    Configuring() {
        // Keeps a key set on the developer's machine from reaching the tests.
        unsetenv("VELMORA_BUILD_KEY");
        setenv("VELMORA_DATA_DIR", _folder.Path().c_str(), 1);
    }

    void WriteFile(std::string_view content) const { Files::Replace(_folder.Path() / "config.json", content); }
    static void Load(std::vector<const char*> arguments) {
        // Arguments begin with the program's name, as they do in main.
        arguments.insert(arguments.begin(), "velmora");
        Configuration::Load(static_cast<int>(arguments.size()), arguments.data());
    }
    // An empty text means that loading succeeded; exceptions of other types pass through.
    static std::string ErrorOf(std::vector<const char*> arguments) {
        try {
            Load(std::move(arguments));
            return "";
        } catch (const ConfigurationError& error) {
            return error.what();
        }
    }

    TempFolder _folder;
};

TEST_F(Configuring, NoKeyIsBuiltIn) {
    Load({});
    EXPECT_EQ(BuildSettings::ApscrtKey(), "");
}

TEST_F(Configuring, FlagsWinOverVariablesAndThoseOverTheFile) {
    WriteFile(R"({"server": "file", "size": "800x600", "web-base": "https://web.test/", "test-devices": ["a", "b"]})");
    setenv("VELMORA_SERVER", "variable", 1);
    setenv("VELMORA_SIZE", "1024x768", 1);
    setenv("VELMORA_BUILD_KEY", Key, 1);
    // The server is given in three places and the flag wins. The size is in two, so the variable's
    // 1024 beats the file's 800, while web-base comes from the file alone. The brackets of the
    // IPv6 address are dropped from the host, and the argument without a flag becomes the launch
    // link.
    Load({"--server", "[::1]:99", "velmora://coupon/X"});

    const auto& loaded = Configuration::Current();
    EXPECT_EQ(loaded.Production.Host, "::1");
    EXPECT_EQ(loaded.Production.Port, 99);
    EXPECT_EQ(loaded.Window.Width, 1024);
    EXPECT_EQ(loaded.LaunchLink, "velmora://coupon/X");
    EXPECT_EQ(BuildSettings::ApscrtKey(), Key);
    EXPECT_EQ(BuildSettings::KvkkUrl(), "https://web.test/kvkk.html");
    EXPECT_THAT(BuildSettings::TestDeviceIds(), testing::ElementsAre("a", "b"));
}

TEST_F(Configuring, AnErrorNamesItsPlaceButNeverTheSecret) {
    // Ports end at 65535.
    EXPECT_THAT(ErrorOf({"--server", "host:70000"}), HasSubstr("--server"));
    EXPECT_THAT(ErrorOf({"--size", "0x0"}), HasSubstr("--size"));
    EXPECT_THAT(ErrorOf({"--config", "/no/such/file"}), HasSubstr("/no/such/file"));
    // A bad value, a misspelt flag and a misspelt flag joined to its value: each message has to
    // name the flag without repeating what was given.
    for (const auto& error :
         {ErrorOf({"--build-key", "SECRET"}), ErrorOf({"--buildkey", "SECRET"}), ErrorOf({"--buildkey=SECRET"})}) {
        EXPECT_THAT(error, AllOf(HasSubstr("--build"), Not(HasSubstr("SECRET"))));
    }
    // Cut-off JSON, an unknown name and a value of the wrong type all have to be blamed on the
    // file.
    for (const char* content : {R"({"build-key": "SECRET)", R"({"key": "SECRET"})", R"({"size": 5})"}) {
        WriteFile(content);
        EXPECT_THAT(ErrorOf({}), AllOf(HasSubstr("config.json"), Not(HasSubstr("SECRET"))));
    }
    EXPECT_THROW(Load({"--help"}), HelpRequested);
}

}  // namespace
}  // namespace velmora
