// The floor for start-up time and memory: a window, one frame, and nothing of ours. velmora-bare-window [WIDTH HEIGHT]

#include <SDL.h>

#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 1280;
    const int height = argc > 2 ? std::atoi(argv[2]) : 720;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, width, height, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) return 1;
    SDL_RenderFillRect(renderer, nullptr);
    SDL_RenderPresent(renderer);
    // Reading a pixel back makes the renderer finish the frame before memory is counted.
    const SDL_Rect corner{0, 0, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);

    long pages = 0;
    // The second field of statm is the resident page count, so the first is read and overwritten.
    // With 4 KiB pages, 256 make a megabyte: 12800 pages print 50.
    std::ifstream("/proc/self/statm") >> pages >> pages;
    std::printf("%ld\n", pages / 256);
    // _Exit need not flush stdio, so the figure must go out first.
    std::fflush(stdout);
    std::_Exit(0);
}
