/*
 * Pins down the text form of messages: how requests are escaped, which texts are accepted as
 * messages, what is masked for the log and how a signature is built.
 */
#include <gmock/gmock.h>

#include "net/MessageText.h"
#include "net/ServerRequest.h"
#include "net/Signature.h"

namespace velmora {
namespace {

TEST(WireText, ARequestIsPrintableAsciiInTheOrderItWasFilled) {
    ServerRequest request("tb_14");
    // The second Put of "z" replaces the value but keeps its first place.
    request.Put("z", 1)
        .Put("text", "ç\n\x7F😀 \"q\" \\u00e7 \\n")
        .Put("none", std::optional<int>())
        .Put("z", INT64_MAX);
    EXPECT_EQ(request.ToWireText(), R"({"_c":"tb_14","z":9223372036854775807,)"
                                    R"("text":"\u00E7\u000A\u007F\uD83D\uDE00 \"q\" \\u00e7 \\n","none":null})");
    // A letter cut off in mid-sequence becomes U+FFFD.
    EXPECT_EQ(ServerRequest().Put("cut", "a\xC5").ToWireText(), R"({"cut":"a\uFFFD"})");
}

TEST(WireText, OnlyOneObjectOfBoundedDepthIsAMessage) {
    // Nested deeply enough to exhaust the stack of a parser that recurses without a bound.
    const std::string deep = R"({"a":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    for (const std::string text : {"", "[]", "7", "{}{}", R"({"a":)", deep.c_str()}) {
        EXPECT_THROW(MessageText::Parse(text), MessageText::ParseError) << text.substr(0, 20);
    }
    // Brackets inside a string are not nesting, even after an escaped quote.
    const std::string brackets(200, '[');
    EXPECT_EQ(MessageText::Parse(R"({"a":"\")" + brackets + R"("})")["a"], '"' + brackets);
    EXPECT_EQ(MessageText::Parse("{\"name\":\"Ay\xC5 ş😀\"}")["name"], "Ay\uFFFD ş😀");
}

TEST(WireText, SecretsAreHiddenEvenInBrokenText) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"_c":"us_0","key":"s\"1","result":0})", R"({"_c":"us_0","key":"***","result":0})"},
        {R"({"ch_id" : 123,"d":{"a_key":"s"}})", R"({"ch_id" : "***","d":{"a_key":"***"}})"},
        {R"({"name":"key","key":"cut of)", R"({"name":"key","key":"***")"}};
    // A number is masked as a string, and a secret cut off midway is hidden to the end and given
    // its closing quote.
    for (const auto& [text, shown] : cases) EXPECT_EQ(MessageText::MaskSecrets(text), shown);
    EXPECT_EQ(MessageText::DescribeRequest(R"({"_c":"re_10","fire_data":{"fire_token":"s"}})"), "re_10");
}

TEST(WireText, TheSignatureHashesTheAsciiFormButCarriesTheIdUnchanged) {
    // The hash is the MD5 of "abc", the three parts joined.
    EXPECT_EQ(Signature::Sign("a", "b", "c"), "b.900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Signature::Sign("a", "ş", "c"), "ş." + Signature::Md5OfAscii("a?c"));
}

}  // namespace
}  // namespace velmora
