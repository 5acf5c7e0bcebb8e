#pragma once
// Marks the bound entity with BasketTag.

#include "game/links/mono_link.h"
#include "game/records/basket_records.h"

namespace game {

class BasketTagMonoLink : public MonoLink<BasketTag> {};

}  // namespace game
