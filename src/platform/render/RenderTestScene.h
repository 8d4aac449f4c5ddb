/*
 * Builds a fixed scene whose pixels can be compared between runs: a camera looking down on a sea,
 * a hull, a tower and a smoke plume. Build fills the pointers, which are null before it and own
 * nothing. It creates no light, so without one from elsewhere the renderer falls back on its
 * built-in key light.
 */
#pragma once

// The scene the renderer tests draw: the test window over a small 3D
// scene of a ship-like box on the sea with a plume of particles.

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace naval::testing {

struct RenderTestScene {
    Camera* camera = nullptr;
    MeshRenderer* hull = nullptr;
    MeshRenderer* sea = nullptr;
    ParticleSystem* smoke = nullptr;

    void Build() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->SetPosition({0, 4, -8});
        cam->transform()->SetEulerAngles({25, 0, 0});
        camera = cam->AddComponent<Camera>();
        camera->mainCamera = true;
        camera->backgroundColor = {0.35f, 0.55f, 0.8f, 1};

        GameObject* seaGo = GameObject::Create("Sea");
        sea = seaGo->AddComponent<MeshRenderer>();
        sea->mesh = Mesh::Primitive("Plane");
        sea->material()->SetColor({0.1f, 0.3f, 0.5f, 1});

        GameObject* ship = GameObject::Create("Ship");
        // Half the hull's height above the sea, so its underside rests at y 0. PixelTest samples
        // the front face at (-1.17, 0.5, -0.02), a point that depends on this position, turn and
        // scale.
        ship->transform()->SetPosition({0, 0.5f, 0});
        ship->transform()->SetEulerAngles({0, 30, 0});
        ship->transform()->SetLocalScale({3, 1, 1.2f});
        hull = ship->AddComponent<MeshRenderer>();
        hull->mesh = Mesh::Primitive("Cube");
        hull->material()->SetColor({0.8f, 0.2f, 0.15f, 1});
        hull->material()->SetFloat("_Glossiness", 0.2f);

        GameObject* tower = GameObject::Create("Tower");
        tower->transform()->SetPosition({2.5f, 1, 2});
        tower->transform()->SetLocalScale({0.6f, 1, 0.6f});
        auto* t = tower->AddComponent<MeshRenderer>();
        t->mesh = Mesh::Primitive("Cylinder");
        t->material()->SetColor({0.85f, 0.85f, 0.8f, 1});

        GameObject* plume = GameObject::Create("Smoke");
        plume->transform()->SetPosition({-1, 1.2f, 0});
        smoke = plume->AddComponent<ParticleSystem>();
        smoke->startColor = {0.9f, 0.9f, 0.9f, 0.8f};
        smoke->startSize = 0.6f;
        smoke->startSpeed = 1.0f;
        smoke->startLifetime = 2.0f;
        smoke->emissionRate = 10.0f;
        // Seeded before the first step, so that the random part of the plume repeats from run to
        // run.
        smoke->Seed(7);
        // Sixty steps of 1/30 s make 2 s, one full particle lifetime: at 10 a second about 20
        // particles are in the air when the first frame is drawn.
        for (int i = 0; i < 60; ++i) smoke->Simulate(1.0f / 30.0f);
    }
};

}  // namespace naval::testing
