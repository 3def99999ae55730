find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(OpenSSL REQUIRED)

pkg_check_modules(sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer)
# Loaded when a picture is first decoded, not linked; its header lies beside SDL's.
pkg_check_modules(image REQUIRED SDL2_image)
pkg_check_modules(drawing REQUIRED IMPORTED_TARGET pangocairo fontconfig)
pkg_check_modules(icu REQUIRED IMPORTED_TARGET icu-i18n icu-uc)
pkg_check_modules(services REQUIRED IMPORTED_TARGET libzip libmpg123)
# PocketSphinx's own pkg-config file names folders that Debian does not ship.
find_path(POCKETSPHINX_INCLUDE pocketsphinx.h PATH_SUFFIXES pocketsphinx REQUIRED)
find_path(SPHINXBASE_INCLUDE cmd_ln.h PATH_SUFFIXES sphinxbase REQUIRED)
target_include_directories(PkgConfig::services INTERFACE ${POCKETSPHINX_INCLUDE} ${SPHINXBASE_INCLUDE})
# Loaded when speech is first heard, not linked.
target_link_libraries(PkgConfig::services INTERFACE ${CMAKE_DL_LIBS})
pkg_check_modules(web REQUIRED IMPORTED_TARGET libcurl libcares libidn2 zlib)
pkg_check_modules(httplib REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(zip REQUIRED IMPORTED_TARGET libzip)

# The mixer's pkg-config file sets feature macros that clash with the precompiled header's.
get_target_property(options PkgConfig::sdl INTERFACE_COMPILE_OPTIONS)
list(FILTER options EXCLUDE REGEX "_SOURCE")
set_target_properties(PkgConfig::sdl PROPERTIES INTERFACE_COMPILE_OPTIONS "${options}")
