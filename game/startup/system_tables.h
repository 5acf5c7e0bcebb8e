#pragma once
// The registration order of the application and in-game systems groups, as one table; entries
// without a registration are systems still to be written, kept in their places.

#include <span>
#include <string_view>
#include <vector>

#include "engine/ecs/systems.h"

namespace game {

enum class SystemsGroup { Application, InGame };

struct SystemTableEntry {
    SystemsGroup Group;
    // The registration step the entry opens, or empty when it continues the previous one.
    std::string_view Step;
    std::string_view Name;
    // Null while the system does not exist yet.
    void (*Register)(engine::Systems& systems);
};

// Both groups, application entries first, each in registration (and run) order.
std::span<const SystemTableEntry> SystemTable();

// Adds every present entry of the group to systems, in table order.
void RegisterSystems(SystemsGroup group, engine::Systems& systems);

// Names of the group's entries that RegisterSystems adds, in order.
std::vector<std::string_view> RegisteredSystemNames(SystemsGroup group);

}  // namespace game
