#pragma once
// Marks the bound entity with BasketTag.

#include "game/records/basket_records.h"
#include "game/links/mono_link.h"

namespace game {

class BasketTagMonoLink : public MonoLink<BasketTag> {};

}  // namespace game
