// The authored components of templates and scenes as such.
#include "assets/authoring/baker.h"
#include "assets/entities/asset_load.h"
#include "assets/scenes/scene_components.h"
#include "engine/io/asset_types.h"
#include "engine/render/renderers.h"
#include "engine/scene/object_template.h"

namespace rr {

// Makes its node the template's root.
struct AssetRootAuthoringAuthoring {
    void Bake(Baker& baker) const { baker.Add<AssetComponents>(); }
};

// Stays on the entity as it is.
struct CompanionAuthoring {
    void Bake(Baker& baker) const { baker.Add(*this); }
};

struct CompanionObjectAuthoring {
    Entity companionTarget;
    RR_FIELDS(companionTarget)
};

// A renderer is a component already, so there is only its absence to report.
struct LineRendererAuthoring {
    void Bake(Baker& baker) const {
        if (baker.Entities().Has<LineRenderer>(baker.Self())) return;
        baker.Error("LineRendererAuthoring baker is missing a LineRenderer!");
    }
};

struct SubSceneInfoAuthoring {
    SubSceneType subSceneType = SubSceneType::Shared;
    RR_FIELDS(subSceneType)

    void Bake(Baker& baker) const {
        const Entity entity = baker.CreateEntity();
        baker.Add(entity, SubSceneInfo{subSceneType, SceneIdentity(baker.ProjectPath())});
        baker.Add<SubSceneTemporaryEditorTag>(entity);
    }
};

struct SceneSettingsAuthoring {
    void Bake(Baker& baker) const { baker.Add(baker.CreateEntity(), SceneInfo{SceneIdentity(baker.ProjectPath())}); }
};

RR_REGISTER_AUTHORING(AssetRootAuthoringAuthoring, CompanionAuthoring, CompanionObjectAuthoring, LineRendererAuthoring,
                      SubSceneInfoAuthoring, SceneSettingsAuthoring);

// A list of object templates that are loaded together.
struct TemplateConfig : Asset {
    std::vector<AssetRef<ObjectTemplate>> templates;
    RR_FIELDS(templates)
};
RR_REGISTER_ASSET(TemplateConfig);

}  // namespace rr
