#pragma once
// Told of every saved game written, of every one read back into a new game and of every one
// deleted. A developer check and the tests listen; play never does.

#include "game/records/save_data.h"

namespace game {

class SaveObserver {
public:
    virtual ~SaveObserver() = default;
    // The record just handed to the saved-game file.
    virtual void Saved(const SaveData& written) = 0;
    // The record just read from the file, before the game is rebuilt from it.
    virtual void Loaded(const SaveData& read) = 0;
    // The saved game was deleted: its game ended for good.
    virtual void Deleted() = 0;
};

}  // namespace game
