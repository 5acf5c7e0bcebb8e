#pragma once
// Marks the bound entity with ConstraintTag.

#include "game/records/flow_records.h"
#include "game/links/mono_link.h"

namespace game {

class ConstraintTagMonoLink : public MonoLink<ConstraintTag> {};

}  // namespace game
