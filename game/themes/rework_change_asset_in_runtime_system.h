#pragma once
// Equips a theme part given only its reward number: stores that part's theme index in its
// slot and asks theme application, later in the same run, to apply the slot.

#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "game/records/flow_records.h"
#include "game/records/static_data_provider.h"

namespace game {

class SettingsProvider;

class REWORKChangeAssetInRuntimeSystem : public engine::System {
public:
    void Inject(const engine::Injector& injector) override;
    // Every request of the frame; one slot changes per request, even when parts share a number.
    void Run() override;

private:
    engine::World* _world = nullptr;
    engine::Filter<ChangeAssetWithNumberSystem>* _changeFilter = nullptr;
    StaticDataProvider* _staticDataProvider = nullptr;
    SettingsProvider* _settings = nullptr;
};

}  // namespace game
