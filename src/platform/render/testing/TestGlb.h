#pragma once

// Writes small glTF binary files for the renderer's tests: a hull (a box of
// two primitives, the top a second, see-through material) with a mast child,
// and two clips. Tests cut and spoil its bytes to check the loader's guards.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <stb_image_write.h>
#include <nlohmann/json.hpp>

namespace naval::testing {

class GlbBuilder {
  public:
    // Appends raw values to the binary chunk and returns the new view's index.
    template <class T>
    int View(const std::vector<T>& values) {
        while (bin.size() % 4 != 0) bin.push_back(0);
        const std::size_t at = bin.size();
        bin.resize(at + values.size() * sizeof(T));
        std::memcpy(bin.data() + at, values.data(), values.size() * sizeof(T));
        json["bufferViews"].push_back(
            {{"buffer", 0}, {"byteOffset", at}, {"byteLength", values.size() * sizeof(T)}});
        return static_cast<int>(json["bufferViews"].size()) - 1;
    }
    // An accessor over a whole new view: componentType 5126 float, 5123 ushort, 5125 uint.
    template <class T>
    int Accessor(const std::vector<T>& values, const char* type, int components, int componentType) {
        const int view = View(values);
        json["accessors"].push_back({{"bufferView", view},
                                     {"componentType", componentType},
                                     {"count", values.size() / static_cast<std::size_t>(components)},
                                     {"type", type}});
        return static_cast<int>(json["accessors"].size()) - 1;
    }

    std::string Bytes() const {
        std::string j = json.dump();
        while (j.size() % 4 != 0) j.push_back(' ');
        std::vector<std::uint8_t> b = bin;
        while (b.size() % 4 != 0) b.push_back(0);
        std::string out;
        auto u32 = [&out](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        out += "glTF";
        u32(2);
        u32(static_cast<std::uint32_t>(12 + 8 + j.size() + (b.empty() ? 0 : 8 + b.size())));
        u32(static_cast<std::uint32_t>(j.size()));
        u32(0x4E4F534Au);
        out += j;
        if (!b.empty()) {
            u32(static_cast<std::uint32_t>(b.size()));
            u32(0x004E4942u);
            out.append(reinterpret_cast<const char*>(b.data()), b.size());
        }
        return out;
    }

    nlohmann::json json = {{"asset", {{"version", "2.0"}}}};
    std::vector<std::uint8_t> bin;
};

// A 2 x 2 PNG: red, green / blue, white (top row first).
inline std::vector<std::uint8_t> TinyPng() {
    const std::uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<std::uint8_t>*>(ctx);
            v->insert(v->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &out, 2, 2, 4, px, 8);
    return out;
}

// The test ship: the root "Ship", the hull at (1, 0, 0) under it and the
// mast at (0, 2, 0) under the hull. Clips: "Idle" moves the mast linearly from y 2 to
// y 4 over 2 s and turns the hull in one step at 1 s; "Appear" scales the
// hull from 0 to 1 over 1 s.
inline GlbBuilder TestShip(bool withTexture = true) {
    GlbBuilder g;
    const float h = 0.5f;
    // Four side faces then the top: 5 quads of 4 vertices.
    std::vector<float> pos, nrm, uv;
    auto quad = [&](float nx, float ny, float nz, const float(&p)[12]) {
        for (int i = 0; i < 4; ++i) {
            pos.insert(pos.end(), {p[i * 3], p[i * 3 + 1], p[i * 3 + 2]});
            nrm.insert(nrm.end(), {nx, ny, nz});
        }
        uv.insert(uv.end(), {0, 1, 1, 1, 1, 0, 0, 0});
    };
    quad(0, 0, 1, {-h, -h, h, h, -h, h, h, h, h, -h, h, h});
    quad(0, 0, -1, {h, -h, -h, -h, -h, -h, -h, h, -h, h, h, -h});
    quad(1, 0, 0, {h, -h, h, h, -h, -h, h, h, -h, h, h, h});
    quad(-1, 0, 0, {-h, -h, -h, -h, -h, h, -h, h, h, -h, h, -h});
    quad(0, 1, 0, {-h, h, h, h, h, h, h, h, -h, -h, h, -h});
    std::vector<std::uint16_t> sides, top;
    for (std::uint16_t q = 0; q < 4; ++q)
        for (std::uint16_t i : {0, 1, 2, 2, 3, 0}) sides.push_back(static_cast<std::uint16_t>(q * 4 + i));
    for (std::uint16_t i : {0, 1, 2, 2, 3, 0}) top.push_back(static_cast<std::uint16_t>(16 + i));
    const int aPos = g.Accessor(pos, "VEC3", 3, 5126);
    g.json["accessors"][aPos]["min"] = {-h, -h, -h};
    g.json["accessors"][aPos]["max"] = {h, h, h};
    const int aNrm = g.Accessor(nrm, "VEC3", 3, 5126);
    const int aUv = g.Accessor(uv, "VEC2", 2, 5126);
    const int aSides = g.Accessor(sides, "SCALAR", 1, 5123);
    const int aTop = g.Accessor(top, "SCALAR", 1, 5123);
    nlohmann::json attrs = {{"POSITION", aPos}, {"NORMAL", aNrm}, {"TEXCOORD_0", aUv}};
    g.json["meshes"] = {{{"name", "HullMesh"},
                         {"primitives",
                          {{{"attributes", attrs}, {"indices", aSides}, {"material", 0}},
                           {{"attributes", attrs}, {"indices", aTop}, {"material", 1}}}}}};
    nlohmann::json red = {{"name", "Paint"},
                          {"pbrMetallicRoughness", {{"baseColorFactor", {0.9, 0.1, 0.1, 1.0}}}},
                          {"emissiveFactor", {0.1, 0.0, 0.0}}};
    if (withTexture) {
        const int img = g.View(TinyPng());
        g.json["images"] = {{{"bufferView", img}, {"mimeType", "image/png"}}};
        g.json["textures"] = {{{"source", 0}}};
        red["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
    }
    g.json["materials"] = {red,
                           {{"name", "Glass"},
                            {"alphaMode", "BLEND"},
                            {"pbrMetallicRoughness", {{"baseColorFactor", {0.2, 0.4, 1.0, 0.5}}}}}};
    g.json["nodes"] = {{{"name", "Hull"}, {"mesh", 0}, {"translation", {1.0, 0.0, 0.0}}, {"children", {1}}},
                       {{"name", "Mast"}, {"translation", {0.0, 2.0, 0.0}}},
                       {{"name", "Ship"}, {"children", {0}}}};
    g.json["scenes"] = {{{"nodes", {2}}}};
    g.json["scene"] = 0;
    const int tIdle = g.Accessor(std::vector<float>{0, 2}, "SCALAR", 1, 5126);
    const int vMast = g.Accessor(std::vector<float>{0, 2, 0, 0, 4, 0}, "VEC3", 3, 5126);
    const int tTurn = g.Accessor(std::vector<float>{0, 1}, "SCALAR", 1, 5126);
    // Identity, then a quarter turn about y.
    const int vTurn =
        g.Accessor(std::vector<float>{0, 0, 0, 1, 0, 0.70710678f, 0, 0.70710678f}, "VEC4", 4, 5126);
    const int tAppear = g.Accessor(std::vector<float>{0, 1}, "SCALAR", 1, 5126);
    const int vAppear = g.Accessor(std::vector<float>{0, 0, 0, 1, 1, 1}, "VEC3", 3, 5126);
    g.json["animations"] = {{{"name", "Idle"},
                             {"samplers",
                              {{{"input", tIdle}, {"output", vMast}, {"interpolation", "LINEAR"}},
                               {{"input", tTurn}, {"output", vTurn}, {"interpolation", "STEP"}}}},
                             {"channels",
                              {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}},
                               {{"sampler", 1}, {"target", {{"node", 0}, {"path", "rotation"}}}}}}},
                            {{"name", "Appear"},
                             {"samplers", {{{"input", tAppear}, {"output", vAppear}}}},
                             {"channels", {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "scale"}}}}}}}};
    g.json["buffers"] = {{{"byteLength", 0}}};
    return g;
}

// The builder's bytes with the buffer length filled in.
inline std::string Finish(GlbBuilder g) {
    g.json["buffers"][0]["byteLength"] = g.bin.size();
    return g.Bytes();
}

}  // namespace naval::testing
