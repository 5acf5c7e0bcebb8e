#pragma once
// Marks the bound entity with ConstraintTag.

#include "game/links/mono_link.h"
#include "game/records/flow_records.h"

namespace game {

class ConstraintTagMonoLink : public MonoLink<ConstraintTag> {};

}  // namespace game
