/*
 * Tracks which entity indices own a record, pairing a dense owner list with a table of positions
 * so that removal needs no search.
 */
#include "engine/ecs/record_pool.h"

namespace engine {

std::size_t detail::NextRecordTypeId() {
    static std::size_t next = 0;
    return next++;
}

void RecordPoolBase::MarkOwned(std::uint32_t index) {
    if (index >= _positions.size()) {
        _positions.resize(index + 1, 0);
    }
    _owners.push_back(index);
    _positions[index] = static_cast<std::uint32_t>(_owners.size());
}

void RecordPoolBase::Remove(std::uint32_t index) {
    ResetRecord(index);
    const std::uint32_t position = _positions[index] - 1;
    const std::uint32_t last = _owners.back();
    _owners[position] = last;
    _positions[last] = position + 1;
    _owners.pop_back();
    // Comes after the write to _positions[last], because removing the last owner makes both lines
    // address the same entry.
    _positions[index] = 0;
}

void RecordPoolBase::Clear() {
    DropRecords();
    _positions.clear();
    _owners.clear();
}

}  // namespace engine
