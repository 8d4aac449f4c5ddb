#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Color.h"
#include "platform/ui/ComponentIndex.h"
#include "platform/ui/Rect.h"
#include "platform/ui/VertexHelper.h"

namespace naval {

class Canvas;
class Object;
class RectTransform;

// Base of everything an interface draws: a colour, a mesh over its rectangle
// (rebuilt when marked dirty or when the rectangle changes size), the
// drawing tint that selectables and toggles animate, and the raycast target
// flag for pointer hits.
class Graphic : public Component, private Indexed<Graphic> {
  public:
    ~Graphic() override;
    Color color() const { return color_; }
    void SetColor(Color c);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // The tint the drawing multiplies in (the canvas renderer's colour).
    Color canvasRendererColor() const { return tint_; }
    void SetCanvasRendererColor(Color c) { tint_ = c; }
    void SetCanvasRendererAlpha(float a) { tint_.a = a; }

    RectTransform* rectTransform() const;
    // The nearest canvas on this object or above it.
    Canvas* canvas() const;

    // The current mesh, rebuilt first when needed.
    const VertexHelper& mesh();
    // The same when the caller has the rectangle at hand (it must be rectTransform()->rect()).
    const VertexHelper& mesh(const Rect& rect);
    void SetVerticesDirty() { dirty_ = true; }
    void SetAllDirty() { dirty_ = true; }
    std::uint64_t meshVersion() const { return version_; }

    // The texture the mesh samples (a sprite, a font's glyphs); null for plain white.
    virtual const Object* mainTexture() const { return nullptr; }

    // Whether a screen point falls on this graphic (its rectangle and the raycast filters).
    virtual bool Raycast(Vector2 screenPoint) const;

    static void RegisterFields(std::string_view type);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // Fills the mesh in local space; the default is one quad over the rectangle.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // True when the mesh must be rebuilt for a reason of the subclass's own.
    virtual bool MeshStale() const { return false; }

    Color color_ = Color::white();
    bool raycastTarget_ = true;

  private:
    Color tint_ = Color::white();
    mutable RectTransform* rect_ = nullptr;
    mutable std::uint64_t rectGeneration_ = 0;
    VertexHelper mesh_;
    Rect lastRect_{};
    bool dirty_ = true;
    std::uint64_t version_ = 0;
};

}  // namespace naval
