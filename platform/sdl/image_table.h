// Loaded sheets as textures and the image handles cut from them. A handle is
// a rectangle of one sheet; cutting never copies pixels.
#pragma once

#include <SDL.h>

#include <vector>

class ImageTable {
public:
    ImageTable() = default;
    ImageTable(const ImageTable&) = delete;
    ImageTable& operator=(const ImageTable&) = delete;
    ~ImageTable() { Clear(); }

    // A handle for the whole of a PNG file, or -1.
    int Open(SDL_Renderer* renderer, const char* fileName);
    // A handle for a rectangle of image, in image's own coordinates; -1 when
    // image is unknown or the rectangle does not lie inside it.
    int Cut(int x, int y, int width, int height, int image);
    // Draws image with its top-left corner at (x, y), at native size.
    void Blit(SDL_Renderer* renderer, int x, int y, int image, bool transparent);
    // Draws image stretched into the box from (x1, y1) to (x2, y2).
    void BlitStretched(SDL_Renderer* renderer, int x1, int y1, int x2, int y2, int image, bool transparent);
    // Frees every texture; every handle becomes invalid.
    void Clear();

private:
    struct Image {
        int sheet = 0;
        SDL_Rect source{};
    };

    const Image* Find(int image) const;
    void Draw(SDL_Renderer* renderer, const Image& image, const SDL_Rect& dest, bool transparent);

    std::vector<SDL_Texture*> m_sheets;
    std::vector<Image> m_images;
};
