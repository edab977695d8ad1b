// The textures of the loaded texture sets by file name, and their sprite frames by sprite id.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "graphics/texture.h"

// Descending byte order of file names.
struct TextureNameOrder {
    bool operator()(const std::string& a, const std::string& b) const { return a > b; }
};

class TextureManager {
  public:
    TextureManager();
    ~TextureManager();
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    // Keeps the device and opens "ZUR.pack" (its result is not needed here).
    void init(Direct3DDevice* device);
    void clear();
    // A name already present gives true and loads nothing.
    bool loadTexture(const char* name, const void* data, std::uint32_t size);
    // The first registration of an id wins; false when the texture is not loaded.
    bool registerFrame(const char* textureName, int id, const SpriteRect* rect);
    const SpriteFrame* findFrame(int id) const;
    // After a device reset; a texture that cannot be made again leaves with its frames.
    void restoreTextures();
    void removeFramesOfTexture(const char* name);
    void unregisterFrame(int id);
    void releaseTextures();

    const Texture* findTexture(const std::string& name) const;
    std::size_t textureCount() const { return textures.size(); }
    std::size_t frameCount() const { return frames.size(); }

  private:
    void removeFramesOf(const Texture* texture);

    Direct3DDevice* device = nullptr;
    std::map<std::string, std::unique_ptr<Texture>, TextureNameOrder> textures;
    std::set<SpriteFrame> frames;
};
