#pragma once

// Shared by the drawing sources, and included by nothing else.

#include <pango/pango.h>

#include <mutex>

namespace velmora {

/// The fonts that the painting threads share, taking turns while Pango works: fonts of each thread's own would map
/// every font file again for each thread, and keep its tables again.
struct PaintingFonts {
    std::mutex Use;
    PangoFontMap* Map;
    /// Set up as text is laid out everywhere.
    PangoContext* Context;

    static PaintingFonts& Get();
};

}  // namespace velmora
