/*
 * Draws a PNG portrait for whatever user id stands in the requested path. The id is hashed into a
 * seed for the dice, the dice choose colours for an SVG template, and Cairo paints the result into
 * memory. Nothing is stored or looked up: each request draws afresh, and the id alone decides the
 * picture.
 */
#include "engine/draw/svg/SvgDrawing.h"
#include "local_server/Feature.h"

namespace velmora::server {
namespace {

constexpr int PictureSize = 200;

/// A holiday snapshot, so that it cannot be mistaken for one of the game's own avatars.
constexpr const char* Portrait = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200">
<linearGradient id="sky" x2="0" y2="1"><stop stop-color="{sky}"/><stop offset=".7" stop-color="#FFE9C4"/></linearGradient>
<linearGradient id="sea" x2="0" y2="1"><stop stop-color="#3FB4C9"/><stop offset="1" stop-color="#14607C"/></linearGradient>
<rect width="200" height="200" fill="url(#sky)"/><circle cx="{sun}" cy="62" r="17" fill="#FFF6D6"/>
<path d="M0 122q30-30 62-8t70-6 68 10v20H0z" fill="#5E8F7B"/><rect y="128" width="200" height="72" fill="url(#sea)"/>
<path d="M58 90q-4-56 42-56t42 56v{length}q-42 14-84 0z" fill="{hair}"/>
<path d="M30 200q4-48 70-48t70 48z" fill="{shirt}"/><path d="M86 128h28v26q-14 16-28 0z" fill="{skin}"/>
<path d="M86 128h28v12q-14 10-28 0z" opacity=".14"/><ellipse cx="100" cy="94" rx="37" ry="44" fill="{skin}"/>
<path d="M61 90q-2-48 39-48t39 48q-8-22-24-28-24 16-46 12z" fill="{hair}"/>
<path d="M70 87h60v4h-3q0 15-12 15t-12-14h-6q0 14-12 14t-12-15h-3z" fill="#22262E"/>
<path d="M78 91l6 0-5 8zM108 91l6 0-5 8z" fill="#FFF" opacity=".45"/>
<path d="M85 116q15 17 30 0z" fill="#FFF" stroke="#A8483E" stroke-width="2.5" stroke-linejoin="round"/>
</svg>)svg";

/// The same id always gets the same portrait.
std::string PortraitOf(const std::string& userId) {
    constexpr std::array Skies{"#6FB7F0", "#F59E7A", "#A58BE0", "#62CBC0"};
    constexpr std::array Skins{"#F6CDA8", "#E8B489", "#CF9668"};
    constexpr std::array Hairs{"#2B2020", "#5A3622", "#A9622B", "#D3A24C"};
    constexpr std::array Shirts{"#D12F35", "#1C6BC9", "#FFFDF5", "#DB8E00", "#54339B", "#1E8A6E"};
    // Sixteen hex digits are 64 bits, the most that fits the seed; a longer piece could make
    // stoull throw.
    Dice dice(std::stoull(Md5(userId).substr(0, 16), nullptr, 16));
    // All picks draw on one sequence, so reordering them, or the colours above, gives existing ids
    // other portraits.
    const char* sky = dice.Pick(Skies);
    const char* skin = dice.Pick(Skins);
    const char* hair = dice.Pick(Hairs);
    const char* shirt = dice.Pick(Shirts);
    const int sun = dice.Chance(0.5) ? 34 : 166;
    // Hair follows the id's last byte, not the dice: "8" is byte 56, even, so long; "7" is 55, so
    // short. An empty id has no last byte and gets short hair.
    const int hairLength = !userId.empty() && userId.back() % 2 == 0 ? 62 : 4;
    // The template is only checked when a portrait is drawn: a placeholder without an argument
    // here throws then. A literal brace in the SVG would have to be doubled.
    return fmt::format(fmt::runtime(Portrait), fmt::arg("sky", sky), fmt::arg("skin", skin), fmt::arg("hair", hair),
                       fmt::arg("shirt", shirt), fmt::arg("sun", sun), fmt::arg("length", hairLength));
}

std::string ToPng(const std::string& svg) {
    const SvgDrawing picture = SvgDrawing::Parse(svg);
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, PictureSize, PictureSize), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> canvas(cairo_create(surface.get()), cairo_destroy);
    picture.Paint(canvas.get(), Vec2(PictureSize));

    std::string png;
    // Cairo hands over the PNG in pieces and takes a plain function pointer, so the lambda
    // captures nothing and reaches the string through `target`.
    const auto append = [](void* target, const unsigned char* bytes, unsigned int count) {
        static_cast<std::string*>(target)->append(bytes, bytes + count);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_write_to_png_stream(surface.get(), append, &png);
    return png;
}

/// Stands in for the social network's pictures, at /graph/<user id>/picture.
class ProfilePictures : public Feature {
    void Start() override {
        Server().Web().Route("/graph/", [](const std::string& rest) -> std::optional<WebResponse> {
            if (!rest.ends_with("/picture")) return std::nullopt;
            // "7/picture" gives the id "7". The check above guarantees that a slash is found.
            return WebResponse{"image/png", ToPng(PortraitOf(rest.substr(0, rest.find('/'))))};
        });
    }
};

const Registration<ProfilePictures> registration("profile_pictures");

}  // namespace
}  // namespace velmora::server
