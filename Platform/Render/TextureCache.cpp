/*
 * Turns picture files into OpenGL textures on first request and answers later requests from a map
 * keyed by the path's text, so Get and the destructor both need the OpenGL context to be current.
 */
#include "Render/TextureCache.h"

#include <GL/gl.h>
#include <stb_image.h>

#include "Engine/Runtime/Debug.h"

namespace engine {

TextureCache::~TextureCache() {
    for (const auto& [file, texture] : textures_) {
        if (texture != 0) glDeleteTextures(1, &texture);
    }
}

unsigned TextureCache::Get(const std::filesystem::path& file) {
    // The entry goes in as 0 before the file is read, so a failure is remembered too: asking again
    // returns 0 without another read.
    const auto [at, added] = textures_.try_emplace(file.string(), 0u);
    if (!added) return at->second;
    int width = 0;
    int height = 0;
    int channels = 0;
    // The 4 asks for RGBA whatever the file holds, matching the upload format below.
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Debug::LogError(file.string() + ": cannot read the picture: " + stbi_failure_reason());
        return 0;
    }
    glGenTextures(1, &at->second);
    glBindTexture(GL_TEXTURE_2D, at->second);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    stbi_image_free(pixels);
    return at->second;
}

}  // namespace engine
