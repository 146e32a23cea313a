#pragma once

#include <vector>

#include "engine/graphics/Material.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/SceneFrame.h"
#include "engine/render/ShapeBatch.h"

namespace engine {

// Draws a frame's see-through things in sorting order and back to front within an order, over the
// solids and without writing depth. Neighbours in that order that share a mesh, texture and blend
// go in one mesh call, and flat shapes gather into one batch until a mesh or another blend comes.
class TransparentPass {
public:
    TransparentPass(MeshDrawer& meshes, ShapeBatch& shapes, SceneFrame& frame)
        : _meshes(meshes), _shapes(shapes), _frame(frame) {}

    void Draw();

private:
    void AddMesh(const SceneFrame::MeshItem& item);
    void AddSprite(const SceneFrame::SpriteItem& item);
    void AddParticles(const SceneFrame::ParticleItem& item);
    void AddHalo(const SceneFrame::HaloItem& halo);
    void FlushMeshes();
    void FlushShapes();
    // Ends the mesh run, and the shape batch too when its blend differs from `blend`.
    void UseShapeBlend(BlendMode blend);

    MeshDrawer& _meshes;
    ShapeBatch& _shapes;
    SceneFrame& _frame;
    BlendMode _shapeBlend = BlendMode::Transparent;
    std::vector<MeshInstance> _run;
    const SceneFrame::MeshItem* _runItem = nullptr;
};

}  // namespace engine
