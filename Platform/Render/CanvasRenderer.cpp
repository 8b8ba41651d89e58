/*
 * Draws the graphics of the active scene, then of the persistent one, as blended quads and text.
 * Draw sets the GL state once, skips graphics that are inactive or lack an active canvas or a rect
 * transform, and hands the rest to DrawImage or DrawLabel with rectangles scaled by their canvas.
 * Drawing order alone decides what lies on top.
 */
#include "Render/CanvasRenderer.h"

#include <GL/gl.h>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Scene.h"
#include "Engine/Objects/World.h"
#include "Render/Matrix4.h"
#include "Touch/TouchSystem.h"
#include "UI/Button.h"
#include "UI/Canvas.h"
#include "UI/Image.h"
#include "UI/RectTransform.h"
#include "UI/TextLabel.h"

namespace engine {

namespace {

constexpr float kPressedShade = 0.7f;

Rect ScreenRect(const RectTransform& rect, float scale) {
    const Rect canvas = rect.canvasRect();
    return Rect(canvas.min() * scale, canvas.size() * scale);
}

// The button must sit on the image's own object. If it names another image, this one is not
// shaded; if it names none, this one stands in.
bool Pressed(const Image& image) {
    const auto* button = image.GetComponent<Button>();
    if (!button || (button->image() && button->image().get() != &image)) return false;
    return World::current().System<TouchSystem>().IsPressed(*button);
}

// t0 belongs to the upper edge, so t runs down the picture while y runs up the screen.
void Quad(const Rect& rect, float s0, float t0, float s1, float t1) {
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t1);
    glVertex2f(rect.x, rect.y);
    glTexCoord2f(s1, t1);
    glVertex2f(rect.x + rect.width, rect.y);
    glTexCoord2f(s1, t0);
    glVertex2f(rect.x + rect.width, rect.y + rect.height);
    glTexCoord2f(s0, t0);
    glVertex2f(rect.x, rect.y + rect.height);
    glEnd();
}

}  // namespace

void CanvasRenderer::Draw(int width, int height) {
    glMatrixMode(GL_PROJECTION);
    // Both matrices are replaced and not restored, so whatever draws next inherits this pixel
    // projection unless it sets its own.
    glLoadMatrixf(Matrix4::Ortho(static_cast<float>(width), static_cast<float>(height)).data());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Multiplies texture by current colour, which is how tint and pressed shade reach a sprite.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    auto& world = World::current();
    for (auto* scene : {&world.activeScene(), &world.persistentScene()}) {
        for (auto* root : scene->GetRootGameObjects()) {
            for (auto* graphic : root->GetComponentsInChildren<Graphic>()) {
                const auto* canvas = graphic->GetComponentInParent<Canvas>();
                const auto* rect = graphic->GetComponent<RectTransform>();
                if (!graphic->isActiveAndEnabled() || !canvas || !canvas->isActiveAndEnabled() || !rect)
                    continue;
                const float scale = canvas->scaleFactor();
                if (const auto* image = dynamic_cast<const Image*>(graphic))
                    DrawImage(*image, ScreenRect(*rect, scale));
                if (const auto* label = dynamic_cast<const TextLabel*>(graphic))
                    DrawLabel(*label, ScreenRect(*rect, scale), scale);
            }
        }
    }
    glDisable(GL_BLEND);
}

void CanvasRenderer::DrawImage(const Image& image, const Rect& rect) {
    Color color = image.color();
    if (Pressed(image))
        color = Color(color.r * kPressedShade, color.g * kPressedShade, color.b * kPressedShade, color.a);
    const float fill = image.type() == Image::Type::Filled ? image.fillAmount() : 1.0f;
    const Rect shown(rect.min(), {rect.width * fill, rect.height});
    const Sprite* sprite = image.sprite().get();
    // Texture 0 stands for no picture, and the quad is then a plain fill.
    const unsigned texture = sprite && !sprite->file().empty() ? textures_.Get(sprite->file()) : 0;
    if (texture != 0) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    glColor4f(color.r, color.g, color.b, color.a);
    // Ending s at the fill amount crops the sprite instead of squeezing it: at 0.25 a 200-pixel
    // image shows its left quarter in 50 pixels.
    Quad(shown, 0, 0, fill, 1);
    // Keeps this texture off the plain fills that follow.
    glDisable(GL_TEXTURE_2D);
}

void CanvasRenderer::DrawLabel(const TextLabel& label, const Rect& rect, float scale) const {
    font_.DrawCentred(label.text(), rect, label.fontSize() * scale, label.color());
}

}  // namespace engine
