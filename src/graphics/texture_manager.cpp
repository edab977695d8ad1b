// The texture manager: textures by file name, sprite frames by id.
#include "graphics/texture_manager.h"

#include "data/archive.h"

// Owns the textures by name and keeps sprite frames that point into them by plain pointer. Because
// of those pointers, frames are removed before or together with the texture they lie on. init
// comes first, as loading needs the device and the archive; then textures are loaded, and frames
// registered on them. Around a device reset, releaseTextures drops the device objects and
// restoreTextures makes them again.
TextureManager::TextureManager() = default;

TextureManager::~TextureManager() {
    clear();
}

void TextureManager::init(Direct3DDevice* newDevice) {
    device = newDevice;
    openArchive("ZUR.pack");
}

void TextureManager::clear() {
    // Frames go first, as they hold bare pointers to the textures destroyed next.
    frames.clear();
    textures.clear();
}

bool TextureManager::loadTexture(const char* name, const void* data, std::uint32_t size) {
    if (!name)
        return false;
    if (textures.count(name) != 0)
        return true;
    auto texture = std::make_unique<Texture>();
    // A failed texture is not stored, so the same name can be tried again later.
    if (!texture->load(device, data, size))
        return false;
    textures.emplace(name, std::move(texture));
    return true;
}

bool TextureManager::registerFrame(const char* textureName, int id, const SpriteRect* rect) {
    // This test precedes the argument checks, so a known id gives true even with a null name or
    // rectangle.
    if (findFrame(id))
        return true;
    if (!textureName || !rect)
        return false;
    auto found = textures.find(textureName);
    if (found == textures.end())
        return false;
    SpriteFrame frame;
    frame.set(id, found->second.get(), rect);
    frames.insert(frame);
    return true;
}

const SpriteFrame* TextureManager::findFrame(int id) const {
    // Frames are ordered by id alone, so a key with just the id filled in finds the entry. The
    // returned pointer stays valid until that frame is erased.
    SpriteFrame key;
    key.id = id;
    auto found = frames.find(key);
    return found == frames.end() ? nullptr : &*found;
}

const Texture* TextureManager::findTexture(const std::string& name) const {
    auto found = textures.find(name);
    return found == textures.end() ? nullptr : found->second.get();
}

void TextureManager::restoreTextures() {
    for (auto it = textures.begin(); it != textures.end();) {
        Texture* texture = it->second.get();
        if (texture && texture->restore(device)) {
            ++it;
            continue;
        }
        // Its frames go with it, so no sprite points at a deleted texture.
        removeFramesOf(texture);
        // erase returns the next entry, which is why this branch does not advance the iterator
        // itself.
        it = textures.erase(it);
    }
}

void TextureManager::removeFramesOfTexture(const char* name) {
    if (!name)
        return;
    auto found = textures.find(name);
    if (found != textures.end())
        removeFramesOf(found->second.get());
}

// Frames are sorted by id and not by texture, so the whole set is walked.
void TextureManager::removeFramesOf(const Texture* texture) {
    for (auto it = frames.begin(); it != frames.end();) {
        it = it->texture == texture ? frames.erase(it) : std::next(it);
    }
}

void TextureManager::unregisterFrame(int id) {
    SpriteFrame key;
    key.id = id;
    frames.erase(key);
}

// Entries, frames and sources stay. Until restoreTextures runs, deviceTexture() gives null for
// these textures.
void TextureManager::releaseTextures() {
    for (auto& entry : textures)
        entry.second->releaseTexture();
}
