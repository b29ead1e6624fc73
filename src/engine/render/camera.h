#pragma once

#include "engine/scene/part.h"

namespace rr {

class Scene;

struct Ray {
    Vec3 origin;
    Vec3 direction;  // of unit length

    Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

// An orthographic camera looking along its object's +z; turned by (90, 0, 0) it looks down with world +z up the
// screen. Screen points are pixels of the scene's viewport from its bottom left, and their z is the distance in front
// of the camera.
class Camera : public Part {
public:
    bool isMain = false;         // the world is drawn through the main camera; any other only converts points
    float orthographicSize = 5;  // half the height of the view, in world units
    float nearClipPlane = -200;  // negative sees what lies behind the camera
    float farClipPlane = 300;
    Color backgroundColor{0, 0, 0, 1};
    RR_FIELDS(isMain, orthographicSize, nearClipPlane, farClipPlane, backgroundColor)

    // The main camera that was enabled last; null when none is running or there is no scene.
    static Camera* Main();
    static Camera* Main(const Scene& scene);

    Vec2 PixelSize() const;
    float Aspect() const;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;  // to -1..1 on each axis
    Mat4 WorldToScreenMatrix() const;

    Vec3 WorldToScreenPoint(Vec3 point) const;
    Vec3 ScreenToWorldPoint(Vec3 point) const;
    // Starts on the near plane.
    Ray ScreenPointToRay(Vec2 point) const;

private:
    float PixelsPerUnit() const;
};

}  // namespace rr
