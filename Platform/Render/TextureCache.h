#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

// The pictures of PNG files as OpenGL textures, each read once (through stb_image) and kept until
// the cache goes. A file that cannot be read gets one error line and no texture.
class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture's name, or 0 when the file cannot be read.
    unsigned Get(const std::filesystem::path& file);

private:
    std::map<std::string, unsigned> textures_;
};

}  // namespace engine
