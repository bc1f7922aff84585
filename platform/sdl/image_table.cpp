/*
 * Holds loaded PNG sheets as textures and a list of image handles, each a sheet index plus a
 * source rectangle. Open adds a sheet and a handle covering all of it; Cut adds only a handle
 * inside its parent's rectangle. Both blits resolve a handle through Find and copy its rectangle
 * with Draw, and Clear drops sheets and handles together.
 */
#include "image_table.h"

#include <SDL_image.h>

int ImageTable::Open(SDL_Renderer* renderer, const char* fileName)
{
    if (!renderer || !fileName) return -1;
    SDL_Texture* texture = IMG_LoadTexture(renderer, fileName);
    if (!texture) return -1;
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    m_sheets.push_back(texture);
    m_images.push_back({static_cast<int>(m_sheets.size()) - 1, {0, 0, width, height}});
    return static_cast<int>(m_images.size()) - 1;
}

int ImageTable::Cut(int x, int y, int width, int height, int image)
{
    const Image* parent = Find(image);
    if (!parent || x < 0 || y < 0 || width <= 0 || height <= 0) return -1;
    const SDL_Rect& outer = parent->source;
    // Compared as differences so x + width cannot overflow: on a 64-wide parent, x 48 with width
    // 16 fits, but x 50 fails because 16 > 14.
    if (width > outer.w - x || height > outer.h - y) return -1;
    // A cut of a cut lands on the same sheet, offset by the parent's own corner.
    const Image cut{parent->sheet, {outer.x + x, outer.y + y, width, height}};
    m_images.push_back(cut);
    return static_cast<int>(m_images.size()) - 1;
}

void ImageTable::Blit(SDL_Renderer* renderer, int x, int y, int image, bool transparent)
{
    const Image* found = Find(image);
    if (!found) return;
    Draw(renderer, *found, {x, y, found->source.w, found->source.h}, transparent);
}

void ImageTable::BlitStretched(SDL_Renderer* renderer, int x1, int y1, int x2, int y2, int image, bool transparent)
{
    const Image* found = Find(image);
    if (!found) return;
    Draw(renderer, *found, {x1, y1, x2 - x1, y2 - y1}, transparent);
}

void ImageTable::Clear()
{
    for (SDL_Texture* sheet : m_sheets) SDL_DestroyTexture(sheet);
    m_sheets.clear();
    m_images.clear();
}

const ImageTable::Image* ImageTable::Find(int image) const
{
    if (image < 0 || image >= static_cast<int>(m_images.size())) return nullptr;
    return &m_images[static_cast<size_t>(image)];
}

void ImageTable::Draw(SDL_Renderer* renderer, const Image& image, const SDL_Rect& dest, bool transparent)
{
    SDL_Texture* sheet = m_sheets[static_cast<size_t>(image.sheet)];
    // Set on every draw, because handles drawn with and without transparency share one texture.
    SDL_SetTextureBlendMode(sheet, transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, sheet, &image.source, &dest);
}
